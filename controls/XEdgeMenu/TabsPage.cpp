/*
 * Builds a property page whose child windows mirror one item of the menu's tab collection, and
 * reaches both menu and items late bound, by member name. m_currentTab links the parts: the
 * buttons change it, showCurrentTab copies that item into the fields, and OnApplyChanges writes
 * the fields back to the same position. Nothing is cached between calls, so the collection is
 * fetched again each time and may have changed meanwhile. Filling the fields raises the same
 * notifications as typing does, so code that wants an unchanged page has to clear the mark after
 * filling.
 */
#include "controls/XEdgeMenu/TabsPage.h"

#include "controls/XEdgeMenu/PageSupport.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/PageFields.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"

#include <string>

namespace xedgemenu {

namespace {

constexpr SIZE kTabsPageTwips{5925, 3495};

// Marlett draws "3" and "4" as left and right arrows.
HFONT arrowFont()
{
    std::u16string face = u"Marlett";
    FONTDESC description;
    // The description borrows the characters of face, so face has to stay alive until the font has
    // been created.
    description.lpstrName = face.c_str();
    // A CY counts ten-thousandths, so 82500 asks for 8.25 points.
    description.cySize.int64 = 82500;
    description.sCharset = 2;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font ? CreateFontFromDisp(font.get()) : nullptr;
}

Variant positionArgument(LONG position) { return Variant(static_cast<std::int32_t>(position)); }

} // namespace

CTabsPage::CTabsPage() : COlePropertyPage(u"Tabs", kTabsPageTwips) { }

// WM_SETFONT does not hand the font over to the buttons, so the page deletes it. The handle is
// null when the font could not be created or the page was never built.
CTabsPage::~CTabsPage()
{
    if (m_arrowFont)
        ::DeleteObject(m_arrowFont);
}

void CTabsPage::OnCreatePage()
{
    using page_fields::TwipsRect;
    m_pageWindow = PageWindow().m_hWnd;
    m_labels[0] = page_fields::AddLabel(m_pageWindow, u"Index:", TwipsRect{120, 135, 435, 195});
    m_indexNumber = page_fields::AddLabel(m_pageWindow, u"0", TwipsRect{690, 120, 405, 285});
    HWND previous = page_fields::AddPushButton(m_pageWindow, kPrevious, u"3", TwipsRect{1155, 105, 300, 315});
    HWND next = page_fields::AddPushButton(m_pageWindow, kNext, u"4", TwipsRect{1500, 105, 300, 315});
    m_arrowFont = arrowFont();
    for (HWND arrow : {previous, next})
        ::SendMessageW(arrow, WM_SETFONT, reinterpret_cast<WPARAM>(m_arrowFont), TRUE);
    page_fields::AddPushButton(m_pageWindow, kAddTab, u"Add Tab", TwipsRect{2040, 90, 1020, 360});
    page_fields::AddPushButton(m_pageWindow, kRemoveTab, u"Remove", TwipsRect{3135, 90, 1020, 360});
    m_labels[1] = page_fields::AddLabel(m_pageWindow, u"Caption:", TwipsRect{120, 735, 855, 195});
    page_fields::AddEdit(m_pageWindow, kCaption, TwipsRect{1035, 675, 2010, 330});
    // A starting text that showCurrentTab replaces as soon as a menu is selected, with an empty
    // caption if there is no tab.
    page_fields::SetText(m_pageWindow, kCaption, u"Tab");
    m_labels[2] = page_fields::AddLabel(m_pageWindow, u"Key:", TwipsRect{120, 1125, 855, 195});
    page_fields::AddEdit(m_pageWindow, kKey, TwipsRect{1035, 1065, 2010, 330});
    page_fields::AddCheckBox(m_pageWindow, kEnabled, u"Enabled", TwipsRect{1035, 1545, 2010, 240});
    page_fields::AddCheckBox(m_pageWindow, kVisible, u"Visible", TwipsRect{1035, 1860, 2010, 240});
    m_labels[3] = page_fields::AddLabel(m_pageWindow, u"Picture:", TwipsRect{120, 2535, 855, 195});
    m_picture.Create(m_pageWindow, kPicture, 1035, 2535, 750, 750);
    page_fields::AddPushButton(m_pageWindow, kSelectPicture, u"Select...", TwipsRect{1860, 2535, 1035, 360});
    page_fields::AddPushButton(m_pageWindow, kClearPicture, u"Clear", TwipsRect{1860, 2925, 1035, 375});
}

// The selection may be empty, for which this returns null. Callers that must not go on without a
// menu test for that first.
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
    return static_cast<LONG>(page_fields::GetLong(tabs().get(), u"Count"));
}

// Fetches the item at m_currentTab, counted from 1. A position the collection no longer has comes
// back as the failure of the Item call, and a result that holds no object as E_NOINTERFACE, so on
// success item is not null.
HRESULT CTabsPage::currentItem(ComPtr<IDispatch>& item) const
{
    Variant found;
    if (HRESULT hr = GetIndexedByName(tabs().get(), u"Item", *positionArgument(m_currentTab).get(), found.put());
        FAILED(hr))
        return hr;
    item = found.dispatchValue();
    return item ? S_OK : E_NOINTERFACE;
}

// Moves from "none" to the first tab once there is one: with two tabs, 0 becomes 1. A position
// already above 0 is kept and its item read again.
void CTabsPage::OnSelectionChanged()
{
    if (!menu())
        return;
    if (m_currentTab == 0 && tabCount() >= 1)
        m_currentTab = 1;
    showCurrentTab();
}

// Fills the fields from the current item, or empties and disables them at position 0. The item is
// fetched before a field is touched, so a failure leaves the earlier contents on view.
HRESULT CTabsPage::showCurrentTab()
{
    const bool onTab = m_currentTab >= 1;
    ComPtr<IDispatch> item;
    if (onTab) {
        if (HRESULT hr = currentItem(item); FAILED(hr))
            return hr;
    }
    page_fields::SetText(m_pageWindow, kCaption, onTab ? page_fields::GetText(item.get(), u"Caption") : u"");
    page_fields::SetText(m_pageWindow, kKey, onTab ? page_fields::GetText(item.get(), u"Key") : u"");
    page_fields::SetChecked(m_pageWindow, kEnabled, onTab && page_fields::GetFlag(item.get(), u"Enabled"));
    page_fields::SetChecked(m_pageWindow, kVisible, onTab && page_fields::GetFlag(item.get(), u"Visible"));
    ComPtr<IDispatch> icon;
    if (onTab)
        GetObjectByName(item.get(), u"Icon", icon);
    m_picture.SetPicture(comQuery<IPictureDisp>(icon.get()));
    const std::string number = std::to_string(m_currentTab);
    ::SetWindowTextW(m_indexNumber, std::u16string(number.begin(), number.end()).c_str());
    // kAddTab is missing from this list on purpose: with no tabs it is the one button that must
    // still work.
    for (UINT id : {kCaption, kKey, kEnabled, kVisible, kSelectPicture, kClearPicture, kPrevious, kNext, kRemoveTab})
        ::EnableWindow(Field(id), onTab);
    for (HWND label : m_labels)
        ::EnableWindow(label, onTab);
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
    // Has to come after showCurrentTab, because setting the texts sends EN_CHANGE and marks the
    // page changed again.
    SetChanged(false);
}

void CTabsPage::addTab()
{
    Variant added;
    if (FAILED(late_bound::Call(tabs().get(), u"Add", {*Variant(u"Tab").get()}, added.put())))
        return;
    // Takes the new count as the new tab's position, which relies on Add appending: with two tabs
    // before, the third is shown.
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
        // Passes the position by reference. The reference owns nothing and needs no clearing, but
        // position has to outlive the call. After a successful removal the page returns to tab 1,
        // or to 0 if the list is now empty; after a failed one it keeps its position.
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
    // A result that is neither Cancelled nor Loaded keeps the old picture, yet still marks the
    // page changed below.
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
        // The braced list is built in full before the loop starts, so all five values are put even
        // if an early one fails. The loop then returns the first failure in list order, which
        // skips the refresh, while the values that were accepted stay on the item.
        for (HRESULT hr : {page_fields::PutText(item.get(), u"Caption", page_fields::Text(m_pageWindow, kCaption)),
                 page_fields::PutText(item.get(), u"Key", page_fields::Text(m_pageWindow, kKey)),
                 page_fields::PutFlag(item.get(), u"Enabled", page_fields::Checked(m_pageWindow, kEnabled)),
                 page_fields::PutFlag(item.get(), u"Visible", page_fields::Checked(m_pageWindow, kVisible)),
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
    // EN_CHANGE is taken from whichever field sends it, including the changes showCurrentTab makes
    // itself. The check boxes report with BN_CLICKED like the buttons, so they are told apart by
    // id here.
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
        // Clears the preview alone; the item keeps its icon until the apply puts the null picture.
        m_picture.SetPicture(nullptr);
        SetChanged();
        return true;
    default:
        return false;
    }
}

} // namespace xedgemenu
