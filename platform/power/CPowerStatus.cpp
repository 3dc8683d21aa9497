/*
 * Keeps the last reading of the power supplies and turns the differences between readings into
 * events. Construction takes the first reading, then starts a timer on a message-only window; each
 * tick and each Refresh goes through update, which stores a new reading and compares it with the
 * one it replaced. The getters answer from the stored reading, which may lag until the next tick
 * or Refresh.
 */
#include "platform/power/CPowerStatus.h"

#include "platform/com/ComObject.h"
#include "platform/power/CBatteries.h"
#include "platform/win/WinApi.h"

namespace {

constexpr const char16_t* kTimerClass = u"RePowerStatusTimer";
constexpr UINT_PTR kTimerId = 1;
// The kernel updates a battery's charge every few seconds at best.
constexpr UINT kPollMilliseconds = 5000;

HWND createTimerWindow()
{
    // Static, so the class is registered once per process; registering the same name again would
    // fail.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = kTimerClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered ? CreateWindowExW(0, kTimerClass, u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr)
                      : nullptr;
}

VARIANT_BOOL variantBool(bool value)
{
    // VARIANT_TRUE is -1, so a plain cast of the bool, giving 1, would not do.
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

} // namespace

ServerModule& CPowerStatus::serverModule()
{
    static ServerModule module;
    return module;
}

const ErrorSource& CPowerStatus::errorSource()
{
    static const ErrorSource source{CLSID_PowerStatus, nullptr};
    return source;
}

HRESULT CPowerStatus::finalConstruct()
{
    // Read before the timer starts, so the first tick has a real state to compare with.
    m_reading = power::ReadPowerSupplies();
    m_timerWindow = createTimerWindow();
    if (!m_timerWindow)
        return E_OUTOFMEMORY;
    // The timer callback is static and finds its object through this pointer.
    SetWindowLongPtrW(m_timerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(m_timerWindow, kTimerId, kPollMilliseconds, &CPowerStatus::onTimer);
    return S_OK;
}

void CPowerStatus::finalRelease()
{
    if (m_timerWindow && IsWindow(m_timerWindow)) {
        KillTimer(m_timerWindow, kTimerId);
        SetWindowLongPtrW(m_timerWindow, GWLP_USERDATA, 0);
        DestroyWindow(m_timerWindow);
    }
    m_timerWindow = nullptr;
}

void CPowerStatus::onTimer(HWND window, UINT, UINT_PTR, DWORD)
{
    if (auto* self = reinterpret_cast<CPowerStatus*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        // Holds a reference during update, since an event handler may release the last one from
        // outside.
        ComPtr<IStatusBarHost> keep(static_cast<IStatusBarHost*>(self));
        self->update();
    }
}

HRESULT CPowerStatus::get_MainsConnected(VARIANT_BOOL* pVal)
{
    return methodFrame(this, IStatusBarHost::iid, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = variantBool(m_reading.mains);
    });
}

HRESULT CPowerStatus::get_Charge(LONG* pVal)
{
    return methodFrame(this, IStatusBarHost::iid, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = m_reading.charge();
    });
}

HRESULT CPowerStatus::get_BatteryCount(LONG* pVal)
{
    return methodFrame(this, IStatusBarHost::iid, [&] {
        if (!pVal)
            throwError(E_POINTER);
        *pVal = static_cast<LONG>(m_reading.charges.size());
    });
}

HRESULT CPowerStatus::Refresh()
{
    update();
    return S_OK;
}

HRESULT CPowerStatus::get_Batteries(IBatteries** pVal)
{
    return methodFrame(this, IStatusBarHost::iid, [&] {
        if (!pVal)
            throwError(E_POINTER);
        auto batteries = ComObject<CBatteries>::make();
        batteries->setCharges(m_reading.charges);
        *pVal = batteries.detach();
    });
}

void CPowerStatus::update()
{
    power::PowerReading now = power::ReadPowerSupplies();
    power::PowerReading before;
    {
        // Only the exchange is locked; the comparisons below use the local copies, so handlers can
        // call back into the object.
        ObjectLock::Guard guard(objectLock());
        before = m_reading;
        m_reading = now;
    }
    if (now.mains != before.mains)
        Fire_MainsChanged(variantBool(now.mains));
    // Compares rounded means: batteries going from 81 and 20 to 80 and 21 stay at 51 and raise
    // nothing.
    if (now.charge() != before.charge())
        Fire_ChargeChanged(now.charge());
    if (now.charges.size() != before.charges.size())
        Fire_BatteryCountChanged(static_cast<LONG>(now.charges.size()));
    // Tested on both readings, so the event marks entry into the low state: on battery, 60 to 10
    // raises it, 10 to 8 does not, and unplugging again at 8 does.
    const auto low = [](const power::PowerReading& reading) {
        return !reading.mains && !reading.charges.empty() && reading.charge() <= power::kLowCharge;
    };
    if (low(now) && !low(before))
        Fire_LowCharge();
}
