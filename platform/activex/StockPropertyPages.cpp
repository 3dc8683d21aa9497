/*
 * Builds three property pages from plain child windows and moves values between their fields and
 * the selected controls. A page creates its fields once, fills them from the first selected
 * control when the selection changes, marks itself changed on the user's edits, and on apply
 * writes the fields to every selected control that has the property. Controls are reached only
 * through IDispatch, by a fixed dispid for the font and by name for the rest. The window is the
 * only store of unapplied values, so applying reads the fields back and checks them.
 */
#include "platform/activex/StockPropertyPages.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/OleObjects.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CString.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <string>

namespace {

// The page size is in twips; the field measures below are pixels.
constexpr SIZE kStockPageTwips{5925, 3495};
constexpr int kLabelWidth = 80;
constexpr int kFieldWidth = 160;
constexpr int kRowHeight = 28;

HWND addField(HWND page, int row, const char16_t* label, LPCWSTR className, DWORD style, UINT id)
{
    // Row 2 starts at 12 + 2 * 28 = 68. The label sits 3 pixels lower, to line up with the text
    // inside the field.
    const int y = 12 + row * kRowHeight;
    ::CreateWindowExW(0, WC_STATICW, label, WS_CHILD | WS_VISIBLE, 12, y + 3, kLabelWidth, 20, page, nullptr, nullptr,
        nullptr);
    // For a child window the menu parameter carries the control id, by which the page later finds
    // the field.
    return ::CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 12 + kLabelWidth, y,
        kFieldWidth, 22, page, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

std::u16string fieldText(HWND page, UINT id)
{
    // The zeroed buffer makes a missing or empty field read as an empty text.
    WCHAR text[128] = {};
    ::GetDlgItemTextW(page, static_cast<int>(id), text, 128);
    return std::u16string(text);
}

void setFieldText(HWND page, UINT id, const std::string& text)
{
    ::SetDlgItemTextW(page, static_cast<int>(id), CString(text.c_str()).toUtf16().c_str());
}

HRESULT getProperty(IDispatch* control, DISPID dispid, VARIANT& value)
{
    // Initialised before the call, so that the variant is valid even if the control leaves it
    // alone. After a success the caller has to clear it.
    VariantInit(&value);
    DISPPARAMS none{};
    return control->Invoke(dispid, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
}

// The variant is copied bit by bit without a new reference, so the caller still owns what it holds
// and must keep it alive for the call.
HRESULT putProperty(IDispatch* control, DISPID dispid, VARIANT value, WORD flags = DISPATCH_PROPERTYPUT)
{
    // Automation requires the new value of a property put to be a named argument with this dispid;
    // passed as a positional argument it would look like an index.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    return control->Invoke(dispid, IID_NULL, 0, flags, &params, nullptr, nullptr, nullptr);
}

ComPtr<IFontDisp> fontOf(IDispatch* control)
{
    VARIANT value;
    if (FAILED(getProperty(control, DISPID_FONT, value)))
        return nullptr;
    // The font interface is queried before the variant is cleared, since clearing drops the
    // variant's own reference. A value that is no object gives null.
    ComPtr<IFontDisp> font = value.vt == VT_DISPATCH ? comQuery<IFontDisp>(value.pdispVal) : nullptr;
    VariantClear(&value);
    return font;
}

bool isChange(UINT message, WPARAM wParam)
{
    // Edit boxes report typing with EN_CHANGE and the check box a click with BN_CLICKED, both in
    // the high word of WM_COMMAND.
    return message == WM_COMMAND && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == BN_CLICKED);
}

// A whole number written in decimal or, after "0x" or "&H", in hexadecimal.
bool parseColour(const std::u16string& text, ULONG& colour)
{
    std::string narrow = CString(std::u16string_view(text)).GetString();
    int base = 10;
    if (narrow.starts_with("0x") || narrow.starts_with("&H") || narrow.starts_with("&h")) {
        narrow = narrow.substr(2);
        base = 16;
    }
    // The closing type mark of a Basic literal is dropped: "&H8000000F&" becomes "8000000F", read
    // in base 16.
    if (narrow.ends_with("&"))
        narrow.pop_back();
    if (narrow.empty())
        return false;
    size_t used = 0;
    try {
        unsigned long long value = std::stoull(narrow, &used, base);
        // stoull stops at the first character it can't use, so "12ab" would pass as 12 without the
        // length check. The upper bound keeps the value within 32 bits.
        if (used != narrow.size() || value > 0xFFFFFFFFull)
            return false;
        colour = static_cast<ULONG>(value);
    } catch (const std::exception&) {
        // stoull throws when there is no digit at all or the number is out of range; both count as
        // unreadable text.
        return false;
    }
    return true;
}

DISPID dispidOf(IDispatch* control, const char16_t* name)
{
    // GetIDsOfNames takes names as writable strings, hence the local copy.
    std::u16string text(name);
    LPOLESTR names[] = {text.data()};
    DISPID dispid = DISPID_UNKNOWN;
    if (FAILED(control->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid)))
        return DISPID_UNKNOWN;
    return dispid;
}

} // namespace

CStockFontPage::CStockFontPage() : COlePropertyPage(u"Font", kStockPageTwips) { }

void CStockFontPage::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    addField(page, 0, u"Font:", WC_EDITW, ES_AUTOHSCROLL, kName);
    addField(page, 1, u"Size:", WC_EDITW, ES_AUTOHSCROLL, kSize);
    // The check box has its own caption, set below because addField creates each field with an
    // empty text.
    addField(page, 2, u"", WC_BUTTONW, BS_AUTOCHECKBOX, kBold);
    ::SetDlgItemTextW(page, static_cast<int>(kBold), u"Bold");
}

void CStockFontPage::OnSelectionChanged()
{
    if (SelectedControls().empty())
        return;
    // The first control speaks for the whole selection; applying then gives its values, as edited,
    // to all of them.
    ComPtr<IFontDisp> font = fontOf(SelectedControls().front().get());
    if (!font)
        return;
    HWND page = PageWindow().m_hWnd;
    BSTR name = nullptr;
    double size = 0;
    VARIANT_BOOL bold = VARIANT_FALSE;
    font->get_Name(&name);
    font->get_Size(&size);
    font->get_Bold(&bold);
    ::SetDlgItemTextW(page, static_cast<int>(kName), name ? name : u"");
    SysFreeString(name);
    char points[32];
    // "%g" drops needless zeros: 12 shows as "12" and 8.25 as "8.25".
    std::snprintf(points, sizeof points, "%g", size);
    setFieldText(page, kSize, points);
    ::SendMessageW(::GetDlgItem(page, static_cast<int>(kBold)), BM_SETCHECK, bold ? BST_CHECKED : 0, 0);
    // Has to come last: filling the edit boxes sends EN_CHANGE, which OnPageMessage takes for an
    // edit and marks the page changed.
    SetChanged(false);
}

// Each control gets a new font object with the fields' values, so that it redraws and tells
// its container.
HRESULT CStockFontPage::OnApplyChanges()
{
    HWND page = PageWindow().m_hWnd;
    const std::u16string name = fieldText(page, kName);
    double size = 0;
    try {
        size = std::stod(std::string(CString(std::u16string_view(fieldText(page, kSize))).GetString()));
    } catch (const std::exception&) {
        // stod throws on a text that doesn't start with a number; the error is returned before any
        // control is touched.
        return CTL_E_INVALIDPROPERTYVALUE;
    }
    if (name.empty() || size <= 0)
        return CTL_E_INVALIDPROPERTYVALUE;
    const bool bold = ::SendMessageW(::GetDlgItem(page, static_cast<int>(kBold)), BM_GETCHECK, 0, 0) == BST_CHECKED;
    for (const auto& control : SelectedControls()) {
        ComPtr<IFontDisp> font = CloneFont(fontOf(control.get()).get());
        // A control that yields no font is passed over, and the rest still get theirs.
        if (!font)
            continue;
        std::u16string copy = name;
        BSTR faceName = SysAllocStringLen(copy.data(), static_cast<UINT>(copy.size()));
        font->put_Name(faceName);
        SysFreeString(faceName);
        font->put_Size(size);
        font->put_Bold(bold ? VARIANT_TRUE : VARIANT_FALSE);
        // The temporary Variant lives to the end of this statement and so holds the font through
        // the call. The font is an object, so it is put by reference.
        HRESULT hr = putProperty(control.get(), DISPID_FONT, *Variant(font.get()).get(), DISPATCH_PROPERTYPUTREF);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

bool CStockFontPage::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (!isChange(message, wParam))
        return false;
    SetChanged();
    result = 0;
    return true;
}

CStockColorPage::CStockColorPage() : COlePropertyPage(u"Color", kStockPageTwips) { }

void CStockColorPage::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    addField(page, 0, u"BackColor:", WC_EDITW, ES_AUTOHSCROLL, kBackColor);
    addField(page, 1, u"ForeColor:", WC_EDITW, ES_AUTOHSCROLL, kForeColor);
}

void CStockColorPage::OnSelectionChanged()
{
    if (SelectedControls().empty())
        return;
    IDispatch* control = SelectedControls().front().get();
    HWND page = PageWindow().m_hWnd;
    const std::pair<UINT, const char16_t*> fields[] = {{kBackColor, u"BackColor"}, {kForeColor, u"ForeColor"}};
    for (auto [id, name] : fields) {
        VARIANT value;
        DISPID dispid = dispidOf(control, name);
        // The property is read only if the name is known. The result also enables or disables the
        // field, and OnApplyChanges relies on that state.
        bool has = dispid != DISPID_UNKNOWN && SUCCEEDED(getProperty(control, dispid, value));
        ::EnableWindow(::GetDlgItem(page, static_cast<int>(id)), has);
        if (!has) {
            setFieldText(page, id, "");
            continue;
        }
        VARIANT number;
        VariantInit(&number);
        // Controls may hand out a colour in another integer type; the conversion brings it to the
        // unsigned form printed below.
        VariantChangeType(&number, &value, 0, VT_UI4);
        char text[16];
        // Eight hexadecimal digits keep the high bit of a system colour visible, as in 0x8000000F,
        // and parseColour reads this form back.
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(number.ulVal));
        setFieldText(page, id, text);
        VariantClear(&value);
    }
    // Undoes the changed mark that filling the fields has just set.
    SetChanged(false);
}

HRESULT CStockColorPage::OnApplyChanges()
{
    HWND page = PageWindow().m_hWnd;
    const std::pair<UINT, const char16_t*> fields[] = {{kBackColor, u"BackColor"}, {kForeColor, u"ForeColor"}};
    for (auto [id, name] : fields) {
        // A disabled field means that the first control lacks this property, so its empty text
        // must not be parsed as a colour.
        if (!::IsWindowEnabled(::GetDlgItem(page, static_cast<int>(id))))
            continue;
        ULONG colour = 0;
        if (!parseColour(fieldText(page, id), colour))
            return CTL_E_INVALIDPROPERTYVALUE;
        for (const auto& control : SelectedControls()) {
            DISPID dispid = dispidOf(control.get(), name);
            // Other controls in the selection may lack a property the first one has; they are
            // skipped without an error.
            if (dispid == DISPID_UNKNOWN)
                continue;
            VARIANT value;
            value.vt = VT_UI4;
            value.ulVal = colour;
            HRESULT hr = putProperty(control.get(), dispid, value);
            if (FAILED(hr))
                return hr;
        }
    }
    return S_OK;
}

bool CStockColorPage::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (!isChange(message, wParam))
        return false;
    SetChanged();
    result = 0;
    return true;
}

CStockPicturePage::CStockPicturePage() : COlePropertyPage(u"Picture", kStockPageTwips) { }

void CStockPicturePage::OnCreatePage()
{
    HWND page = PageWindow().m_hWnd;
    addField(page, 0, u"Property:", WC_COMBOBOXW, CBS_DROPDOWNLIST, kProperty);
    addField(page, 1, u"File:", WC_EDITW, ES_AUTOHSCROLL, kFile);
}

// The picture properties are the members put by reference, the font apart.
void CStockPicturePage::OnSelectionChanged()
{
    // The list and the combo box are emptied and filled together, because OnApplyChanges uses the
    // combo's index to look up the name here.
    m_properties.clear();
    HWND combo = ::GetDlgItem(PageWindow().m_hWnd, static_cast<int>(kProperty));
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    ComPtr<ITypeInfo> info;
    if (SelectedControls().empty() || FAILED(SelectedControls().front()->GetTypeInfo(0, 0, info.put())))
        return;
    UINT count = 0;
    info->GetFuncCount(&count);
    for (UINT i = 0; i < count; ++i) {
        BSTR name = nullptr;
        MEMBERID id = 0;
        INVOKEKIND kind{};
        if (FAILED(info->GetFuncDesc(i, &name, &id, &kind)))
            continue;
        // A property's getter and setter are separate functions in the type information; testing
        // for the by-reference put lists the property once and leaves out plain values.
        if (kind == INVOKE_PROPERTYPUTREF && id != DISPID_FONT) {
            m_properties.emplace_back(name ? name : u"");
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_properties.back().c_str()));
        }
        SysFreeString(name);
    }
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
    SetChanged(false);
}

HRESULT CStockPicturePage::OnApplyChanges()
{
    HWND page = PageWindow().m_hWnd;
    auto chosen = static_cast<int>(::SendDlgItemMessageW(page, static_cast<int>(kProperty), CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is chosen, as for a control without picture properties;
    // there is nothing to apply then, which counts as success.
    if (chosen < 0 || chosen >= static_cast<int>(m_properties.size()))
        return S_OK;
    const std::u16string file = fieldText(page, kFile);
    ComPtr<IPictureDisp> picture;
    if (!file.empty()) {
        // The file is loaded once, before the loop, so an unreadable image changes no control and
        // all of them receive the same picture object.
        QImage image(QString::fromStdU16String(file));
        if (image.isNull())
            return CTL_E_INVALIDPROPERTYVALUE;
        picture = PictureFromImage(image);
    }
    for (const auto& control : SelectedControls()) {
        // Looked up for each control, since the same name may have a different dispid in another
        // class.
        DISPID dispid = dispidOf(control.get(), m_properties[static_cast<size_t>(chosen)].c_str());
        if (dispid == DISPID_UNKNOWN)
            continue;
        HRESULT hr = putProperty(control.get(), dispid, *Variant(picture.get()).get(), DISPATCH_PROPERTYPUTREF);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

bool CStockPicturePage::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    // Choosing another property in the combo box arrives as CBN_SELCHANGE, which isChange doesn't
    // cover.
    if (!isChange(message, wParam) && !(message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE))
        return false;
    SetChanged();
    result = 0;
    return true;
}

ComPtr<IPropertyPage> CreateStockPropertyPage(REFCLSID clsid)
{
    if (clsid == CLSID_StockFontPage)
        return ComPtr<IPropertyPage>(ComObject<CStockFontPage>::make().get());
    if (clsid == CLSID_StockColorPage)
        return ComPtr<IPropertyPage>(ComObject<CStockColorPage>::make().get());
    if (clsid == CLSID_StockPicturePage)
        return ComPtr<IPropertyPage>(ComObject<CStockPicturePage>::make().get());
    return nullptr;
}
