// The module-level members: module information, acquisition control and configuration, status
// and the results of the last acquisition.

#include "modules/ModuleOrcaD/CModuleOrcaD.h"

#include "modules/ModuleOrcaD/MemberSupport.h"
#include "modules/ModuleOrcaD/ObjectCalls.h"
#include "modules/ModuleOrcaD/ResultTrace.h"
#include "modules/ModuleOrcaD/engine/AcquisitionSettings.h"
#include "modules/ModuleOrcaD/engine/CSafeVector.h"

#include <chrono>

namespace module_orcad {

namespace {

constexpr LONG kModelNumber = 155;

DATE dateOf(const CCalibrationDate& date)
{
    SYSTEMTIME time{};
    time.wYear = date.Year;
    time.wMonth = date.Month;
    time.wDay = date.Day;
    DATE result = 0.0;
    if (!SystemTimeToVariantTime(&time, &result))
        return 0.0;
    return result;
}

void putLimits(const RangeLimit& limits, double* minimum, double* maximum)
{
    *minimum = limits.Minimum;
    *maximum = limits.Maximum;
}

} // namespace

// ---------------------------------------------------------------- IModuleInfo

HRESULT ModuleInfoFace::get_Name(BSTR* pVal)
{
    return m_owner.get_ModuleName(pVal);
}

HRESULT ModuleInfoFace::get_Type(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return S_OK;
}

HRESULT ModuleInfoFace::get_ModelNumber(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = kModelNumber;
    return S_OK;
}

HRESULT ModuleInfoFace::get_ManufacturingDate(DATE* pVal)
{
    return m_owner.get_ManufacturingDate(pVal);
}

HRESULT ModuleInfoFace::get_AnalogPcbNumber(BSTR* pVal)
{
    return get_Type(pVal);
}

HRESULT ModuleInfoFace::get_PcbRevision(BSTR* pVal)
{
    return get_Type(pVal);
}

HRESULT ModuleInfoFace::get_HardwareRevision(BSTR* pVal)
{
    return get_Type(pVal);
}

HRESULT ModuleInfoFace::get_FiberCode(EFiberCode* pVal)
{
    return m_owner.get_ModuleFiberCode(pVal);
}

HRESULT CModuleOrcaD::get_ModuleName(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IModuleInfo>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = ansiBstr(m_engine->GetCalibration().GetModelName());
    });
}

HRESULT CModuleOrcaD::get_ManufacturingDate(DATE* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IModuleInfo>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = dateOf(m_engine->GetCalibration().ProductionDate);
    });
}

HRESULT CModuleOrcaD::get_ModuleFiberCode(EFiberCode* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IModuleInfo>(), [&] {
        const double wavelength = m_engine->GetWavelength();
        EngineLockGuard lock(*m_engine);
        *pVal = static_cast<EFiberCode>(GetFiberCodeForWavelength(m_engine->GetCalibration(), wavelength));
    });
}

// ---------------------------------------------------------------- IAcquisitionControl

HRESULT CModuleOrcaD::StartAcquisition()
{
    return frame(uuidof<IAcquisitionControl>(), [&] {
        m_engine->StartAcquisition();
        SnapshotAcquisitionSettings();
    });
}

HRESULT CModuleOrcaD::Stop()
{
    return frame(uuidof<IAcquisitionControl>(), [&] { m_engine->Stop(true); });
}

HRESULT CModuleOrcaD::StartAutoSettings()
{
    return frame(uuidof<IAcquisitionControl>(), [&] { m_engine->StartAutoSettings(); });
}

HRESULT CModuleOrcaD::StartFirstConnectorCheck()
{
    return frame(uuidof<IAcquisitionControl>(), [&] { m_engine->StartFirstConnectorCheck(); });
}

HRESULT CModuleOrcaD::StartCloneAcquisition(ITrace* trace)
{
    return frame(uuidof<IAcquisitionControl2>(), [&] {
        if (!trace)
            ThrowError(E_INVALIDARG);
        auto model = std::make_unique<CTraceData>();
        ComPtr<ISinglePulseTrace> single;
        const HRESULT hr = trace->QueryInterface(uuidof<ISinglePulseTrace>(), single.putVoid());
        if (FAILED(hr) && hr != E_NOINTERFACE)
            throwIfFailed(hr, trace, uuidof<ITrace>());
        ReadTraceObject(single.get(), *model);
        // The engine reads the model for the whole measurement: the instance keeps it until the
        // next clone start, which stops the previous measurement first.
        m_engine->StartCloneAcquisition(model.get());
        m_cloneModel = std::move(model);
        SnapshotAcquisitionSettings();
    });
}

// ---------------------------------------------------------------- IAcquisitionConfig

HRESULT CModuleOrcaD::get_Wavelengths(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = arrayFor(m_engine->GetWavelengths()); });
}

HRESULT CModuleOrcaD::get_Ranges(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = arrayFor(m_engine->GetRanges()); });
}

HRESULT CModuleOrcaD::get_Pulses(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = arrayFor(m_engine->GetPulses()); });
}

HRESULT CModuleOrcaD::ValidRanges(double wavelength, SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = arrayFor(m_engine->ValidRanges(wavelength)); });
}

HRESULT CModuleOrcaD::ValidPulses(double wavelength, double range, SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = arrayFor(m_engine->ValidPulses(wavelength, range)); });
}

HRESULT CModuleOrcaD::get_AcquisitionWavelength(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = m_engine->GetWavelength(); });
}

HRESULT CModuleOrcaD::get_Wavelength(double* pVal)
{
    return get_AcquisitionWavelength(pVal);
}

HRESULT CModuleOrcaD::get_Range(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = m_engine->GetRange(); });
}

HRESULT CModuleOrcaD::get_Pulse(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = m_engine->GetPulse(); });
}

HRESULT CModuleOrcaD::get_Time(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = m_engine->GetTime(); });
}

HRESULT CModuleOrcaD::put_Time(LONG newVal)
{
    return frame(uuidof<IAcquisitionConfig>(), [&] { m_engine->SetTime(newVal); });
}

HRESULT CModuleOrcaD::get_NumberOfAverages(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = m_engine->GetNumberOfAverages(); });
}

HRESULT CModuleOrcaD::put_NumberOfAverages(LONG newVal)
{
    return frame(uuidof<IAcquisitionConfig>(), [&] { m_engine->SetNumberOfAverages(newVal); });
}

HRESULT CModuleOrcaD::get_ConnectorLoss(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] { *pVal = m_engine->GetConnectorLoss(); });
}

HRESULT CModuleOrcaD::put_ConnectorLoss(double newVal)
{
    if (!(newVal >= 0.0))
        return E_INVALIDARG;
    return frame(uuidof<IAcquisitionConfig>(), [&] { m_engine->SetConnectorLoss(newVal); });
}

HRESULT CModuleOrcaD::get_Mode(EAcquisitionMode* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig>(), [&] {
        const LONG mode = m_engine->GetMode();
        if (mode < Time || mode > ContinuousAveraging)
            ThrowError(E_FAIL);
        *pVal = static_cast<EAcquisitionMode>(mode);
    });
}

HRESULT CModuleOrcaD::put_Mode(EAcquisitionMode newVal)
{
    return frame(uuidof<IAcquisitionConfig>(), [&] {
        if (newVal < Time || newVal > ContinuousAveraging)
            ThrowError(E_INVALIDARG);
        m_engine->SetMode(newVal);
        SnapshotAcquisitionSettings();
    });
}

HRESULT CModuleOrcaD::Settings(double wavelength, double range, double pulse)
{
    return frame(uuidof<IAcquisitionConfig>(), [&] {
        m_engine->Settings(wavelength, range, pulse);
        SnapshotAcquisitionSettings();
    });
}

// ---------------------------------------------------------------- IAcquisitionConfig2 to 6

HRESULT CModuleOrcaD::ModuleRangeLimits(double* minimum, double* maximum)
{
    if (!minimum || !maximum)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig2>(), [&] {
        EngineLockGuard lock(*m_engine);
        putLimits(module_orcad::ModuleRangeLimits(m_engine->GetCalibration()), minimum, maximum);
    });
}

HRESULT CModuleOrcaD::RangeLimits(double wavelength, double pulse, double* minimum, double* maximum)
{
    if (!minimum || !maximum)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig2>(),
        [&] { putLimits(m_engine->RangeLimits(wavelength, pulse), minimum, maximum); });
}

HRESULT CModuleOrcaD::get_HighResolution(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig2>(), [&] { *pVal = toVariantBool(m_engine->GetHighResolution()); });
}

HRESULT CModuleOrcaD::put_HighResolution(VARIANT_BOOL newVal)
{
    return frame(uuidof<IAcquisitionConfig2>(), [&] {
        m_engine->SetHighResolution(newVal != 0);
        SnapshotAcquisitionSettings();
    });
}

HRESULT CModuleOrcaD::get_AcquisitionOffset(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig2>(), [&] { *pVal = m_engine->GetAcquisitionOffset(); });
}

HRESULT CModuleOrcaD::put_AcquisitionOffset(double newVal)
{
    return frame(uuidof<IAcquisitionConfig2>(), [&] { m_engine->SetAcquisitionOffset(newVal); });
}

HRESULT CModuleOrcaD::get_EndOfFiberDefinition(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig2>(), [&] { *pVal = m_engine->GetEndOfFiberDefinition(); });
}

HRESULT CModuleOrcaD::put_EndOfFiberDefinition(double newVal)
{
    return frame(uuidof<IAcquisitionConfig2>(), [&] { m_engine->SetEndOfFiberDefinition(newVal); });
}

HRESULT CModuleOrcaD::Settings_2(double wavelength, double range, double pulse, EFiberCode fiberCode)
{
    return frame(uuidof<IAcquisitionConfig3>(), [&] {
        m_engine->Settings_2(wavelength, range, pulse, fiberCode);
        SnapshotAcquisitionSettings();
    });
}

HRESULT CModuleOrcaD::get_AcquisitionFiberCode(EFiberCode* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig3>(), [&] { *pVal = static_cast<EFiberCode>(m_engine->GetFiberCode()); });
}

HRESULT CModuleOrcaD::get_FiberCode(EFiberCode* pVal)
{
    return get_AcquisitionFiberCode(pVal);
}

HRESULT CModuleOrcaD::WavelengthsAndFiberCodes(SAFEARRAY** wavelengths, SAFEARRAY** fiberCodes)
{
    if (!wavelengths || !fiberCodes)
        return E_POINTER;
    SAFEARRAY* ports = nullptr;
    const HRESULT hr = frame(uuidof<IAcquisitionConfig3>(),
        [&] { return WavelengthsAndFiberCodesOutputPorts(wavelengths, fiberCodes, &ports); });
    SafeArrayValue discarded(ports);
    return hr;
}

HRESULT CModuleOrcaD::get_RangesForFiberCode(EFiberCode fiberCode, SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig3>(), [&] {
        const double wavelength = m_engine->GetWavelength();
        EngineLockGuard lock(*m_engine);
        *pVal = arrayFor(GetRangesForFiberCode(m_engine->GetCalibration(), wavelength, fiberCode));
    });
}

HRESULT CModuleOrcaD::get_PulsesForFiberCode(EFiberCode fiberCode, SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig3>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = arrayFor(GetPulsesForFiberCode(m_engine->GetCalibration(), fiberCode));
    });
}

HRESULT CModuleOrcaD::ModuleRangeLimitsForFiberCode(EFiberCode fiberCode, double* minimum, double* maximum)
{
    if (!minimum || !maximum)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig3>(), [&] {
        EngineLockGuard lock(*m_engine);
        putLimits(module_orcad::ModuleRangeLimitsForFiberCode(m_engine->GetCalibration(), fiberCode), minimum,
            maximum);
    });
}

HRESULT CModuleOrcaD::get_SupportedFiberCodes(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig3>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = arrayFor(GetSupportedFiberCodes(m_engine->GetCalibration()));
    });
}

HRESULT CModuleOrcaD::RangeLimitsForWavelength(double wavelength, EFiberCode fiberCode, double* minimum,
    double* maximum)
{
    if (!minimum || !maximum)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig3>(), [&] {
        EngineLockGuard lock(*m_engine);
        putLimits(module_orcad::RangeLimitsForWavelength(m_engine->GetCalibration(), wavelength, fiberCode), minimum,
            maximum);
    });
}

HRESULT CModuleOrcaD::WavelengthsAndFiberCodesOutputPorts(SAFEARRAY** wavelengths, SAFEARRAY** fiberCodes,
    SAFEARRAY** outputPorts)
{
    if (!wavelengths || !fiberCodes || !outputPorts)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig4>(), [&] {
        std::vector<double> waves;
        std::vector<LONG> codes;
        std::vector<LONG> ports;
        {
            EngineLockGuard lock(*m_engine);
            for (const WavelengthEntry& entry : module_orcad::WavelengthsAndFiberCodes(m_engine->GetCalibration())) {
                waves.push_back(entry.Wavelength);
                codes.push_back(entry.FiberCode);
                ports.push_back(entry.OutputPort);
            }
        }
        SafeArrayValue first(arrayFor(waves));
        SafeArrayValue second(arrayFor(codes));
        *outputPorts = arrayFor(ports);
        *fiberCodes = second.detach();
        *wavelengths = first.detach();
    });
}

HRESULT CModuleOrcaD::get_AccurateReflectanceInRealTime(VARIANT_BOOL* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig5>(),
        [&] { *pVal = toVariantBool(m_engine->GetAccurateReflectanceInRealTime()); });
}

HRESULT CModuleOrcaD::put_AccurateReflectanceInRealTime(VARIANT_BOOL newVal)
{
    return frame(uuidof<IAcquisitionConfig5>(), [&] {
        m_engine->SetAccurateReflectanceInRealTime(newVal != 0);
        SnapshotAcquisitionSettings();
    });
}

HRESULT CModuleOrcaD::get_RealTimeModeAcquisitionTime(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionConfig6>(), [&] { *pVal = m_engine->GetRealTimeModeAcquisitionTime(); });
}

HRESULT CModuleOrcaD::put_RealTimeModeAcquisitionTime(LONG newVal)
{
    return frame(uuidof<IAcquisitionConfig6>(), [&] { m_engine->SetRealTimeModeAcquisitionTime(newVal); });
}

// ---------------------------------------------------------------- IStatus

HRESULT CModuleOrcaD::get_TimeRemaining(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IStatus>(), [&] { *pVal = m_engine->GetTimeRemaining(); });
}

HRESULT CModuleOrcaD::get_TimeElapsed(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IStatus>(), [&] { *pVal = m_engine->GetTimeElapsed(); });
}

HRESULT CModuleOrcaD::get_AcquisitionState(EAcquisitionState* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IStatus>(), [&] {
        switch (m_engine->GetModuleState()) {
        case kStateAcquiring: *pVal = Duve; break;
        case kStateAutoSettings: *pVal = AutoSettings; break;
        case kStateFirstConnectorCheck: *pVal = FirstConnectorCheck; break;
        default: *pVal = Idle; break;
        }
    });
}

// ---------------------------------------------------------------- IAcquisitionResults

HRESULT CModuleOrcaD::get_Samples(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionResults>(), [&] {
        EngineLockGuard lock(*m_engine);
        const CTraceData& trace = m_engine->GetTraceData();
        std::vector<double> levels(trace.Samples.size());
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = trace.Samples[i] / 1024.0;
        *pVal = arrayFor(levels);
    });
}

HRESULT CModuleOrcaD::get_RawSamples(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionResults>(), [&] {
        EngineLockGuard lock(*m_engine);
        const CTraceData& trace = m_engine->GetTraceData();
        CSafeVector<unsigned short> samples;
        samples.Assign(trace.Samples.data(), static_cast<ULONG>(trace.Samples.size()));
        *pVal = samples.Detach();
    });
}

HRESULT CModuleOrcaD::get_PropInfo(SAFEARRAY** pVal)
{
    if (!pVal)
        return E_POINTER;
    return reportError(uuidof<IAcquisitionResults>(), E_NOTIMPL);
}

HRESULT CModuleOrcaD::get_NoiseFloorRms(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionResults>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = m_engine->GetTraceData().RmsNoise;
    });
}

HRESULT CModuleOrcaD::get_SamplingPeriod(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionResults>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = m_engine->GetTraceData().SamplingPeriod;
    });
}

HRESULT CModuleOrcaD::get_DisplayRange(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionResults>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = m_engine->GetTraceData().DisplayRange;
    });
}

HRESULT CModuleOrcaD::get_SaturationLevel(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = 0.0;
    return S_OK;
}

HRESULT CModuleOrcaD::get_ExpectedInjection(double* pVal)
{
    if (!pVal)
        return E_POINTER;
    return frame(uuidof<IAcquisitionResults>(), [&] {
        EngineLockGuard lock(*m_engine);
        *pVal = m_engine->GetTraceData().ExpectedInjection;
    });
}

HRESULT CModuleOrcaD::get_Trace(ITrace** pVal)
{
    return fetchTrace(pVal, true);
}

HRESULT CModuleOrcaD::get_TraceWithoutSummedAcquisitionsSamples(ITrace** pVal)
{
    return fetchTrace(pVal, false);
}

HRESULT CModuleOrcaD::fetchTrace(ITrace** pVal, bool withArrays)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return frame(uuidof<IAcquisitionResults2>(), [&] { *pVal = BuildResultTrace(withArrays).detach(); });
}

// ---------------------------------------------------------------- the snapshot

void CModuleOrcaD::SnapshotAcquisitionSettings()
{
    if (m_engine->GetModuleState() != kStateAcquiring)
        return;
    AcquisitionSnapshot snapshot;
    snapshot.Date = dateFromUnixTime(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    snapshot.Wavelength = m_engine->GetWavelength();
    {
        EngineLockGuard lock(*m_engine);
        snapshot.FiberCode = GetFiberCodeForWavelength(m_engine->GetCalibration(), snapshot.Wavelength);
    }
    snapshot.Range = m_engine->GetRange();
    snapshot.Pulse = m_engine->GetPulse();
    snapshot.RealTime = m_engine->GetMode() == RealTime;
    snapshot.HighResolution = !snapshot.RealTime && m_engine->GetHighResolution();
    m_snapshot = snapshot;
}

} // namespace module_orcad

namespace module_orcad {

namespace {

const std::string& versionOrOriginal(const std::string& updated, const std::string& original)
{
    return updated.empty() ? original : updated;
}

} // namespace

ComPtr<ITrace> CModuleOrcaD::BuildResultTrace(bool withArrays)
{
    auto trace = createDataObject<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    auto information = createDataObject<IModuleOrcaDInformation>(CLSID_ModuleOrcaDInformation);
    auto context = createDataObject<ISoftwareContext>(CLSID_SoftwareContext);

    call(trace.get(), &ITrace::put_Date, m_snapshot.Date);
    auto settings = requireInterface<IAcquisitionSettings>(trace.get());
    call(settings.get(), &IAcquisitionSettings::put_Wavelength, m_snapshot.Wavelength);
    call(settings.get(), &IAcquisitionSettings::put_Range, m_snapshot.Range);
    call(settings.get(), &IAcquisitionSettings::put_Pulse, m_snapshot.Pulse);
    call(settings.get(), &IAcquisitionSettings::put_RealTime, toVariantBool(m_snapshot.RealTime));
    call(settings.get(), &IAcquisitionSettings::put_HighResolution, toVariantBool(m_snapshot.HighResolution));
    Bstr fpga = Bstr::attach(ansiBstr(fpgaVersionText(*m_engine)));
    call(information.get(), &IModuleOrcaDInformation::put_FpgaVersion, fpga.get());
    Bstr version = Bstr::attach(ansiBstr(m_VersionText));
    call(context.get(), &ISoftwareContext::put_AcquisitionVersion, version.get());
    {
        EngineLockGuard lock(*m_engine);
        WriteTraceObject(m_engine->GetTraceData(), trace.get(), withArrays);
        const CCalibration& calibration = m_engine->GetCalibration();
        const auto putText = [&](HRESULT (IModuleOrcaDInformation::*put)(BSTR), const std::string& text) {
            Bstr value = Bstr::attach(ansiBstr(text));
            call(information.get(), put, value.get());
        };
        putText(&IModuleInformation::put_SerialNumber, m_engine->GetIdentification().SerialNumber);
        call(information.get(), &IModuleInformation::put_ManufacturingDate, dateOf(calibration.ProductionDate));
        call(information.get(), &IModuleOrcaDInformation::put_LastCalibrationDate,
            dateOf(calibration.LastCalibrationDate));
        putText(&IModuleOrcaDInformation::put_PcbVersion,
            versionOrOriginal(calibration.UpdatedPcbVersion, calibration.OriginalPcbVersion));
        putText(&IModuleOrcaDInformation::put_PcbSerialNumber, calibration.PcbSerialNumber);
        putText(&IModuleOrcaDInformation::put_ProductVersion,
            versionOrOriginal(calibration.UpdatedProductVersion, calibration.OriginalProductVersion));
        putText(&IModuleInformation::put_ModelName, calibration.ModelName);
        call(information.get(), &IModuleInformation::put_FiberCode, static_cast<EFiberCode>(m_snapshot.FiberCode));
    }
    call(trace.get(), &ITrace::put_ModuleInformation, information.get());
    call(trace.get(), &ITrace::put_SoftwareContext, context.get());
    return comQuery<ITrace>(trace.get());
}

} // namespace module_orcad
