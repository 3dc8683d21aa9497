/*
 * Keeps one trace's samples, its levels in dB and its acquisitions consistent while they are
 * filled, copied, rescaled or raised, and picks the acquisition behind a sample index or gain
 * mode. Raise counts in 1/1024 dB, so NormaliseScale has to run before it on samples stored at
 * another scale. The record owns its acquisitions; the Find methods only lend pointers, which end
 * with ClearAcquisitions or CopyFrom into this record.
 */
#include "analysis/EventSolver/engine/TraceRecord.h"

#include "analysis/EventSolver/engine/EngineCodes.h"
#include "model/TraceStore/SampleScale.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

std::vector<std::uint16_t>& CTraceRecord::GetSamples(int n)
{
    // A negative n counts as 0, and assign overwrites the whole buffer, so nothing of an earlier
    // trace remains.
    m_Samples.assign(static_cast<std::size_t>(std::max(n, 0)), 0);
    return m_Samples;
}

void CTraceRecord::NormaliseScale()
{
    // The rescale needs the factor the samples were stored with, so m_ScaleFactor changes only
    // afterwards.
    trace_store::rescaleToDuveUnits(m_Samples, m_ScaleFactor);
    m_ScaleFactor = kEngineScale;
}

void CTraceRecord::CopyFrom(const CTraceRecord& source)
{
    // Copying onto itself would clear the acquisitions before the loop below could read them.
    if (this == &source)
        return;
    m_ModelNumber = source.m_ModelNumber;
    m_Samples = source.m_Samples;
    m_ExpectedInjection = source.m_ExpectedInjection;
    m_InjectionLevel = source.m_InjectionLevel;
    m_FrontEndConnectorLoss = source.m_FrontEndConnectorLoss;
    m_RmsNoise = source.m_RmsNoise;
    m_DisplayRange = source.m_DisplayRange;
    m_Duration = source.m_Duration;
    m_RangeStart = source.m_RangeStart;
    m_RangeEnd = source.m_RangeEnd;
    m_SamplingPeriod = source.m_SamplingPeriod;
    m_SaturationLevel = source.m_SaturationLevel;
    m_RbsInternalModuleFiber = source.m_RbsInternalModuleFiber;
    m_FiberCInjectionLevelCorrection = source.m_FiberCInjectionLevelCorrection;
    m_ModuleTemperature = source.m_ModuleTemperature;
    m_ScaleFactor = source.m_ScaleFactor;
    m_ApdTemperature = source.m_ApdTemperature;
    ClearAcquisitions();
    for (const auto& acquisition : source.m_Acquisitions)
        AddAcquisition().CopyFrom(*acquisition, true);
}

void CTraceRecord::Raise(int units)
{
    for (auto& sample : m_Samples)
        sample = static_cast<std::uint16_t>(sample + units);
    // For example, 512 units are 0.5 dB, and the linear powers below grow by 10^(0.5/5), about
    // 1.259.
    const double dB = units / kEngineScale;
    for (double* level : {&m_ExpectedInjection, &m_InjectionLevel, &m_RmsNoise, &m_SaturationLevel})
        *level += dB;
    // The acquisitions keep their powers linear, 5·log10 of them the levels.
    const double factor = std::pow(10.0, dB / 5.0);
    for (auto& a : m_Acquisitions) {
        for (double* power : {&a->UnfilteredRawDataRmsNoise, &a->HighBandwidthFilteredRawDataRmsNoise,
                 &a->LowBandwidthFilteredRawDataRmsNoise, &a->SaturationLevelLinear, &a->ExpectedInjectionLinear,
                 &a->MaximumPowerBeforeOscillationLinear})
            *power *= factor;
    }
}

CAcquisitionRecord& CTraceRecord::AddAcquisition()
{
    // The vector holds pointers, so the returned reference stays valid when later additions make
    // the vector grow.
    return *m_Acquisitions.emplace_back(std::make_unique<CAcquisitionRecord>());
}

const CAcquisitionRecord* CTraceRecord::FindAcquisitionByGainMode(int gainMode) const
{
    for (const auto& acquisition : m_Acquisitions)
        if (acquisition->m_GainMode == gainMode)
            return acquisition.get();
    return nullptr;
}

const CAcquisitionRecord* CTraceRecord::FindAcquisitionForIndex(int index) const
{
    const bool last = index == SampleCount() - 1;
    // The two end samples go by used portion alone: the last index takes the latest start, index 0
    // the earliest. On equal starts the acquisition added first stays.
    if (last || index == 0) {
        const CAcquisitionRecord* best = nullptr;
        for (const auto& a : m_Acquisitions) {
            // Written as a negation so that a NaN bound is skipped along with an empty portion.
            if (!(a->UsedPortionStart < a->UsedPortionEnd))
                continue;
            if (!best || (last ? a->UsedPortionStart > best->UsedPortionStart
                               : a->UsedPortionStart < best->UsedPortionStart))
                best = a.get();
        }
        return best;
    }
    for (const auto& a : m_Acquisitions) {
        const double spacing = a->GetSampleSpacing();
        if (!(spacing > 0.0))
            continue;
        // Both bounds are inclusive after rounding. With 10 ns spacing and a range start of 0, a
        // portion from 1 µs to 2 µs covers indexes 99 (99.5 cut) to 200 (200.5 cut). Where
        // neighbours overlap, the first in the list wins.
        const double first = std::trunc((a->UsedPortionStart - m_RangeStart) / spacing - 0.5);
        const double end = std::trunc((a->UsedPortionEnd - m_RangeStart) / spacing + 0.5);
        if (first <= index && index <= end)
            return a.get();
    }
    return nullptr;
}

const CAcquisitionRecord* CTraceRecord::FindFirstUsedAcquisition() const
{
    if (m_Acquisitions.empty())
        return nullptr;
    // The front acquisition is the starting choice whatever its portion; a later one replaces it
    // only with a non-empty portion that starts strictly earlier.
    const CAcquisitionRecord* choice = m_Acquisitions.front().get();
    for (std::size_t k = 1; k < m_Acquisitions.size(); ++k) {
        const auto& a = *m_Acquisitions[k];
        if (a.UsedPortionEnd > a.UsedPortionStart && a.UsedPortionStart < choice->UsedPortionStart)
            choice = &a;
    }
    return choice;
}

const CAcquisitionRecord* CTraceRecord::FindHighestGainAcquisition() const
{
    // Only gain modes 2, 1 and 0 are tried, in that order.
    for (int mode = 2; mode >= 0; --mode)
        if (const auto* a = FindAcquisitionByGainMode(mode))
            return a;
    return nullptr;
}

int ValidateTraceRecord(const CTraceRecord& r)
{
    auto finite = [](double v) { return std::isfinite(v); };
    if (!finite(r.m_ExpectedInjection))
        return kInvalidExpectedInjection;
    if (!finite(r.m_InjectionLevel))
        return kInvalidInjectionLevel;
    if (!finite(r.m_RmsNoise))
        return kInvalidRmsNoise;
    // Zero is refused here and for the sampling period, besides NaN and infinity; the other levels
    // may be zero or negative.
    if (!finite(r.m_DisplayRange) || r.m_DisplayRange <= 0.0)
        return kInvalidDisplayRange;
    if (!finite(r.m_RangeStart))
        return kInvalidRangeStart;
    if (!finite(r.m_RangeEnd))
        return kInvalidRangeEnd;
    if (!finite(r.m_SamplingPeriod) || r.m_SamplingPeriod <= 0.0)
        return kInvalidDeltaT;
    if (!finite(r.m_SaturationLevel))
        return kInvalidSaturationLevel;
    for (const auto& acquisition : r.m_Acquisitions)
        if (const int code = ValidateAcquisitionRecord(*acquisition))
            return code;
    return 0;
}

} // namespace DuveSignalProcessing
