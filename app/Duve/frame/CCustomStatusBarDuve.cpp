/*
 * Lays a hosted status-bar control beside a clickable icon and passes text, lockout mode and
 * battery state on to it. The setters go through m_spBar and do nothing while it is null, so the
 * control must be created before the first values are set. Battery values come once by query and
 * afterwards by events from the power-status object. The event handlers hold a plain pointer to
 * this bar, so the connection is dropped both when the window is destroyed and in the destructor.
 * Failed setter calls go to throwIfFailed, whereas the getters return empty text.
 */
#include "app/Duve/frame/CCustomStatusBarDuve.h"

#include "app/Duve/frame/CBaseWinQvtDuve.h"
#include "app/Duve/frame/DuveResource.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ImageApi.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/gdi/GdiApi.h"
#include "platform/power/PowerStatusDispids.h"
#include "platform/resources/ResourceApi.h"
#include "platform/server/ComApi.h"
#include "platform/win/WinApi.h"

namespace {

constexpr int kBarFontHeight = 19;

VARIANT_BOOL variantBool(bool flag) { return flag ? VARIANT_TRUE : VARIANT_FALSE; }

CString textOf(const Bstr& text) { return toUtf8(text.get()).c_str(); }

} // namespace

BEGIN_MESSAGE_MAP(CCustomStatusBarDuve, CCustomStatusBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(kIconId, OnIconClicked)
END_MESSAGE_MAP()

CCustomStatusBarDuve::CCustomStatusBarDuve() : CCustomStatusBar(20) { }

CCustomStatusBarDuve::~CCustomStatusBarDuve()
{
    // After OnDestroy there is nothing left to drop and this has no effect; it matters for a bar
    // whose window was never destroyed through OnDestroy.
    disconnectPowerStatus();
    if (m_hIcon)
        DestroyIcon(m_hIcon);
}

UINT CCustomStatusBarDuve::LockoutModeTextId(long mode)
{
    switch (mode) {
    case 1:
    case 2: return IDS_LOCKOUT_REMOTE;
    case 0:
    case 3: return IDS_LOCKOUT_LOCAL;
    default: return 0;
    }
}

int CCustomStatusBarDuve::OnCreate(LPCREATESTRUCT cs)
{
    if (CCustomStatusBar::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // SS_NOTIFY makes the static control report clicks. Its STN_CLICKED code has the same value as
    // BN_CLICKED, which is why the button entry in the message map catches it.
    m_icon.Create("", WS_CHILD | WS_VISIBLE | SS_ICON | SS_NOTIFY | SS_CENTERIMAGE,
        CRect(client.left, client.top, client.left + kIconWidth, client.bottom), this, kIconId);
    m_hIcon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDI_STATUS_BAR));
    // The resource module can be a different one from the program and lack this icon, so the
    // program file is tried next.
    if (!m_hIcon)
        m_hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_STATUS_BAR));
    m_icon.SetIcon(m_hIcon);
    createControl(client);
    // Must follow createControl, or the first text, that of mode 0, would be lost.
    SetLockoutMode(0);
    m_barFont.CreateFont(kBarFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    // WM_SETFONT hands over just the handle, so the font is a member and lives as long as the bar
    // object.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_barFont.GetSafeHandle()), TRUE);
    // Comes after the control exists, because the battery setters it calls would otherwise do
    // nothing.
    connectPowerStatus();
    return 0;
}

void CCustomStatusBarDuve::createControl(const CRect& client)
{
    HRESULT created = S_OK;
    m_hControl = CControlHost::CreateControl(CLSID_QvtStatusBar, this, client, kControlId, nullptr, nullptr, &created);
    // Without a control the bar still works with its icon alone.
    if (!m_hControl)
        return;
    ComPtr<_QvtStatusBar> bar;
    const HRESULT asked = CControlHost::GetControlUnknown(m_hControl)->QueryInterface(_QvtStatusBar::iid, bar.putVoid());
    // A control that lacks the interface is tolerated and leaves m_spBar null; any other failure
    // is thrown.
    if (FAILED(asked) && asked != E_NOINTERFACE)
        throw ComError(asked);
    m_spBar = bar;
}

// The battery indicator shows only when the platform reports a battery at all.
void CCustomStatusBarDuve::connectPowerStatus()
{
    ComPtr<IStatusBarHost> power;
    if (FAILED(CoCreateInstance(CLSID_PowerStatus, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER,
            IStatusBarHost::iid, power.putVoid()))
        || !power) {
        SetBatteryVisible(false);
        return;
    }
    m_spPowerStatus = power;
    auto sink = DispatchSink<_IStatusBarHostEvents>::create();
    // The handlers are in place before the connection below is made, so no event can arrive ahead
    // of them.
    sink->on(dispid::_IStatusBarHostEvents::MainsChanged, [this](const EventArgs& args) { SetBatteryPlugged(args.toBool(0)); });
    sink->on(dispid::_IStatusBarHostEvents::ChargeChanged, [this](const EventArgs& args) { SetBatteryValue(args.toLong(0)); });
    m_pPowerEvents = std::make_unique<EventConnection>(power.get(), _IStatusBarHostEvents::iid,
        static_cast<IDispatch*>(sink.get()));
    ComPtr<IBatteries> batteries;
    LONG count = 0;
    VARIANT_BOOL mains = VARIANT_FALSE;
    LONG charge = 0;
    // A power status that cannot say all of it shows no battery rather than a wrong one.
    const bool readable = SUCCEEDED(power->get_Batteries(batteries.put())) && batteries
        && SUCCEEDED(batteries->get_Count(&count)) && SUCCEEDED(power->get_Charge(&charge))
        && SUCCEEDED(power->get_MainsConnected(&mains));
    // The event connection stays when there is no battery: later events still set value and mains
    // state, but the indicator remains hidden.
    if (!readable || count <= 0) {
        SetBatteryVisible(false);
        return;
    }
    SetBatteryVisible(true);
    // The events report changes, so the starting values have to be set here.
    SetBatteryValue(charge);
    SetBatteryPlugged(mains != VARIANT_FALSE);
}

void CCustomStatusBarDuve::disconnectPowerStatus()
{
    // The connection goes before the reference to the object it listens to.
    m_pPowerEvents.reset();
    m_spPowerStatus = nullptr;
}

void CCustomStatusBarDuve::OnSize(UINT type, int cx, int cy)
{
    CCustomStatusBar::OnSize(type, cx, cy);
    CRect client;
    GetClientRect(&client);
    // A size message can arrive during creation, before the icon and the control exist, hence the
    // tests.
    if (m_icon.m_hWnd)
        m_icon.MoveWindow(client.left, client.top, kIconWidth, client.Height());
    // The control takes what the icon leaves: in a client area 800 wide it starts at 56 and is 744
    // wide.
    if (m_hControl)
        ::MoveWindow(m_hControl, client.left + kIconWidth, client.top, client.Width() - kIconWidth, client.Height(), TRUE);
    if (m_spBar)
        Refresh();
}

void CCustomStatusBarDuve::OnDestroy()
{
    disconnectPowerStatus();
    // From here the setters and the refresh in OnSize do nothing, even if a message still reaches
    // the bar.
    m_spBar = nullptr;
    CCustomStatusBar::OnDestroy();
}

void CCustomStatusBarDuve::OnIconClicked()
{
    // GetKeyState sets the high bit while the key is down, which makes the value negative; zero or
    // more means Control is not held.
    if (GetKeyState(VK_CONTROL) >= 0)
        return;
    if (auto* frame = dynamic_cast<CBaseWinQvtDuve*>(GetParent()))
        frame->ShowAdvancedOptions();
}

void CCustomStatusBarDuve::SetBatteryValue(LONG value)
{
    if (m_spBar)
        throwIfFailed(m_spBar->put_BatteryValue(value), m_spBar.get());
}

void CCustomStatusBarDuve::SetBatteryPlugged(bool plugged)
{
    if (m_spBar)
        throwIfFailed(m_spBar->put_BatteryPlugged(variantBool(plugged)), m_spBar.get());
}

void CCustomStatusBarDuve::SetBatteryVisible(bool visible)
{
    if (m_spBar)
        throwIfFailed(m_spBar->put_BatteryVisible(variantBool(visible)), m_spBar.get());
}

int CCustomStatusBarDuve::SetStatusText(const CString& text)
{
    if (!m_spBar)
        return 0;
    throwIfFailed(m_spBar->put_StatusText(Bstr::fromUtf8(text.GetString()).get()), m_spBar.get());
    // 1 tells that the text reached the control, 0 above that there is none.
    return 1;
}

void CCustomStatusBarDuve::SetLockoutMode(long mode)
{
    // Stays empty for a mode without a text, which clears the text shown: mode 5 gives id 0 and so
    // an empty string.
    CString text;
    if (const UINT id = LockoutModeTextId(mode))
        text.LoadString(id);
    if (m_spBar)
        throwIfFailed(m_spBar->put_LockoutModeText(Bstr::fromUtf8(text.GetString()).get()), m_spBar.get());
}

void CCustomStatusBarDuve::Refresh()
{
    if (m_spBar)
        throwIfFailed(m_spBar->Refresh(), m_spBar.get());
}

CString CCustomStatusBarDuve::GetStatusText() const
{
    Bstr text;
    if (!m_spBar || FAILED(m_spBar->get_StatusText(text.put())))
        return {};
    return textOf(text);
}

CString CCustomStatusBarDuve::GetLockoutText() const
{
    Bstr text;
    if (!m_spBar || FAILED(m_spBar->get_LockoutModeText(text.put())))
        return {};
    return textOf(text);
}
