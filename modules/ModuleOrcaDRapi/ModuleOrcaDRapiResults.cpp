// The results of the remote module: the simple results, the result trace built on the desktop
// from the device's trace stream and module data, the refresh of the acquisition values, and the
// calibration and identification memories exchanged as whole images.

#include "modules/ModuleOrcaD/CalibrationConversion.h"
#include "modules/ModuleOrcaD/CalibrationExchange.h"
#include "modules/ModuleOrcaD/ObjectCalls.h"
#include "modules/ModuleOrcaD/ResultTrace.h"
#include "modules/ModuleOrcaD/engine/CalibrationTree.h"
#include "modules/ModuleOrcaD/engine/IdentificationRecord.h"
#include "modules/ModuleOrcaDRapi/RapiMemberSupport.h"
#include "modules/ModuleOrcaDRapi/RapiTraceStream.h"

namespace module_orcad {

using rapi::Op;

namespace {

// A device image in a bounded stream at position 0: a longer one is refused, as it would not fit.
void loadImage(CByteStream& stream, const rapi::Bytes& image)
{
    stream.SetPosition(0);
    stream.SetEnd(0);
    if (!image.empty())
        stream.Write(image.data(), static_cast<ULONG>(image.size()));
    stream.SetPosition(0);
}

std::string versionOrOriginal(const std::string& updated, const std::string& original)
{
    return updated.empty() ? original : updated;
}

Bstr textOrNull(const std::u16string& text)
{
    return text.empty() ? Bstr() : Bstr(std::u16string_view(text));
}

} // namespace

// ---------------------------------------------------------------- IAcquisitionResults

HRESULT CModuleOrcaDRapi::get_Samples(SAFEARRAY** pVal)
{
    if (!pVal)
        return reportError(uuidof<IAcquisitionResults>(), E_POINTER);
    return frame(uuidof<IAcquisitionResults>(), [&] {
        const auto reply = invokeOrRaise(Op::Samples);
        if (reply.result != S_OK || reply.bytes.empty())
            return reply.result;
        std::vector<double> levels;
        for (const auto& sample : rapi::decodeList(rapi::layouts::kSampleList, reply.bytes))
            levels.push_back(static_cast<double>(rapi::asInteger(sample)) / 1024.0);
        *pVal = arrayFor(levels);
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_RawSamples(SAFEARRAY** pVal)
{
    if (!pVal)
        return reportError(uuidof<IAcquisitionResults>(), E_POINTER);
    return frame(uuidof<IAcquisitionResults>(), [&] {
        const auto reply = invokeOrRaise(Op::Samples);
        if (reply.result != S_OK || reply.bytes.empty())
            return reply.result;
        *pVal = rapi_member::arrayOf(rapi::WireType::U16, rapi::decodeList(rapi::layouts::kSampleList, reply.bytes));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_PropInfo(SAFEARRAY**)
{
    return reportError(uuidof<IAcquisitionResults>(), E_NOTIMPL);
}

HRESULT CModuleOrcaDRapi::get_NoiseFloorRms(double* pVal)
{
    return straightGet(Op::NoiseFloorRms, pVal);
}

HRESULT CModuleOrcaDRapi::get_SamplingPeriod(double* pVal)
{
    return straightGet(Op::SamplingPeriod, pVal);
}

HRESULT CModuleOrcaDRapi::get_DisplayRange(double* pVal)
{
    return straightGet(Op::DisplayRange, pVal);
}

HRESULT CModuleOrcaDRapi::get_SaturationLevel(double* pVal)
{
    if (!pVal)
        return reportError(uuidof<IAcquisitionResults>(), E_POINTER);
    *pVal = 0.0;
    return S_OK;
}

HRESULT CModuleOrcaDRapi::get_ExpectedInjection(double* pVal)
{
    return straightGet(Op::ExpectedInjection, pVal);
}

HRESULT CModuleOrcaDRapi::get_Trace(ITrace** pVal)
{
    return fetchTrace(pVal, true);
}

HRESULT CModuleOrcaDRapi::get_TraceWithoutSummedAcquisitionsSamples(ITrace** pVal)
{
    return fetchTrace(pVal, false);
}

HRESULT CModuleOrcaDRapi::fetchTrace(ITrace** pVal, bool withSummedSamples)
{
    if (!pVal)
        return reportError(uuidof<IAcquisitionResults>(), E_POINTER);
    return frame(uuidof<IAcquisitionResults>(), [&] { *pVal = BuildResultTrace(withSummedSamples).detach(); });
}

void CModuleOrcaDRapi::RefreshAcquisitionValues()
{
    const auto state = invokeOrRaise(Op::RefreshState);
    if (state.result != S_OK
        || rapi_member::firstInteger(rapi::layouts::kI32, state.bytes) != rapi::engine_state::kAcquiring)
        return;
    const auto reply = invokeOrRaise(Op::TraceValues);
    const auto values = rapi::decode(rapi::layouts::kTraceValues, reply.bytes);
    m_acquisition.Date = rapi::asDouble(values[0]);
    m_acquisition.Wavelength = rapi::asDouble(values[1]);
    m_acquisition.FiberCode = static_cast<LONG>(rapi::asInteger(values[2]));
    m_acquisition.Range = rapi::asDouble(values[3]);
    m_acquisition.Pulse = rapi::asDouble(values[4]);
    m_acquisition.RealTime = rapi::asInteger(values[5]) != 0;
    m_acquisition.HighResolution = rapi::asInteger(values[6]) != 0;
}

void CModuleOrcaDRapi::readModuleData()
{
    const auto fpga = invokeOrRaise(Op::TraceFpgaVersion);
    m_fpgaVersionText = rapi_member::fpgaText("%X.%X.%X.%X", fpga.bytes);

    CByteStream stream(CByteStream::kImageCapacity);
    const auto identification = invokeOrRaise(Op::TraceIdentification);
    if (identification.result == S_OK && !identification.bytes.empty()) {
        loadImage(stream, identification.bytes);
        ReadIdentification(stream, m_identification);
    }
    const auto calibration = invokeOrRaise(Op::TraceCalibration);
    if (calibration.result == S_OK && !calibration.bytes.empty()) {
        loadImage(stream, calibration.bytes);
        CCalibration record;
        ReadCalibrationTree(stream, m_calibrationVersions, record);
        m_calibration = std::move(record);
    }
    // Cleared only once everything was read: a failure tries again with the next trace.
    m_RefreshModuleData = false;
}

void CModuleOrcaDRapi::fillModuleInformation(IModuleOrcaDInformation* information)
{
    const auto putText = [&](HRESULT (IModuleOrcaDInformation::*put)(BSTR), const std::string& text) {
        Bstr value = Bstr::attach(ansiBstr(text));
        call(information, put, value.get());
    };
    putText(&IModuleInformation::put_SerialNumber, m_identification.SerialNumber);
    call(information, &IModuleInformation::put_ManufacturingDate, dateOf(m_calibration.ProductionDate));
    call(information, &IModuleOrcaDInformation::put_LastCalibrationDate, dateOf(m_calibration.LastCalibrationDate));
    putText(&IModuleOrcaDInformation::put_PcbVersion,
        versionOrOriginal(m_calibration.UpdatedPcbVersion, m_calibration.OriginalPcbVersion));
    putText(&IModuleOrcaDInformation::put_PcbSerialNumber, m_calibration.PcbSerialNumber);
    putText(&IModuleOrcaDInformation::put_ProductVersion,
        versionOrOriginal(m_calibration.UpdatedProductVersion, m_calibration.OriginalProductVersion));
    putText(&IModuleInformation::put_ModelName, m_calibration.ModelName);
    call(information, &IModuleInformation::put_FiberCode, static_cast<EFiberCode>(m_acquisition.FiberCode));
    auto second = comQuery<IModuleOrcaDInformation2>(information);
    if (!second)
        return;
    const auto putDeviceText = [&](HRESULT (IModuleOrcaDInformation2::*put)(BSTR), const std::u16string& text) {
        Bstr value = textOrNull(text);
        call(second.get(), put, value.get());
    };
    putDeviceText(&IModuleOrcaDInformation2::put_CpuPcbVersion, m_deviceTexts.CpuPcbVersion);
    putDeviceText(&IModuleOrcaDInformation2::put_CpuPcbSerialNumber, m_deviceTexts.CpuPcbSerialNumber);
    putDeviceText(&IModuleOrcaDInformation2::put_PowerMeterVersion, m_deviceTexts.PowerMeterVersion);
    putDeviceText(&IModuleOrcaDInformation2::put_PowerMeterSerialNumber, m_deviceTexts.PowerMeterSerialNumber);
}

ComPtr<ITrace> CModuleOrcaDRapi::BuildResultTrace(bool withSummedSamples)
{
    auto trace = createDataObject<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    auto information = createDataObject<IModuleOrcaDInformation>(CLSID_ModuleOrcaDInformation);
    auto context = createDataObject<ISoftwareContext>(CLSID_SoftwareContext);

    call(trace.get(), &ITrace::put_Date, m_acquisition.Date);
    auto settings = requireInterface<IAcquisitionSettings>(trace.get());
    call(settings.get(), &IAcquisitionSettings::put_Wavelength, m_acquisition.Wavelength);
    call(settings.get(), &IAcquisitionSettings::put_Range, m_acquisition.Range);
    call(settings.get(), &IAcquisitionSettings::put_Pulse, m_acquisition.Pulse);
    call(settings.get(), &IAcquisitionSettings::put_RealTime, toVariantBool(m_acquisition.RealTime));
    call(settings.get(), &IAcquisitionSettings::put_HighResolution, toVariantBool(m_acquisition.HighResolution));

    const auto op = withSummedSamples ? Op::TraceData : Op::TraceWithoutSummed;
    const auto reply = invokeOrRaise(op);
    CTraceData record;
    if (!reply.bytes.empty()) {
        CByteStream stream(rapi::kTraceStreamCapacity);
        loadImage(stream, reply.bytes);
        rapi::ReadTraceStream(stream, record);
    }
    WriteTraceObject(record, trace.get(), withSummedSamples);

    if (m_RefreshModuleData)
        readModuleData();
    Bstr fpga = Bstr::attach(ansiBstr(m_fpgaVersionText));
    call(information.get(), &IModuleOrcaDInformation::put_FpgaVersion, fpga.get());
    Bstr version = Bstr::attach(ansiBstr(m_VersionText));
    call(context.get(), &ISoftwareContext::put_AcquisitionVersion, version.get());
    fillModuleInformation(information.get());
    call(trace.get(), &ITrace::put_ModuleInformation, information.get());
    call(trace.get(), &ITrace::put_SoftwareContext, context.get());
    return comQuery<ITrace>(trace.get());
}

// ---------------------------------------------------------------- IEeproms, IEeproms2

HRESULT CModuleOrcaDRapi::get_Calibration(IEepromCalibration** pVal)
{
    if (!pVal)
        return reportError(uuidof<IEeproms>(), E_POINTER);
    return frame(uuidof<IEeproms>(), [&] {
        const auto reply = invokeOrRaise(Op::CalibrationGet);
        CCalibration record;
        if (reply.result == S_OK && !reply.bytes.empty()) {
            CByteStream stream(CByteStream::kImageCapacity);
            loadImage(stream, reply.bytes);
            CEepromVersionTable found;
            ReadCalibrationTree(stream, found, record);
            m_calibrationVersions = found;
        }
        *pVal = calibrationTree(record).detach();
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::put_Calibration(IEepromCalibration* newVal)
{
    if (!newVal)
        return reportError(uuidof<IEeproms>(), E_INVALIDARG);
    return frame(uuidof<IEeproms>(), [&] {
        CCalibration record;
        FillCalibrationFromEepromObject(requireInterface<IEepromCalibration4>(newVal).get(), record);
        CByteStream stream(CByteStream::kImageCapacity);
        // Each record in the version of the image this object read last (the latest before any).
        WriteCalibrationTree(stream, m_calibrationVersions, record);
        const auto written = stream.Written();
        const auto reply = invokeOrRaise(Op::CalibrationPut, rapi::Bytes(written.begin(), written.end()));
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::get_Identification(IEepromIdentification** pVal)
{
    if (!pVal)
        return reportError(uuidof<IEeproms>(), E_POINTER);
    return frame(uuidof<IEeproms>(), [&] {
        const auto reply = invokeOrRaise(Op::IdentificationGet);
        CIdentification record;
        if (reply.result == S_OK && !reply.bytes.empty()) {
            CByteStream stream(CByteStream::kImageCapacity);
            loadImage(stream, reply.bytes);
            ReadIdentification(stream, record);
        }
        *pVal = identificationObject(record).detach();
        return reply.result;
    });
}

HRESULT CModuleOrcaDRapi::put_Identification(IEepromIdentification* newVal)
{
    if (!newVal)
        return reportError(uuidof<IEeproms>(), E_INVALIDARG);
    // The device offers no way to write the identification: a success would change nothing.
    return notImplemented(uuidof<IEeproms>());
}

HRESULT CModuleOrcaDRapi::ReadCalibration()
{
    return command(Op::ReadCalibration);
}

HRESULT CModuleOrcaDRapi::WriteCalibration()
{
    return command(Op::WriteCalibration);
}

HRESULT CModuleOrcaDRapi::WriteCalibrationLastVersion()
{
    return put(Op::WriteCalibrationLastVersion, rapi::Bytes {1});
}

HRESULT CModuleOrcaDRapi::WriteCalibrationVersion(LONG version)
{
    return put(Op::WriteCalibrationVersion, rapi::bytesOf(rapi::WireType::I32, std::int64_t {version}));
}

// ---------------------------------------------------------------- IStartupOptions

HRESULT CModuleOrcaDRapi::get_StartupMode(EModuleStartupMode* pVal)
{
    if (!pVal)
        return reportError(uuidof<IStartupOptions>(), E_POINTER);
    return frame(uuidof<IStartupOptions>(), [&] { *pVal = m_StartupMode; });
}

HRESULT CModuleOrcaDRapi::put_StartupMode(EModuleStartupMode newVal)
{
    if (newVal < NormalDsp || newVal > PowerOnOnly)
        return reportError(uuidof<IStartupOptions>(), E_INVALIDARG);
    return frame(uuidof<IStartupOptions>(), [&] {
        m_StartupMode = newVal;
        const BYTE start = newVal == NormalDsp || newVal == MinimumDsp ? 1 : 0;
        const auto reply = invokeOrRaise(Op::StartupMode, rapi::Bytes {start});
        return reply.result;
    });
}

} // namespace module_orcad
