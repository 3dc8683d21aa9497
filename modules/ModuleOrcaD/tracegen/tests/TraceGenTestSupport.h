#pragma once
// Records for the generator's tests: drawn ones on a 10 ns grid with sample scale 1, and the three
// gain acquisitions of a simulated link.

#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"
#include "platform/com/ComError.h"
#include "platform/simulation/GainAcquisitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace module_orcad::tracegen_test {

inline constexpr double kSpacing = 10e-9;

// A record of one gain whose samples are the given linear values (sample scale 1, no filter).
inline CAcquisitionData& DrawnRecord(CTraceData& trace, LONG gainMode, std::vector<float> samples)
{
    CAcquisitionData& r = trace.AddAcquisitionData();
    r.GainMode = gainMode;
    r.BaseClockPeriod = kSpacing;
    r.NumberOfAverages = 1;
    r.NominalPulseWidth = 100e-9;
    r.NominalWavelength = 1550e-9;
    r.HighBandwidthFilter = r.LowBandwidthFilter = 1e9;
    r.SaturationLevelLinear = 1e8;
    r.ExpectedInjectionLinear = 1e7;
    r.LowBandwidthFilteredRawDataRmsNoise = r.HighBandwidthFilteredRawDataRmsNoise = r.UnfilteredRawDataRmsNoise = 1.0;
    r.SummedSamples = std::move(samples);
    r.RangeEnd = kSpacing * static_cast<double>(r.SummedSamples.size());
    r.UsedPortionEnd = r.RangeEnd;
    return r;
}

inline std::vector<float> Constant(size_t n, float value)
{
    return std::vector<float>(n, value);
}

// The engine's error code of a call that must fail.
inline HRESULT FailureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ComError& error) {
        return error.code();
    }
    return S_OK;
}

inline CAcquisitionData& GainRecord(CTraceData& trace, const simulation::GainAcquisition& gain)
{
    CAcquisitionData& r = DrawnRecord(trace, gain.gainMode, gain.summed);
    r.NormalizationExponent = gain.normalizationExponent;
    r.SummedOffsetSamples = gain.offsets;
    r.SaturationLevelLinear = gain.saturationLinear;
    r.ExpectedInjectionLinear = gain.expectedInjectionLinear;
    r.LowBandwidthFilteredRawDataRmsNoise = r.HighBandwidthFilteredRawDataRmsNoise = r.UnfilteredRawDataRmsNoise =
        gain.noiseRms;
    return r;
}

} // namespace module_orcad::tracegen_test
