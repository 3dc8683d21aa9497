/*
 * Turns a trace record into the parameter set the analysis runs on. FillAnalysisParameters reads
 * the values, converts their units, narrows them to float or 16 bits and hands each to a setter,
 * which stores it only if it passes its range test. The values that depend on the gain go through
 * a table of setters by gain mode, so one routine serves all three gains. Most refusals are
 * silent: of the setters, only the one for the wavelength decides the final result.
 */
#include "analysis/EventSolver/engine/AnalysisParameters.h"

#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace DuveLegacyAnalysis {

namespace dsp = DuveSignalProcessing;

namespace {

// Stores the value when the test passes; the setters' common shape.
template <typename Field, typename Value>
bool StoreIf(bool accepted, Field& field, Value value)
{
    // A refused value leaves the field as it was. NaN fails the range comparisons and is refused
    // too, except by setters that pass true.
    if (accepted)
        field = value;
    return accepted;
}

bool WithinFresnelRange(float v) { return -10.0f < v && v < 10.0f; }
bool WithinSaturationRange(float v) { return 0.0f <= v && v < 60.0f; }

// A double in single precision; beyond its range it is infinite, which every range test refuses.
float Single(double value)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::fabs(value) > kLargest)
        return value > 0.0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Metres per second of round-trip time the record's range is expressed in (group index 1.466963).
constexpr double kRangeMetresPerSecond = 102181322.42672119;

// 5·log10 of a linear value, none when the value has no logarithm.
std::optional<double> DbOf(double linear)
{
    if (!std::isfinite(linear) || linear <= 0.0)
        return std::nullopt;
    return 5.0 * std::log10(linear);
}

std::uint16_t SampleIndexOf(double index)
{
    if (!std::isfinite(index))
        return 0;
    // The clamp comes before the cast, because converting a double outside the target's range is
    // undefined. A negative index gives 0, and 12.9 gives 12.
    return static_cast<std::uint16_t>(std::clamp(std::trunc(index), 0.0, double(kMaximumSampleCount)));
}

// The last acquisition of the list with that gain mode.
const dsp::CAcquisitionRecord* LastOfGainMode(const dsp::CTraceRecord& record, int gainMode)
{
    // Stays null when no acquisition has the mode; FillAnalysisParameters then leaves that gain's
    // fields untouched.
    const dsp::CAcquisitionRecord* found = nullptr;
    for (int k = 0; k < record.AcquisitionCount(); ++k)
        if (record.Acquisition(k).m_GainMode == gainMode)
            found = &record.Acquisition(k);
    return found;
}

// Ties a gain mode to the setters of its fields, so FillGain needs no branch for each gain.
struct GainSetters {
    int gainMode;
    bool (AnalysisParameters::*noise)(float);
    bool (AnalysisParameters::*fresnel)(float);
    bool (AnalysisParameters::*saturation)(float);
    bool (AnalysisParameters::*start)(std::uint16_t); // none for the low gain
};

constexpr GainSetters kGains[] = {
    {0, &AnalysisParameters::SetLowGainNoise, &AnalysisParameters::SetLowGainFresnelCorrection,
        &AnalysisParameters::SetLowGainSaturationLevel, nullptr},
    {1, &AnalysisParameters::SetNormalGainNoise, &AnalysisParameters::SetNormalGainFresnelCorrection,
        &AnalysisParameters::SetNormalGainSaturationLevel, &AnalysisParameters::SetNormalGainStartIndex},
    {2, &AnalysisParameters::SetHighGainNoise, &AnalysisParameters::SetHighGainFresnelCorrection,
        &AnalysisParameters::SetHighGainSaturationLevel, &AnalysisParameters::SetHighGainStartIndex},
};

void FillGain(AnalysisParameters& p, const GainSetters& setters, const dsp::CAcquisitionRecord& a)
{
    // The noise setters accept any value, so a zero, negative or non-finite noise has to be
    // filtered out here; the field then stays as it was.
    if (auto noise = DbOf(a.GetGainFactor() * a.HighBandwidthFilteredRawDataRmsNoise))
        (p.*setters.noise)(Single(*noise));
    (p.*setters.fresnel)(Single(a.FresnelCorrection));
    // A saturation level without a logarithm stays unset rather than minus infinity.
    if (a.SaturationLevelLinear > 0.0 && a.NormalizationGainAppliedForStitch > 0.0)
        (p.*setters.saturation)(Single(a.GetSaturationLevelDb()));
    // Without a positive spacing the position cannot be turned into an index, so the start is not
    // set.
    const double spacing = a.GetSampleSpacing();
    if (setters.start && spacing > 0.0)
        (p.*setters.start)(SampleIndexOf(a.UsedPortionStart / spacing));
}

} // namespace

bool AnalysisParameters::SetModelNumber(std::uint16_t value) { return StoreIf(true, ModelNumber, value); }
bool AnalysisParameters::SetRange(float value) { return StoreIf(100.0f <= value && value <= 260000.0f, Range, value); }
bool AnalysisParameters::SetPulseWidth(float value)
{
    return StoreIf(5.0f <= value && value <= 20000.0f, PulseWidth, value);
}
bool AnalysisParameters::SetWavelength(float value)
{
    return StoreIf(849.0f < value && value < 1626.0f, Wavelength, value);
}
bool AnalysisParameters::SetExpectedInjection(float value)
{
    return StoreIf(10.0f < value && value < 50.0f, ExpectedInjection, value);
}
bool AnalysisParameters::SetFrontEndConnectorLoss(float value)
{
    return StoreIf(-10.0f < value && value < 10.0f, FrontEndConnectorLoss, value);
}
// Every 16-bit count passes the record's bound of 150000.
bool AnalysisParameters::SetNumberOfSamples(std::uint16_t value) { return StoreIf(true, NumberOfSamples, value); }
bool AnalysisParameters::SetSamplingPeriod(float value)
{
    return StoreIf(7.8125e-10f <= value && value <= 2.0001e-7f, SamplingPeriod, value);
}
bool AnalysisParameters::SetFiberType(std::uint16_t value) { return StoreIf(value <= 4, FiberType, value); }
bool AnalysisParameters::SetNormalGainStartIndex(std::uint16_t value)
{
    return StoreIf(true, NormalGainStartIndex, value);
}
bool AnalysisParameters::SetHighGainStartIndex(std::uint16_t value) { return StoreIf(true, HighGainStartIndex, value); }
bool AnalysisParameters::SetLowGainNoise(float value) { return StoreIf(true, LowGainNoise, value); }
bool AnalysisParameters::SetNormalGainNoise(float value) { return StoreIf(true, NormalGainNoise, value); }
bool AnalysisParameters::SetHighGainNoise(float value) { return StoreIf(true, HighGainNoise, value); }
bool AnalysisParameters::SetLowGainFresnelCorrection(float value)
{
    return StoreIf(WithinFresnelRange(value), LowGainFresnelCorrection, value);
}
bool AnalysisParameters::SetNormalGainFresnelCorrection(float value)
{
    return StoreIf(WithinFresnelRange(value), NormalGainFresnelCorrection, value);
}
bool AnalysisParameters::SetHighGainFresnelCorrection(float value)
{
    return StoreIf(WithinFresnelRange(value), HighGainFresnelCorrection, value);
}
// Takes the first level that is set, in the order low, normal, high gain. 0 counts as not set and
// is also the answer when none is.
float AnalysisParameters::ClippingLevel() const
{
    for (const float level : {LowGainSaturationLevel, NormalGainSaturationLevel, HighGainSaturationLevel})
        if (level != 0.0f)
            return level;
    return 0.0f;
}

bool AnalysisParameters::SetLowGainSaturationLevel(float value)
{
    return StoreIf(WithinSaturationRange(value), LowGainSaturationLevel, value);
}
bool AnalysisParameters::SetNormalGainSaturationLevel(float value)
{
    return StoreIf(WithinSaturationRange(value), NormalGainSaturationLevel, value);
}
bool AnalysisParameters::SetHighGainSaturationLevel(float value)
{
    return StoreIf(WithinSaturationRange(value), HighGainSaturationLevel, value);
}

// Returns true only if the record has an acquisition and its wavelength is accepted. What was set
// before a failure stays in p, and other refusals do not show in the result, so p may still hold
// earlier values in those fields.
bool FillAnalysisParameters(AnalysisParameters& p, const dsp::CTraceRecord& record)
{
    p.SetModelNumber(static_cast<std::uint16_t>(record.m_ModelNumber & 0xFFFF));
    p.SetExpectedInjection(Single(record.m_ExpectedInjection));
    // The count is capped before it is narrowed to 16 bits; the other way round, a long record
    // could wrap to a small count.
    p.SetNumberOfSamples(static_cast<std::uint16_t>(std::min(record.SampleCount(), kMaximumSampleCount)));
    p.SetFiberType(1);
    p.SetFrontEndConnectorLoss(Single(record.m_FrontEndConnectorLoss));
    for (const GainSetters& gain : kGains)
        if (const dsp::CAcquisitionRecord* a = LastOfGainMode(record, gain.gainMode))
            FillGain(p, gain, *a);
    if (record.AcquisitionCount() == 0)
        return false;
    const dsp::CAcquisitionRecord& first = record.Acquisition(0);
    const double T = record.m_SamplingPeriod;
    p.SetSamplingPeriod(Single(T));
    // Seconds become nanoseconds, the unit of the setter's range: 1e-7 s is stored as 100.
    p.SetPulseWidth(Single(first.NominalPulseWidth * 1e9));
    // The range is first cut to whole sampling periods. With T = 1e-7 s and an end at 1.0005e-4 s,
    // 1000.5 periods become 1000, and 1e-4 s gives about 10218 m. A T of zero ends in NaN, which
    // SetRange refuses.
    p.SetRange(Single(std::trunc(first.RangeEnd / T) * T * kRangeMetresPerSecond));
    // Metres become nanometres: 1.55e-6 is stored as 1550, inside the accepted range of 849 to
    // 1626.
    return p.SetWavelength(Single(first.NominalWavelength * 1e9));
}

} // namespace DuveLegacyAnalysis
