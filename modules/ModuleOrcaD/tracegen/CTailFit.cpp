/*
 * Fits a line in dB to the slow tail of the high-gain samples and the added samples that follow
 * them. The constructor brings the added samples to the same scale, after which both arrays are
 * read as one continuous sequence. LocateTailRegion has to run before Fit, which takes the
 * region's start and level from it. Fit walks backwards in windows and gathers points until its
 * limit. It stores a result on success alone, so a failed call leaves the previous one in place.
 */
#include "modules/ModuleOrcaD/tracegen/CTailFit.h"

#include "modules/ModuleOrcaD/engine/CTraceData.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/TraceFilter.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

void CTailFit::Sums::Add(double x, double y)
{
    n += 1.0;
    sx += x;
    sxx += x * x;
    sy += y;
    sxy += x * y;
}

// Sums are additive, so subtracting an earlier snapshot of the same accumulator removes exactly
// the points gathered up to then, apart from rounding.
CTailFit::Sums CTailFit::Sums::Without(const Sums& part) const
{
    return {n - part.n, sx - part.sx, sxx - part.sxx, sy - part.sy, sxy - part.sxy};
}

double CTailFit::Sums::Slope() const
{
    // Zero when fewer than two different x values were added; the slope is then 0. The points (0,
    // 1) and (1, 3) give d = 1, slope 2 and ordinate 1.
    const double d = n * sxx - sx * sx;
    return d != 0.0 ? (n * sxy - sx * sy) / d : 0.0;
}

double CTailFit::Sums::Ordinate(double slope) const
{
    return n > 0.0 ? (sy - slope * sx) / n : 0.0;
}

CTailFit::CTailFit(double attenuation, const std::vector<float>& highSamples, const CAcquisitionData& high)
    : m_Attenuation(attenuation), m_High(highSamples), m_Record(high), m_Spacing(SampleSpacing(high)),
      m_NoiseFloor(GetSampleScale(high) * high.LowBandwidthFilteredRawDataRmsNoise)
{
    const std::vector<float>& added = high.SummedAddedEPForRepRateAnalysisSamples;
    m_Added.resize(added.size());
    const double scale = GetSampleScale(high);
    // With no coefficients for this bandwidth, the samples are scaled without filtering.
    const auto c = added.empty() ? std::nullopt : SelectCoefficients(high.LowBandwidthFilter, 1.0 / m_Spacing);
    if (c)
        FilterInto(*c, scale, added, m_Added);
    else
        ScaleInto(scale, added, m_Added);
}

LONG CTailFit::Count() const
{
    return static_cast<LONG>(m_High.size() + m_Added.size());
}

double CTailFit::At(LONG index) const
{
    // With 1000 high-gain samples, index 1003 reads added sample 3.
    const auto n = static_cast<LONG>(m_High.size());
    return index < n ? m_High[static_cast<size_t>(index)] : m_Added[static_cast<size_t>(index - n)];
}

void CTailFit::LocateTailRegion()
{
    const auto n = static_cast<LONG>(m_High.size());
    // The first 10 microseconds are passed over: 333 samples at a spacing of 30 ns.
    const auto skip = static_cast<LONG>(std::floor(1e-5 / m_Spacing));
    m_TailStart = 0;
    m_TailLevel = 1000.0f;
    LONG i = std::max<LONG>(skip, 0);
    while (i < n && m_High[static_cast<size_t>(i)] >= 1000.0f)
        m_TailStart = i++;
    if (i < n) {
        m_TailLevel = m_High[static_cast<size_t>(i)];
    } else {
        // The high-gain samples stayed at 1000 or above to their end, so the search goes on in the
        // added ones; if none is lower, the level stays 1000.
        const auto below = std::find_if(m_Added.begin(), m_Added.end(), [](float v) { return v < 1000.0f; });
        if (below != m_Added.end())
            m_TailLevel = *below;
        i = n + static_cast<LONG>(below - m_Added.begin());
        m_TailStart = i;
    }
    // Each value below the fibre's expected decay from the region start moves the start on.
    const auto decay = static_cast<float>(0.2 * m_Spacing * m_Attenuation);
    const LONG offsets = static_cast<LONG>(m_Record.SummedOffsetSamples.size());
    // The reach is counted from the current start, so each move extends the search. At 0.0002 dB
    // per sample, a level of 1000 is expected to be about 912 after 1000 samples; a value of 900
    // there becomes the new start.
    for (LONG k = i + 1; k < Count() - 1 && k < m_TailStart + offsets; ++k) {
        const double value = At(k);
        if (!(value < m_TailLevel * std::pow(10.0, -decay * static_cast<double>(k - m_TailStart))))
            continue;
        m_TailLevel = static_cast<float>(value);
        m_TailStart = k;
        // Below the noise floor a further fall means nothing, so the level is held at the floor
        // and the search ends.
        if (m_TailLevel < m_NoiseFloor) {
            m_TailLevel = static_cast<float>(m_NoiseFloor);
            break;
        }
    }
}

bool CTailFit::Fit(double offset)
{
    // An offset of 5 dB adds 10 to each value; 0 is handled apart because its power would add 1.
    const double add = offset != 0.0 ? static_cast<float>(std::pow(10.0, 0.2 * offset)) : 0.0;
    const double noise = m_NoiseFloor;
    const auto w = static_cast<LONG>(std::floor(5e-5 / m_Spacing));
    if (w <= 0 || !(m_Attenuation > 0.0))
        return false;
    const double regionDb = m_TailLevel > 1.0f ? 5.0 * std::log10(m_TailLevel) : 0.0;
    const auto value = [&](LONG i) { return add + At(i); };
    double reference = m_TailLevel;
    double previousOrdinate = 99.0;
    bool stable = false;
    Sums sums, snapshots[3];
    bool taken[3] = {false, false, false};
    double slope = 0.0, ordinate = 0.0;
    // The walk first stops where the fibre's own fall would be 5 dB below the region's level:
    // 25000 samples after the start at 0.0002 dB per sample.
    auto limit = m_TailStart + static_cast<LONG>(std::trunc(5.0 / (m_Attenuation * m_Spacing)));
    for (LONG e = Count() - 2 * w; e > limit && e - w >= m_TailStart; e -= w) {
        double largest = 0.0, smallest = 1e10;
        Sums line;
        for (LONG i = e; i > e - w && i > 0; --i) {
            largest = std::max(largest, value(i));
            smallest = std::min(smallest, value(i));
            line.Add(i, value(i));
        }
        // Skips a window with a peak: its largest value may exceed either the last level or its
        // own smallest value by ten noise levels, but not both.
        if (line.n < w / 2 || !(largest <= reference + 10.0 * noise || largest <= smallest + 10.0 * noise))
            continue;
        const double lineSlope = line.Slope();
        const double level = line.Ordinate(lineSlope) + lineSlope * (e - w / 2);
        reference = level;
        if (!(level > 1.0))
            continue;
        LONG stopped = e;
        for (LONG i = e; i > e - w && i >= limit; --i) {
            // Single values near the noise would distort the logarithm, so the window's fitted
            // level stands in for them.
            const double y = smallest <= noise ? level : value(i);
            if (y > 1.0)
                sums.Add(i, 5.0 * std::log10(y));
            stopped = i;
        }
        if (sums.n > w) {
            slope = sums.Slope();
            ordinate = sums.Ordinate(slope);
            if (sums.n > 8.0 * w && slope < 0.0 && slope / m_Spacing > -7000.0 && ordinate > 0.0) {
                // The line counts as settled once two successive ordinates differ by less than 1
                // dB, and it stays settled.
                if (ordinate != previousOrdinate && std::fabs(ordinate - previousOrdinate) < 1.0)
                    stable = true;
                previousOrdinate = ordinate;
            }
            if (stable) {
                const double L = ordinate + slope * stopped;
                // The limit now follows the line itself. A region level of 15 dB and a line level
                // of 12 dB leave 8 dB, or 40000 samples at 0.0002 dB each.
                limit = m_TailStart + static_cast<LONG>(std::trunc((regionDb - L + 5.0) / (m_Attenuation * m_Spacing)));
            }
        }
        for (int k = 0; k < 3; ++k) {
            // Snapshots are taken just past 4, 8 and 12 windows of points, for the trimming after
            // the loop.
            if (!taken[k] && sums.n > 4.0 * w * (k + 1)) {
                snapshots[k] = sums;
                taken[k] = true;
                break;
            }
        }
    }
    if (sums.n < 4.0 * w || !stable)
        return false;
    // The points gathered first lie farthest from the region start.
    if (sums.n > 24.0 * w)
        sums = sums.Without(snapshots[2]);
    else if (sums.n > 20.0 * w)
        sums = sums.Without(snapshots[1]);
    else if (sums.n > 16.0 * w)
        sums = sums.Without(snapshots[0]);
    slope = sums.Slope();
    m_Slope = slope > 0.0 ? 0.0 : slope;
    m_Ordinate = sums.Ordinate(slope);
    m_Offset = offset;
    return true;
}

} // namespace module_orcad
