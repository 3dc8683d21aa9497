/*
 * Hosts four panels and a battery control in one row and passes the bar's properties on to them.
 * Until the children exist, values wait in m_pending; OnCreateControlWindow creates the children,
 * hands the values over, connects the battery's click and starts the timer. From then on the
 * getters and the property exchange read the children, which hold the values in force. A non-null
 * m_battery means that all children are ready, and layout() and Tick() do nothing before that.
 * Size, font and battery visibility changes all end in layout(), which may resize the bar itself
 * and then relies on the WM_SIZE that follows.
 */
#include "controls/ReraQvtStatusBar/CQvtStatusBar.h"

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraBattery/ReraBattery.h"
#include "controls/ReraBattery/ReraBatteryDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/ComObject.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/StatusBarClock.h"

using namespace rera3d;

namespace {

// Both are OLE_COLOR values with the high bit set, which name a system colour by index and not an
// RGB value, so OnDraw has to pass them through TranslateColor. The constructor and DoPropExchange
// must use the same defaults.
constexpr OLE_COLOR kBarBackColor = 0x8000000F;
constexpr OLE_COLOR kBarForeColor = 0x80000012;
// SetTimer, KillTimer and the WM_TIMER case share this id; a timer with another id is left
// unhandled.
constexpr UINT_PTR kClockTimer = 1;
constexpr UINT kClockInterval = 1000;
// The children: the status, lockout, date and time panels, then the battery.
constexpr std::size_t kStatus = 0;
// These numbers index m_sites, m_panels and kDesign alike. The battery must stay last, because
// m_panels has four entries and is walked from 0.
constexpr std::size_t kLockout = 1;
constexpr std::size_t kDate = 2;
constexpr std::size_t kTime = 3;
constexpr std::size_t kBattery = 4;
// A child's window id is its index plus this, so the status panel is 1 and the battery 5.
constexpr UINT kFirstChildId = 1;

// The entries follow the child indexes, not the order on screen: the battery comes last here but
// sits between status and lockout. The widths matter beyond creation, since layout() reads them
// back from the windows, while the lefts are computed anew.
struct DesignRect {
    double left;
    double width;
};
// Left and width in twips as designed; every child is 390 twips high at 45.
constexpr DesignRect kDesign[] = {{60, 3780}, {6150, 1305}, {7500, 1335}, {8880, 885}, {3885, 2220}};
constexpr double kDesignTop = 45;
constexpr double kDesignHeight = 390;

// The help file of the control library, shared by every status bar of the process.
std::u16string& libraryHelpFile()
{
    // Setting HelpFile on one bar changes what every other bar in the process returns.
    // DoPropExchange does not store it.
    static std::u16string file;
    return file;
}

// Gives an empty text when the panel is missing or its getter fails. The BSTR belongs to the
// caller, so it is copied by its length and then freed.
std::u16string captionOf(rera3d::_ReraPanel* panel)
{
    BSTR caption = nullptr;
    if (!panel || FAILED(panel->get_Caption(&caption)))
        return {};
    std::u16string text(caption ? caption : u"", SysStringLen(caption));
    SysFreeString(caption);
    return text;
}

HRESULT setCaption(rera3d::_ReraPanel* panel, const std::u16string& text)
{
    if (!panel)
        return E_UNEXPECTED;
    BSTR caption = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    HRESULT hr = panel->put_Caption(caption);
    SysFreeString(caption);
    return hr;
}

} // namespace

ServerModule& CQvtStatusBar::serverModule()
{
    static ServerModule module;
    return module;
}

CQvtStatusBar::CQvtStatusBar()
{
    m_surface.m_backColor = kBarBackColor;
    m_surface.m_foreColor = kBarForeColor;
}

// The children follow the bar's enabled state; a new font lays the row out again.
HRESULT CQvtStatusBar::StockPropertyChanged(StockProperty property)
{
    // The notification goes out first, so the container hears of the change even if passing it on
    // to a child fails.
    PropertyChanged(StockPropertyName(property));
    switch (property) {
    case StockProperty::BackColor:
        InvalidateControl();
        return S_OK;
    // No repaint is needed, because OnDraw uses the background colour alone.
    case StockProperty::ForeColor:
        return S_OK;
    case StockProperty::Enabled:
        return enableChildren();
    case StockProperty::Font:
        layout();
        return S_OK;
    }
    return S_OK;
}

// Stops at the first child that refuses, which leaves the later ones in their old state; the
// battery comes last. Children that do not exist are skipped.
HRESULT CQvtStatusBar::enableChildren()
{
    const VARIANT_BOOL enabled = m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE;
    for (auto& panel : m_panels) {
        if (panel) {
            if (HRESULT hr = panel->put_Enabled(enabled); FAILED(hr))
                return hr;
        }
    }
    return m_battery ? m_battery->put_Enabled(enabled) : S_OK;
}

HRESULT CQvtStatusBar::get_BatteryPlugged(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Once the battery exists it is asked, because it may hold something other than what was put.
    // After put_BatteryValue(150), m_pending.value is 150 while get_BatteryValue returns the
    // battery's limit of 100.
    if (m_battery)
        return m_battery->get_Plugged(pVal);
    *pVal = m_pending.plugged ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
}

HRESULT CQvtStatusBar::put_BatteryPlugged(VARIANT_BOOL newVal)
{
    // m_pending is updated even if the battery then refuses the value; PropertyChanged is sent
    // only when the put succeeds.
    m_pending.plugged = newVal != VARIANT_FALSE;
    HRESULT hr = m_battery ? m_battery->put_Plugged(newVal) : S_OK;
    if (SUCCEEDED(hr))
        PropertyChanged("BatteryPlugged");
    return hr;
}

HRESULT CQvtStatusBar::get_BatteryValue(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    if (m_battery)
        return m_battery->get_Value(pVal);
    *pVal = m_pending.value;
    return S_OK;
}

HRESULT CQvtStatusBar::put_BatteryValue(LONG newVal)
{
    m_pending.value = newVal;
    HRESULT hr = m_battery ? m_battery->put_Value(newVal) : S_OK;
    if (SUCCEEDED(hr))
        PropertyChanged("BatteryValue");
    return hr;
}

HRESULT CQvtStatusBar::get_StatusText(BSTR* pVal)
{
    return textOut(m_panels[kStatus] ? captionOf(m_panels[kStatus].get()) : m_pending.status, pVal);
}

HRESULT CQvtStatusBar::put_StatusText(BSTR newVal)
{
    // A null BSTR counts as an empty text: SysStringLen gives 0 for it, and the literal stands in
    // for the null pointer.
    m_pending.status.assign(newVal ? newVal : u"", SysStringLen(newVal));
    HRESULT hr = m_panels[kStatus] ? setCaption(m_panels[kStatus].get(), m_pending.status) : S_OK;
    if (SUCCEEDED(hr))
        PropertyChanged("StatusText");
    return hr;
}

HRESULT CQvtStatusBar::get_LockoutModeText(BSTR* pVal)
{
    return textOut(m_panels[kLockout] ? captionOf(m_panels[kLockout].get()) : m_pending.lockout, pVal);
}

HRESULT CQvtStatusBar::put_LockoutModeText(BSTR newVal)
{
    m_pending.lockout.assign(newVal ? newVal : u"", SysStringLen(newVal));
    HRESULT hr = m_panels[kLockout] ? setCaption(m_panels[kLockout].get(), m_pending.lockout) : S_OK;
    if (SUCCEEDED(hr))
        PropertyChanged("LockoutModeText");
    return hr;
}

HRESULT CQvtStatusBar::get_BatteryVisible(VARIANT_BOOL* pVal) { return flagOut(m_batteryVisible, pVal); }

HRESULT CQvtStatusBar::put_BatteryVisible(VARIANT_BOOL newVal)
{
    m_batteryVisible = newVal != VARIANT_FALSE;
    PropertyChanged("BatteryVisible");
    // Done here as well as in layout(), which can return before it reaches its own ShowWindow
    // calls.
    if (HWND battery = childWindow(kBattery))
        ::ShowWindow(battery, m_batteryVisible ? SW_SHOW : SW_HIDE);
    layout();
    return S_OK;
}

HRESULT CQvtStatusBar::put_HelpFile(BSTR newVal)
{
    libraryHelpFile().assign(newVal ? newVal : u"", SysStringLen(newVal));
    return S_OK;
}

HRESULT CQvtStatusBar::get_HelpFile(BSTR* pVal) { return textOut(libraryHelpFile(), pVal); }

HRESULT CQvtStatusBar::get_HelpID(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_helpId;
    return S_OK;
}

// The children take it as the help context of their windows.
HRESULT CQvtStatusBar::put_HelpID(LONG newVal)
{
    // Kept in the member because the children may not exist yet; OnCreateControlWindow calls this
    // again with the stored value once they do.
    m_helpId = newVal;
    for (std::size_t i = 0; i < m_sites.size(); ++i) {
        if (HWND child = childWindow(i))
            CWnd::FromHandle(child)->SetWindowContextHelpId(static_cast<DWORD>(newVal));
    }
    return S_OK;
}

HRESULT CQvtStatusBar::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_batteryVisible = true;
    m_pending = ChildValues{};
    // Marks a bar that was not loaded from storage. OnCreateControlWindow then fills in the date
    // and time at once, where a loaded bar waits for its first tick.
    m_newInstance = true;
    return hr;
}

// Serves both saving and loading. The locals start with the current values, from the children
// where they exist, so a save stores what is shown. After a load they go to m_pending, and
// OnCreateControlWindow hands them to the children.
void CQvtStatusBar::DoPropExchange(CPropExchange* px)
{
    VARIANT_BOOL pluggedFlag = VARIANT_FALSE;
    get_BatteryPlugged(&pluggedFlag);
    BOOL plugged = pluggedFlag != VARIANT_FALSE;
    LONG value = 100;
    get_BatteryValue(&value);
    CString status(m_panels[kStatus] ? captionOf(m_panels[kStatus].get()) : m_pending.status);
    CString lockout(m_panels[kLockout] ? captionOf(m_panels[kLockout].get()) : m_pending.lockout);
    BOOL batteryVisible = m_batteryVisible;
    PX_BackColor(px, m_surface, kBarBackColor);
    PX_ForeColor(px, m_surface, kBarForeColor);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Bool(px, "BatteryPlugged", plugged, FALSE);
    PX_Long(px, "BatteryValue", value, 100);
    PX_String(px, "StatusText", status, "Ready");
    // This default applies when a loaded bag lacks the property. A bar started by InitNew takes
    // its lockout text from ChildValues instead, so the two starts differ.
    PX_String(px, "LockoutModeText", lockout, "Local");
    PX_Bool(px, "BatteryVisible", batteryVisible, TRUE);
    PX_Long(px, "HelpID", m_helpId, 0);
    if (!px->IsLoading())
        return;
    m_pending = ChildValues{plugged != FALSE, value, status.toUtf16(), lockout.toUtf16()};
    m_batteryVisible = batteryVisible != FALSE;
    m_newInstance = false;
    // With no minute and no date remembered, the next Tick() sees a change and writes both clock
    // panels.
    m_lastMinute.clear();
    m_lastDate = 0;
}

// Creates all five sites before it takes any interface from them. If one fails, m_panels and
// m_battery stay null, so the getters still answer from m_pending and layout() and Tick() do
// nothing. m_battery is set after the panels, which lets other methods test it alone.
bool CQvtStatusBar::createChildren()
{
    for (std::size_t i = 0; i < m_sites.size(); ++i) {
        const CLSID& clsid = i == kBattery ? CLSID_ReraBattery : rera3d::CLSID_ReraPanel;
        const RECT rect{TwipsToPixels(kDesign[i].left, Axis::Horizontal), TwipsToPixels(kDesignTop, Axis::Vertical),
            TwipsToPixels(kDesign[i].left + kDesign[i].width, Axis::Horizontal),
            TwipsToPixels(kDesignTop + kDesignHeight, Axis::Vertical)};
        auto site = CreateChildControl(clsid, m_window.m_hWnd, rect, kFirstChildId + static_cast<UINT>(i), true);
        if (!site)
            return false;
        m_sites[i] = site.get();
    }
    for (std::size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = comQuery<rera3d::_ReraPanel>(m_sites[i]->GetControlUnknown());
        m_panels[i]->put_Alignment(i == kStatus ? AlignLeft : AlignCenter);
        // Replaces the panel's own initial caption. The date and time of a loaded bar stay blank
        // until the first tick.
        setCaption(m_panels[i].get(), {});
    }
    m_battery = comQuery<_ReraBattery>(m_sites[kBattery]->GetControlUnknown());
    m_battery->put_BorderSunken(VARIANT_TRUE);
    return true;
}

void CQvtStatusBar::OnCreateControlWindow()
{
    if (!createChildren())
        return;
    // The values go straight to the children and not through the bar's own put methods, so
    // creation sends no PropertyChanged.
    const ChildValues values = m_pending;
    m_battery->put_Plugged(values.plugged ? VARIANT_TRUE : VARIANT_FALSE);
    m_battery->put_Value(values.value);
    setCaption(m_panels[kStatus].get(), values.status);
    setCaption(m_panels[kLockout].get(), values.lockout);
    m_batterySink = DispatchSink<__ReraBattery>::create();
    // The handler captures this, so the connection must end before the bar does; WM_DESTROY
    // removes it by the cookie stored below.
    m_batterySink->on(::dispid::__ReraBattery::Click, [this](const EventArgs&) { Fire_BatteryClick(); });
    if (auto container = comQuery<IConnectionPointContainer>(m_battery.get())) {
        ComPtr<IConnectionPoint> point;
        if (SUCCEEDED(container->FindConnectionPoint(IID___ReraBattery, &point)))
            point->Advise(static_cast<__ReraBattery*>(m_batterySink.get()), &m_batteryCookie);
    }
    put_HelpID(m_helpId);
    if (HWND battery = childWindow(kBattery))
        ::ShowWindow(battery, m_batteryVisible ? SW_SHOW : SW_HIDE);
    if (m_newInstance) {
        const std::time_t now = StatusBarNow();
        // Remembering the time just shown keeps the first tick from writing the same minute again.
        m_lastMinute = MinuteText(now);
        m_lastDate = now;
        writeClockPanels();
    }
    // Besides placing the row, this first pass gives the children the bar's font, which layout()
    // alone sets.
    layout();
    ::SetTimer(m_window.m_hWnd, kClockTimer, kClockInterval, nullptr);
}

HWND CQvtStatusBar::childWindow(std::size_t index) const
{
    return m_sites[index] ? m_sites[index]->GetControlHwnd() : nullptr;
}

// Measures the window as it is now, in twips; a child without a window counts as 0.
double CQvtStatusBar::childWidth(std::size_t index) const
{
    RECT rect{};
    if (HWND child = childWindow(index))
        ::GetWindowRect(child, &rect);
    return PixelsToTwips(rect.right - rect.left, Axis::Horizontal);
}

void CQvtStatusBar::moveChild(std::size_t index, double left, double top, double width, double height)
{
    if (HWND child = childWindow(index))
        ::MoveWindow(child, TwipsToPixels(left, Axis::Horizontal), TwipsToPixels(top, Axis::Vertical),
            TwipsToPixels(width, Axis::Horizontal), TwipsToPixels(height, Axis::Vertical), TRUE);
}

// Places the row from the right edge in twips, 2 pixels apart, and leaves the rest to the status
// panel. In a bar 656 pixels wide, time starts at 656 - 59 - 2 = 595, date at 504, lockout at 415
// and battery at 265. The status panel runs from 2 to 263, or to 413 when the battery is hidden.
void CQvtStatusBar::layout()
{
    if (!m_window.m_hWnd || !m_battery)
        return;
    const double pxX = TwipsPerPixelX();
    const double pxY = TwipsPerPixelY();
    CRect bounds;
    m_window.GetClientRect(&bounds);
    const double sw = PixelsToTwips(bounds.Width(), Axis::Horizontal);
    const double sh = PixelsToTwips(bounds.Height(), Axis::Vertical);
    const double w2 = childWidth(kLockout);
    const double w3 = childWidth(kDate);
    const double w4 = childWidth(kTime);
    const double wb = childWidth(kBattery);
    // The battery's width counts even while it is hidden. With the designed widths this is 87 + 89
    // + 59 + 148 + 50 = 433 pixels.
    const double minimum = w2 + w3 + w4 + wb + 50 * pxX;
    if (sw < minimum) {
        m_window.SetWindowPos(nullptr, 0, 0, TwipsToPixels(minimum, Axis::Horizontal), bounds.Height(),
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The sizes read above are out of date now. The resize sends WM_SIZE, which calls layout()
        // again, and that pass also checks the height.
        return;
    }
    if (sh < 8 * pxY) {
        m_window.SetWindowPos(nullptr, 0, 0, bounds.Width(), 8, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    for (auto& panel : m_panels)
        panel->putref_Font(m_surface.m_font.get());
    m_battery->putref_Font(m_surface.m_font.get());
    const double top = 2 * pxY;
    // 2 pixels stay free above and below. At the minimum height of 8 the children are 4 pixels
    // high.
    const double height = sh - 4 * pxY;
    const double timeLeft = sw - w4 - 2 * pxX;
    const double dateLeft = timeLeft - w3 - 2 * pxX;
    const double lockoutLeft = dateLeft - w2 - 2 * pxX;
    moveChild(kTime, timeLeft, top, w4, height);
    moveChild(kDate, dateLeft, top, w3, height);
    moveChild(kLockout, lockoutLeft, top, w2, height);
    if (m_batteryVisible) {
        ::ShowWindow(childWindow(kBattery), SW_SHOW);
        const double batteryLeft = lockoutLeft - wb - 2 * pxX;
        moveChild(kBattery, batteryLeft, top, wb, height);
        // The battery's left is cut to whole twips before the width is taken from it. The width is
        // 4 pixels less, 2 for the left margin and 2 for the gap.
        moveChild(kStatus, 2 * pxX, top, static_cast<double>(static_cast<long>(batteryLeft)) - 4 * pxX, height);
    } else {
        ::ShowWindow(childWindow(kBattery), SW_HIDE);
        moveChild(kStatus, 2 * pxX, top, lockoutLeft - 4 * pxX, height);
    }
    for (auto& panel : m_panels)
        panel->Refresh();
    m_battery->Refresh();
}

// Writes both panels even if only one text is due, so the date and the time come from the same
// reading of the clock.
void CQvtStatusBar::writeClockPanels()
{
    const std::time_t now = StatusBarNow();
    setCaption(m_panels[kDate].get(), utf8ToUtf16(ShortDateText(now)));
    setCaption(m_panels[kTime].get(), utf8ToUtf16(ClockTimeText(now)));
}

void CQvtStatusBar::Tick()
{
    if (!m_battery)
        return;
    const std::time_t now = StatusBarNow();
    bool changed = false;
    // The day is compared as well as the minute, because the minute text holds no date: a clock
    // moved on by exactly 24 hours gives the same text. Zero means that no date has been shown
    // yet.
    if (m_lastDate == 0 || !SameDay(m_lastDate, now)) {
        m_lastDate = now;
        changed = true;
    }
    const std::string minute = MinuteText(now);
    if (minute != m_lastMinute) {
        m_lastMinute = minute;
        changed = true;
    }
    if (changed)
        writeClockPanels();
}

void CQvtStatusBar::OnDraw(CDC* dc, const CRect& bounds)
{
    // Paints the background only; the children draw themselves.
    FillSolidRect(dc->GetSafeHdc(), &bounds, TranslateColor(m_surface.m_backColor));
}

bool CQvtStatusBar::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_TIMER:
        if (wParam != kClockTimer)
            return false;
        Tick();
        return true;
    case WM_SIZE:
        layout();
        // WM_SIZE and WM_DESTROY return false although they are acted on, so they are not reported
        // as handled.
        return false;
    // The parent gets WM_DESTROY before its child windows are destroyed, so the battery can still
    // be reached to end the connection. Clearing the cookie prevents a second Unadvise.
    case WM_DESTROY:
        ::KillTimer(m_window.m_hWnd, kClockTimer);
        if (auto container = comQuery<IConnectionPointContainer>(m_battery.get())) {
            ComPtr<IConnectionPoint> point;
            if (m_batteryCookie && SUCCEEDED(container->FindConnectionPoint(IID___ReraBattery, &point)))
                point->Unadvise(m_batteryCookie);
        }
        m_batteryCookie = 0;
        return false;
    default:
        return false;
    }
}
