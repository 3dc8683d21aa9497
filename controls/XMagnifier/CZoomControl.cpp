/*
 * Runs a strip of six zoom mode buttons, a separator and a normal-size button, all of them child
 * controls inside a captioned panel. Creating the window builds the children, sets them up,
 * connects their events and then lays out the strip; a later resize repeats only the minimum size
 * and the layout. The pressed button is itself the record of the current mode, so the control
 * keeps no separate copy of it. Clicks on the children are turned into the control's own events.
 * Places are kept in twips and converted to pixels when a window is moved.
 */
#include "controls/XMagnifier/CZoomControl.h"

#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/XMagnifier/ModeIcons.h"
#include "controls/common/ChildControls.h"
#include "platform/activex/ControlInterfaces.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace xmagnifier {

namespace {

constexpr UINT kPanelId = 1;
constexpr UINT kHeaderId = 2;
constexpr UINT kSeparatorId = 3;
constexpr UINT kNormalId = 4;
constexpr UINT kFirstModeId = 10;
constexpr SHORT kModeGroup = 1;
// The sinks and connections of the six modes use 0 to 5, and the normal-size button takes the slot
// after them.
constexpr std::size_t kNormalSink = 6;

TwipsPerPixel screenUnits() { return TwipsPerPixel{TwipsPerPixelX(), TwipsPerPixelY()}; }

RECT pixelsOf(const Place& place)
{
    const int left = TwipsToPixels(place.left, Axis::Horizontal);
    const int top = TwipsToPixels(place.top, Axis::Vertical);
    // Position and size are converted separately and then added, so a part has the same pixel
    // width wherever it stands. At 15 twips per pixel, a left of 120 and a width of 615 give 8 and
    // 8 + 41 = 49.
    return RECT{left, top, left + TwipsToPixels(place.width, Axis::Horizontal),
        top + TwipsToPixels(place.height, Axis::Vertical)};
}

void movePart(HWND window, const Place& place)
{
    const RECT rect = pixelsOf(place);
    ::MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

ComPtr<CControlSite> addPart(REFCLSID clsid, HWND parent, const Place& place, UINT id)
{
    return CreateChildControl(clsid, parent, pixelsOf(place), id, true);
}

// Gives a window's present place in the same units that movePart takes, so a caller can change one
// value and move the window with the rest unchanged.
Place placeInParent(HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return Place{PixelsToTwips(rect.left, Axis::Horizontal), PixelsToTwips(rect.top, Axis::Vertical),
        PixelsToTwips(rect.right - rect.left, Axis::Horizontal), PixelsToTwips(rect.bottom - rect.top, Axis::Vertical)};
}

ComPtr<IFontDisp> captionFont()
{
    // The description below only points at this text, so it has to live until the font has been
    // created.
    std::u16string face = u"Tahoma";
    FONTDESC description;
    description.lpstrName = face.c_str();
    // A currency value counts in ten-thousandths, so this is 8.25 points.
    description.cySize.int64 = 82500;
    description.sWeight = 700;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

} // namespace

ServerModule& CZoomControl::serverModule()
{
    static ServerModule module;
    return module;
}

HRESULT CZoomControl::put_ZoomMode(eZoomMode newVal)
{
    // The range is tested before the value is used as an index, and a mode whose button does not
    // exist is refused in the same way.
    if (newVal < SELECTION_ZOOM_XY || newVal > pan_xy || !m_modes[newVal])
        return CTL_E_ELEMENTNOTFOUND;
    // Only the new button is pressed here. Releasing the old one is left to the buttons, which
    // share one group number.
    if (HRESULT hr = m_modes[newVal]->put_Value(VARIANT_TRUE); FAILED(hr))
        return hr;
    PropertyChanged("ZoomMode");
    return S_OK;
}

HRESULT CZoomControl::get_ZoomMode(eZoomMode* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<eZoomMode>(6);
    // The 6 set above is what a caller gets when no button is pressed; otherwise the first pressed
    // one wins.
    for (int i = 0; i < 6; ++i) {
        if (isPressed(i)) {
            *pVal = static_cast<eZoomMode>(i);
            break;
        }
    }
    return S_OK;
}

HRESULT CZoomControl::get_Caption(BSTR* pVal) { return textOut(m_caption, pVal); }

HRESULT CZoomControl::put_Caption(BSTR newVal)
{
    // A null string has length 0 and becomes an empty caption. Passing the length also keeps any
    // null characters inside the text.
    m_caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
    if (m_panel)
        m_panel->put_Caption(newVal);
    PropertyChanged("Caption");
    return S_OK;
}

HRESULT CZoomControl::get_Orientation(eOrientation* pVal) { return valueOut(m_orientation, pVal); }

// The strip turns by exchanging its width and height; the resize lays it out anew.
HRESULT CZoomControl::put_Orientation(eOrientation newVal)
{
    // Stored before the resize, because the size message arrives during SetWindowPos and the
    // layout it starts reads this value.
    m_orientation = newVal;
    PropertyChanged("Orientation");
    CRect client;
    if (m_window.m_hWnd)
        m_window.GetClientRect(&client);
    // Without a window the rectangle stays empty, both sides are 0 and nothing is resized. With
    // one, a strip of 333 by 77 becomes 77 by 333.
    if (client.Width() != client.Height()) {
        m_window.SetWindowPos(nullptr, 0, 0, client.Height(), client.Width(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return S_OK;
}

HRESULT CZoomControl::get_UnZoomEnabled(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = VARIANT_TRUE;
    return m_normal ? m_normal->get_Enabled(pVal) : S_OK;
}

HRESULT CZoomControl::put_UnZoomEnabled(VARIANT_BOOL newVal)
{
    return m_normal ? m_normal->put_Enabled(newVal) : E_UNEXPECTED;
}

// The index is used unchecked, so callers must pass 0 to 5. Before the button exists a mode counts
// as enabled.
HRESULT CZoomControl::modeEnabled(int index, VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = VARIANT_TRUE;
    return m_modes[index] ? m_modes[index]->get_Enabled(pVal) : S_OK;
}

HRESULT CZoomControl::enableMode(int index, VARIANT_BOOL newVal)
{
    if (!m_modes[index])
        return E_UNEXPECTED;
    VARIANT_BOOL was = VARIANT_TRUE;
    // The old state is read first, since only a change from enabled to disabled may trigger the
    // fallback. Disabling a mode twice does not report pan a second time.
    m_modes[index]->get_Enabled(&was);
    if (HRESULT hr = m_modes[index]->put_Enabled(newVal); FAILED(hr))
        return hr;
    if (was != VARIANT_FALSE && newVal == VARIANT_FALSE)
        fallBackToPan();
    return S_OK;
}

bool CZoomControl::isPressed(int index) const
{
    VARIANT_BOOL value = VARIANT_FALSE;
    // A button that is missing or cannot be read counts as not pressed.
    return m_modes[index] && SUCCEEDED(m_modes[index]->get_Value(&value)) && value != VARIANT_FALSE;
}

// A pressed but disabled mode gives way to pan, which the strip reports itself.
void CZoomControl::fallBackToPan()
{
    for (int i = 0; i < 6; ++i) {
        VARIANT_BOOL enabled = VARIANT_TRUE;
        m_modes[i]->get_Enabled(&enabled);
        if (!isPressed(i) || enabled != VARIANT_FALSE)
            continue;
        // Pressing pan can raise its Click, which the sink would report as a mode change. The flag
        // mutes the sink during the press, so that the event fired below is the only report.
        m_fallingBack = true;
        m_modes[pan_xy]->put_Value(VARIANT_TRUE);
        m_fallingBack = false;
        Fire_ZoomModeChanged(pan_xy);
    }
}

HRESULT CZoomControl::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_normalShown = true;
    m_orientation = EOr_Horizontal;
    return hr;
}

void CZoomControl::DoPropExchange(CPropExchange* px)
{
    // The exchange works on copies because the members have other types. They are written back
    // only on loading; saving leaves the control untouched.
    CString caption(m_caption);
    BOOL normalShown = m_normalShown;
    LONG orientation = m_orientation;
    PX_String(px, "Caption", caption, "Zoom Control");
    PX_Bool(px, "ShowZoomNormal", normalShown, TRUE);
    PX_Long(px, "Orientation", orientation, 0);
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
    m_normalShown = normalShown != FALSE;
    m_orientation = static_cast<eOrientation>(orientation);
    // Loading can happen before the children exist. The caption is then only stored, the two
    // layout calls return early, and creating the window applies it all later.
    if (m_panel)
        m_panel->put_Caption(Bstr(std::u16string_view(m_caption)).get());
    applyMinimumSize();
    arrangeStrip();
}

bool CZoomControl::createChildren()
{
    m_panelSite = addPart(CLSID_XPanel, m_window.m_hWnd, Place{0, 0, 4995, 1155}, kPanelId);
    if (!m_panelSite)
        return false;
    // The remaining parts are children of the panel's window and not of the control's, so their
    // places are relative to the panel.
    HWND inside = m_panelSite->GetControlHwnd();
    m_headerSite = addPart(rera3d::CLSID_SeparatorLine, inside, Place{30, kHeaderTop, 4950, 30}, kHeaderId);
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        // The step of 675 is a button of 615 and a gap of 60. The last button starts at 3495 and
        // ends at 4110, short of the separator at 4170.
        m_modeSites[i] = addPart(CLSID_SSRibbon, inside,
            Place{120 + 675 * static_cast<double>(i), 435, 615, 585}, kFirstModeId + static_cast<UINT>(i));
        if (!m_modeSites[i])
            return false;
        m_modes[i] = comQuery<_SSRibbon>(m_modeSites[i]->GetControlUnknown());
    }
    m_separatorSite = addPart(rera3d::CLSID_SeparatorLine, inside, Place{4170, 435, 30, 585}, kSeparatorId);
    m_normalSite = addPart(CLSID_SSCommand, inside, Place{4245, 435, 615, 585}, kNormalId);
    if (!m_headerSite || !m_separatorSite || !m_normalSite)
        return false;
    // m_panel is filled only after the windows of all parts have been made. The layout methods
    // test it, so a size message that comes earlier does nothing.
    m_panel = comQuery<_XPanel>(m_panelSite->GetControlUnknown());
    m_header = comQuery<rera3d::_SeparatorLine>(m_headerSite->GetControlUnknown());
    m_separator = comQuery<rera3d::_SeparatorLine>(m_separatorSite->GetControlUnknown());
    m_normal = comQuery<_SSCommand>(m_normalSite->GetControlUnknown());
    return m_panel && m_header && m_separator && m_normal;
}

void CZoomControl::connectEvents()
{
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        auto sink = DispatchSink<__SSRibbon>::create();
        sink->on(dispid::__SSRibbon::Click, [this, i](const EventArgs& args) {
            // A Click with 0 is a button being released, for instance because another one was
            // pressed, and is not a new mode.
            if (args.toLong(0) != 0 && !m_fallingBack)
                Fire_ZoomModeChanged(static_cast<eZoomMode>(i));
        });
        m_sinks[i] = static_cast<__SSRibbon*>(sink.get());
        m_connections[i] = EventConnection(m_modes[i].get(), IID___SSRibbon, m_sinks[i].get());
    }
    auto sink = DispatchSink<__SSCommand>::create();
    sink->on(dispid::__SSCommand::Click, [this](const EventArgs&) { Fire_NormalZoomSizeRequested(); });
    m_sinks[kNormalSink] = static_cast<__SSCommand*>(sink.get());
    m_connections[kNormalSink] = EventConnection(m_normal.get(), IID___SSCommand, m_sinks[kNormalSink].get());
}

void CZoomControl::OnCreateControlWindow()
{
    // A failed creation leaves the strip without setup, events or layout.
    if (!createChildren())
        return;
    m_panel->put_BorderStyle(XBS_EdgeRaised);
    m_panel->put_Alignment(XA_UserDefined);
    m_panel->put_VerticalAlignment(XVA_UserDefined);
    m_panel->put_UserDefLeft(5);
    m_panel->put_UserDefTop(5);
    m_panel->putref_Font(captionFont().get());
    m_panel->put_Caption(Bstr(std::u16string_view(m_caption)).get());
    m_header->put_Orientation(rera3d::OrientHorizontal);
    for (std::size_t i = 0; i < m_modes.size(); ++i) {
        m_modes[i]->put_GroupNumber(kModeGroup);
        m_modes[i]->putref_Picture(ModeIcon(static_cast<int>(i)).get());
    }
    m_normal->put_Caption(Bstr(u"").get());
    m_normal->putref_Picture(NormalSizeIcon().get());
    // Pressed before the events are connected, so the initial mode is not reported to the host as
    // a change.
    m_modes[0]->put_Value(VARIANT_TRUE);
    connectEvents();
    applyMinimumSize();
    arrangeStrip();
}

// Enlarges the window when it is below the minimum for its orientation, but never shrinks it, and
// then makes the panel fill it. It has to run before arrangeStrip, which measures the panel.
void CZoomControl::applyMinimumSize()
{
    if (!m_window.m_hWnd || !m_panel)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    const Place minimum = MinimumSize(m_orientation == EOr_Vertical, m_normalShown, screenUnits());
    int width = client.Width();
    int height = client.Height();
    if (PixelsToTwips(height, Axis::Vertical) < minimum.height)
        height = TwipsToPixels(minimum.height, Axis::Vertical);
    if (PixelsToTwips(width, Axis::Horizontal) < minimum.width)
        width = TwipsToPixels(minimum.width, Axis::Horizontal);
    // The resize sends a size message that leads back into this method. The nesting ends there,
    // because the size it computes then equals the one the window already has.
    if (width != client.Width() || height != client.Height())
        m_window.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::MoveWindow(PanelWindow(), 0, 0, width, height, TRUE);
}

void CZoomControl::arrangeStrip()
{
    if (!m_panel)
        return;
    RECT panel{};
    ::GetClientRect(PanelWindow(), &panel);
    const double width = PixelsToTwips(panel.right, Axis::Horizontal);
    const double height = PixelsToTwips(panel.bottom, Axis::Vertical);
    // The vertical layout also needs the separator's present height, so that is read before any
    // part is moved.
    const StripLayout layout = m_orientation == EOr_Vertical
        ? ArrangeVertical(width, height, m_normalShown, placeInParent(SeparatorWindow()).height, screenUnits())
        : ArrangeHorizontal(width, height, m_normalShown, screenUnits());
    // Only the line's width follows the layout; its position and thickness are taken from the
    // window as it stands.
    Place header = placeInParent(HeaderLineWindow());
    header.width = layout.headerWidth;
    movePart(HeaderLineWindow(), header);
    // The separator and the normal-size button appear and vanish together. They are still moved
    // below while hidden.
    const int show = m_normalShown ? SW_SHOW : SW_HIDE;
    ::ShowWindow(NormalSizeWindow(), show);
    ::ShowWindow(SeparatorWindow(), show);
    m_separator->put_Orientation(layout.separatorVertical ? rera3d::OrientVertical : rera3d::OrientHorizontal);
    for (int i = 0; i < 6; ++i)
        movePart(ModeWindow(i), layout.modes[static_cast<std::size_t>(i)]);
    movePart(SeparatorWindow(), layout.separator);
    movePart(NormalSizeWindow(), layout.normal);
}

void CZoomControl::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, ::GetSysColor(COLOR_BTNFACE));
}

bool CZoomControl::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        applyMinimumSize();
        arrangeStrip();
        return false;
    case WM_DESTROY:
        // The parent gets this message while its child windows still exist. Disconnecting here
        // stops the children from calling handlers that hold a bare pointer to this control.
        for (auto& connection : m_connections)
            connection.Disconnect();
        return false;
    default:
        return false;
    }
}

} // namespace xmagnifier
