#include "controls/XTrimmer/CXObjectTuning.h"

#include "controls/XTrimmer/XTrimmerDispids.h"
#include "controls/XTrimmer/modFieldChecker.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/Format.h"
#include "platform/vbrt/NumberLocale.h"
#include "platform/vbrt/Rounding.h"
#include "platform/win/VirtualKeys.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <array>
#include <vector>

namespace xtrimmer {

namespace {

constexpr OLE_COLOR kWindowColour = 0x80000005;
constexpr OLE_COLOR kButtonFace = 0x8000000F;
constexpr UINT kListId = 1;
constexpr UINT kEditId = 2;
// The title band's pixel margins above and below its text, as the panel draws it.
constexpr int kTitleMargin = 2;
constexpr HRESULT kUnknownValue = static_cast<HRESULT>(0x80040202);
constexpr HRESULT kCannotDelete = static_cast<HRESULT>(0x80040203);
// Failures of an add are reported as this base plus the runtime's error number.
constexpr LONG kFailureBase = static_cast<LONG>(0x80040000);
constexpr LONG kTypeMismatch = 13;
constexpr LONG kDuplicateKey = 457;
constexpr const char16_t* kAddSource = u"XObjectTuning.AddItem";

double pointsOf(IFontDisp* font)
{
    double size = 8.25;
    if (font)
        font->get_Size(&size);
    return size;
}

int pixelsX(int twips) { return TwipsToPixels(twips, Axis::Horizontal); }
int pixelsY(int twips) { return TwipsToPixels(twips, Axis::Vertical); }

} // namespace

LRESULT TuningEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && !m_owner.onEditKeyPress(static_cast<char16_t>(wParam)))
        return 0;
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KEYUP)
        m_owner.onEditKeyUp();
    else if (message == WM_LBUTTONUP)
        m_owner.Fire_OnEditBoxClick();
    return result;
}

CXObjectTuning::CXObjectTuning() : m_edit(*this)
{
    m_surface.m_foreColor = 0;
    m_colListItem = ComObject<ColListItem>::make();
    m_collectionSink = DispatchSink<__ColListItem>::create();
    m_collectionSink->on(dispid::__ColListItem::CollectionChanged, [this](const EventArgs&) { rebuildList(); });
    m_collectionConnection = EventConnection(static_cast<_ColListItem*>(m_colListItem.get()), IID___ColListItem,
        static_cast<__ColListItem*>(m_collectionSink.get()));
}

CXObjectTuning::~CXObjectTuning()
{
    m_collectionConnection.Disconnect();
    if (m_hfont)
        DeleteObject(m_hfont);
    if (m_symbols)
        DeleteObject(m_symbols);
}

HRESULT CXObjectTuning::changed(LPCTSTR name)
{
    PropertyChanged(name);
    return S_OK;
}

HRESULT CXObjectTuning::StockPropertyChanged(StockProperty property)
{
    if (property == StockProperty::Font)
        ApplyFont();
    else if (property == StockProperty::Enabled)
        ApplyEnabled();
    else
        InvalidateControl();
    return changed(StockPropertyName(property));
}

HRESULT CXObjectTuning::get_ListItem(_ColListItem** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_colListItem.get();
    (*pVal)->AddRef();
    return S_OK;
}

HRESULT CXObjectTuning::RefreshList()
{
    rebuildList();
    return S_OK;
}

HRESULT CXObjectTuning::get_Sorted(VARIANT_BOOL* pVal) { return m_colListItem->get_Sorted(pVal); }

HRESULT CXObjectTuning::put_Sorted(VARIANT_BOOL newVal)
{
    m_colListItem->put_Sorted(newVal);
    return changed("Sorted");
}

HRESULT CXObjectTuning::get_FieldValue(BSTR* pVal) { return textOut(editText(), pVal); }

HRESULT CXObjectTuning::put_FieldValue(BSTR newVal)
{
    setEditText(std::u16string(newVal ? newVal : u"", SysStringLen(newVal)));
    enableWindow(m_add, !editText().empty());
    return S_OK;
}

HRESULT CXObjectTuning::get_ListIndex(SHORT* pVal) { return valueOut(m_listIndex, pVal); }

HRESULT CXObjectTuning::put_ListIndex(SHORT newVal)
{
    m_listIndex = newVal;
    changed("ListIndex");
    ApplyListIndex();
    if (m_list)
        ::InvalidateRect(m_list, nullptr, TRUE);
    return S_OK;
}

ComPtr<IFontDisp> boldCopy(IFontDisp* font)
{
    ComPtr<IFontDisp> copy = font ? CloneFont(font) : nullptr;
    if (copy)
        copy->put_Bold(VARIANT_TRUE);
    return copy;
}

HRESULT CXObjectTuning::InitNew()
{
    m_surface.m_foreColor = 0;
    m_titleColor = 0;
    m_surface.m_enabled = true;
    m_surface.m_font = AmbientFontObject();
    m_titleFont = boldCopy(m_surface.m_font.get());
    m_borderStyle = 1;
    m_titleText = u"Title";
    m_showTitleBevel = true;
    m_selectedValue.clear();
    m_editBoxLabel = u"New Value:";
    m_decimalPrecision = 3;
    m_minValue = 0;
    m_maxValue = 100;
    m_listIndex = -1;
    m_minItemCount = 0;
    applyAll();
    SetModifiedFlag(false);
    return S_OK;
}

void CXObjectTuning::DoPropExchange(CPropExchange* px)
{
    const bool loading = px->IsLoading();
    auto title = static_cast<LONG>(m_titleColor);
    CString titleText(m_titleText);
    BOOL bevel = m_showTitleBevel;
    CString label(m_editBoxLabel);
    VARIANT_BOOL sortedFlag = VARIANT_FALSE;
    m_colListItem->get_Sorted(&sortedFlag);
    BOOL sorted = sortedFlag != VARIANT_FALSE;
    BOOL rangeMessage = m_showOutOfRangeMsg;
    ComPtr<IFontDisp> ambient = loading ? AmbientFontObject() : nullptr;
    PX_BackColor(px, m_surface, kButtonFace);
    PX_ForeColor(px, m_surface, 0);
    PX_Long(px, "TitleColor", title, 0);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, ambient.get());
    PX_Font(px, "TitleFont", m_titleFont, ambient.get());
    PX_Long(px, "BorderStyle", m_borderStyle, 1);
    PX_String(px, "TitleText", titleText, "Title");
    PX_Bool(px, "ShowTitleBevel", bevel, TRUE);
    PX_String(px, "EditBoxLabel", label, "New Value:");
    PX_Short(px, "DecimalPrecision", m_decimalPrecision, 3);
    PX_Bool(px, "Sorted", sorted, FALSE);
    PX_Short(px, "ListIndex", m_listIndex, -1);
    PX_Double(px, "MinValue", m_minValue, 0);
    PX_Double(px, "MaxValue", m_maxValue, 100);
    PX_Bool(px, "ShowOutOfRangeMsg", rangeMessage, FALSE);
    PX_Short(px, "MinItemCount", m_minItemCount, 0);
    if (!loading)
        return;
    m_titleColor = static_cast<OLE_COLOR>(title);
    m_titleText = titleText.toUtf16();
    m_showTitleBevel = bevel != FALSE;
    m_editBoxLabel = label.toUtf16();
    m_colListItem->put_Sorted(sorted ? VARIANT_TRUE : VARIANT_FALSE);
    m_showOutOfRangeMsg = rangeMessage != FALSE;
    applyAll();
    ArrangeControls();
}

void CXObjectTuning::applyAll()
{
    ApplyListIndex();
    ApplyTitleFont();
    ApplyFont();
    ApplyEnabled();
    BuildNumberFormat();
    InvalidateControl();
}

void CXObjectTuning::OnCreateControlWindow()
{
    m_list = ::CreateWindowExW(0, u"SysListView32", u"",
        WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER, 0, 0, 0, 0,
        m_window.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    ::SendMessageW(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < 2; ++column) {
        LVCOLUMNW header;
        header.mask = LVCF_WIDTH;
        header.cx = column == 0 ? 4 : 100;
        ::SendMessageW(m_list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&header));
    }
    m_edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 0, 0), &m_window, kEditId);
    LOGFONTW symbols{};
    symbols.lfHeight = -16;
    std::char_traits<char16_t>::copy(symbols.lfFaceName, u"Marlett", 8);
    m_symbols = CreateFontIndirectW(&symbols);
    const std::array<std::pair<int, const char16_t*>, 2> buttons = {{{kDeleteId, u"r"}, {kAddId, u"a"}}};
    for (const auto& [id, caption] : buttons) {
        // Nothing to add and nothing selected yet: both wait for the user.
        HWND button = ::CreateWindowExW(0, u"Button", caption, WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, 0, 0, 0, 0,
            m_window.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(m_symbols), FALSE);
        (id == kAddId ? m_add : m_delete) = button;
    }
    applyAll();
    rebuildList();
    ArrangeControls();
}

void CXObjectTuning::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    FillSolidRect(hdc, &bounds, TranslateColor(m_surface.m_backColor));
    RECT panel{0, 0, pixelsX(m_layout.width), pixelsY(m_layout.height)};
    if (m_borderStyle == 1 || m_borderStyle == 2)
        DrawEdge(hdc, &panel, m_borderStyle == 1 ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
    const int band = pixelsY(m_layout.titleBand);
    SetBkMode(hdc, TRANSPARENT);
    if (HFONT title = fontOf(m_titleFont.get())) {
        HGDIOBJ old = SelectObject(hdc, title);
        SetTextColor(hdc, TranslateColor(m_titleColor));
        RECT text{panel.left + 4, panel.top + kTitleMargin, panel.right - 4, band - kTitleMargin};
        DrawTextW(hdc, m_titleText.c_str(), static_cast<int>(m_titleText.size()), &text,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        SelectObject(hdc, old);
        DeleteObject(title);
    }
    if (m_showTitleBevel) {
        RECT line{panel.left + 2, band - 4, panel.right - 2, band - 2};
        DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
    }
    HGDIOBJ old = m_hfont ? SelectObject(hdc, m_hfont) : nullptr;
    SetTextColor(hdc, TranslateColor(m_surface.m_foreColor));
    RECT caption{pixelsX(m_layout.label.left), pixelsY(m_layout.label.top),
        pixelsX(m_layout.label.left + m_layout.label.width), pixelsY(m_layout.label.top + m_layout.label.height)};
    DrawTextW(hdc, m_editBoxLabel.c_str(), static_cast<int>(m_editBoxLabel.size()), &caption,
        DT_LEFT | DT_BOTTOM | DT_SINGLELINE);
    if (old)
        SelectObject(hdc, old);
}

bool CXObjectTuning::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        ArrangeControls();
        return false;
    case WM_COMMAND:
        if (HIWORD(wParam) != BN_CLICKED)
            return false;
        if (LOWORD(wParam) == kAddId)
            onAddClick();
        else if (LOWORD(wParam) == kDeleteId)
            onDeleteClick();
        return true;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != kListId)
            return false;
        if (header->code == NM_CLICK) {
            const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            if (click->iItem >= 0)
                SelectListItem(click->iItem + 1, true);
        } else if (header->code == LVN_KEYDOWN) {
            const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(lParam);
            const bool modifiers = (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000;
            if (key->wVKey == VK_DELETE && !modifiers && ::IsWindowEnabled(m_delete))
                onDeleteClick();
        }
        return true;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
        return false;
    default:
        return false;
    }
}

void CXObjectTuning::ApplyEnabled()
{
    setEditText({});
    enableWindow(m_edit.m_hWnd, m_surface.m_enabled);
    enableWindow(m_list, m_surface.m_enabled);
    if (!m_surface.m_enabled) {
        enableWindow(m_add, false);
        enableWindow(m_delete, false);
    }
    const COLORREF background = TranslateColor(m_surface.m_enabled ? kWindowColour : kButtonFace);
    if (m_list) {
        ::SendMessageW(m_list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(background));
        ::SendMessageW(m_list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(background));
    }
}

void CXObjectTuning::ApplyListIndex()
{
    if (m_listIndex >= 1 && m_listIndex <= rowCount())
        selectRow(m_listIndex);
}

void CXObjectTuning::ApplyFont()
{
    HFONT font = fontOf(m_surface.m_font.get());
    if (m_edit.m_hWnd)
        m_edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (m_list)
        ::SendMessageW(m_list, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (m_hfont)
        DeleteObject(m_hfont);
    m_hfont = font;
    ArrangeControls();
}

void CXObjectTuning::ApplyTitleFont() { InvalidateControl(); }

void CXObjectTuning::BuildNumberFormat()
{
    if (m_decimalPrecision == 0)
        m_sNumberFormat = u"0";
    else if (m_decimalPrecision > 0)
        m_sNumberFormat = u"0." + std::u16string(static_cast<std::size_t>(m_decimalPrecision), u'0');
    else
        m_sNumberFormat.clear();
}

void CXObjectTuning::ArrangeControls()
{
    if (!m_window.m_hWnd)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    TuningMeasures m;
    m.titlePoints = pointsOf(m_titleFont.get());
    m.titleMarginTop = kTitleMargin;
    m.titleMarginBottom = kTitleMargin;
    m.twipsPerPixelX = TwipsPerPixelX();
    m.twipsPerPixelY = TwipsPerPixelY();
    m.editHeight = static_cast<int>((pointsOf(m_surface.m_font.get()) + 8) * m.twipsPerPixelY);
    m.labelHeight = m.editHeight;
    m.scrollBarWidth = GetSystemMetrics(SM_CXVSCROLL) * m.twipsPerPixelX;
    m_layout = ArrangeTuning(static_cast<int>(PixelsToTwips(client.Height(), Axis::Vertical)),
        static_cast<int>(PixelsToTwips(client.Width(), Axis::Horizontal)), m);
    const auto place = [](HWND window, const TwipsBox& box) {
        if (window)
            ::MoveWindow(window, pixelsX(box.left), pixelsY(box.top), pixelsX(box.width), pixelsY(box.height), TRUE);
    };
    place(m_list, m_layout.list);
    place(m_edit.m_hWnd, m_layout.edit);
    place(m_add, m_layout.add);
    place(m_delete, m_layout.remove);
    if (m_list)
        ::SendMessageW(m_list, LVM_SETCOLUMNWIDTH, 1, pixelsX(m_layout.valueColumnWidth));
    InvalidateControl();
}

// Failures part way (a text that is no number, a key already used) leave the collection as it was
// and the text in the box.
void CXObjectTuning::AddItem()
{
    const std::u16string text = editText();
    if (!text.empty()) {
        const auto value = vb::ParseNumber(text);
        if (!value) {
            failAdd(kFailureBase + kTypeMismatch, u"Type mismatch");
            return;
        }
        const double rounded = m_decimalPrecision >= 0 ? vb::Round(*value, m_decimalPrecision) : *value;
        for (int i = 1; i <= m_colListItem->Count(); ++i) {
            VARIANT held = m_colListItem->At(i)->Value();
            VARIANT number;
            VariantInit(&number);
            if (SUCCEEDED(VariantChangeType(&number, &held, 0, VT_R8)) && number.dblVal == rounded) {
                MessageBeep(0);
                setEditText({});
                return;
            }
        }
        if (m_minValue != m_maxValue && (*value < m_minValue || *value > m_maxValue)) {
            if (m_showOutOfRangeMsg) {
                const std::u16string message = u"The entered value is out of range.\r\nMinimum = " +
                    vb::FormatNumber(m_minValue, m_sNumberFormat) + u"\r\nMaximum = " +
                    vb::FormatNumber(m_maxValue, m_sNumberFormat);
                ::MessageBoxW(m_window.m_hWnd, message.c_str(), m_titleText.c_str(), MB_OK | MB_ICONEXCLAMATION);
            }
            const std::u16string description = u"Value exceed limit !\r\nMin Value : " + vb::GeneralNumber(m_minValue) +
                u"\r\nMax Value : " + vb::GeneralNumber(m_maxValue);
            Fire_OnError(kUnknownValue, Bstr(kAddSource).get(), Bstr(description).get());
            setEditText({});
            return;
        }
        const std::u16string formatted =
            m_sNumberFormat.empty() ? vb::GeneralNumber(*value) : vb::FormatNumber(*value, m_sNumberFormat);
        const auto stored = vb::ParseNumber(formatted);
        const Variant number(stored.value_or(*value));
        const Variant key{Bstr(formatted)};
        ComPtr<_CListItem> added;
        const HRESULT hr = m_colListItem->Add(*number.get(), VARIANT_TRUE, VARIANT_FALSE, *key.get(), added.put());
        if (FAILED(hr)) {
            failAdd(kFailureBase + kDuplicateKey, u"This key is already associated with an element of this collection");
            return;
        }
        Fire_OnItemAdded(*value);
        Fire_OnListChange();
        rebuildList();
    }
    setEditText({});
}

void CXObjectTuning::failAdd(HRESULT number, std::u16string_view description)
{
    rebuildList();
    Fire_OnError(number, Bstr(kAddSource).get(), Bstr(description).get());
}

// With no row selected (the host may have emptied the list) there is nothing to delete.
void CXObjectTuning::DeleteItem()
{
    const int row = selectedRow();
    CListItem* item = row > 0 ? m_colListItem->At(row) : nullptr;
    if (!item)
        return;
    if (!item->CanBeDeleted()) {
        Fire_OnError(kCannotDelete, Bstr(u"XObjectTuning.DeleteItem").get(), Bstr(u"This item cannot be deleted.").get());
        return;
    }
    VARIANT held = item->Value();
    VARIANT number;
    VariantInit(&number);
    const double deleted = SUCCEEDED(VariantChangeType(&number, &held, 0, VT_R8)) ? number.dblVal : 0;
    m_colListItem->Remove(*Variant(row).get());
    rebuildList();
    const int count = m_colListItem->Count();
    if (row <= count) {
        put_ListIndex(static_cast<SHORT>(row));
        SelectListItem(row, true);
    } else if (count > 0) {
        put_ListIndex(1);
        SelectListItem(1, true);
    }
    if (m_list)
        ::SetFocus(m_list);
    const int selected = selectedRow();
    m_selectedValue = selected > 0 ? rowText(selected) : std::u16string();
    Fire_OnListChange();
    Fire_OnSelectionChange(Bstr(m_selectedValue).get());
    Fire_OnItemDeleted(deleted);
}

void CXObjectTuning::SelectListItem(int row, bool raiseEvents)
{
    m_listIndex = static_cast<SHORT>(row);
    CListItem* item = m_colListItem->At(row);
    if (m_minItemCount < rowCount()) {
        Fire_OnBeforeSelectionChange(Bstr(rowText(row)).get());
        enableWindow(m_delete, item && item->CanBeDeleted());
    } else {
        enableWindow(m_delete, false);
    }
    if (!item)
        return;
    item->put_Selected(VARIANT_TRUE);
    m_selectedValue = valueText(item->Value());
    if (raiseEvents)
        Fire_OnSelectionChange(Bstr(rowText(row)).get());
}

void CXObjectTuning::rebuildList()
{
    if (!m_list)
        return;
    int previous = selectedRow();
    ::SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 1; i <= m_colListItem->Count(); ++i) {
        LVITEMW row;
        row.mask = LVIF_TEXT;
        row.iItem = i - 1;
        row.pszText = const_cast<LPWSTR>(u"");
        ::SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
        const std::u16string text = valueText(m_colListItem->At(i)->Value());
        LVITEMW value;
        value.iSubItem = 1;
        value.pszText = const_cast<LPWSTR>(text.c_str());
        ::SendMessageW(m_list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i - 1), reinterpret_cast<LPARAM>(&value));
    }
    const int rows = rowCount();
    if (rows >= previous) {
        if (rows > 0 && previous == 0)
            previous = 1;
        if (previous > 0)
            selectRow(previous);
    }
    if (const int selected = selectedRow(); selected > 0)
        SelectListItem(selected, true);
}

bool CXObjectTuning::onEditKeyPress(char16_t character)
{
    int start = 0;
    int end = 0;
    m_edit.GetSel(start, end);
    short key = static_cast<short>(character);
    CheckNumericKeyPress(NumericTextBox{editText(), start, end - start}, key, m_decimalPrecision, 3);
    if (key == 13) {
        onAddClick();
        return false;
    }
    return key != 0;
}

void CXObjectTuning::onEditKeyUp()
{
    std::u16string text = editText();
    const auto first = text.find_first_not_of(u' ');
    const auto last = text.find_last_not_of(u' ');
    text = first == std::u16string::npos ? std::u16string() : text.substr(first, last - first + 1);
    std::ranges::replace(text, vb::NumberLocale::current().m_decimal, u'.');
    static const std::array<std::u16string_view, 6> incomplete = {u"", u".", u"+", u"-", u"+.", u"-."};
    enableWindow(m_add, std::ranges::find(incomplete, text) == incomplete.end());
}

void CXObjectTuning::onAddClick()
{
    AddItem();
    enableWindow(m_add, false);
}

void CXObjectTuning::onDeleteClick()
{
    VARIANT_BOOL cancel = VARIANT_FALSE;
    Fire_OnBeforeDeleteItem(&cancel);
    if (cancel != VARIANT_FALSE)
        return;
    enableWindow(m_delete, false);
    DeleteItem();
}

std::u16string CXObjectTuning::editText() const
{
    if (!m_edit.m_hWnd)
        return {};
    const int length = ::GetWindowTextLengthW(m_edit.m_hWnd);
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1);
    ::GetWindowTextW(m_edit.m_hWnd, buffer.data(), length + 1);
    return std::u16string(buffer.data());
}

void CXObjectTuning::setEditText(const std::u16string& text)
{
    if (m_edit.m_hWnd)
        ::SetWindowTextW(m_edit.m_hWnd, text.c_str());
}

int CXObjectTuning::rowCount() const
{
    return m_list ? static_cast<int>(::SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

int CXObjectTuning::selectedRow() const
{
    if (!m_list)
        return 0;
    return static_cast<int>(::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)) + 1;
}

void CXObjectTuning::selectRow(int row)
{
    LVITEMW state;
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(row - 1), reinterpret_cast<LPARAM>(&state));
}

std::u16string CXObjectTuning::rowText(int row) const
{
    if (!m_list || row < 1)
        return {};
    char16_t buffer[128] = {};
    LVITEMW item;
    item.iSubItem = 1;
    item.pszText = buffer;
    item.cchTextMax = 128;
    ::SendMessageW(m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row - 1), reinterpret_cast<LPARAM>(&item));
    return std::u16string(buffer);
}

std::u16string CXObjectTuning::valueText(const VARIANT& value) const
{
    VARIANT number;
    VariantInit(&number);
    if (value.vt != VT_BSTR && SUCCEEDED(VariantChangeType(&number, &value, 0, VT_R8)))
        return m_sNumberFormat.empty() ? vb::GeneralNumber(number.dblVal) : vb::FormatNumber(number.dblVal, m_sNumberFormat);
    return vb::ValueText(value);
}

void CXObjectTuning::enableWindow(HWND window, bool enabled)
{
    if (window)
        ::EnableWindow(window, enabled);
}

HFONT CXObjectTuning::fontOf(IFontDisp* font) const { return font ? CreateFontFromDisp(font) : nullptr; }

} // namespace xtrimmer
