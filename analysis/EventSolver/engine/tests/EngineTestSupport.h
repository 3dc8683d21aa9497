/*
 * Builds noise-free traces whose right answers follow from the line they were drawn with.
 * FillRecord turns a caller's level function into samples and sets levels, times and an
 * acquisition to match; SingleModeSection supplies the fibre for code that needs one.
 */
#pragma once
// A small builder of trace records for the engine's tests: a straight fibre line with optional
// steps, one acquisition covering every sample, one single-mode section.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <cmath>
#include <cstdint>

namespace DuveSignalProcessing::testing {

inline constexpr double kT = 10e-9; // s

inline std::uint16_t SampleOf(double levelDb)
{
    // 30 dB becomes 30720. Sixteen bits end at 65535, so levels must lie from 0 to just under 64
    // dB.
    return static_cast<std::uint16_t>(std::lround(levelDb * 1024.0));
}

// levels(i) in dB.
template <typename Levels>
void FillRecord(CTraceRecord& record, int n, Levels levels)
{
    auto& samples = record.GetSamples(n);
    for (int i = 0; i < n; ++i)
        samples[static_cast<std::size_t>(i)] = SampleOf(levels(i));
    record.m_SamplingPeriod = kT;
    record.m_RmsNoise = 5.0;
    record.m_SaturationLevel = 60.0;
    record.m_InjectionLevel = 40.0;
    record.m_ExpectedInjection = 40.0;
    record.m_DisplayRange = 50.0;
    // The time of the last sample, while the acquisition's used portion ends one period later:
    // 49.99 µs and 50 µs for 5000 samples.
    record.m_RangeEnd = (n - 1) * kT;
    record.ClearAcquisitions();
    CAcquisitionRecord& a = record.AddAcquisition();
    a.NominalPulseWidth = a.CalibratedPulseWidth = 100e-9;
    a.BaseClockPeriod = kT;
    a.NumberOfAverages = 1;
    a.UsedPortionEnd = n * kT;
    a.NominalWavelength = 1.55e-6;
    a.Bandwidth = a.HighBandwidthFilter = a.LowBandwidthFilter = 3e7;
    a.UnfilteredRawDataRmsNoise = a.HighBandwidthFilteredRawDataRmsNoise = a.LowBandwidthFilteredRawDataRmsNoise = 10.0;
    // Linear powers are 10^(dB/5), so 60 dB is 10^12.
    a.SaturationLevelLinear = std::pow(10.0, 60.0 / 5.0);
    a.ExpectedInjectionLinear = std::pow(10.0, 40.0 / 5.0);
}

inline CPhysicalFiberSectionCharacteristicsList SingleModeSection()
{
    CPhysicalFiberSectionCharacteristics section;
    section.Ior = 1.468325;
    section.Rbs = -81.866;
    section.FiberCode = 0;
    section.TypicalFiberAttenuation = 0.0002;
    section.MinimumFiberAttenuation = 0.0001;
    section.MaximumFiberAttenuation = 0.0005;
    return {section};
}

} // namespace DuveSignalProcessing::testing
