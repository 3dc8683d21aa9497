#pragma once
// The simulated platform's optical switch as a device object: the switch interfaces over the
// switch of the platform configuration that its serial number names, the instrument state and
// the platform's name and number of the device. The instrument moniker's "sn(SERIAL)" form
// creates it and initialises it with the serial number.

#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"
#include "platform/devices/OpticalSwitch.h"
#include "platform/modulebus/SimulatedOpticalSwitch.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/remote/PlatformSetupTypes.h"

#include <functional>
#include <memory>

class COpticalSwitch : public ObjectRoot,
                       public IOpticalSwitchDevice,
                       public IInitializeInstrumentSerial,
                       public IInstrument,
                       public IPlatformSetupObject,
                       public IPlatformSetupObject2 {
public:
    using Interfaces = InterfaceList<IOpticalSwitchDevice, Entry<IOpticalSwitch, IOpticalSwitchDevice>,
        IInitializeInstrumentSerial, IInstrument, IPlatformSetupObject, IPlatformSetupObject2>;

    static ServerModule& serverModule();

    // IInitializeInstrumentSerial
    HRESULT Initialize(BSTR SerialNumber) override;

    // IOpticalSwitch
    HRESULT put_Enabled(BOOL enabled) override;
    HRESULT get_Enabled(BOOL* enabled) override;
    HRESULT put_Position(LONG channel) override;
    HRESULT get_Position(LONG* channel) override;
    HRESULT get_ChannelCount(LONG* count) override;
    HRESULT get_Name(BSTR* name) override;
    HRESULT get_SerialNumber(BSTR* serial) override;
    HRESULT get_Busy(BOOL* busy) override;
    HRESULT Home() override;
    HRESULT get_InputCount(LONG* count) override;
    HRESULT get_Input(LONG* input) override;
    HRESULT put_Input(LONG input) override;
    // IOpticalSwitchDevice
    HRESULT get_FiberCode(LONG* code) override;

    // IInstrument
    HRESULT get_InstrumentState(EInstrumentState* pVal) override;
    HRESULT get_InstrumentStateDescription(BSTR* pVal) override;
    HRESULT RestoreDefaultConfig() override;

    // IPlatformSetupObject
    HRESULT get_RunningName(BSTR* pVal) override;
    HRESULT get_Description(BSTR* pVal) override;
    // IPlatformSetupObject2
    HRESULT get_ModelNumber(LONG* pVal) override;
    HRESULT get_Identifier(LONG* pVal) override;

private:
    // Runs the call on the bound switch; E_UNEXPECTED before Initialize, the switch's refusal as
    // its code (E_INVALIDARG, or not ready while disabled) with an error object naming the fault.
    HRESULT onSwitch(REFIID iid, const std::function<HRESULT(modulebus::SimulatedOpticalSwitch&)>& call);

    std::shared_ptr<modulebus::SimulatedOpticalSwitch> m_switch;
};
