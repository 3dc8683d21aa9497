/*
 * Builds the page's fields, fills them from the first selected menu and writes them back on apply.
 * OnCreatePage must run first, because it stores the window handle that the other methods use to
 * reach the fields. Edits, check boxes and picture buttons only change what the page shows and
 * mark it changed through SetChanged. The menu itself is written in OnApplyChanges alone, by
 * member name.
 */
#include "controls/XEdgeMenu/GeneralPage.h"

#include "controls/XEdgeMenu/PageSupport.h"
#include "platform/activex/PageFields.h"
#include "platform/controls/ControlsApi.h"

#include <string>

namespace xedgemenu {

namespace {

using page_fields::TwipsRect;

// The frames fit this width: Tabs spans 90 to 1410, Help 1515 to 3630 and Exit 3720 to 5835, which
// leaves 90 twips at the right edge. A wider frame means moving those after it and widening the
// page.
constexpr SIZE kPageTwips{5925, 3495};
// The three frames in twips of the page.
constexpr TwipsRect kTabsFrame{90, 75, 1320, 2865};
constexpr TwipsRect kHelpFrame{1515, 75, 2115, 2865};
constexpr TwipsRect kExitFrame{3720, 75, 2115, 2865};

// A field's place inside a frame: the frame's corner plus the field's offset.
TwipsRect inFrame(const TwipsRect& frame, int left, int top, int width, int height)
{
    return TwipsRect{frame.left + left, frame.top + top, width, height};
}

// The menu's picture property as the page keeps it: none when it holds no picture.
ComPtr<IPictureDisp> pictureOf(IDispatch* menu, std::u16string_view name)
{
    ComPtr<IDispatch> object;
    // The result is not checked: after a failed read object is still null, and the page shows no
    // picture, as for an empty property.
    GetObjectByName(menu, name, object);
    return comQuery<IPictureDisp>(object.get());
}

} // namespace

CGeneralPage::CGeneralPage() : COlePropertyPage(u"General", kPageTwips) { }

void CGeneralPage::OnCreatePage()
{
    // Set before any field is added, since it is the parent window handed to each of them.
    m_pageWindow = PageWindow().m_hWnd;
    page_fields::AddGroupBox(m_pageWindow, u"Tabs", kTabsFrame);
    const std::pair<UINT, const char16_t*> numbers[] = {
        {kTabHeight, u"Height:"}, {kTabMargin, u"Right Margin:"}, {kTabSpacing, u"Spacing:"}};
    // Offset of the first edit inside the frame; its label sits 240 higher. The edits land at 555,
    // 1215 and 1875, the last one ending at 2205 of the frame's 2865.
    int top = 555;
    for (auto [id, label] : numbers) {
        page_fields::AddLabel(m_pageWindow, label, inFrame(kTabsFrame, 135, top - 240, 1020, 195));
        page_fields::AddEdit(m_pageWindow, id, inFrame(kTabsFrame, 135, top, 1020, 330));
        top += 660;
    }
    addButtonFrame(kHelpFrame, u"Help Button", kHelpCaption, m_helpPicture, kHelpPicture, kHelpSelect,
        kHelpClear);
    // The check boxes belong to the Help frame only. They start at 2130, below the picture row
    // that addButtonFrame ends at 1980.
    page_fields::AddCheckBox(m_pageWindow, kHelpEnabled, u"Enabled", inFrame(kHelpFrame, 135, 2130, 1800, 285));
    page_fields::AddCheckBox(m_pageWindow, kHelpVisible, u"Visible", inFrame(kHelpFrame, 135, 2460, 1800, 285));
    addButtonFrame(kExitFrame, u"Exit Button", kExitCaption, m_exitPicture, kExitPicture, kExitSelect,
        kExitClear);
}

// Lays out what the Help and Exit frames have in common; the offsets are relative to the frame, so
// both look alike. With kExitFrame the caption edit lands at 3720 + 135 = 3855 across and 75 + 555
// = 630 down.
void CGeneralPage::addButtonFrame(const page_fields::TwipsRect& frame, const char16_t* title, UINT caption, CPictureBox& picture,
    UINT pictureId, UINT select, UINT clear)
{
    page_fields::AddGroupBox(m_pageWindow, title, frame);
    page_fields::AddLabel(m_pageWindow, u"Caption:", inFrame(frame, 135, 315, 1605, 195));
    page_fields::AddEdit(m_pageWindow, caption, inFrame(frame, 135, 555, 1605, 330));
    page_fields::AddLabel(m_pageWindow, u"Picture:", inFrame(frame, 135, 975, 1605, 195));
    // The picture box covers 135 to 885 across, and the two buttons beside it start at 960. It is
    // created from page coordinates, so the frame's corner is added here first.
    const TwipsRect box = inFrame(frame, 135, 1215, 750, 750);
    picture.Create(m_pageWindow, pictureId, box.left, box.top, box.width, box.height);
    page_fields::AddPushButton(m_pageWindow, select, u"Select...", inFrame(frame, 960, 1215, 1035, 360));
    page_fields::AddPushButton(m_pageWindow, clear, u"Clear", inFrame(frame, 960, 1605, 1035, 375));
}

void CGeneralPage::OnSelectionChanged()
{
    // With nothing selected the fields keep what they last showed.
    if (SelectedControls().empty())
        return;
    // With several menus selected, the first one alone is shown, and OnApplyChanges writes to that
    // same one.
    IDispatch* menu = SelectedControls().front().get();
    const std::pair<UINT, const char16_t*> texts[] = {{kExitCaption, u"ExitCaption"}, {kHelpCaption, u"HelpCaption"},
        {kTabSpacing, u"TabSpacing"}, {kTabMargin, u"TabMargin"}, {kTabHeight, u"TabHeight"}};
    for (auto [id, name] : texts)
        page_fields::SetText(m_pageWindow, id, page_fields::GetText(menu, name));
    m_helpPicture.SetPicture(pictureOf(menu, u"HelpIcon"));
    m_exitPicture.SetPicture(pictureOf(menu, u"ExitIcon"));
    page_fields::SetChecked(m_pageWindow, kHelpEnabled, page_fields::GetFlag(menu, u"HelpEnabled"));
    page_fields::SetChecked(m_pageWindow, kHelpVisible, page_fields::GetFlag(menu, u"HelpVisible"));
}

// The numbers go as typed: the menu converts them, and a text that is no number stops the apply
// at that field with the fields before it applied.
HRESULT CGeneralPage::OnApplyChanges()
{
    if (SelectedControls().empty())
        return S_OK;
    IDispatch* menu = SelectedControls().front().get();
    // The order decides what is already stored when a put fails. If TabMargin is refused, both
    // captions and TabSpacing have been applied, while TabHeight, the pictures and the flags have
    // not.
    const std::pair<const char16_t*, UINT> texts[] = {{u"ExitCaption", kExitCaption}, {u"HelpCaption", kHelpCaption},
        {u"TabSpacing", kTabSpacing}, {u"TabMargin", kTabMargin}, {u"TabHeight", kTabHeight}};
    for (auto [name, id] : texts) {
        if (HRESULT hr = page_fields::PutText(menu, name, page_fields::Text(m_pageWindow, id)); FAILED(hr))
            return hr;
    }
    // An empty box passes a null picture, which is how a cleared picture reaches the menu.
    for (auto [name, box] : {std::pair{u"HelpIcon", &m_helpPicture}, std::pair{u"ExitIcon", &m_exitPicture}}) {
        if (HRESULT hr = PutRefByName(menu, name, box->GetPicture()); FAILED(hr))
            return hr;
    }
    for (auto [name, id] : {std::pair{u"HelpEnabled", kHelpEnabled}, std::pair{u"HelpVisible", kHelpVisible}}) {
        if (HRESULT hr = page_fields::PutFlag(menu, name, page_fields::Checked(m_pageWindow, id)); FAILED(hr))
            return hr;
    }
    return S_OK;
}

// Cancelling leaves the box and the changed state alone. A file that cannot be read keeps the old
// picture in the box, but the page is still marked changed.
void CGeneralPage::selectPicture(CPictureBox& box)
{
    ComPtr<IPictureDisp> picture;
    const PicturePick pick = PickPicture(picture);
    if (pick == PicturePick::Cancelled)
        return;
    if (pick == PicturePick::Loaded)
        box.SetPicture(picture);
    SetChanged();
}

// Empties the box only; the menu keeps its picture until the page is applied.
void CGeneralPage::clearPicture(CPictureBox& box)
{
    box.SetPicture(nullptr);
    SetChanged();
}

// Returns true for messages handled here, with result set to 0, and false for the rest. WM_COMMAND
// carries the field's id in the low word of wParam and the notification code in the high word.
bool CGeneralPage::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND)
        return false;
    result = 0;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Typing in an edit or clicking a check box needs no other work, because OnApplyChanges reads
    // their state from the windows. EN_CHANGE is accepted from whichever edit sends it, so a new
    // edit needs no entry here.
    if (code == EN_CHANGE || (code == BN_CLICKED && (id == kHelpEnabled || id == kHelpVisible))) {
        SetChanged();
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    // A new push button needs its own case, or its click goes back as unhandled.
    switch (id) {
    case kHelpSelect:
        selectPicture(m_helpPicture);
        return true;
    case kExitSelect:
        selectPicture(m_exitPicture);
        return true;
    case kHelpClear:
        clearPicture(m_helpPicture);
        return true;
    case kExitClear:
        clearPicture(m_exitPicture);
        return true;
    default:
        return false;
    }
}

} // namespace xedgemenu
