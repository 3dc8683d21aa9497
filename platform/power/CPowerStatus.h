#pragma once
// The power-status object: reads the power supplies when created and on Refresh, and every few
// seconds on the creating thread's timer, raising an event for what changed since the last read.

#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/power/PowerStatus.h"
#include "platform/power/PowerSupplies.h"
#include "platform/win/WinTypes.h"

class CPowerStatus : public ObjectRoot,
                     public DispatchImpl<IStatusBarHost>,
                     public ConnectionPointContainerImpl<_IStatusBarHostEvents>,
                     public SupportsErrorInfo<IStatusBarHost>,
                     public ReportsErrors<CPowerStatus> {
public:
    using Interfaces = InterfaceList<IStatusBarHost, Entry<IDispatch, IStatusBarHost>, IConnectionPointContainer,
        ISupportErrorInfo>;

    static ServerModule& serverModule();
    static const ErrorSource& errorSource();

    HRESULT finalConstruct();
    void finalRelease();

    HRESULT get_MainsConnected(VARIANT_BOOL* pVal) override;
    HRESULT get_Charge(LONG* pVal) override;
    HRESULT get_BatteryCount(LONG* pVal) override;
    HRESULT Refresh() override;
    HRESULT get_Batteries(IBatteries** pVal) override;

private:
    static void onTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    // Reads again and raises the events of the differences, outside the object lock.
    void update();

    power::PowerReading m_reading;
    HWND m_timerWindow = nullptr;
};
