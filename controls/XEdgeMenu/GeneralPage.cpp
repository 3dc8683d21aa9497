#include "controls/XEdgeMenu/GeneralPage.h"

#include "controls/XEdgeMenu/PageSupport.h"
#include "platform/activex/LateBound.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"

#include <string>

namespace xedgemenu {

namespace {

constexpr SIZE kPageTwips{5925, 3495};
// The three frames: left, top, width, height in twips of the page.
constexpr RECT kTabsFrame{90, 75, 1320, 2865};
constexpr RECT kHelpFrame{1515, 75, 2115, 2865};
constexpr RECT kExitFrame{3720, 75, 2115, 2865};

// A field's place inside a frame: the frame's corner plus the field's offset, in twips.
RECT inFrame(const RECT& frame, LONG left, LONG top, LONG width, LONG height)
{
    return RECT{frame.left + left, frame.top + top, width, height};
}

// The menu's picture property as the page keeps it: none when it holds no picture.
ComPtr<IPictureDisp> pictureOf(IDispatch* menu, std::u16string_view name)
{
    ComPtr<IDispatch> object;
    GetObjectByName(menu, name, object);
    return comQuery<IPictureDisp>(object.get());
}

} // namespace

CGeneralPage::CGeneralPage() : COlePropertyPage(u"General", kPageTwips) { }

void CGeneralPage::OnCreatePage()
{
    m_pageWindow = PageWindow().m_hWnd;
    AddPageField(m_pageWindow, WC_BUTTONW, u"Tabs", BS_GROUPBOX, 0, kTabsFrame);
    const std::pair<UINT, const char16_t*> numbers[] = {
        {kTabHeight, u"Height:"}, {kTabMargin, u"Right Margin:"}, {kTabSpacing, u"Spacing:"}};
    LONG top = 555;
    for (auto [id, label] : numbers) {
        AddPageField(m_pageWindow, WC_STATICW, label, 0, 0, inFrame(kTabsFrame, 135, top - 240, 1020, 195));
        AddPageField(m_pageWindow, WC_EDITW, u"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, id,
            inFrame(kTabsFrame, 135, top, 1020, 330));
        top += 660;
    }
    addButtonFrame(kHelpFrame, u"Help Button", kHelpCaption, m_helpPicture, kHelpPicture, kHelpSelect,
        kHelpClear);
    AddPageField(m_pageWindow, WC_BUTTONW, u"Enabled", BS_AUTOCHECKBOX | WS_TABSTOP, kHelpEnabled,
        inFrame(kHelpFrame, 135, 2130, 1800, 285));
    AddPageField(m_pageWindow, WC_BUTTONW, u"Visible", BS_AUTOCHECKBOX | WS_TABSTOP, kHelpVisible,
        inFrame(kHelpFrame, 135, 2460, 1800, 285));
    addButtonFrame(kExitFrame, u"Exit Button", kExitCaption, m_exitPicture, kExitPicture, kExitSelect,
        kExitClear);
}

void CGeneralPage::addButtonFrame(const RECT& frame, const char16_t* title, UINT caption, CPictureBox& picture,
    UINT pictureId, UINT select, UINT clear)
{
    AddPageField(m_pageWindow, WC_BUTTONW, title, BS_GROUPBOX, 0, frame);
    AddPageField(m_pageWindow, WC_STATICW, u"Caption:", 0, 0, inFrame(frame, 135, 315, 1605, 195));
    AddPageField(m_pageWindow, WC_EDITW, u"", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, caption,
        inFrame(frame, 135, 555, 1605, 330));
    AddPageField(m_pageWindow, WC_STATICW, u"Picture:", 0, 0, inFrame(frame, 135, 975, 1605, 195));
    const RECT box = inFrame(frame, 135, 1215, 750, 750);
    picture.Create(m_pageWindow, pictureId, box.left, box.top, box.right, box.bottom);
    AddPageField(m_pageWindow, WC_BUTTONW, u"Select...", WS_TABSTOP, select, inFrame(frame, 960, 1215, 1035, 360));
    AddPageField(m_pageWindow, WC_BUTTONW, u"Clear", WS_TABSTOP, clear, inFrame(frame, 960, 1605, 1035, 375));
}

void CGeneralPage::OnSelectionChanged()
{
    if (SelectedControls().empty())
        return;
    IDispatch* menu = SelectedControls().front().get();
    SetFieldText(m_pageWindow, kExitCaption, PropertyText(menu, u"ExitCaption"));
    SetFieldText(m_pageWindow, kHelpCaption, PropertyText(menu, u"HelpCaption"));
    SetFieldText(m_pageWindow, kTabSpacing, PropertyText(menu, u"TabSpacing"));
    SetFieldText(m_pageWindow, kTabMargin, PropertyText(menu, u"TabMargin"));
    SetFieldText(m_pageWindow, kTabHeight, PropertyText(menu, u"TabHeight"));
    m_helpPicture.SetPicture(pictureOf(menu, u"HelpIcon"));
    m_exitPicture.SetPicture(pictureOf(menu, u"ExitIcon"));
    SetFieldChecked(m_pageWindow, kHelpEnabled, PropertyFlag(menu, u"HelpEnabled"));
    SetFieldChecked(m_pageWindow, kHelpVisible, PropertyFlag(menu, u"HelpVisible"));
}

// The numbers go as typed: the menu converts them, and a text that is no number stops the apply
// at that field with the fields before it applied.
HRESULT CGeneralPage::OnApplyChanges()
{
    if (SelectedControls().empty())
        return S_OK;
    IDispatch* menu = SelectedControls().front().get();
    const std::pair<const char16_t*, UINT> texts[] = {{u"ExitCaption", kExitCaption}, {u"HelpCaption", kHelpCaption},
        {u"TabSpacing", kTabSpacing}, {u"TabMargin", kTabMargin}, {u"TabHeight", kTabHeight}};
    for (auto [name, id] : texts) {
        const Variant text(Bstr(std::u16string_view(FieldText(m_pageWindow, id))));
        if (HRESULT hr = late_bound::Put(menu, name, *text.get()); FAILED(hr))
            return hr;
    }
    for (auto [name, box] : {std::pair{u"HelpIcon", &m_helpPicture}, std::pair{u"ExitIcon", &m_exitPicture}}) {
        if (HRESULT hr = PutRefByName(menu, name, box->GetPicture()); FAILED(hr))
            return hr;
    }
    for (auto [name, id] : {std::pair{u"HelpEnabled", kHelpEnabled}, std::pair{u"HelpVisible", kHelpVisible}}) {
        if (HRESULT hr = late_bound::Put(menu, name, *Variant(IsFieldChecked(m_pageWindow, id)).get()); FAILED(hr))
            return hr;
    }
    return S_OK;
}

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

void CGeneralPage::clearPicture(CPictureBox& box)
{
    box.SetPicture(nullptr);
    SetChanged();
}

bool CGeneralPage::OnPageMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (message != WM_COMMAND)
        return false;
    result = 0;
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE || (code == BN_CLICKED && (id == kHelpEnabled || id == kHelpVisible))) {
        SetChanged();
        return true;
    }
    if (code != BN_CLICKED)
        return false;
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
