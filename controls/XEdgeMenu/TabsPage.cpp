#include "controls/XEdgeMenu/TabsPage.h"

#include "controls/XEdgeMenu/PageSupport.h"
#include "platform/activex/LateBound.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"

#include <string>

namespace xedgemenu {

namespace {

constexpr SIZE kTabsPageTwips{5925, 3495};
constexpr DWORD kTextBox = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;

// Marlett draws "3" and "4" as left and right arrows.
HFONT arrowFont()
{
    std::u16string face = u"Marlett";
    FONTDESC description;
    description.lpstrName = face.c_str();
    description.cySize.int64 = 82500;
    description.sCharset = 2;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font ? CreateFontFromDisp(font.get()) : nullptr;
}

Variant positionArgument(LONG position) { return Variant(static_cast<std::int32_t>(position)); }

} // namespace

CTabsPage::CTabsPage() : COlePropertyPage(u"Tabs", kTabsPageTwips) { }

CTabsPage::~CTabsPage()
{
    if (m_arrowFont)
        ::DeleteObject(m_arrowFont);
}

void CTabsPage::OnCreatePage()
{
    m_pageWindow = PageWindow().m_hWnd;
    AddPageField(m_pageWindow, WC_STATICW, u"Index:", 0, kIndexLabel, RECT{120, 135, 435, 195});
    AddPageField(m_pageWindow, WC_STATICW, u"0", 0, kIndexNumber, RECT{690, 120, 405, 285});
    HWND previous = AddPageField(m_pageWindow, WC_BUTTONW, u"3", WS_TABSTOP, kPrevious, RECT{1155, 105, 300, 315});
    HWND next = AddPageField(m_pageWindow, WC_BUTTONW, u"4", WS_TABSTOP, kNext, RECT{1500, 105, 300, 315});
    m_arrowFont = arrowFont();
    for (HWND arrow : {previous, next})
        ::SendMessageW(arrow, WM_SETFONT, reinterpret_cast<WPARAM>(m_arrowFont), TRUE);
    AddPageField(m_pageWindow, WC_BUTTONW, u"Add Tab", WS_TABSTOP, kAddTab, RECT{2040, 90, 1020, 360});
    AddPageField(m_pageWindow, WC_BUTTONW, u"Remove", WS_TABSTOP, kRemoveTab, RECT{3135, 90, 1020, 360});
    AddPageField(m_pageWindow, WC_STATICW, u"Caption:", 0, kCaptionLabel, RECT{120, 735, 855, 195});
    AddPageField(m_pageWindow, WC_EDITW, u"Tab", kTextBox, kCaption, RECT{1035, 675, 2010, 330});
    AddPageField(m_pageWindow, WC_STATICW, u"Key:", 0, kKeyLabel, RECT{120, 1125, 855, 195});
    AddPageField(m_pageWindow, WC_EDITW, u"", kTextBox, kKey, RECT{1035, 1065, 2010, 330});
    AddPageField(m_pageWindow, WC_BUTTONW, u"Enabled", BS_AUTOCHECKBOX | WS_TABSTOP, kEnabled,
        RECT{1035, 1545, 2010, 240});
    AddPageField(m_pageWindow, WC_BUTTONW, u"Visible", BS_AUTOCHECKBOX | WS_TABSTOP, kVisible,
        RECT{1035, 1860, 2010, 240});
    AddPageField(m_pageWindow, WC_STATICW, u"Picture:", 0, kPictureLabel, RECT{120, 2535, 855, 195});
    m_picture.Create(m_pageWindow, kPicture, 1035, 2535, 750, 750);
    AddPageField(m_pageWindow, WC_BUTTONW, u"Select...", WS_TABSTOP, kSelectPicture, RECT{1860, 2535, 1035, 360});
    AddPageField(m_pageWindow, WC_BUTTONW, u"Clear", WS_TABSTOP, kClearPicture, RECT{1860, 2925, 1035, 375});
}

ComPtr<IDispatch> CTabsPage::menu() const
{
    return SelectedControls().empty() ? nullptr : SelectedControls().front();
}

ComPtr<IDispatch> CTabsPage::tabs() const
{
    ComPtr<IDispatch> list;
    GetObjectByName(menu().get(), u"Tabs", list);
    return list;
}

LONG CTabsPage::tabCount() const
{
    Variant count;
    if (FAILED(late_bound::Get(tabs().get(), u"Count", count.put())) || FAILED(count.changeType(VT_I4)))
        return 0;
    return count.int32Value();
}

HRESULT CTabsPage::currentItem(ComPtr<IDispatch>& item) const
{
    Variant found;
    if (HRESULT hr = GetIndexedByName(tabs().get(), u"Item", *positionArgument(m_currentTab).get(), found.put());
        FAILED(hr))
        return hr;
    item = found.dispatchValue();
    return item ? S_OK : E_NOINTERFACE;
}

void CTabsPage::OnSelectionChanged()
{
    if (!menu())
        return;
    if (m_currentTab == 0 && tabCount() >= 1)
        m_currentTab = 1;
    showCurrentTab();
}

HRESULT CTabsPage::showCurrentTab()
{
    const bool onTab = m_currentTab >= 1;
    ComPtr<IDispatch> item;
    if (onTab) {
        if (HRESULT hr = currentItem(item); FAILED(hr))
            return hr;
    }
    SetFieldText(m_pageWindow, kCaption, onTab ? PropertyText(item.get(), u"Caption") : u"");
    SetFieldText(m_pageWindow, kKey, onTab ? PropertyText(item.get(), u"Key") : u"");
    SetFieldChecked(m_pageWindow, kEnabled, onTab && PropertyFlag(item.get(), u"Enabled"));
    SetFieldChecked(m_pageWindow, kVisible, onTab && PropertyFlag(item.get(), u"Visible"));
    ComPtr<IDispatch> icon;
    if (onTab)
        GetObjectByName(item.get(), u"Icon", icon);
    m_picture.SetPicture(comQuery<IPictureDisp>(icon.get()));
    const std::string number = std::to_string(m_currentTab);
    SetFieldText(m_pageWindow, kIndexNumber, std::u16string(number.begin(), number.end()));
    for (UINT id : {kCaption, kKey, kEnabled, kVisible, kIndexLabel, kCaptionLabel, kKeyLabel, kPictureLabel,
             kSelectPicture, kClearPicture, kPrevious, kNext, kRemoveTab})
        ::EnableWindow(Field(id), onTab);
    return S_OK;
}

// Moving drops the shown tab's edits that were not applied, also at either end of the list.
void CTabsPage::step(LONG by)
{
    const LONG target = m_currentTab + by;
    if (target >= 1 && target <= tabCount()) {
        m_currentTab = target;
        showCurrentTab();
    }
    SetChanged(false);
}

void CTabsPage::addTab()
{
    Variant added;
    if (FAILED(late_bound::Call(tabs().get(), u"Add", {*Variant(u"Tab").get()}, added.put())))
        return;
    m_currentTab = tabCount();
    showCurrentTab();
    refreshMenu();
}

void CTabsPage::removeTab()
{
    if (m_currentTab > 0) {
        Variant position = positionArgument(m_currentTab);
        VARIANT reference;
        VariantInit(&reference);
        reference.vt = VT_BYREF | VT_VARIANT;
        reference.pvarVal = position.get();
        if (SUCCEEDED(late_bound::Call(tabs().get(), u"Remove", {reference})))
            m_currentTab = tabCount() > 0 ? 1 : 0;
    }
    refreshMenu();
    showCurrentTab();
}

void CTabsPage::refreshMenu() const { late_bound::Call(menu().get(), u"Refresh"); }

void CTabsPage::selectPicture()
{
    ComPtr<IPictureDisp> picture;
    const PicturePick pick = PickPicture(picture);
    if (pick == PicturePick::Cancelled)
        return;
    if (pick == PicturePick::Loaded)
        m_picture.SetPicture(picture);
    SetChanged();
}

// Set on the item directly, which the menu shows at the refresh that ends every apply.
HRESULT CTabsPage::OnApplyChanges()
{
    if (!menu())
        return S_OK;
    if (m_currentTab > 0) {
        ComPtr<IDispatch> item;
        if (HRESULT hr = currentItem(item); FAILED(hr))
            return hr;
        const Variant caption(Bstr(std::u16string_view(FieldText(m_pageWindow, kCaption))));
        const Variant key(Bstr(std::u16string_view(FieldText(m_pageWindow, kKey))));
        for (HRESULT hr : {late_bound::Put(item.get(), u"Caption", *caption.get()),
                 late_bound::Put(item.get(), u"Key", *key.get()),
                 late_bound::Put(item.get(), u"Enabled", *Variant(IsFieldChecked(m_pageWindow, kEnabled)).get()),
                 late_bound::Put(item.get(), u"Visible", *Variant(IsFieldChecked(m_pageWindow, kVisible)).get()),
                 PutRefByName(item.get(), u"Icon", m_picture.GetPicture())}) {
            if (FAILED(hr))
                return hr;
        }
    }
    return late_bound::Call(menu().get(), u"Refresh");
}

bool CTabsPage::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND)
        return false;
    result = 0;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE || (code == BN_CLICKED && (id == kEnabled || id == kVisible))) {
        SetChanged();
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    switch (id) {
    case kPrevious:
        step(-1);
        return true;
    case kNext:
        step(1);
        return true;
    case kAddTab:
        addTab();
        return true;
    case kRemoveTab:
        removeTab();
        return true;
    case kSelectPicture:
        selectPicture();
        return true;
    case kClearPicture:
        m_picture.SetPicture(nullptr);
        SetChanged();
        return true;
    default:
        return false;
    }
}

} // namespace xedgemenu
