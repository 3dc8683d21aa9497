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
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override;
    HRESULT get_Ranges(SAFEARRAY** pVal) override;
    HRESULT get_Pulses(SAFEARRAY** pVal) override;
    HRESULT ValidRanges(double Wavelength, SAFEARRAY** pVal) override;
    HRESULT ValidPulses(double Wavelength, double Range, SAFEARRAY** pVal) override;
    HRESULT get_Wavelength(double* pVal) override;
    HRESULT get_Range(double* pVal) override;
    HRESULT get_Pulse(double* pVal) override;
    HRESULT get_Time(LONG* pVal) override;
    HRESULT put_Time(LONG newVal) override;
    HRESULT get_NumberOfAverages(LONG* pVal) override;
    HRESULT put_NumberOfAverages(LONG newVal) override;
    HRESULT get_ConnectorLoss(double* pVal) override;
    HRESULT put_ConnectorLoss(double newVal) override;
    HRESULT get_Mode(EAcquisitionMode* pVal) override;
    HRESULT put_Mode(EAcquisitionMode newVal) override;
    HRESULT Settings(double Wavelength, double Range, double Pulse) override;
    // IAcquisitionConfig2 to 5.
    HRESULT ModuleRangeLimits(double* Minimum, double* Maximum) override;
    HRESULT RangeLimits(double Wavelength, double Pulse, double* Minimum, double* Maximum) override;
    HRESULT get_HighResolution(VARIANT_BOOL* pVal) override;
    HRESULT put_HighResolution(VARIANT_BOOL newVal) override;
    HRESULT get_AcquisitionOffset(double* pVal) override;
    HRESULT put_AcquisitionOffset(double newVal) override;
    HRESULT get_EndOfFiberDefinition(double* pVal) override;
    HRESULT put_EndOfFiberDefinition(double newVal) override;
    HRESULT Settings_2(double Wavelength, double Range, double Pulse, EFiberCode FiberCode) override;
    HRESULT get_FiberCode(EFiberCode* pVal) override;
    HRESULT WavelengthsAndFiberCodes(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes) override;
    HRESULT get_RangesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT get_PulsesForFiberCode(EFiberCode FiberCode, SAFEARRAY** pVal) override;
    HRESULT ModuleRangeLimitsForFiberCode(EFiberCode FiberCode, double* Minimum, double* Maximum) override;
    HRESULT get_SupportedFiberCodes(SAFEARRAY** FiberCodes) override;
    HRESULT RangeLimitsForWavelength(double Wavelength, EFiberCode FiberCode, double* Minimum, double* Maximum) override;
    HRESULT WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** Wavelengths, SAFEARRAY** FiberCodes,
        SAFEARRAY** OutputPorts) override;
    HRESULT get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal) override;
    HRESULT put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal) override;
    // IAcquisitionControl2.
    HRESULT StartAcquisition() override;
    HRESULT Stop() override;
    HRESULT StartAutoSettings() override;
    HRESULT StartFirstConnectorCheck() override;
    HRESULT StartCloneAcquisition(ITrace* Trace) override;
    // IDuveAcquisitionOptions2.
    HRESULT get_GainModeOption(EGainModeOption* pVal) override;
    HRESULT put_GainModeOption(EGainModeOption newVal) override;
    HRESULT get_CustomGainMode(EGainMode* pVal) override;
    HRESULT put_CustomGainMode(EGainMode newVal) override;
    HRESULT get_RepetitionPeriodOption(ERepetitionPeriodOption* pVal) override;
    HRESULT put_RepetitionPeriodOption(ERepetitionPeriodOption newVal) override;
    HRESULT get_CustomRepetitionPeriod(double* pVal) override;
    HRESULT put_CustomRepetitionPeriod(double newVal) override;
    HRESULT get_NumericFilter(VARIANT_BOOL* pVal) override;
    HRESULT put_NumericFilter(VARIANT_BOOL newVal) override;
    HRESULT GetOutputConnectorOffset(VARIANT_BOOL MinimumFiberLength, double* pVal) override;
    HRESULT SetOutputConnectorOffset(VARIANT_BOOL MinimumFiberLength, double newVal) override;
    HRESULT get_LaserDithering(VARIANT_BOOL* pVal) override;
    HRESULT put_LaserDithering(VARIANT_BOOL newVal) override;
    // IPlatformModule, through the aggregated module but for the state.
    HRESULT Initialize(short Card, short Link, short Unit, short Slot, LONG Reserved) override;
    HRESULT GetLocation(short* Card, short* Link, short* Unit, short* Slot) override;
    HRESULT RestoreDefaultConfig() override;
    HRESULT GetSerialNumber(BSTR* SerialNumber) override;
    HRESULT GetIdentifier(LONG* Identifier) override;
    HRESULT GetModuleState(LONG* State) override;
    HRESULT Reserved() override;
    HRESULT GetLights(VARIANT_BOOL* On) override;
    HRESULT SetLights(VARIANT_BOOL On) override;
    HRESULT GetFpgaVersion(BSTR* Version) override;

private:
    ComPtr<::IAcquisitionConfig> config();
    ComPtr<::IAcquisitionControl> control();
    ComPtr<IPlatformModule> platform();

    ComPtr<IUnknown> m_inner;
};

} // namespace instrument_orca::testing
