/*
 * Builds the tile's window from child controls, turns their events into actions or events of the
 * tile, and passes work on to the control hosted in the container child. OnCreateControlWindow
 * creates the children, dresses them, connects their sinks and places them; until then the title's
 * values are only stored, and CreateChild, RemoveControl and Initialize return E_UNEXPECTED. The
 * hosted control is reached by member name, so it needs no particular interface. Focus messages
 * switch the title between the header child and a bar painted in OnDraw, while the toggle, a menu
 * choice and the timer all close the menu through closeMenu.
 */
#include "controls/XWatchKit/CXMonitorContainer.h"

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/CControlSurface.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/RaiseError.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/DialogApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

using namespace rera3d;

namespace {

// Children's ids; the menu items are children of the menu panel.
constexpr UINT kMenuId = 1;
constexpr UINT kHeaderId = 2;
constexpr UINT kContainerId = 3;
constexpr UINT kMenuPanelId = 4;
constexpr UINT kFirstItemId = 11;
// Sinks: the toggle, the header, then the three items.
constexpr std::size_t kMenuSink = 0;
constexpr std::size_t kHeaderSink = 1;
// The last item takes slot 2 + 2 = 4, which fills the five-element m_sinks and m_connections;
// another item needs both arrays enlarged.
constexpr std::size_t kFirstItemSink = 2;

// Design places in twips: left, top, width, height.
constexpr RECT kMenuButton{0, 0, 780, 300};
// At 15 twips to the pixel the header starts at 53, one pixel right of the 52-pixel button. Its
// width here only serves creation, since layout sets it from the client area.
constexpr RECT kHeader{795, 0, 2475, 300};
constexpr RECT kTitleRect{780, 0, 2490, 300};
constexpr RECT kTitleLabel{855, 45, 2340, 195};
// Only the place at creation: layout moves the hosted area up to the bottom edge of the menu
// button and sizes it to the window.
constexpr RECT kHosted{0, 360, 3180, 1515};
constexpr RECT kMenuPanel{0, 285, 1695, 1575};
// Relative to the menu panel, not the tile. The step of 495 is the item height of 465 plus a gap
// of 30, and the last item ends at 1035 + 465 = 1500, inside the panel's 1575.
constexpr int kItemTops[] = {45, 540, 1035};
constexpr int kItemLeft = 45;
constexpr int kItemWidth = 1560;
constexpr int kItemHeight = 465;
const char16_t* const kItemCaptions[] = {u"Show Controller", u"QuickTools", u"Remove Monitor"};

// The input holds width and height in right and bottom, the result holds real edges. Position and
// size are converted separately, so equal sizes stay equal in pixels wherever they stand. At 15
// twips to the pixel, kMenuPanel {0, 285, 1695, 1575} becomes {0, 19, 113, 124}.
RECT pixelsOf(const RECT& twips)
{
    const int left = TwipsToPixels(twips.left, Axis::Horizontal);
    const int top = TwipsToPixels(twips.top, Axis::Vertical);
    return RECT{left, top, left + TwipsToPixels(twips.right, Axis::Horizontal),
        top + TwipsToPixels(twips.bottom, Axis::Vertical)};
}

// The size is a CY, a whole number counting ten-thousandths of a point: 82500 is 8.25 points and
// 142500 is 14.25.
ComPtr<IFontDisp> makeFont(const char16_t* face, LONGLONG size)
{
    FONTDESC description;
    description.lpstrName = face;
    description.cySize.int64 = size;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

VARIANT_BOOL variantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// A Boolean answer of the monitor, as the automation runtime converts it; false when the member
// is missing or its value does not convert.
bool monitorSays(IDispatch* monitor, std::u16string_view member, bool& answer)
{
    VARIANT value;
    if (FAILED(late_bound::Get(monitor, member, &value)))
        return false;
    VARIANT flag;
    VariantInit(&flag);
    // A number other than 0 converts to true, while text such as "abc" does not convert and leaves
    // the caller's answer untouched. The converted flag owns nothing, but the original value may
    // hold a string or an object and has to be cleared either way.
    const bool converted = SUCCEEDED(VariantChangeType(&flag, &value, 0, VT_BOOL));
    VariantClear(&value);
    if (converted)
        answer = flag.boolVal != VARIANT_FALSE;
    return converted;
}

} // namespace

// One module for the whole server, built on the first call. Settings returns this same object, so
// both classes share it.
ServerModule& CXMonitorContainer::serverModule()
{
    static ServerModule module;
    return module;
}

CXMonitorContainer::CXMonitorContainer()
{
    m_surface.m_foreColor = 0x00FFFFFF;
    m_surface.m_font = makeFont(u"Tahoma", 82500);
}

// The header keeps its own font and fore colour, so a change has to be pushed to it. Before the
// header exists nothing is pushed, and applyTitle hands both over later. The base class is told in
// either case.
HRESULT CXMonitorContainer::StockPropertyChanged(StockProperty property)
{
    if (m_header && property == StockProperty::Font)
        m_header->putref_Font(m_surface.m_font.get());
    if (m_header && property == StockProperty::ForeColor)
        m_header->put_ForeColor(m_surface.m_foreColor);
    return Stock::StockPropertyChanged(property);
}

HRESULT CXMonitorContainer::get_BorderStyle(EBORDER_STYLE* pVal)
{
    return valueOut(static_cast<EBORDER_STYLE>(m_borderStyle), pVal);
}

HRESULT CXMonitorContainer::put_BorderStyle(EBORDER_STYLE newVal)
{
    // Held as a short because DoPropExchange exchanges it through PX_Short.
    m_borderStyle = static_cast<short>(newVal);
    PropertyChanged("BorderStyle");
    InvalidateControl();
    return S_OK;
}

HRESULT CXMonitorContainer::get_Appearance(EAPPEARENCE* pVal)
{
    return valueOut(static_cast<EAPPEARENCE>(m_appearance), pVal);
}

HRESULT CXMonitorContainer::put_Appearance(EAPPEARENCE newVal)
{
    m_appearance = static_cast<short>(newVal);
    PropertyChanged("Appearance");
    InvalidateControl();
    return S_OK;
}

// Creates the control, reads it back from the container and asks it by name what it supports. If
// either of the first two steps fails, the menu items keep their states.
HRESULT CXMonitorContainer::CreateChild(BSTR sProgId)
{
    if (!m_container)
        return E_UNEXPECTED;
    ComPtr<IDispatch> monitor;
    HRESULT hr = m_container->CreateControl(sProgId);
    if (SUCCEEDED(hr))
        hr = m_container->get_HostedControl(monitor.put());
    // The description left on the thread by the failing call is kept, but the source becomes
    // CreateChild.
    if (FAILED(hr))
        return RaiseError(hr, u"CreateChild", TakeErrorText().description);
    // What the monitor cannot say leaves the item as it was.
    bool answer = false;
    // Indexes 0 and 1 match the order of kItemCaptions. Item 2, the removal, is not asked about
    // and keeps the state it got at creation.
    if (monitorSays(monitor.get(), u"HasController", answer))
        m_items[0]->put_Enabled(variantBool(answer));
    if (monitorSays(monitor.get(), u"HasQuickTools", answer))
        m_items[1]->put_Enabled(variantBool(answer));
    // A question the monitor could not answer may have left an error on the thread; it is cleared
    // so that it does not accompany S_OK.
    SetErrorInfo(0, nullptr);
    return S_OK;
}

HRESULT CXMonitorContainer::get_HostedControl(IDispatch** pVal)
{
    if (!m_container)
        return E_UNEXPECTED;
    return m_container->get_HostedControl(pVal);
}

// Leaves the menu items as the last monitor set them; the next CreateChild changes them only where
// the new monitor answers.
HRESULT CXMonitorContainer::RemoveControl()
{
    if (!m_container)
        return E_UNEXPECTED;
    HRESULT hr = m_container->RemoveControl();
    if (FAILED(hr)) {
        // Taken before raising again, so that the source and the description both survive;
        // CreateChild replaces the source instead.
        const ErrorText error = TakeErrorText();
        return RaiseError(hr, error.source, error.description);
    }
    return S_OK;
}

// The header's colour theme (RERA_FRAME_COLOR), declared as a plain number here.
HRESULT CXMonitorContainer::get_Color(LONG* pVal) { return valueOut(static_cast<LONG>(m_title.color), pVal); }

HRESULT CXMonitorContainer::put_Color(LONG newVal)
{
    if (m_header) {
        // The header is asked first: if it refuses the colour, the stored value stays and no
        // change is announced, so the two do not drift apart.
        if (HRESULT hr = m_header->put_Color(static_cast<RERA_FRAME_COLOR>(newVal)); FAILED(hr))
            return hr;
    }
    m_title.color = static_cast<RERA_FRAME_COLOR>(newVal);
    PropertyChanged("Color");
    return S_OK;
}

HRESULT CXMonitorContainer::get_Caption(BSTR* pVal) { return textOut(m_title.caption, pVal); }

HRESULT CXMonitorContainer::put_Caption(BSTR newVal)
{
    // SysStringLen gives 0 for a null string, so null makes the caption empty. Taking the length
    // from the BSTR also keeps characters behind an embedded zero.
    m_title.caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
    if (m_header)
        m_header->put_Caption(newVal);
    // The repaint that follows is for the plain title bar, which OnDraw paints from the stored
    // caption.
    PropertyChanged("Caption");
    InvalidateControl();
    return S_OK;
}

// A null pVal is the only failure. With no monitor, no such property or a value that is no number,
// the answer is S_OK with the 0 written at the start.
HRESULT CXMonitorContainer::get_MonitorBorderStyle(EBORDER_STYLE* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<EBORDER_STYLE>(0);
    VARIANT value;
    if (auto monitor = hostedMonitor(); monitor && SUCCEEDED(late_bound::Get(monitor.get(), u"BorderStyle", &value))) {
        VARIANT number;
        VariantInit(&number);
        // Monitors may declare the property with another type, so it is brought to VT_I4 first: a
        // SHORT of 1 arrives as VT_I2 and is read as lVal 1.
        if (SUCCEEDED(VariantChangeType(&number, &value, 0, VT_I4)))
            *pVal = static_cast<EBORDER_STYLE>(number.lVal);
        VariantClear(&value);
    }
    SetErrorInfo(0, nullptr);
    return S_OK;
}

// Best effort: the outcome of the put is dropped, and S_OK and the change notice follow even with
// nothing hosted. The tile keeps no copy, so the getter asks the monitor again.
HRESULT CXMonitorContainer::put_MonitorBorderStyle(EBORDER_STYLE newVal)
{
    if (auto monitor = hostedMonitor()) {
        // The temporary Variant lives until the end of the whole statement, so the value taken
        // from it is valid during the call.
        late_bound::Put(monitor.get(), u"BorderStyle", *Variant(static_cast<LONG>(newVal)).get());
    }
    SetErrorInfo(0, nullptr);
    PropertyChanged("MonitorBorderStyle");
    return S_OK;
}

HRESULT CXMonitorContainer::Initialize(IDispatch* oInstrument)
{
    ComPtr<IDispatch> monitor;
    if (HRESULT hr = get_HostedControl(monitor.put()); FAILED(hr))
        return hr;
    // The result of the monitor's own Initialize goes back unchanged, unlike the quiet handling in
    // the border style methods.
    return late_bound::Call(monitor.get(), u"Initialize", {*Variant(oInstrument).get()});
}

HRESULT CXMonitorContainer::ShowAbout()
{
    ::MessageBoxW(m_window.m_hWnd, u"XWatchKit\nMonitor container", u"About", MB_OK);
    return S_OK;
}

// Runs for loading and for saving. The locals carry the current values into the exchange and, on
// loading, the read values out of it.
void CXMonitorContainer::DoPropExchange(CPropExchange* px)
{
    SHORT borderStyle = m_borderStyle;
    SHORT appearance = m_appearance;
    // A plain LONG, because the stored colour is an enumeration and PX_Long works on a LONG.
    LONG color = m_title.color;
    CString caption(m_title.caption);
    PX_BackColor(px, m_surface, 0x8000000F);
    PX_Enabled(px, m_surface);
    PX_Short(px, "BorderStyle", borderStyle, 0);
    PX_Short(px, "Appearance", appearance, 1);
    PX_Long(px, "Color", color, 0);
    PX_String(px, "Caption", caption, "Monitor");
    // The default here is the container's ambient font, not the Tahoma set by the constructor.
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_ForeColor(px, m_surface, 0x00FFFFFF);
    // When saving, the locals still equal the members and there is nothing to take over.
    if (!px->IsLoading())
        return;
    m_borderStyle = borderStyle;
    m_appearance = appearance;
    m_title.color = static_cast<RERA_FRAME_COLOR>(color);
    m_title.caption = caption.toUtf16();
    // Does nothing while the header does not exist yet; OnCreateControlWindow then calls it again,
    // so values loaded before the window still reach the header.
    applyTitle();
}

ComPtr<CControlSite> CXMonitorContainer::addChild(REFCLSID clsid, HWND parent, const RECT& twips, UINT id, bool visible)
{
    return CreateChildControl(clsid, parent, pixelsOf(twips), id, visible);
}

// Gives false at the first part that cannot be made. The m_menu, m_header and m_container pointers
// are fetched last, so after a failed site or panel m_container is still null and the methods that
// test it do nothing or return an error.
bool CXMonitorContainer::createChildren()
{
    m_menuSite = addChild(CLSID_ToggleButton, m_window.m_hWnd, kMenuButton, kMenuId, true);
    // Created hidden to agree with m_active, which starts false; setActive shows it.
    m_headerSite = addChild(CLSID_HorzHeader, m_window.m_hWnd, kHeader, kHeaderId, false);
    m_containerSite = addChild(CLSID_XContainer, m_window.m_hWnd, kHosted, kContainerId, true);
    if (!m_menuSite || !m_headerSite || !m_containerSite)
        return false;
    // The menu opens over the hosted area, which must not paint over it.
    HWND hosted = m_containerSite->GetControlHwnd();
    ::SetWindowLongW(hosted, GWL_STYLE, ::GetWindowLongW(hosted, GWL_STYLE) | WS_CLIPSIBLINGS);
    // A plain panel in the button face, so that the hosted area does not show through it.
    LPCTSTR panelClass = AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_BTNFACE));
    // Without WS_VISIBLE the menu starts closed. The items are children of this panel, so showing
    // or hiding it takes them along.
    if (!m_menuPanel.CreateEx(0, panelClass, "", WS_CHILD | WS_BORDER, pixelsOf(kMenuPanel), &m_window, kMenuPanelId))
        return false;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const RECT place{kItemLeft, kItemTops[i], kItemWidth, kItemHeight};
        // For i = 1 this is id 12 at {45, 540}, which is pixel 3, 36 of the panel at 15 twips to
        // the pixel.
        m_itemSites[i] = addChild(CLSID_PushButton, m_menuPanel.m_hWnd, place,
            kFirstItemId + static_cast<UINT>(i), true);
        if (!m_itemSites[i])
            return false;
        m_items[i] = comQuery<_PushButton>(m_itemSites[i]->GetControlUnknown());
    }
    m_menu = comQuery<_ToggleButton>(m_menuSite->GetControlUnknown());
    m_header = comQuery<_HorzHeader>(m_headerSite->GetControlUnknown());
    m_container = comQuery<_XContainer>(m_containerSite->GetControlUnknown());
    return m_menu && m_header && m_container;
}

// Each sink goes into m_sinks and is then connected to its child. The handlers capture this as a
// bare pointer, so they must not outlive the tile; OnMessage disconnects them on WM_DESTROY.
void CXMonitorContainer::connectEvents()
{
    auto menuSink = DispatchSink<__ToggleButton>::create();
    menuSink->on(rera3d::dispid::__ToggleButton::Click, [this](const EventArgs&) { onMenuToggle(); });
    auto headerSink = DispatchSink<__HorzHeader>::create();
    headerSink->on(rera3d::dispid::__HorzHeader::Click, [this](const EventArgs&) { Fire_Click(); });
    headerSink->on(rera3d::dispid::__HorzHeader::DblClick, [this](const EventArgs&) { Fire_DblClick(); });
    // The cast selects the event interface of the sink, and its pointer is what the connection
    // below receives.
    m_sinks[kMenuSink] = static_cast<__ToggleButton*>(menuSink.get());
    m_sinks[kHeaderSink] = static_cast<__HorzHeader*>(headerSink.get());
    m_connections[kMenuSink] = EventConnection(m_menu.get(), IID___ToggleButton, m_sinks[kMenuSink].get());
    m_connections[kHeaderSink] = EventConnection(m_header.get(), IID___HorzHeader, m_sinks[kHeaderSink].get());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        auto itemSink = DispatchSink<__PushButton>::create();
        // The index is captured by value, so each button keeps its own number: the third one calls
        // onMenuItem(2).
        itemSink->on(rera3d::dispid::__PushButton::Click, [this, i](const EventArgs&) { onMenuItem(static_cast<int>(i)); });
        m_sinks[kFirstItemSink + i] = static_cast<__PushButton*>(itemSink.get());
        m_connections[kFirstItemSink + i] =
            EventConnection(m_items[i].get(), IID___PushButton, m_sinks[kFirstItemSink + i].get());
    }
}

// The children come first because every later step uses them. If they cannot all be made, no
// events are connected and no layout is done.
void CXMonitorContainer::OnCreateControlWindow()
{
    if (!createChildren())
        return;
    auto marlett = makeFont(u"Marlett", 142500);
    m_menu->putref_Font(marlett.get());
    // In the Marlett symbol font the character 6 is drawn as a down arrow, so the toggle looks
    // like a drop-down button.
    m_menu->put_Caption(Bstr(std::u16string_view(u"6")).get());
    auto tahoma = makeFont(u"Tahoma", 82500);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_items[i]->putref_Font(tahoma.get());
        m_items[i]->put_Caption(Bstr(std::u16string_view(kItemCaptions[i])).get());
        // Enabled once the monitor says it offers them.
        m_items[i]->put_Enabled(variantBool(i == 2));
    }
    connectEvents();
    applyTitle();
    ApplyEnabledToWindow();
    // A WM_SIZE that came before the container existed was skipped by layout's own test, so the
    // children are placed here once.
    layout();
}

// Brings the header up to date with all stored values at once, after loading and after creation.
void CXMonitorContainer::applyTitle()
{
    if (!m_header)
        return;
    m_header->put_Color(m_title.color);
    m_header->put_Caption(Bstr(std::u16string_view(m_title.caption)).get());
    if (m_surface.m_font)
        m_header->putref_Font(m_surface.m_font.get());
    m_header->put_ForeColor(m_surface.m_foreColor);
    InvalidateControl();
}

// For a client area of 218 x 132 at 15 twips to the pixel the button is 52 x 20, the header gets x
// 53 and width 166, and the hosted area lies at 0, 20 with 218 x 112. The button and the menu
// panel keep their places.
void CXMonitorContainer::layout()
{
    if (!m_window.m_hWnd || !m_container)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    const RECT menu = pixelsOf(kMenuButton);
    const int menuWidth = menu.right - menu.left;
    const int menuHeight = menu.bottom - menu.top;
    const RECT header = pixelsOf(kHeader);
    ::MoveWindow(m_headerSite->GetControlHwnd(), header.left, header.top, client.Width() - menuWidth,
        header.bottom - header.top, TRUE);
    ::MoveWindow(m_containerSite->GetControlHwnd(), 0, menuHeight, client.Width(), client.Height() - menuHeight, TRUE);
    InvalidateControl();
}

// IsWindowVisible also looks at the parents, so an open menu reads as closed while the tile itself
// is hidden.
bool CXMonitorContainer::IsMenuOpen() const { return m_menuPanel.m_hWnd && ::IsWindowVisible(m_menuPanel.m_hWnd); }

// Null for an index outside 0 to 2 and while the item has not been created.
HWND CXMonitorContainer::MenuItemWindow(int index) const
{
    return index >= 0 && index < 3 && m_itemSites[index] ? m_itemSites[index]->GetControlHwnd() : nullptr;
}

HWND CXMonitorContainer::MenuButtonWindow() const { return m_menuSite ? m_menuSite->GetControlHwnd() : nullptr; }

HWND CXMonitorContainer::HeaderWindow() const { return m_headerSite ? m_headerSite->GetControlHwnd() : nullptr; }

void CXMonitorContainer::setActive(bool active)
{
    // Repeated focus messages cause no flicker or repaint, and without a header the tile stays
    // inactive.
    if (active == m_active || !m_headerSite)
        return;
    m_active = active;
    ::ShowWindow(m_headerSite->GetControlHwnd(), active ? SW_SHOW : SW_HIDE);
    InvalidateControl();
}

// The toggle has already changed when its Click arrives, so its value tells whether to open or
// close. Opening raises the panel above its siblings without moving or sizing it, then starts the
// timer.
void CXMonitorContainer::onMenuToggle()
{
    // Starts as up, so a value that cannot be read closes the menu.
    VARIANT_BOOL down = VARIANT_FALSE;
    m_menu->get_Value(&down);
    if (down == VARIANT_FALSE) {
        closeMenu();
        return;
    }
    ::SetWindowPos(m_menuPanel.m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    ::SetTimer(m_window.m_hWnd, kMenuTimer, kMenuTimeout, nullptr);
}

// Shared end of the menu for the toggle, a choice and the timer. The toggle is put up so that the
// next click opens again, and the timer is killed because a window timer would otherwise keep
// firing every four seconds.
void CXMonitorContainer::closeMenu()
{
    m_menu->put_Value(VARIANT_FALSE);
    ::KillTimer(m_window.m_hWnd, kMenuTimer);
    m_menuPanel.ShowWindow(SW_HIDE);
}

void CXMonitorContainer::onMenuItem(int index)
{
    // Closed before anything is raised, so a handler that takes long does not run with the menu
    // open and its timer pending.
    closeMenu();
    // The tile only reports the first and the last choice. In particular it does not call
    // RemoveControl itself; that is left to whoever handles the event.
    if (index == 0)
        Fire_OnShowController();
    else if (index == 1)
        showQuickTools();
    else
        Fire_OnRemoveMonitor();
}

// Chosen from the menu, so there is no caller to hand a failure to: it stays the thread's error.
HRESULT CXMonitorContainer::showQuickTools()
{
    ComPtr<IDispatch> monitor;
    HRESULT hr = m_container->get_HostedControl(monitor.put());
    // Choosing the item with nothing hosted is no error.
    if (SUCCEEDED(hr) && !monitor)
        return S_OK;
    if (SUCCEEDED(hr))
        hr = late_bound::Call(monitor.get(), u"ShowQuickTools");
    if (FAILED(hr))
        return RaiseError(hr, u"ShowQuickTools", TakeErrorText().description);
    return S_OK;
}

// Null stands for no container, a failed call and nothing hosted alike, for callers that do not
// need to tell them apart.
ComPtr<IDispatch> CXMonitorContainer::hostedMonitor() const
{
    ComPtr<IDispatch> monitor;
    if (!m_container || FAILED(m_container->get_HostedControl(monitor.put())))
        return nullptr;
    return monitor;
}

void CXMonitorContainer::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    FillSolidRect(hdc, &bounds, TranslateColor(m_surface.m_backColor));
    // While active, the visible header child takes the place of the painted bar.
    if (m_active)
        return;
    // The plain title bar: a rectangle one pixel wider than the header and a label five pixels
    // narrower than the rectangle.
    const RECT menu = pixelsOf(kMenuButton);
    const RECT rectangle = pixelsOf(kTitleRect);
    // With bounds 218 wide and a 52-pixel button this is 167, so the bar runs from 52 to 219. The
    // label starts at 57 with width 162 and ends at the same edge.
    const int titleWidth = bounds.Width() - (menu.right - menu.left) + 1;
    const RECT title{rectangle.left, rectangle.top, rectangle.left + titleWidth, rectangle.bottom};
    FillSolidRect(hdc, &title, ::GetSysColor(COLOR_INACTIVECAPTION));
    const RECT label = pixelsOf(kTitleLabel);
    RECT text{label.left, label.top, label.left + titleWidth - 5, label.bottom};
    CControlSurface::SelectedFont font(hdc, m_surface.m_font.get());
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_INACTIVECAPTIONTEXT));
    // DT_NOPREFIX draws an ampersand as it is, so "Oil & Gas" does not turn into an underlined
    // letter.
    DrawTextW(hdc, m_title.caption.c_str(), static_cast<int>(m_title.caption.size()), &text,
        DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}

// Only the menu's own timer is reported as handled. The other messages are acted on here and still
// answered with false.
bool CXMonitorContainer::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_TIMER:
        if (wParam != kMenuTimer)
            return false;
        closeMenu();
        return true;
    case WM_SIZE:
        layout();
        return false;
    case WM_SETFOCUS:
        setActive(true);
        return false;
    case WM_KILLFOCUS: {
        // Focus moving to a part of the tile keeps the title active.
        const HWND next = reinterpret_cast<HWND>(wParam);
        // A null window, as when the focus leaves for another program, makes the title inactive.
        setActive(next && ::IsChild(m_window.m_hWnd, next));
        return false;
    }
    case WM_DESTROY:
        ::KillTimer(m_window.m_hWnd, kMenuTimer);
        // WM_DESTROY reaches the tile before its children are destroyed, so the connections are
        // broken while the event sources still exist.
        for (auto& connection : m_connections)
            connection.Disconnect();
        return false;
    default:
        return false;
    }
}

std::vector<CLSID> CXMonitorContainer::PropertyPages() const
{
    return {CLSID_Settings, CLSID_StockColorPage, CLSID_StockFontPage};
}
