/*
 * Reads the controller's summary block once, decodes it, and fills the trace's COM objects from it
 * together with the calibration, the module identity and the caller's stamp. build() drives the
 * work: the module information comes first, then the samples when there are some, then three
 * acquisition records, the settings and the software context. The records split the sampled range
 * between two gains at the summary's stitch count. A failed creation, query or put leaves by
 * exception, so no half-filled trace is returned.
 */
#include "modules/ModuleOrca/TraceBuilder.h"

#include "platform/com/ComError.h"
#include "platform/com/LittleEndian.h"
#include "platform/server/ComApi.h"

#include <cmath>

namespace module_orca {

namespace {

// The interface type supplies the IID. Failure throws with the class id, so callers use the result
// without checking it.
template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    return object;
}

// Takes the setter as a member pointer, so one function checks every property. A temporary Bstr in
// the argument list lives until the whole call expression ends, which keeps its get() pointer
// valid for the setter.
template <class I, class Put, class Value>
void put(I* object, Put member, Value value)
{
    throwIfFailed((object->*member)(value), object);
}

// Five dB make a factor of ten: 0 gives 1, 5 gives 10, 10 gives 100.
double linear(double db)
{
    return std::pow(10.0, 0.2 * db);
}

// 2001-01-01 00:00:00.
constexpr DATE kFallbackDate = 36892.0;

} // namespace

HRESULT manufacturingDateOf(const std::string& text, DATE* date)
{
    // The fixed US English locale without user overrides keeps the reading independent of the
    // machine's settings: 03/04/2005 is March 4 everywhere.
    const HRESULT hr = VarDateFromStr(Bstr::fromUtf8(text).get(), 1033, LOCALE_NOUSEROVERRIDE, date);
    if (FAILED(hr))
        *date = kFallbackDate;
    return hr;
}

// The record is packed, with fields at odd offsets such as 0x41, so each is read by offset instead
// of through a struct. The reflections are not in it; they come from the calibration setting of
// the selected pulse and wavelength.
TraceBuilder::Summary TraceBuilder::readSummary()
{
    std::uint8_t record[kSummarySize];
    m_controller.FillSummary(record);
    const auto& c = m_controller.calibration();
    const auto selected = m_controller.selection();
    const auto& setting = c.setting(selected.pulse, selected.wavelength);
    Summary s;
    s.samplingPeriod = readF32(record, 0x1C);
    s.count = readU16(record, 0x1A);
    // Going through a signed type keeps a negative offset: 0xFFFFFFFE becomes -2, where the
    // unsigned value would land in the double as 4294967294.
    s.startOffset = static_cast<std::int32_t>(readU32(record, 0x34));
    s.stitch = readU16(record, 0x41);
    s.averages = static_cast<std::int32_t>(readU32(record, 0x24));
    s.elapsed = static_cast<std::int32_t>(readU32(record, 0x28));
    s.pulseNs = readF32(record, 0x06);
    s.wavelengthNm = readF32(record, 0x0A);
    s.expectedInjection = readF32(record, 0x0E);
    s.injectionCorrection = readF32(record, 0x2C);
    // The first saturation level lies apart from the other two in the record; the array order must
    // match the gain index used by acquisitionRecord().
    s.saturation = {readF32(record, 0x16), readF32(record, 0x43), readF32(record, 0x47)};
    s.noise = readF32(record, 0x20);
    s.reflection = {setting.reflection[0], setting.reflection[1], setting.reflection[2]};
    return s;
}

ComPtr<ITrace> TraceBuilder::build()
{
    const Summary summary = readSummary();
    auto trace = create<ITrace>(CLSID_SinglePulseTrace);
    // trace, single and, further down, settings are interfaces of one object, so returning trace
    // hands over everything put through the others.
    auto single = comQuery<ISinglePulseTrace>(trace.get());
    if (!single)
        throw ComError(E_POINTER);
    put(trace.get(), &ITrace::put_DisplayRange, m_controller.DisplayRange());
    put(trace.get(), &ITrace::put_Date, m_stamp.date);
    auto information = moduleInformation();
    put(single.get(), &ISinglePulseTrace::put_ExpectedInjection, summary.expectedInjection);
    put(single.get(), &ISinglePulseTrace::put_InjectionCorrection, summary.injectionCorrection);
    put(trace.get(), &ITrace::put_ModuleInformation, information.get());
    put(single.get(), &ISinglePulseTrace::put_SamplingPeriod, summary.samplingPeriod);
    put(single.get(), &ISinglePulseTrace::put_SaturationLevel, summary.saturation[0]);
    put(trace.get(), &ITrace::put_RmsNoise, summary.noise);
    // Without a result, or with an empty one, the trace still goes out with its settings and
    // records, only without samples.
    if (m_resultAvailable && summary.count > 0)
        putSamples(trace.get());
    auto records = acquisitionRecords(summary);
    put(single.get(), &ISinglePulseTrace::put_AcquisitionDatas, records.get());
    auto settings = comQuery<IAcquisitionSettings>(trace.get());
    if (!settings)
        throw ComError(E_NOINTERFACE);
    put(settings.get(), &IAcquisitionSettings::put_Range, m_stamp.range);
    put(settings.get(), &IAcquisitionSettings::put_Pulse, m_stamp.pulse);
    put(settings.get(), &IAcquisitionSettings::put_Wavelength, m_stamp.wavelength);
    // The duration is the elapsed value of the summary, while the other settings here repeat the
    // stamp.
    put(settings.get(), &IAcquisitionSettings::put_Duration, LONG(summary.elapsed));
    // COM's true is -1, so the bool is mapped explicitly instead of being passed as 1.
    put(settings.get(), &IAcquisitionSettings::put_RealTime, m_stamp.realTime ? VARIANT_TRUE : VARIANT_FALSE);
    auto context = create<ISoftwareContext>(CLSID_SoftwareContext);
    put(context.get(), &ISoftwareContext::put_AcquisitionVersion, Bstr(m_versionText).get());
    put(trace.get(), &ITrace::put_SoftwareContext, context.get());
    return trace;
}

ComPtr<IModuleInformation> TraceBuilder::moduleInformation()
{
    const auto& c = m_controller.calibration();
    const auto& identity = m_controller.identity();
    auto orca = create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
    // Both pointers address the same object: general properties go through information,
    // module-specific ones through orca.
    auto information = comQuery<IModuleInformation>(orca.get());
    if (!information)
        throw ComError(E_NOINTERFACE);
    DATE date = 0.0;
    // The result can be ignored, since a text that does not parse has already left the fallback in
    // date.
    manufacturingDateOf(c.manufacturingDate, &date);
    put(information.get(), &IModuleInformation::put_ModelName, Bstr::fromUtf8(identity.name).get());
    put(information.get(), &IModuleInformation::put_ModelType, Bstr::fromUtf8(identity.type).get());
    put(information.get(), &IModuleInformation::put_SerialNumber, Bstr::fromUtf8(identity.serialNumber).get());
    put(information.get(), &IModuleInformation::put_ManufacturingDate, date);
    put(information.get(), &IModuleInformation::put_FiberCode, static_cast<EFiberCode>(c.fibreCode));
    put(orca.get(), &IModuleOrcaInformation::put_AnalogPcbNumber, Bstr::fromUtf8(c.analogBoardNumber).get());
    put(orca.get(), &IModuleOrcaInformation::put_ModelNumber, LONG(c.modelNumber));
    // The revision is a single character, made into a one-character string.
    put(orca.get(), &IModuleOrcaInformation::put_PcbRevision, Bstr::fromUtf8(std::string(1, c.boardRevision)).get());
    put(orca.get(), &IModuleOrcaInformation::put_HardwareRevision, Bstr::fromUtf8(c.hardwareRevision).get());
    return information;
}

void TraceBuilder::putSamples(ITrace* trace)
{
    auto raw = comQuery<IRawSamples>(trace);
    if (!raw)
        throw ComError(E_NOINTERFACE);
    // The length comes from the controller, not the summary, and sizes both the array and the
    // copy.
    const std::size_t count = m_controller.GetRawSampleCount();
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI2, 0, ULONG(count));
    if (!array)
        throw ComError(E_OUTOFMEMORY);
    void* data = nullptr;
    SafeArrayAccessData(array, &data);
    m_controller.CopyRawSamples(static_cast<std::uint16_t*>(data), count);
    // Access locks the array, and a locked array cannot be destroyed, so this must come before
    // SafeArrayDestroy.
    SafeArrayUnaccessData(array);
    // The result is checked only after the array is destroyed, so a refused put does not leak it.
    const HRESULT hr = raw->put_RawSamples(array);
    SafeArrayDestroy(array);
    throwIfFailed(hr, raw.get());
}

ComPtr<IAcquisitionDataCollection> TraceBuilder::acquisitionRecords(const Summary& summary)
{
    auto collection = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    // The index selects the gain mode, saturation level and reflection of each record. All three
    // records are added, even when a gain contributes no part of the trace.
    for (int gain = 0; gain < 3; ++gain) {
        auto record = acquisitionRecord(summary, gain);
        throwIfFailed(collection->Add(record.get()), collection.get());
    }
    return collection;
}

ComPtr<IAcquisitionData> TraceBuilder::acquisitionRecord(const Summary& s, int gain)
{
    auto record = create<IAcquisitionData>(CLSID_AcquisitionData);
    IAcquisitionData* r = record.get();
    const double ts = s.samplingPeriod;
    const double n = double(s.count);
    const double o = s.startOffset;
    // The end is the position of the last sample, not one past it: offset 10, 1000 samples and
    // 5e-8 s give 5e-7 to 5.045e-5 s. An empty trace ends at 0.
    const double end = s.count > 0 ? (o + n - 1) * ts : 0.0;
    put(r, &IAcquisitionData::put_GainMode, static_cast<EGainMode>(gain));
    put(r, &IAcquisitionData::put_RangeStart, o * ts);
    put(r, &IAcquisitionData::put_RangeEnd, end);
    put(r, &IAcquisitionData::put_BaseClockPeriod, 5e-8);
    // Nanoseconds become seconds and nanometres metres: 100 gives 1e-7, 1550 gives 1.55e-6.
    put(r, &IAcquisitionData::put_NominalPulseWidth, s.pulseNs * 1e-9);
    put(r, &IAcquisitionData::put_CalibratedPulseWidth, s.pulseNs * 1e-9);
    put(r, &IAcquisitionData::put_NominalWavelength, s.wavelengthNm * 1e-9);
    put(r, &IAcquisitionData::put_ExactWavelength, s.wavelengthNm * 1e-9);
    put(r, &IAcquisitionData::put_InternalModuleReflection, s.reflection[gain]);
    // A summary with zero averages is reported as one.
    put(r, &IAcquisitionData::put_NumberOfAverages, LONG(s.averages == 0 ? 1 : s.averages));
    // Periods shorter than the 5e-8 s base clock count as phases, longer ones as decimation, each
    // rounded and at least 1. 1.25e-8 s gives 4 phases and decimation 1; 1e-7 s gives 1 phase and
    // decimation 2. The test on ts avoids dividing by zero.
    const LONG phases = ts > 0 ? std::max<LONG>(LONG(5e-8 / ts + 0.5), 1) : 1;
    const LONG decimation = std::max<LONG>(LONG(ts * 2e7 + 0.5), 1);
    put(r, &IAcquisitionData::put_NumberOfPhases, phases);
    put(r, &IAcquisitionData::put_NumberOfAddedSamplesDecimation, decimation);
    put(r, &IAcquisitionData::put_BaseSumBits, LONG(10));
    put(r, &IAcquisitionData::put_NormalizationExponent, 25.0);
    put(r, &IAcquisitionData::put_NormalizationGainAppliedForStitch, 1.0);
    put(r, &IAcquisitionData::put_TimeToOutputConnector, 0.0);
    double usedStart = 0.0;
    double usedEnd = 0.0;
    // Gain 0 keeps an empty portion. With offset 10, 1000 samples and stitch 400, gain 1 covers
    // samples 10 to 409 and gain 2 covers 410 to 1009. With stitch 0, gain 1 takes the whole range
    // and gain 2 ends at 0.
    if (gain == 1) {
        usedStart = o * ts;
        usedEnd = s.stitch > 0 ? (o + s.stitch - 1) * ts : end;
    } else if (gain == 2) {
        usedStart = (o + s.stitch) * ts;
        usedEnd = s.stitch > 0 ? end : 0.0;
    }
    put(r, &IAcquisitionData::put_UsedPortionStart, usedStart);
    put(r, &IAcquisitionData::put_UsedPortionEnd, usedEnd);
    // The normalization factor is read back from the record, after its averages, phases and
    // exponent have been put. All three noise properties start from the same summary value.
    auto noisePut = [&](HRESULT (IAcquisitionData::*member)(double)) {
        double factor = 0.0;
        throwIfFailed(r->get_NormalizationFactor(&factor), r);
        put(r, member, linear(s.noise) / factor);
    };
    noisePut(&IAcquisitionData::put_UnfilteredRawDataRmsNoise);
    noisePut(&IAcquisitionData::put_HighBandwidthFilteredRawDataRmsNoise);
    noisePut(&IAcquisitionData::put_LowBandwidthFilteredRawDataRmsNoise);
    put(r, &IAcquisitionData::put_FresnelCorrection, s.reflection[gain]);
    // Levels are made linear before scaling: 10 dB gives 100 / 32768, about 0.00305.
    put(r, &IAcquisitionData::put_SaturationLevelLinear, linear(s.saturation[gain]) / 32768.0);
    put(r, &IAcquisitionData::put_ExpectedInjectionLinear, linear(s.expectedInjection) / 32768.0);
    put(r, &IAcquisitionData::put_Bandwidth, 20000000.0);
    put(r, &IAcquisitionData::put_PulseRiseTime, 0.0);
    put(r, &IAcquisitionData::put_PulseFallTime, 0.0);
    put(r, &IAcquisitionData::put_HighBandwidthFilter, 20000000.0);
    put(r, &IAcquisitionData::put_LowBandwidthFilter, 20000000.0);
    put(r, &IAcquisitionData::put_SpeckleNoiseFor10nsPulse, 0.02);
    return record;
}

} // namespace module_orca
