/*
 * Builds a navigation bar out of hosted child controls and keeps them in step with the bar's own
 * properties. Setters store a value first and pass it on if the part exists; the apply functions
 * push the stored state again after the window creates its parts or a saved state is loaded.
 * Clicks on the parts come back through event sinks, which change the selection or fire the bar's
 * own events. Colour must be applied before selection, because unselected tabs take their text
 * colour from the background that applyColor saves.
 */
#include "controls/XYqNavBar/CXCtrlNavigator.h"

#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/ReraTabCtrl/ReraTabCtrlDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/DrawnPicture.h"
#include "controls/common/NavigatorGeometry.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace xyqnavbar {

namespace {

constexpr UINT kFrameId = 1;
constexpr UINT kFirstTabId = 10;
constexpr UINT kHelpId = 2;
constexpr UINT kExitId = 3;
// Sink slots 0 to 3 belong to the tabs, so these two follow them; both are indexes into m_sinks
// and m_connections.
constexpr std::size_t kHelpSink = 4;
constexpr std::size_t kExitSink = 5;
constexpr COLORREF kWhite = 0x00FFFFFF;
// Design places in twips: left, top, width, height.
constexpr RECT kFrame{0, 0, 180, 8220};
constexpr RECT kLogo{345, 120, 1650, 525};
constexpr RECT kHelp{255, 7185, 855, 960};
constexpr RECT kExit{1215, 7185, 855, 960};

// The input holds width and height where a RECT normally has right and bottom; the result is a
// true rectangle in pixels. At 96 dpi, with 15 twips to a pixel, kLogo becomes left 23, top 8,
// right 133, bottom 43.
RECT pixelsOf(const RECT& twips)
{
    const int left = TwipsToPixels(twips.left, Axis::Horizontal);
    const int top = TwipsToPixels(twips.top, Axis::Vertical);
    return RECT{left, top, left + TwipsToPixels(twips.right, Axis::Horizontal),
        top + TwipsToPixels(twips.bottom, Axis::Vertical)};
}

// The pitch of 1095 twips is 45 more than the height, which leaves a gap between tabs: tab 0 ends
// at 1800 and tab 1 starts at 1845.
RECT tabPlace(int index) { return RECT{0, 750 + 1095 * index, 2190, 1050}; }

ComPtr<IFontDisp> tabFont()
{
    // FONTDESC only points at the name, so this string must outlive the call that creates the
    // font.
    std::u16string face = u"Tahoma";
    FONTDESC description;
    description.lpstrName = face.c_str();
    // A CY counts ten-thousandths, so this is 8.25 points.
    description.cySize.int64 = 82500;
    description.sWeight = 700;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

// The logo of a theme: the product name on a darker band of the theme's colour.
ComPtr<IPictureDisp> makeLogo(long theme)
{
    const RECT place = pixelsOf(kLogo);
    const SIZE size{place.right - place.left, place.bottom - place.top};
    unsigned long colour = 0;
    ThemeColour(theme, colour);
    // Scales one colour channel to 100/140 of its value: 245 becomes 175. The largest result is
    // 182, so the cast to BYTE loses nothing.
    const auto darker = [colour](int shift) { return static_cast<BYTE>(((colour >> shift) & 0xFF) * 100 / 140); };
    return DrawnPicture(size, RGB(darker(0), darker(8), darker(16)), [size](HDC dc) {
        // A negative height asks for the character height rather than the cell height. A logo 35
        // pixels high gives 35 * 2 / 3 = 23.
        HFONT font = CreateFontW(-(size.cy * 2 / 3), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0,
            u"Tahoma");
        HGDIOBJ previous = SelectObject(dc, font);
        SetTextColor(dc, RGB(255, 255, 255));
        SetBkMode(dc, TRANSPARENT);
        RECT whole{0, 0, size.cx, size.cy};
        DrawTextW(dc, u"DUVE", -1, &whole, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The old font goes back first, because a font must not be deleted while it is selected
        // into a device context.
        SelectObject(dc, previous);
        DeleteObject(font);
    });
}

Bstr bstrOf(const std::u16string& text) { return Bstr(std::u16string_view(text)); }

void moveTo(HWND window, double left, double top, double width, double height)
{
    ::MoveWindow(window, RoundHalfEven(left), RoundHalfEven(top), RoundHalfEven(width), RoundHalfEven(height), TRUE);
}

// Gives the window's place in its parent's client coordinates, the ones MoveWindow expects for a
// child. MapWindowPoints treats the RECT as two points, and the null source window means screen
// coordinates.
RECT rectInParent(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

} // namespace

ServerModule& CXCtrlNavigator::serverModule()
{
    static ServerModule module;
    return module;
}

CXCtrlNavigator::CXCtrlNavigator()
{
    // The array index is the theme number, which lets OnDraw use VisibleLogo as an index directly.
    for (std::size_t i = 0; i < m_logos.size(); ++i)
        m_logos[i] = makeLogo(static_cast<long>(i));
    m_surface.m_backColor = 0x00F0A675;
}

// The tabs take the enabled state before the container hears of it, the font after.
HRESULT CXCtrlNavigator::StockPropertyChanged(StockProperty property)
{
    if (property == StockProperty::Enabled)
        applyEnabled();
    PropertyChanged(StockPropertyName(property));
    if (property == StockProperty::Font)
        applyFont();
    return S_OK;
}

HRESULT CXCtrlNavigator::tabCaption(int index, BSTR* pVal) { return textOut(m_texts.tabs[static_cast<std::size_t>(index)], pVal); }

// Stores the caption before looking for the tab, so a value set before the window exists is kept
// until applyTexts pushes it. The index is not checked here; the property wrappers pass 0 to 3.
HRESULT CXCtrlNavigator::setTabCaption(int index, BSTR newVal, LPCTSTR name)
{
    auto& caption = m_texts.tabs[static_cast<std::size_t>(index)];
    // A null BSTR counts as an empty string, and SysStringLen returns 0 for it. Taking the length
    // from the BSTR keeps embedded null characters.
    caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
    if (m_tabs[static_cast<std::size_t>(index)])
        m_tabs[static_cast<std::size_t>(index)]->put_Caption(bstrOf(caption).get());
    PropertyChanged(name);
    return S_OK;
}

HRESULT CXCtrlNavigator::tabPicture(int index, IPictureDisp** pVal)
{
    return m_texts.pictures[static_cast<std::size_t>(index)].copyTo(pVal);
}

HRESULT CXCtrlNavigator::setTabPicture(int index, IPictureDisp* newVal, LPCTSTR name)
{
    m_texts.pictures[static_cast<std::size_t>(index)] = newVal;
    if (m_tabs[static_cast<std::size_t>(index)])
        m_tabs[static_cast<std::size_t>(index)]->putref_Picture(newVal);
    PropertyChanged(name);
    return S_OK;
}

HRESULT CXCtrlNavigator::get_HelpCaption(BSTR* pVal) { return textOut(m_texts.help, pVal); }

HRESULT CXCtrlNavigator::put_HelpCaption(BSTR newVal)
{
    m_texts.help.assign(newVal ? newVal : u"", SysStringLen(newVal));
    if (m_help)
        m_help->put_Caption(bstrOf(m_texts.help).get());
    PropertyChanged("HelpCaption");
    return S_OK;
}

HRESULT CXCtrlNavigator::get_ExitCaption(BSTR* pVal) { return textOut(m_texts.exit, pVal); }

HRESULT CXCtrlNavigator::put_ExitCaption(BSTR newVal)
{
    m_texts.exit.assign(newVal ? newVal : u"", SysStringLen(newVal));
    if (m_exit)
        m_exit->put_Caption(bstrOf(m_texts.exit).get());
    PropertyChanged("ExitCaption");
    return S_OK;
}

HRESULT CXCtrlNavigator::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_surface.m_font = AmbientFontObject();
    m_selected = 0;
    m_color = 0;
    // Brings the background colour and m_savedBackColor in line with theme 0.
    applyColor();
    return hr;
}

// Serves both loading and saving. The captions travel through CString copies and are written back
// only on loading, so a save returns early and leaves the members and the parts alone.
void CXCtrlNavigator::DoPropExchange(CPropExchange* px)
{
    std::array<CString, 4> tabs;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        tabs[i] = CString(m_texts.tabs[i]);
    CString help(m_texts.help);
    CString exit(m_texts.exit);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_String(px, "TabCaption1", tabs[0], "Instrument");
    PX_String(px, "TabCaption2", tabs[1], "Module");
    PX_String(px, "TabCaption3", tabs[2], "Settings");
    PX_String(px, "TabCaption4", tabs[3], "About");
    PX_String(px, "HelpCaption", help, "Help");
    PX_String(px, "ExitCaption", exit, "Exit");
    PX_Long(px, "SelectedItem", m_selected, 0);
    PX_Long(px, "Color", m_color, 0);
    PX_Picture(px, "PictureInstrument", m_texts.pictures[0]);
    PX_Picture(px, "PictureModule", m_texts.pictures[1]);
    PX_Picture(px, "PictureSettings", m_texts.pictures[2]);
    PX_Picture(px, "PictureAbout", m_texts.pictures[3]);
    if (!px->IsLoading())
        return;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        m_texts.tabs[i] = tabs[i].toUtf16();
    m_texts.help = help.toUtf16();
    m_texts.exit = exit.toUtf16();
    // The parts may already exist when a state is loaded, so everything is pushed again. Before
    // they exist, these calls update only the bar's own state.
    applyTexts();
    applyColor();
    applySelection();
    applyFont();
    applyEnabled();
    arrangeTabs();
}

// Hosts the frame, four tabs and two buttons, then queries each site for the interface used to
// drive the part. A site is tested before it is asked for its control. On false,
// OnCreateControlWindow stops before connecting events or pushing state.
bool CXCtrlNavigator::createChildren()
{
    auto addPart = [this](REFCLSID clsid, const RECT& twips, UINT id) {
        return CreateChildControl(clsid, m_window.m_hWnd, pixelsOf(twips), id, true);
    };
    m_frameSite = addPart(CLSID_VertTabFrame, kFrame, kFrameId);
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        m_tabSites[i] = addPart(CLSID_ColorTab, tabPlace(static_cast<int>(i)), kFirstTabId + static_cast<UINT>(i));
        if (!m_tabSites[i])
            return false;
        m_tabs[i] = comQuery<_ColorTab>(m_tabSites[i]->GetControlUnknown());
    }
    m_helpSite = addPart(CLSID_SSCommand, kHelp, kHelpId);
    m_exitSite = addPart(CLSID_SSCommand, kExit, kExitId);
    if (!m_frameSite || !m_helpSite || !m_exitSite)
        return false;
    m_frame = comQuery<_VertTabFrame>(m_frameSite->GetControlUnknown());
    m_help = comQuery<_SSCommand>(m_helpSite->GetControlUnknown());
    m_exit = comQuery<_SSCommand>(m_exitSite->GetControlUnknown());
    return m_frame && m_help && m_exit;
}

// Gives every tab and button a sink whose handler calls back into this object. The handlers
// capture a plain this pointer, so the connections must end before the bar goes away; WM_DESTROY
// ends them. The tab index is captured by value, so each handler keeps its own number.
void CXCtrlNavigator::connectEvents()
{
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        auto sink = DispatchSink<__ColorTab>::create();
        sink->on(dispid::__ColorTab::Click, [this, i](const EventArgs&) { onTabClick(static_cast<int>(i)); });
        m_sinks[i] = static_cast<__ColorTab*>(sink.get());
        m_connections[i] = EventConnection(m_tabs[i].get(), IID___ColorTab, m_sinks[i].get());
    }
    auto help = DispatchSink<__SSCommand>::create();
    help->on(dispid::__SSCommand::Click, [this](const EventArgs&) { Fire_OnHelp(); });
    m_sinks[kHelpSink] = static_cast<__SSCommand*>(help.get());
    m_connections[kHelpSink] = EventConnection(m_help.get(), IID___SSCommand, m_sinks[kHelpSink].get());
    auto exit = DispatchSink<__SSCommand>::create();
    exit->on(dispid::__SSCommand::Click, [this](const EventArgs&) { Fire_OnExit(); });
    m_sinks[kExitSink] = static_cast<__SSCommand*>(exit.get());
    m_connections[kExitSink] = EventConnection(m_exit.get(), IID___SSCommand, m_sinks[kExitSink].get());
}

void CXCtrlNavigator::OnCreateControlWindow()
{
    if (!createChildren())
        return;
    // A fallback: applyFont replaces it below when the bar has a stock font. The tabs' white text
    // is likewise set anew by applySelection.
    auto font = tabFont();
    for (auto& tab : m_tabs) {
        tab->putref_Font(font.get());
        tab->put_ForeColor(kWhite);
    }
    connectEvents();
    applyTexts();
    applyColor();
    applySelection();
    applyFont();
    applyEnabled();
    // Windows gives no mouse or keyboard input to the children of a disabled window, so this one
    // call covers the tabs, which applyEnabled leaves out.
    m_window.EnableWindow(m_surface.m_enabled);
    arrangeTabs();
}

void CXCtrlNavigator::applyTexts()
{
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs[i])
            return;
        m_tabs[i]->put_Caption(bstrOf(m_texts.tabs[i]).get());
        m_tabs[i]->putref_Picture(m_texts.pictures[i].get());
    }
    m_help->put_Caption(bstrOf(m_texts.help).get());
    m_exit->put_Caption(bstrOf(m_texts.exit).get());
}

// A theme outside 0 to 6 hides every logo and keeps the background as it was.
void CXCtrlNavigator::applyColor()
{
    unsigned long colour = 0;
    if (ThemeColour(m_color, colour))
        m_surface.m_backColor = colour;
    for (auto& tab : m_tabs) {
        if (tab)
            tab->put_Color(static_cast<RERA_TAB_COLOR2>(m_color));
    }
    if (m_frame)
        m_frame->put_Color(static_cast<RERA_TAB_COLOR>(m_color));
    // Saved as a translated colour for applySelection, which must therefore run after this
    // function whenever the theme changes.
    m_savedBackColor = TranslateColor(m_surface.m_backColor);
    InvalidateControl();
}

void CXCtrlNavigator::applySelection()
{
    for (std::size_t i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs[i])
            return;
        // A selection outside 0 to 3 matches no tab, so all of them are drawn unselected.
        const bool selected = static_cast<LONG>(i) == m_selected;
        m_tabs[i]->put_Selected(selected ? VARIANT_TRUE : VARIANT_FALSE);
        m_tabs[i]->put_ForeColor(selected ? kWhite : m_savedBackColor);
    }
}

void CXCtrlNavigator::applyFont()
{
    // Without a stock font the parts keep what they have. m_help is assigned after the tabs, so
    // this test also stops calls made before the parts are created.
    if (!m_surface.m_font || !m_help)
        return;
    for (auto& tab : m_tabs)
        tab->putref_Font(m_surface.m_font.get());
    m_help->putref_Font(m_surface.m_font.get());
    m_exit->putref_Font(m_surface.m_font.get());
}

// The tabs stay as they are: the disabled window keeps input from them.
void CXCtrlNavigator::applyEnabled()
{
    if (!m_help)
        return;
    const VARIANT_BOOL enabled = m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE;
    m_help->put_Enabled(enabled);
    m_exit->put_Enabled(enabled);
}

// Fits the parts to the client area. Tabs keep their left, top and height and get a new width; the
// frame keeps its width and takes the full height. Both buttons share one top, width and height,
// so the place in kExit matters only until the first call.
void CXCtrlNavigator::arrangeTabs()
{
    // A WM_SIZE that comes before the parts are created has nothing to arrange.
    if (!m_help || !m_window.m_hWnd)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    const double width = client.Width();
    const double height = client.Height();
    const RECT frame = rectInParent(FrameWindow());
    const double frameWidth = frame.right - frame.left;
    for (int i = 0; i < 4; ++i) {
        const RECT tab = rectInParent(TabWindow(i));
        moveTo(TabWindow(i), tab.left, tab.top, TabWidth(width), tab.bottom - tab.top);
    }
    moveTo(FrameWindow(), frame.left, frame.top, frameWidth, height);
    const RECT help = pixelsOf(kHelp);
    const ButtonRow row = ArrangeButtons(width, height, frameWidth, help.left, help.bottom - help.top);
    moveTo(HelpWindow(), help.left, row.helpTop, row.helpWidth, help.bottom - help.top);
    moveTo(ExitWindow(), row.exitLeft, row.helpTop, row.helpWidth, help.bottom - help.top);
    InvalidateControl();
}

// The new index is stored and the tabs are redrawn before the event fires, so a handler that reads
// SelectedItem gets the clicked tab.
void CXCtrlNavigator::onTabClick(int index)
{
    m_selected = index;
    PropertyChanged("SelectedItem");
    applySelection();
    Fire_OnSelectionChanged();
}

void CXCtrlNavigator::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    FillSolidRect(hdc, &bounds, TranslateColor(m_surface.m_backColor));
    const int logo = VisibleLogo();
    if (logo < 0 || !FrameWindow())
        return;
    const RECT frame = rectInParent(FrameWindow());
    const RECT place = pixelsOf(kLogo);
    const double left = LogoLeft(bounds.Width(), frame.right - frame.left, place.right - place.left);
    CControlSurface::Drawing drawing(m_surface, hdc, SIZE{bounds.Width(), bounds.Height()});
    // The position passed to PaintPicture is already in pixels, so the surface must not scale it
    // from another unit.
    m_surface.m_scaleMode = ScaleMode::Pixels;
    m_surface.PaintPicture(m_logos[static_cast<std::size_t>(logo)].get(), static_cast<double>(RoundHalfEven(left)),
        place.top);
}

bool CXCtrlNavigator::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        arrangeTabs();
        return false;
    // A window gets WM_DESTROY before its children are destroyed, so the sinks are disconnected
    // while the parts' windows still exist.
    case WM_DESTROY:
        for (auto& connection : m_connections)
            connection.Disconnect();
        return false;
    default:
        return false;
    }
}

std::vector<CLSID> CXCtrlNavigator::PropertyPages() const
{
    return {CLSID_GeneralXCtrlNav, CLSID_StockFontPage, CLSID_StockPicturePage};
}

} // namespace xyqnavbar
