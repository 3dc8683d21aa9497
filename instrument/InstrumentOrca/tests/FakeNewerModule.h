#pragma once
// A module controller of the newer family for the instrument's tests: it aggregates a ModuleOrca
// object on the simulated platform (which answers the older interfaces and fires the events) and
// answers the later interfaces the instrument asks for, keeping their values and recording the
// clone starts. A member may be told to fail, and the module's state may be made to read as any.

#include "instrument/InstrumentOrca/ModuleFaces.h"
#include "platform/com/ComObject.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace instrument_orca::testing {

class FakeNewerModule : public ObjectRoot,
                        public ::IAcquisitionConfig5,
                        public ::IAcquisitionControl2,
                        public ::IDuveAcquisitionOptions2,
                        public IPlatformModule {
    IUnknown* inner() { return m_inner.get(); }

public:
    using Interfaces = InterfaceList<::IAcquisitionConfig5,
        Entry<::IAcquisitionConfig4, ::IAcquisitionConfig5>, Entry<::IAcquisitionConfig3, ::IAcquisitionConfig5>,
        Entry<::IAcquisitionConfig2, ::IAcquisitionConfig5>, ::IAcquisitionControl2,
        Entry<::IDuveAcquisitionOptions, ::IDuveAcquisitionOptions2>, ::IDuveAcquisitionOptions2,
        Delegate<::IAcquisitionConfig, &FakeNewerModule::inner>, Delegate<::IAcquisitionControl, &FakeNewerModule::inner>,
        IPlatformModule, Delegate<::IModuleInfo, &FakeNewerModule::inner>,
        Delegate<::IStatus, &FakeNewerModule::inner>, Delegate<::IAcquisitionResults, &FakeNewerModule::inner>,
        Delegate<::IAcquisitionResults2, &FakeNewerModule::inner>, Delegate<::ILaser, &FakeNewerModule::inner>,
        Delegate<::ILaser2, &FakeNewerModule::inner>, Delegate<::IVfl, &FakeNewerModule::inner>,
        Delegate<IConnectionPointContainer, &FakeNewerModule::inner>>;

    // {6C1F3A52-0D5E-4B7A-9E21-3B8F1C2D4E60}
    static const CLSID clsid;
    // Serves the class from this process (once).
    static HRESULT registerClass();
    // The object the last creation made, and what it keeps, shared with the test.
    struct State {
        std::mutex mutex;
        std::map<std::string, HRESULT> failures; // member name -> HRESULT it returns
        VARIANT_BOOL highResolution = VARIANT_FALSE;
        double acquisitionOffset = 0.0;
        double endOfFiberDefinition = 5.0;
        EFiberCode fiberCode = FiberB;
        VARIANT_BOOL accurateReflectance = VARIANT_FALSE;
        EGainModeOption gainModeOption = Automatic;
        EGainMode customGainMode = NormalGain;
        ERepetitionPeriodOption repetitionPeriodOption = Optimize;
        double customRepetitionPeriod = 0.001;
        VARIANT_BOOL numericFilter = VARIANT_TRUE;
        VARIANT_BOOL laserDithering = VARIANT_TRUE;
        double outputConnectorOffset = 0.0;
        int cloneStarts = 0;
        std::optional<LONG> moduleState; // what GetModuleState reads instead of the module's own
        bool initDoneWithinInitialize = false; // InitDone told to the sinks before Initialize returns

        // Back to a new module's values, with no failure set.
        void reset();
    };
    static State& state();

    HRESULT finalConstruct();
    void finalRelease();
    void tellInitDone();

    // IAcquisitionConfig, through the aggregated module.
    DUVE_OVERRIDES_IAcquisitionConfig
    // IAcquisitionConfig2 to 5.
    DUVE_OVERRIDES_IAcquisitionConfig2
    DUVE_OVERRIDES_IAcquisitionConfig3
    DUVE_OVERRIDES_IAcquisitionConfig4
    DUVE_OVERRIDES_IAcquisitionConfig5
    // IAcquisitionControl2.
    DUVE_OVERRIDES_IAcquisitionControl
    DUVE_OVERRIDES_IAcquisitionControl2
    // IDuveAcquisitionOptions2.
    DUVE_OVERRIDES_IDuveAcquisitionOptions
    DUVE_OVERRIDES_IDuveAcquisitionOptions2
    // IPlatformModule, through the aggregated module but for the state.
    DUVE_OVERRIDES_IPlatformModule

private:
    ComPtr<::IAcquisitionConfig> config();
    ComPtr<::IAcquisitionControl> control();
    ComPtr<IPlatformModule> platform();

    ComPtr<IUnknown> m_inner;
};

} // namespace instrument_orca::testing
