#include "analysis/LegacySolver/LegacyTraceReading.h"

#include "analysis/LegacySolver/DataModelCalls.h"
#include "analysis/LegacySolver/engine/Detector.h"
#include "analysis/LegacySolver/engine/EngineMath.h"
#include "model/TraceStore/SampleScale.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/physics/RangeEnd.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>

namespace legacy_solver {

namespace {

// The record holds 32-bit floats; a finite value beyond their range keeps its sign at the limit.
float ToFloat(double value)
{
    if (std::isfinite(value))
        return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    return static_cast<float>(value);
}

[[noreturn]] void RaiseInvalidArgument(const std::string& description)
{
    throw ComError(E_INVALIDARG, makeErrorInfo(GUID_NULL, {}, utf8ToUtf16(description)));
}

void CheckPositive(double value, const char* what)
{
    if (std::isfinite(value) && value > 0.0)
        return;
    RaiseInvalidArgument(
        std::string("The trace's ") + what + " is not a positive number; the trace cannot be analysed.");
}

constexpr double kCodesPerDb = trace_store::kDuveScaleFactor;
// Above every level a 16-bit sample of 1/1024 dB can read.
constexpr float kNoClipping = 64.0f;
// Codes under the limit's a clipped top may read.
constexpr double kClippedRipple = trace_store::kClippedTopRipple * kCodesPerDb;

} // namespace

CLegacyTraceReading::CLegacyTraceReading(ITrace* trace)
{
    Deref(trace);
    auto singlePulse = Query<ISinglePulseTrace>(trace);
    ReadAcquisitions(singlePulse.get());
    ReadSettings(trace, singlePulse.get());
    ReadModuleAndFibre(trace);
    ReadAcquisitionSlots();
    if (!ReadSamples(singlePulse.get()))
        return;
    ReadClippingLimits(singlePulse.get());
    CheckSettings();
    RaiseEndInsideFibre();
}

void CLegacyTraceReading::ReadAcquisitions(ISinglePulseTrace* trace)
{
    for (LONG i = 0;; ++i) {
        auto acquisitions = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
        if (i >= get(acquisitions.get(), &IAcquisitionDataCollection::get_Count))
            return;
        auto acquisition = get(acquisitions.get(), &IAcquisitionDataCollection::get_Item, i);
        const EGainMode mode = get(acquisition.get(), &IAcquisitionData::get_GainMode);
        if (mode >= LowGain && mode <= HighGain)
            m_Slots[mode] = acquisition;
    }
}

void CLegacyTraceReading::ReadSettings(ITrace* trace, ISinglePulseTrace* singlePulse)
{
    auto settings = Query<IAcquisitionSettings>(trace);
    m_Input.acquisitionOffset = static_cast<std::uint32_t>(get(settings.get(), &IAcquisitionSettings::get_Offset));
    m_Input.acquisitionTime = ToFloat(get(settings.get(), &IAcquisitionSettings::get_Duration) * 0.016666666666666666);
    m_Input.samplingPeriod = ToFloat(get(singlePulse, &ISinglePulseTrace::get_SamplingPeriod));
    m_Input.range = ToFloat(get(settings.get(), &IAcquisitionSettings::get_Range));
    m_Input.wavelength = ToFloat(get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9);
    m_Input.pulseWidth = ToFloat(get(settings.get(), &IAcquisitionSettings::get_Pulse) * 1e9);
    m_InjectionLevel = get(singlePulse, &ITrace::get_InjectionLevel);
    m_Input.injectionLevel = ToFloat(m_InjectionLevel);
    m_Input.injectionCorrection = ToFloat(get(singlePulse, &ISinglePulseTrace::get_InjectionCorrection));
}

void CLegacyTraceReading::ReadModuleAndFibre(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    auto orca = Query<IModuleOrcaInformation>(module.get());
    const LONG model = get(orca.get(), &IModuleOrcaInformation::get_ModelNumber);
    m_Input.moduleModel = static_cast<std::int16_t>(static_cast<std::uint16_t>(model));
    auto fibre = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    auto first = [&] { return get(fibre.get(), &IPhysicalFiberSectionCharacteristicsCollection::get_Item, 0); };
    m_Input.reflectanceReference = ToFloat(get(first().get(), &IPhysicalFiberSectionCharacteristics::get_Rbs));
    m_Input.backscatterCoefficient = ToFloat(get(first().get(), &IPhysicalFiberSectionCharacteristics::get_Rbs));
    m_Input.groupIndex = ToFloat(get(first().get(), &IPhysicalFiberSectionCharacteristics::get_Ior));
}

void CLegacyTraceReading::ReadAcquisitionSlots()
{
    if (IAcquisitionData* low = m_Slots[LowGain].get()) {
        const double noise = get(low, &IAcquisitionData::get_HighBandwidthFilteredRawDataRmsNoise);
        const double product = get(low, &IAcquisitionData::get_NormalizationFactor) * noise;
        // A noise that is not there has no level: the floor is then taken from elsewhere.
        m_Input.noiseFloor = product > 0.0 ? ToFloat(5.0 * std::log10(product)) : 0.0f;
        m_Input.correctionHigh = ToFloat(get(low, &IAcquisitionData::get_FresnelCorrection));
        m_Input.peakSaturationLevel = ToFloat(get(low, &IAcquisitionData::get_SaturationLevel));
        ReadSwitchAndReflection(low);
        m_Input.acquisitionPresent = 1;
    }
    if (IAcquisitionData* normal = m_Slots[NormalGain].get()) {
        m_Input.upperPeakLimit = ToFloat(get(normal, &IAcquisitionData::get_SaturationLevel));
        ReadSwitchAndReflection(normal);
    }
    if (IAcquisitionData* high = m_Slots[HighGain].get()) {
        m_Input.correctionLow = ToFloat(get(high, &IAcquisitionData::get_FresnelCorrection));
        m_Input.lowerPeakLimit = ToFloat(get(high, &IAcquisitionData::get_SaturationLevel));
        ReadSwitchAndReflection(high);
    }
}

void CLegacyTraceReading::ReadSwitchAndReflection(IAcquisitionData* acquisition)
{
    const double start = get(acquisition, &IAcquisitionData::get_UsedPortionStart);
    const double deltaT = get(acquisition, &IAcquisitionData::get_DeltaT);
    m_Input.switchSample = Low16(start / deltaT);
    m_Input.internalReflection = ToFloat(get(acquisition, &IAcquisitionData::get_InternalModuleReflection));
}

bool CLegacyTraceReading::ReadSamples(ISinglePulseTrace* trace)
{
    auto rawSamples = Query<IRawSamples>(trace);
    SafeArrayValue array;
    throwIfFailed(Deref(rawSamples.get())->get_RawSamples(array.put()), rawSamples.get());
    if (!array)
        return false;
    const auto view = array.view<std::uint16_t>(UntypedArrays::ByElementSize);
    if (!view)
        throw ComError(E_INVALIDARG);
    const auto samples = view.values();
    if (samples.empty())
        return false;
    const LONG count = get(trace, &ISinglePulseTrace::get_NumberOfSamples);
    if (count < 1 || count > ft_CL_DETECTOR::kWorkSamples) {
        char text[160];
        std::snprintf(text, sizeof text,
            "The trace holds %ld samples; the analysis of this module takes 1 to %d samples.", static_cast<long>(count),
            ft_CL_DETECTOR::kWorkSamples);
        RaiseInvalidArgument(text);
    }
    m_Samples.assign(static_cast<std::size_t>(count), 0);
    const auto copied = std::min(static_cast<std::size_t>(count), samples.size());
    std::copy_n(samples.begin(), copied, m_Samples.begin());
    ReadSampleUnits(trace);
    m_Input.samples = m_Samples.data();
    m_Input.sampleCount = static_cast<std::uint16_t>(count);
    return true;
}

// The detection counts codes of 1/1024 dB, and its tests of rises and falls count steps of one
// code: samples of another scale are multiplied by the whole number that brings them nearest to
// it, which keeps each step of the trace one step (a finer rescale leaves codes out, read as
// steps). The levels of the record follow them into the units they are then read in.
void CLegacyTraceReading::ReadSampleUnits(ISinglePulseTrace* trace)
{
    const double scale = get(Query<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
    m_UnitsPerDb = std::isfinite(scale) && scale > 0.0 ? scale : kCodesPerDb;
    m_Multiple = std::max(1L, std::lround(kCodesPerDb / m_UnitsPerDb));
    m_LevelScale = m_Multiple * m_UnitsPerDb / kCodesPerDb;
    for (auto& sample : m_Samples)
        sample = static_cast<std::uint16_t>(std::min<long>(sample * m_Multiple, trace_store::kTopSample));
    m_Input.injectionLevel = ToFloat(m_Input.injectionLevel * m_LevelScale);
    m_Input.noiseFloor = ToFloat(m_Input.noiseFloor * m_LevelScale);
    m_Input.upperPeakLimit = ToFloat(m_Input.upperPeakLimit * m_LevelScale);
    m_Input.lowerPeakLimit = ToFloat(m_Input.lowerPeakLimit * m_LevelScale);
}

// A peak is clipped at the least sensitive gain's limit, the trace's own without one, from a few
// codes below it on, so that a peak cut flat at the limit's code, or rippling just under it, reads
// above it; none known, no sample reaches it (with 0 every peak read clipped). A limit above the
// samples' top is the top: a trace spanning more than they hold is cut there.
void CLegacyTraceReading::ReadClippingLimits(ISinglePulseTrace* trace)
{
    float clipping = m_Input.peakSaturationLevel;
    for (const double level : {m_Input.upperPeakLimit / m_LevelScale, m_Input.lowerPeakLimit / m_LevelScale,
             get(trace, &ISinglePulseTrace::get_SaturationLevel)})
        if (!(clipping > 0.0f))
            clipping = ToFloat(level);
    const bool cut = std::ranges::find(m_Samples, trace_store::kTopSample) != m_Samples.end();
    double limit = clipping > 0.0f ? std::round(clipping * m_UnitsPerDb) * m_Multiple : INFINITY;
    if (cut)
        limit = std::min<double>(limit, trace_store::kTopSample);
    m_Input.peakSaturationLevel = std::isfinite(limit) ? ToFloat((limit - kClippedRipple) / kCodesPerDb) : kNoClipping;
}

// Other makers' files keep levels from their weakest sample: where the range ends inside the
// fibre, the backscatter there reads 0 dB, under the floor the detection takes for noise, and the
// whole fibre read as no fibre. Such a trace is raised with every level of the record to where
// the engine expects fibre.
void CLegacyTraceReading::RaiseEndInsideFibre()
{
    const int raise = physics::FibreEndRaise(m_Samples, 1024.0, m_Input.samplingPeriod);
    if (raise == 0)
        return;
    for (auto& sample : m_Samples)
        sample = static_cast<std::uint16_t>(sample + raise);
    m_Raise = raise / 1024.0;
    const auto lift = [&](float& level) {
        if (level != 0.0f)
            level = ToFloat(level + m_Raise);
    };
    lift(m_Input.injectionLevel);
    lift(m_Input.peakSaturationLevel);
    lift(m_Input.upperPeakLimit);
    lift(m_Input.lowerPeakLimit);
    // What the file's reader took for noise was this stretch of fibre: the trace holds none.
    m_Input.noiseFloor = 0.0f;
}

// As the record holds them: a period too small for a 32-bit float is zero to the engine.
void CLegacyTraceReading::CheckSettings() const
{
    CheckPositive(m_Input.pulseWidth, "pulse width");
    CheckPositive(m_Input.samplingPeriod, "sampling period");
    CheckPositive(m_Input.range, "range");
}

} // namespace legacy_solver
