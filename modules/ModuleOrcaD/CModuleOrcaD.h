#pragma once
// CModuleOrcaD, the class behind coclass ModuleOrcaD: one instance drives one newer-family module
// through its engine. Every member takes the object lock and calls the engine; events come from
// the engine's notification thread through the event proxy and leave through the connection point.
//
// The faces: IModuleInfo, ILaser2, IVfl and IVflCalibration declare members whose names other
// interfaces of the object also declare with another meaning, so each is served by a small face
// that forwards to the object's own distinctly named operation.

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/engine/CDuveModule.h"
#include "modules/ModuleOrcaD/engine/IEngineEvents.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"

#include <memory>
#include <string>

namespace module_orcad {

class CModuleOrcaD;

class ModuleInfoFace final : public module_orca::OwnedFace<CModuleOrcaD, IModuleInfo, IModuleInfo> {
public:
    using OwnedFace::OwnedFace;
    HRESULT get_Name(BSTR* pVal) override;
    HRESULT get_Type(BSTR* pVal) override;
    HRESULT get_ModelNumber(LONG* pVal) override;
    HRESULT get_ManufacturingDate(DATE* pVal) override;
    HRESULT get_AnalogPcbNumber(BSTR* pVal) override;
    HRESULT get_PcbRevision(BSTR* pVal) override;
    HRESULT get_HardwareRevision(BSTR* pVal) override;
    HRESULT get_FiberCode(EFiberCode* pVal) override;
};

using LaserFace = module_orca::LaserMembersFace<CModuleOrcaD, ILaser2, ILaser, ILaser2>;
using VflFace = module_orca::VflMembersFace<CModuleOrcaD, IVfl, IVfl>;

class VflCalibrationFace final : public module_orca::OwnedFace<CModuleOrcaD, IVflCalibration, IVflCalibration> {
public:
    using OwnedFace::OwnedFace;
    HRESULT get_Enable(VARIANT_BOOL* pVal) override;
    HRESULT put_Enable(VARIANT_BOOL newVal) override;
};

// The engine's event sink: each engine event becomes the module event of the same name on every
// advised sink. It holds a reference to the instance while it fires.
class EventProxy final : public IEngineEvents {
public:
    explicit EventProxy(CModuleOrcaD& owner) : m_owner(owner) { }

    void Error(const char* additionalInfo, const char* source, LONG number, const char* description,
        const char* helpFile, LONG helpContext, const char* interfaceId) override;
    void InitDone() override;
    void FirstConnectorCheckStarted() override;
    void FirstConnectorCheckFailed() override;
    void FirstConnectorCheckPass() override;
    void AcquisitionStarted() override;
    void AcquisitionIsReady() override;
    void AcquisitionCompleted() override;
    void AutoSettingsStarted() override;
    void AutoSettingsCompleted(double range, double pulse, LONG time) override;
    void AutoSettingsAborted() override;
    void LiveFiberDetected() override;
    void Event12() override { }
    void Event13() override { }
    void SourceStopped() override { }
    void VflStopped() override { }
    void Event16() override { }
    void Event17() override { }
    void Event18() override { }

private:
    template <class Fire>
    void deliver(Fire&& fire);
    void noticeDefectiveModule();

    CModuleOrcaD& m_owner;
};

// The settings a result trace reports: those of the last acquisition started.
struct AcquisitionSnapshot {
    DATE Date = 0.0;
    double Wavelength = 0.0;
    LONG FiberCode = 0;
    double Range = 0.0;
    double Pulse = 0.0;
    bool RealTime = false;
    bool HighResolution = false;
};

class CModuleOrcaD : public ObjectRoot,
                     public DispatchImpl<_IModuleOrcaD>,
                     public IPlatformModule,
                     public IDuveAcquisitionOptions4,
                     public IAcquisitionControl2,
                     public IAcquisitionConfig6,
                     public IStatus,
                     public IAcquisitionResults2,
                     public IStartupOptions,
                     public IEeproms2,
                     public ILowLevelServices7,
                     public IApdCalibration2,
                     public IPulseWidthModulation,
                     public IInjectionLevelCalibration,
                     public ILaserCurrentCalibration,
                     public SupportsErrorInfo<_IModuleOrcaD, IPlatformModule, IEeproms, IEeproms2, IStartupOptions,
                         ILowLevelServices, ILowLevelServices2, ILowLevelServices3, ILowLevelServices4,
                         ILowLevelServices5, ILowLevelServices6, ILowLevelServices7, IApdCalibration, IApdCalibration2,
                         IInjectionLevelCalibration, IPulseWidthModulation, IDuveAcquisitionOptions,
                         IDuveAcquisitionOptions2, IDuveAcquisitionOptions3, IDuveAcquisitionOptions4, IModuleInfo,
                         IAcquisitionControl, IAcquisitionControl2, IAcquisitionConfig, IAcquisitionConfig2,
                         IAcquisitionConfig3, IAcquisitionConfig4, IAcquisitionConfig5, IAcquisitionConfig6, IStatus,
                         IAcquisitionResults, IAcquisitionResults2, ILaser, ILaser2, IVfl, ILaserCurrentCalibration,
                         IVflCalibration>,
                     public ConnectionPointContainerImpl<_IModuleOrcaEvents>,
                     public ProvideClassInfoImpl<&TypeLib_ModuleOrcaD, CLSID_ModuleOrcaD>,
                     public ReportsErrors<CModuleOrcaD> {
    IUnknown* moduleInfoFace() { return &m_moduleInfoFace; }
    IUnknown* laserFace() { return &m_laserFace; }
    IUnknown* vflFace();
    IUnknown* vflCalibrationFace() { return &m_vflCalibrationFace; }

public:
    using Interfaces = InterfaceList<IPlatformModule, Entry<IDuveAcquisitionOptions, IDuveAcquisitionOptions4>,
        Entry<IDuveAcquisitionOptions2, IDuveAcquisitionOptions4>, Entry<IDuveAcquisitionOptions3, IDuveAcquisitionOptions4>,
        IDuveAcquisitionOptions4, Delegate<IModuleInfo, &CModuleOrcaD::moduleInfoFace>,
        Entry<IAcquisitionControl, IAcquisitionControl2>, IAcquisitionControl2,
        Entry<IAcquisitionConfig, IAcquisitionConfig6>, Entry<IAcquisitionConfig2, IAcquisitionConfig6>,
        Entry<IAcquisitionConfig3, IAcquisitionConfig6>, Entry<IAcquisitionConfig4, IAcquisitionConfig6>,
        Entry<IAcquisitionConfig5, IAcquisitionConfig6>, IAcquisitionConfig6, IStatus,
        Entry<IAcquisitionResults, IAcquisitionResults2>, IAcquisitionResults2,
        Delegate<ILaser, &CModuleOrcaD::laserFace>, Delegate<ILaser2, &CModuleOrcaD::laserFace>,
        Delegate<IVfl, &CModuleOrcaD::vflFace>, _IModuleOrcaD, Entry<IDispatch, _IModuleOrcaD>, IStartupOptions,
        Entry<IEeproms, IEeproms2>, IEeproms2, Entry<ILowLevelServices, ILowLevelServices7>,
        Entry<ILowLevelServices2, ILowLevelServices7>, Entry<ILowLevelServices3, ILowLevelServices7>,
        Entry<ILowLevelServices4, ILowLevelServices7>, Entry<ILowLevelServices5, ILowLevelServices7>,
        Entry<ILowLevelServices6, ILowLevelServices7>, ILowLevelServices7, Entry<IApdCalibration, IApdCalibration2>,
        IApdCalibration2, IPulseWidthModulation, IInjectionLevelCalibration, ILaserCurrentCalibration,
        Delegate<IVflCalibration, &CModuleOrcaD::vflCalibrationFace>, IConnectionPointContainer,
        Entry<IProvideClassInfo, IProvideClassInfo2>, IProvideClassInfo2, ISupportErrorInfo>;

    // The clock of the engines of objects created from now on (real time when none is set).
    static void setEngineClockForNewObjects(std::shared_ptr<modulebus::Clock> clock);
    static const ErrorSource& errorSource();
    static ServerModule& serverModule() { return module_orcad::serverModule(); }

    CModuleOrcaD();
    HRESULT finalConstruct();
    void finalRelease();

    // The snapshot and version text the result trace reports.
    const AcquisitionSnapshot& snapshot() const { return m_snapshot; }
    const std::string& versionText() const { return m_VersionText; }

    // IPlatformModule
    HRESULT Initialize(SHORT a, SHORT b, SHORT c, SHORT d, LONG reserved) override;
    HRESULT GetLocation(SHORT* a, SHORT* b, SHORT* c, SHORT* d) override;
    HRESULT RestoreDefaultConfig() override;
    HRESULT GetSerialNumber(BSTR* serialNumber) override;
    HRESULT GetIdentifier(LONG* identifier) override;
    HRESULT GetModuleState(LONG* state) override;
    HRESULT Reserved() override;
    HRESULT GetLights(VARIANT_BOOL* on) override;
    HRESULT SetLights(VARIANT_BOOL on) override;
    HRESULT GetFpgaVersion(BSTR* version) override;

    // The operations the faces forward to.
    HRESULT get_ModuleFiberCode(EFiberCode* pVal);
    HRESULT get_AcquisitionWavelength(double* pVal);
    HRESULT get_AcquisitionFiberCode(EFiberCode* pVal);
    HRESULT get_LaserEnable(VARIANT_BOOL* pVal);
    HRESULT put_LaserEnable(VARIANT_BOOL newVal);
    HRESULT get_LaserModulation(VARIANT_BOOL* pVal);
    HRESULT put_LaserModulation(VARIANT_BOOL newVal);
    HRESULT get_LaserModulationValue(double* pVal);
    HRESULT put_LaserModulationValue(double newVal);
    HRESULT get_LaserWavelength(double* pVal);
    HRESULT put_LaserWavelength(double newVal);
    HRESULT get_LaserBlinkModulation(VARIANT_BOOL* pVal);
    HRESULT put_LaserBlinkModulation(VARIANT_BOOL newVal);
    HRESULT get_LaserBlinkModulationValue(double* pVal);
    HRESULT put_LaserBlinkModulationValue(double newVal);
    HRESULT get_VflModulationValue(double* pVal);
    HRESULT put_VflModulationValue(double newVal);
    HRESULT get_VflModulation(VARIANT_BOOL* pVal);
    HRESULT put_VflModulation(VARIANT_BOOL newVal);
    HRESULT get_VflEnable(VARIANT_BOOL* pVal);
    HRESULT put_VflEnable(VARIANT_BOOL newVal);

    // IModuleInfo (through its face)
    HRESULT get_ModuleName(BSTR* pVal);
    HRESULT get_ManufacturingDate(DATE* pVal);

    // IAcquisitionControl, IAcquisitionControl2
    HRESULT StartAcquisition() override;
    HRESULT Stop() override;
    HRESULT StartAutoSettings() override;
    HRESULT StartFirstConnectorCheck() override;
    HRESULT StartCloneAcquisition(ITrace* trace) override;

    // IAcquisitionConfig to IAcquisitionConfig6
    HRESULT get_Wavelengths(SAFEARRAY** pVal) override;
    HRESULT get_Ranges(SAFEARRAY** pVal) override;
    HRESULT get_Pulses(SAFEARRAY** pVal) override;
    HRESULT ValidRanges(double wavelength, SAFEARRAY** pVal) override;
    HRESULT ValidPulses(double wavelength, double range, SAFEARRAY** pVal) override;
    HRESULT get_Wavelength(double* pVal) override { return get_AcquisitionWavelength(pVal); }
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
    HRESULT Settings(double wavelength, double range, double pulse) override;
    HRESULT ModuleRangeLimits(double* minimum, double* maximum) override;
    HRESULT RangeLimits(double wavelength, double pulse, double* minimum, double* maximum) override;
    HRESULT get_HighResolution(VARIANT_BOOL* pVal) override;
    HRESULT put_HighResolution(VARIANT_BOOL newVal) override;
    HRESULT get_AcquisitionOffset(double* pVal) override;
    HRESULT put_AcquisitionOffset(double newVal) override;
    HRESULT get_EndOfFiberDefinition(double* pVal) override;
    HRESULT put_EndOfFiberDefinition(double newVal) override;
    HRESULT Settings_2(double wavelength, double range, double pulse, EFiberCode fiberCode) override;
    HRESULT get_FiberCode(EFiberCode* pVal) override { return get_AcquisitionFiberCode(pVal); }
    HRESULT WavelengthsAndFiberCodes(SAFEARRAY** wavelengths, SAFEARRAY** fiberCodes) override;
    HRESULT get_RangesForFiberCode(EFiberCode fiberCode, SAFEARRAY** pVal) override;
    HRESULT get_PulsesForFiberCode(EFiberCode fiberCode, SAFEARRAY** pVal) override;
    HRESULT ModuleRangeLimitsForFiberCode(EFiberCode fiberCode, double* minimum, double* maximum) override;
    HRESULT get_SupportedFiberCodes(SAFEARRAY** pVal) override;
    HRESULT RangeLimitsForWavelength(double wavelength, EFiberCode fiberCode, double* minimum, double* maximum) override;
    HRESULT WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** wavelengths, SAFEARRAY** fiberCodes,
        SAFEARRAY** outputPorts) override;
    HRESULT get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal) override;
    HRESULT put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal) override;
    HRESULT get_RealTimeModeAcquisitionTime(LONG* pVal) override;
    HRESULT put_RealTimeModeAcquisitionTime(LONG newVal) override;

    // IStatus
    HRESULT get_TimeRemaining(LONG* pVal) override;
    HRESULT get_TimeElapsed(LONG* pVal) override;
    HRESULT get_AcquisitionState(EAcquisitionState* pVal) override;

    // IAcquisitionResults, IAcquisitionResults2
    HRESULT get_Samples(SAFEARRAY** pVal) override;
    HRESULT get_RawSamples(SAFEARRAY** pVal) override;
    HRESULT get_PropInfo(SAFEARRAY** pVal) override;
    HRESULT get_NoiseFloorRms(double* pVal) override;
    HRESULT get_SamplingPeriod(double* pVal) override;
    HRESULT get_DisplayRange(double* pVal) override;
    HRESULT get_SaturationLevel(double* pVal) override;
    HRESULT get_ExpectedInjection(double* pVal) override;
    HRESULT get_Trace(ITrace** pVal) override;
    HRESULT get_TraceWithoutSummedAcquisitionsSamples(ITrace** pVal) override;

    // IStartupOptions
    HRESULT get_StartupMode(EModuleStartupMode* pVal) override;
    HRESULT put_StartupMode(EModuleStartupMode newVal) override;

    // IDuveAcquisitionOptions to IDuveAcquisitionOptions4 (and their _IModuleOrcaD twins)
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
    HRESULT GetOutputConnectorOffset(VARIANT_BOOL minimumFiberLength, double* pVal) override;
    HRESULT SetOutputConnectorOffset(VARIANT_BOOL minimumFiberLength, double newVal) override;
    HRESULT get_LaserDithering(VARIANT_BOOL* pVal) override;
    HRESULT put_LaserDithering(VARIANT_BOOL newVal) override;
    HRESULT get_SamplingResolutionOption(ESamplingResolutionOption* pVal) override;
    HRESULT put_SamplingResolutionOption(ESamplingResolutionOption newVal) override;
    HRESULT SetCustomNumberOfPhases(LONG phases, LONG addedSamples) override;
    HRESULT get_CustomNumberOfPhases(LONG* pVal) override;
    HRESULT get_CustomNumberOfAddedSamples(LONG* pVal) override;
    HRESULT get_TailingCorrection(VARIANT_BOOL* pVal) override;
    HRESULT put_TailingCorrection(VARIANT_BOOL newVal) override;

    // IEeproms, IEeproms2
    HRESULT get_Calibration(IEepromCalibration** pVal) override;
    HRESULT put_Calibration(IEepromCalibration* newVal) override;
    HRESULT get_Identification(IEepromIdentification** pVal) override;
    HRESULT put_Identification(IEepromIdentification* newVal) override;
    HRESULT ReadCalibration() override;
    HRESULT WriteCalibration() override;
    HRESULT WriteCalibrationLastVersion() override;
    HRESULT WriteCalibrationVersion(LONG version) override;

    // ILowLevelServices to ILowLevelServices7
    HRESULT WriteByte(SHORT Address, BYTE Value) override;
    HRESULT ReadByte(SHORT Address, BYTE* pVal) override;
    HRESULT get_VlasDac(SHORT* pVal) override;
    HRESULT put_VlasDac(SHORT newVal) override;
    HRESULT get_VapdDac(SHORT* pVal) override;
    HRESULT put_VapdDac(SHORT newVal) override;
    HRESULT get_IdarkDac(SHORT* pVal) override;
    HRESULT put_IdarkDac(SHORT newVal) override;
    HRESULT get_DitherAdcDac(SHORT* pVal) override;
    HRESULT put_DitherAdcDac(SHORT newVal) override;
    HRESULT get_VflDac(SHORT* pVal) override;
    HRESULT put_VflDac(SHORT newVal) override;
    HRESULT get_ApdTemperature(SHORT* pVal) override;
    HRESULT get_TzCode(BYTE* pVal) override;
    HRESULT put_TzCode(BYTE newVal) override;
    HRESULT get_VampCode(BYTE* pVal) override;
    HRESULT put_VampCode(BYTE newVal) override;
    HRESULT get_SmallDitherAmplitude(LONG* pVal) override;
    HRESULT put_SmallDitherAmplitude(LONG newVal) override;
    HRESULT get_dPAQ(LONG* pVal) override;
    HRESULT put_dPAQ(LONG newVal) override;
    HRESULT get_dEPP(LONG* pVal) override;
    HRESULT put_dEPP(LONG newVal) override;
    HRESULT get_EPP(LONG* pVal) override;
    HRESULT put_EPP(LONG newVal) override;
    HRESULT get_EPPd(LONG* pVal) override;
    HRESULT put_EPPd(LONG newVal) override;
    HRESULT get_dEP(LONG* pVal) override;
    HRESULT put_dEP(LONG newVal) override;
    HRESULT get_EP(LONG* pVal) override;
    HRESULT put_EP(LONG newVal) override;
    HRESULT get_EPd(LONG* pVal) override;
    HRESULT put_EPd(LONG newVal) override;
    HRESULT get_Averages(LONG* pVal) override;
    HRESULT put_Averages(LONG newVal) override;
    HRESULT get_Phases(BYTE* pVal) override;
    HRESULT put_Phases(BYTE newVal) override;
    HRESULT get_AddedSamples(BYTE* pVal) override;
    HRESULT put_AddedSamples(BYTE newVal) override;
    HRESULT SetAcquisitionParameters(LONG dPAQ, LONG dEPP, LONG EPP, LONG EPPd, LONG dEP, LONG EP, LONG EPd, LONG Averages, BYTE Phases, BYTE AddedSamples) override;
    HRESULT get_Pulser(BYTE* pVal) override;
    HRESULT put_Pulser(BYTE newVal) override;
    HRESULT get_Pwc(SHORT* pVal) override;
    HRESULT put_Pwc(SHORT newVal) override;
    HRESULT get_Pwf(SHORT* pVal) override;
    HRESULT put_Pwf(SHORT newVal) override;
    HRESULT get_PowerOn(VARIANT_BOOL* pVal) override;
    HRESULT put_PowerOn(VARIANT_BOOL newVal) override;
    HRESULT get_VapdOn(VARIANT_BOOL* pVal) override;
    HRESULT put_VapdOn(VARIANT_BOOL newVal) override;
    HRESULT get_VlasOn(VARIANT_BOOL* pVal) override;
    HRESULT put_VlasOn(VARIANT_BOOL newVal) override;
    HRESULT get_VflOn(VARIANT_BOOL* pVal) override;
    HRESULT put_VflOn(VARIANT_BOOL newVal) override;
    HRESULT get_TecOn(BYTE Index, VARIANT_BOOL* pVal) override;
    HRESULT put_TecOn(BYTE Index, VARIANT_BOOL newVal) override;
    HRESULT StartFpgaAcquisition() override;
    HRESULT StopFpga() override;
    HRESULT StartFpgaContinuousMode() override;
    HRESULT get_FpgaStatus(SHORT* pVal) override;
    HRESULT get_AcquisitionSamples(SAFEARRAY** pVal) override;
    HRESULT WriteMultiplexByte(SHORT Address, BYTE Value) override;
    HRESULT ReadMultiplexByte(SHORT Address, BYTE* pVal) override;
    HRESULT get_PhasesDec(SHORT* pVal) override;
    HRESULT put_PhasesDec(SHORT newVal) override;
    HRESULT WaitForDataReady(double TimeToWait, VARIANT_BOOL* pVal) override;
    HRESULT GetFpgaVersion(LONG* Major, LONG* Minor, LONG* Revision, LONG* Build) override;
    HRESULT get_FpgaPLID(SHORT* pVal) override;
    HRESULT get_ApdPower(VARIANT_BOOL* pVal) override;
    HRESULT put_ApdPower(VARIANT_BOOL newVal) override;
    HRESULT SetApdGain(SHORT ApdPosition, double Gain) override;
    HRESULT GetApdGain(SHORT* ApdPosition, double* Gain) override;
    HRESULT get_SortPhases(VARIANT_BOOL* pVal) override;
    HRESULT put_SortPhases(VARIANT_BOOL newVal) override;
    HRESULT SavePgrFile(BSTR FileName, LONG ModuleId, VARIANT_BOOL Overwrite) override;
    HRESULT get_SaveAllAcquisition(VARIANT_BOOL* pVal) override;
    HRESULT put_SaveAllAcquisition(VARIANT_BOOL newVal) override;
    HRESULT get_DitherAdcDacMin(SHORT* pVal) override;
    HRESULT get_DitherAdcDacMax(SHORT* pVal) override;
    HRESULT ChangeDitherAdcDacLimits(SHORT Minimum, SHORT Maximum) override;
    HRESULT get_PowerManagement(VARIANT_BOOL* pVal) override;
    HRESULT put_PowerManagement(VARIANT_BOOL newVal) override;
    HRESULT WriteCalibrationEepromTestPatern() override;
    HRESULT ReadCalibrationEepromTestPatern(VARIANT_BOOL* pVal) override;
    HRESULT PerformModuleMemoryTest(VARIANT_BOOL* pVal) override;
    HRESULT get_AdcOn(VARIANT_BOOL* pVal) override;
    HRESULT put_AdcOn(VARIANT_BOOL newVal) override;
    HRESULT get_VapdScale(BYTE* pVal) override;
    HRESULT put_VapdScale(BYTE newVal) override;
    HRESULT SelectApd(SHORT ApdPosition, BYTE VapdScale) override;
    HRESULT get_SelectedApd(SHORT* pVal) override;
    HRESULT PerformModuleRegistersTest() override;
    HRESULT get_Tec2Dac(LONG* pVal) override;
    HRESULT put_Tec2Dac(LONG newVal) override;
    HRESULT get_Tec3Dac(LONG* pVal) override;
    HRESULT put_Tec3Dac(LONG newVal) override;
    HRESULT get_JigUpdateEnable(VARIANT_BOOL* pVal) override;
    HRESULT put_JigUpdateEnable(VARIANT_BOOL newVal) override;
    HRESULT get_RxOn(VARIANT_BOOL* pVal) override;
    HRESULT put_RxOn(VARIANT_BOOL newVal) override;
    HRESULT DumpAllModuleRegisters(BSTR FileName) override;
    HRESULT get_UseVapdDac16(VARIANT_BOOL* pVal) override;
    HRESULT put_UseVapdDac16(VARIANT_BOOL newVal) override;
    HRESULT get_VapdDac16(LONG* pVal) override;
    HRESULT put_VapdDac16(LONG newVal) override;
    HRESULT get_ApdTecOn(VARIANT_BOOL* pVal) override;
    HRESULT put_ApdTecOn(VARIANT_BOOL newVal) override;
    HRESULT get_ApdTecDac(LONG* pVal) override;
    HRESULT put_ApdTecDac(LONG newVal) override;
    HRESULT ReadModuleTemperature(double* pVal) override;

    // _IModuleOrcaD only
    HRESULT get_AcquisitionSamplesVariant(SAFEARRAY** pVal) override;
    HRESULT ReadApdOpticalPower(SHORT apdPosition, double* pVal) override;
    HRESULT get_VflCalibrationEnable(VARIANT_BOOL* pVal) override;
    HRESULT put_VflCalibrationEnable(VARIANT_BOOL newVal) override;

    // IApdCalibration, IApdCalibration2
    HRESULT SetVApd(SHORT apdPosition, double tension) override;
    HRESULT ReadApdTemperature(SHORT apdPosition, double* pVal) override;
    HRESULT ConvertApdPowerToFpgaLsb(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode, double apdPower,
        double* pVal) override;
    HRESULT AdjustAmplificationChainOffset(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode) override;
    HRESULT ConvertVampInvToApdPower(SHORT apdPosition, double gain, BYTE tzCode, BYTE vampCode, double vampInv,
        double* pVal) override;
    HRESULT SetApdTemperature(SHORT apdPosition, double temperature) override;

    // IInjectionLevelCalibration
    HRESULT ConvertDbDuveToApdPower(double value, double wavelength, double pulseWidth, double* pVal) override;
    HRESULT ConvertDbDuveToApdPower2(double value, double wavelength, double pulseWidth, EGainMode gainMode,
        double* pVal) override;

    // ILaserCurrentCalibration, IPulseWidthModulation
    HRESULT get_VlasMax(double* pVal) override;
    HRESULT GetExpectedIop(SHORT pulsorPosition, double pulseWidth, double* pVal) override;
    HRESULT GetExpectedVlas(SHORT pulsorPosition, double pulseWidth, double* pVal) override;
    HRESULT StartPWM(double wavelength, double pulseWidth, double laserDutyCycle, double modulation,
        double modulationDutyCycle) override;
    HRESULT StopPWM() override;

private:
    friend class EventProxy;

    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    // Register members: no object lock around the bus traffic beyond the member's own.
    template <class Body>
    HRESULT registerFrame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    CModuleRegisters& Regs() { return m_engine->GetRegisters(); }
    void setModeBit(BYTE bit, bool on);
    void WriteAcquisitionParameters(LONG dPAQ, LONG dEPP, LONG EPP, LONG EPPd, LONG dEP, LONG EP, LONG EPd,
        LONG averages, BYTE phases, BYTE addedSamples);
    // Called after a start or a settings change: records what the result trace reports.
    void SnapshotAcquisitionSettings();
    ComPtr<ITrace> BuildResultTrace(bool withArrays);
    HRESULT fetchTrace(ITrace** pVal, bool withArrays);

    std::shared_ptr<modulebus::Clock> m_clock;
    std::unique_ptr<CDuveModule> m_engine;
    std::string m_VersionText;
    ComPtr<IModuleLocator> m_ModuleLocator;
    EModuleStartupMode m_StartupMode = NormalDsp;
    AcquisitionSnapshot m_snapshot;
    // The trace a clone measurement repeats, read by the engine while it runs.
    std::unique_ptr<CTraceData> m_cloneModel;
    EventProxy m_eventProxy{*this};
    ModuleInfoFace m_moduleInfoFace{*this};
    LaserFace m_laserFace{*this};
    VflFace m_vflFace{*this};
    VflCalibrationFace m_vflCalibrationFace{*this};
};

} // namespace module_orcad
