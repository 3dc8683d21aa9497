#pragma once
// CModuleOrcaDRapi, the class behind coclass ModuleOrcaDRapi: the twin of CModuleOrcaD for a
// module that sits in a handheld device. It holds no engine: every member is one invocation of
// the device agent's entry point for it (RapiEntryPoints.h), inside the call frame below, and the
// agent's notification stream becomes the module events. The object exists only with an open
// connection: creation opens it and fails when it cannot.

#include "modules/ModuleInterfaces/ModuleOrcaDInterfaces.h"
#include "modules/ModuleInterfaces/OwnedFace.h"
#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CIdentification.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"
#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"
#include "modules/ModuleOrcaDRapi/RapiCallFrame.h"
#include "modules/ModuleOrcaDRapi/RapiEntryPoints.h"
#include "modules/ModuleOrcaDRapi/RapiNotificationReader.h"
#include "platform/com/ComObject.h"
#include "platform/com/MethodFrame.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/ProvideClassInfoImpl.h"

#include <memory>
#include <string>
#include <type_traits>

namespace module_orcad {

class CModuleOrcaDRapi;

class RapiModuleInfoFace final : public module_orca::OwnedFace<CModuleOrcaDRapi, IModuleInfo, IModuleInfo> {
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

using RapiLaserFace = module_orca::LaserMembersFace<CModuleOrcaDRapi, ILaser2, ILaser, ILaser2>;
using RapiVflFace = module_orca::VflMembersFace<CModuleOrcaDRapi, IVfl, IVfl>;

class RapiVflCalibrationFace final
    : public module_orca::OwnedFace<CModuleOrcaDRapi, IVflCalibration, IVflCalibration> {
public:
    using OwnedFace::OwnedFace;
    HRESULT get_Enable(VARIANT_BOOL* pVal) override;
    HRESULT put_Enable(VARIANT_BOOL newVal) override;
};

// The values of the running acquisition, cached for the result trace.
struct RapiAcquisitionValues {
    DATE Date = 0.0;
    double Wavelength = 0.0;
    LONG FiberCode = 0;
    double Range = 0.0;
    double Pulse = 0.0;
    bool RealTime = false;
    bool HighResolution = false;
};

// The texts of the device's registry read when the connection opens.
struct RapiDeviceTexts {
    std::u16string CpuPcbVersion;
    std::u16string CpuPcbSerialNumber;
    std::u16string PowerMeterVersion;
    std::u16string PowerMeterSerialNumber;
};

class CModuleOrcaDRapi : public ObjectRoot,
                         public DispatchImpl<_IModuleOrcaD>,
                         public IPlatformModule,
                         public IDuveAcquisitionOptions4,
                         public IAcquisitionControl,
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
                             ILowLevelServices5, ILowLevelServices6, ILowLevelServices7, IApdCalibration,
                             IInjectionLevelCalibration, IPulseWidthModulation, IDuveAcquisitionOptions,
                             IDuveAcquisitionOptions2, IDuveAcquisitionOptions3, IDuveAcquisitionOptions4, IModuleInfo,
                             IAcquisitionControl, IAcquisitionConfig, IAcquisitionConfig2, IAcquisitionConfig3,
                             IAcquisitionConfig4, IAcquisitionConfig5, IAcquisitionConfig6, IStatus,
                             IAcquisitionResults, IAcquisitionResults2, ILaser, ILaser2, IVfl,
                             ILaserCurrentCalibration, IVflCalibration>,
                         public ConnectionPointContainerImpl<_IModuleOrcaEvents>,
                         public ProvideClassInfoImpl<&TypeLib_ModuleOrcaD, CLSID_ModuleOrcaDRapi>,
                         public ReportsErrors<CModuleOrcaDRapi>,
                         private RapiEventSink {
    IUnknown* moduleInfoFace() { return &m_moduleInfoFace; }
    IUnknown* laserFace() { return &m_laserFace; }
    // The device is asked at every query, without the object lock.
    IUnknown* QueryVflInterface();
    IUnknown* vflCalibrationFace() { return &m_vflCalibrationFace; }

public:
    using Interfaces = InterfaceList<IPlatformModule, Entry<IDuveAcquisitionOptions, IDuveAcquisitionOptions4>,
        Entry<IDuveAcquisitionOptions2, IDuveAcquisitionOptions4>, Entry<IDuveAcquisitionOptions3, IDuveAcquisitionOptions4>,
        IDuveAcquisitionOptions4, Delegate<IModuleInfo, &CModuleOrcaDRapi::moduleInfoFace>, IAcquisitionControl,
        Entry<IAcquisitionConfig, IAcquisitionConfig6>, Entry<IAcquisitionConfig2, IAcquisitionConfig6>,
        Entry<IAcquisitionConfig3, IAcquisitionConfig6>, Entry<IAcquisitionConfig4, IAcquisitionConfig6>,
        Entry<IAcquisitionConfig5, IAcquisitionConfig6>, IAcquisitionConfig6, IStatus,
        Entry<IAcquisitionResults, IAcquisitionResults2>, IAcquisitionResults2,
        Delegate<ILaser, &CModuleOrcaDRapi::laserFace>, Delegate<ILaser2, &CModuleOrcaDRapi::laserFace>,
        Delegate<IVfl, &CModuleOrcaDRapi::QueryVflInterface>, _IModuleOrcaD, Entry<IDispatch, _IModuleOrcaD>,
        IStartupOptions, Entry<IEeproms, IEeproms2>, IEeproms2, Entry<ILowLevelServices, ILowLevelServices7>,
        Entry<ILowLevelServices2, ILowLevelServices7>, Entry<ILowLevelServices3, ILowLevelServices7>,
        Entry<ILowLevelServices4, ILowLevelServices7>, Entry<ILowLevelServices5, ILowLevelServices7>,
        Entry<ILowLevelServices6, ILowLevelServices7>, ILowLevelServices7, Entry<IApdCalibration, IApdCalibration2>,
        IApdCalibration2, IPulseWidthModulation, IInjectionLevelCalibration, ILaserCurrentCalibration,
        Delegate<IVflCalibration, &CModuleOrcaDRapi::vflCalibrationFace>, IConnectionPointContainer,
        Entry<IProvideClassInfo, IProvideClassInfo2>, IProvideClassInfo2, ISupportErrorInfo>;

    static const ErrorSource& errorSource();
    static ServerModule& serverModule() { return module_orcad::serverModule(); }

    HRESULT finalConstruct() { return OpenSession(); }
    void finalRelease() { CloseSession(); }

    USHORT serverVersion() const { return m_serverVersion; }
    const RapiDeviceTexts& deviceTexts() const { return m_deviceTexts; }
    bool refreshModuleData() const { return m_RefreshModuleData; }

    // The constant members of IModuleInfo, without a device call.
    HRESULT nullText(BSTR* pVal);
    HRESULT modelNumber(LONG* pVal);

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

    // IAcquisitionControl
    HRESULT StartAcquisition() override;
    HRESULT Stop() override;
    HRESULT StartAutoSettings() override;
    HRESULT StartFirstConnectorCheck() override;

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
    // The frame of a member that holds the object lock for its whole call.
    template <class Body>
    HRESULT frame(REFIID iid, Body&& body)
    {
        return methodFrame(this, iid, std::forward<Body>(body));
    }
    // The frame of a member that invokes the device without the object lock.
    template <class Body>
    HRESULT unlockedFrame(REFIID iid, Body&& body);

    HRESULT OpenSession();
    void CloseSession();
    void openConnection();
    bool ReadDeviceRegistryText(std::u16string_view subKey, std::u16string_view valueName, std::u16string& text);

    // The rows of the entry-point table carried through the frame (RapiMembers.h).
    template <class T>
    HRESULT straightGet(rapi::Op op, T* result, rapi::Bytes request = {});
    template <class T>
    HRESULT valueGet(rapi::Op op, T* result, rapi::Bytes request = {});
    HRESULT flagGet(rapi::Op op, VARIANT_BOOL* result, rapi::Bytes request = {});
    HRESULT put(rapi::Op op, rapi::Bytes request);
    HRESULT command(rapi::Op op) { return put(op, {}); }
    HRESULT listGet(rapi::Op op, SAFEARRAY** result, rapi::Bytes request = {});
    HRESULT limitsGet(rapi::Op op, double* minimum, double* maximum, rapi::Bytes request = {});
    HRESULT rangedPut(rapi::Op op, LONG value, LONG highest);
    // A gated flag get of a server below the row's version: false without a device call.
    HRESULT gatedFlagGet(rapi::Op op, VARIANT_BOOL* result);
    HRESULT gatedPut(rapi::Op op, rapi::Bytes request);
    // Members the device cannot serve: nothing is done, and the caller learns it.
    HRESULT notImplemented(REFIID iid);
    template <class T>
    HRESULT definedGet(REFIID iid, T* result, T value);

    // Invokes the row's entry point; the caller decides what a failure HRESULT does.
    rapi::RapiReply invoke(rapi::Op op, const rapi::Bytes& request = {});
    // Invokes it and raises a failure HRESULT.
    rapi::RapiReply invokeOrRaise(rapi::Op op, const rapi::Bytes& request = {});
    static void raiseIfFailed(const rapi::RapiReply& reply);

    void RefreshAcquisitionValues();
    ComPtr<ITrace> BuildResultTrace(bool withSummedSamples);
    void readModuleData();
    void fillModuleInformation(IModuleOrcaDInformation* information);
    HRESULT fetchTrace(ITrace** pVal, bool withSummedSamples);
    HRESULT fetchArrays(rapi::Op op, std::initializer_list<SAFEARRAY**> results);

    // RapiEventSink: the reader's deliveries.
    void deliver(const RapiEvent& event) override;

    rapi::RapiSession m_session;
    USHORT m_serverVersion = 0;
    SHORT m_firstAddressPart = 0;
    bool m_RefreshModuleData = true;
    std::string m_fpgaVersionText;
    CIdentification m_identification;
    CCalibration m_calibration;
    CEepromVersionTable m_calibrationVersions;
    EModuleStartupMode m_StartupMode = NormalDsp;
    RapiAcquisitionValues m_acquisition;
    std::string m_VersionText;
    RapiDeviceTexts m_deviceTexts;
    std::unique_ptr<RapiNotificationReader> m_reader;
    RapiModuleInfoFace m_moduleInfoFace{*this};
    RapiLaserFace m_laserFace{*this};
    RapiVflFace m_vflFace{*this};
    RapiVflCalibrationFace m_vflCalibrationFace{*this};
};

template <class Body>
HRESULT CModuleOrcaDRapi::unlockedFrame(REFIID iid, Body&& body)
{
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body>>) {
            std::forward<Body>(body)();
            return S_OK;
        } else {
            return std::forward<Body>(body)();
        }
    } catch (const ComError& error) {
        return reportComError(iid, error);
    } catch (...) {
        return reportError(iid, E_UNEXPECTED);
    }
}

} // namespace module_orcad
