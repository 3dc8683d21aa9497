/*
 * Fits a straight line in dB to the slow tail left in an acquisition once the fibre's signal has
 * fallen away. FindTailStart comes first: it follows the signal down to the noise, and FitTail
 * does not read blocks before a limit counted from that start. FitTail then gathers line sums
 * block by block from the end of the record backward, and keeps the longest stretch that still
 * gave a plausible line. Work and repetition samples are read as one continuous series.
 */
#include "analysis/EventSolver/engine/TailFit.h"

#include "analysis/EventSolver/engine/AcquisitionOverlap.h"
#include "analysis/EventSolver/engine/AcquisitionRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kTailSearchStart = 1e-5; // s: past the launch
constexpr double kBlockDuration = 5e-5;   // s
constexpr double kSteepestTail = -7e3;    // dB per second

} // namespace

// The work samples and the acquisition are held by reference and must outlive this object; the
// repetition samples are its own. The gain factor scales the noise for comparison with the
// samples.
CTailFit::CTailFit(double attenuation, const std::vector<float>& work, const CAcquisitionRecord& acquisition,
    std::vector<float> repetition)
    : m_Attenuation(attenuation), m_Work(work), m_Acquisition(acquisition), m_Repetition(std::move(repetition)),
      m_Spacing(acquisition.GetSampleSpacing()),
      m_Noise(acquisition.GetGainFactor() * acquisition.LowBandwidthFilteredRawDataRmsNoise)
{
}

int CTailFit::Count() const
{
    return static_cast<int>(m_Work.size() + m_Repetition.size());
}

// The work samples followed by the repetition-rate samples.
double CTailFit::At(int i) const
{
    const int n = static_cast<int>(m_Work.size());
    return i < n ? m_Work[static_cast<std::size_t>(i)] : m_Repetition[static_cast<std::size_t>(i - n)];
}

// Where the signal, followed down at the fibre's fall, reaches the noise.
void CTailFit::FindTailStart()
{
    const int count = Count();
    // The negated test also catches a NaN spacing. A record that ends before the search start
    // leaves the tail start at 0.
    if (!(m_Spacing > 0.0) || kTailSearchStart / m_Spacing > count)
        return;
    int i = static_cast<int>(std::floor(kTailSearchStart / m_Spacing));
    while (i < count && At(i) >= 1000.0)
        ++i;
    m_TailStart = std::min(i, count);
    m_TailLevel = i < count ? At(i) : 1000.0;
    // If no sample fell below 1000, the start equals the count and the loop below does not run.
    const int end = std::min(count, m_TailStart + static_cast<int>(m_Acquisition.m_SummedOffsetSamples.size()));
    for (int f = m_TailStart + 1; f < end && m_TailLevel >= m_Noise; ++f) {
        // Five dB to the decade, hence the 0.2: at 20000 dB per second, 50 µs make 1 dB, a factor
        // of about 0.63. A sample under this line becomes the new anchor, so the search follows
        // the lowest course of the signal until it meets the noise.
        const double expected = m_TailLevel * std::pow(10.0, -(m_Spacing * (f - m_TailStart)) * m_Attenuation * 0.2);
        if (At(f) < expected) {
            m_TailStart = f;
            m_TailLevel = At(f);
        }
    }
    m_TailLevel = std::max(m_TailLevel, m_Noise);
}

// On failure slope and ordinate are 0, unless set by a success. Success may also move the tail
// start later, which a second call then starts from.
bool CTailFit::FitTail(double offset)
{
    m_Slope = m_Ordinate = 0.0;
    // The upper bound keeps the block length within an int.
    if (!(m_Spacing > 0.0 && m_Attenuation > 0.0) || kBlockDuration / m_Spacing > 1e9)
        return false;
    const int t = static_cast<int>(std::floor(kBlockDuration / m_Spacing));
    if (t < 2)
        return false;
    const double added = offset != 0.0 ? std::pow(10.0, offset * 0.2) : 0.0;
    // Leaves the fibre a further 5 dB of fall after the tail start before samples count as tail:
    // at 20000 dB per second and 5e-8 s that is about 5000 samples.
    const int limit = m_TailStart + static_cast<int>(std::min(5.0 / (m_Attenuation * m_Spacing), 1e9));
    std::vector<LineSums> blocks; // from the end of the record backward
    LineSums total;
    bool fitted = false;
    std::size_t fittedBlocks = 0;
    double previousIntercept = 99.0;
    for (int end = Count(); end - t >= limit; end -= t) {
        LineSums plain;
        double highest = -HUGE_VAL, lowest = HUGE_VAL;
        for (int i = end - t; i < end; ++i) {
            plain.Add(i, At(i));
            highest = std::max(highest, At(i));
            lowest = std::min(lowest, At(i));
        }
        double slope = 0.0, intercept = 0.0;
        SolveLine(plain, slope, intercept);
        const double lineEnd = slope * (end - 1) + intercept;
        if (highest - lineEnd > 10.0 * m_Noise || highest - lowest > 10.0 * m_Noise)
            continue; // a block with signal in it
        LineSums block;
        for (int i = end - t; i < end; ++i) {
            const double y = At(i) + added;
            // Keeps the logarithm above 0 dB and away from zero or negative noise, so a block may
            // add fewer than t samples.
            if (y > 1.0)
                block.Add(i, 5.0 * std::log10(y));
        }
        blocks.push_back(block);
        total += block;
        if (total.n < 2)
            continue;
        SolveLine(total, slope, intercept);
        const bool agrees = std::fabs(intercept - previousIntercept) <= 1.0;
        previousIntercept = intercept;
        // Asks for more than eight full blocks' worth of samples, a gentle downward slope, and an
        // intercept within 1 dB of the previous one. Later blocks that fail do not undo an
        // accepted fit; they are just not counted in fittedBlocks.
        if (total.n > 8 * t && slope < 0.0 && slope / m_Spacing > kSteepestTail && intercept > 0.0 && agrees) {
            fitted = true;
            fittedBlocks = blocks.size();
        }
    }
    if (!fitted)
        return false;
    // The blocks at the very end of the period weigh least: the first ones leave a long fit.
    const std::size_t dropped = fittedBlocks > 24 ? 12 : fittedBlocks > 20 ? 8 : fittedBlocks > 16 ? 4 : 0;
    LineSums kept;
    for (std::size_t b = dropped; b < fittedBlocks; ++b)
        kept += blocks[b];
    SolveLine(kept, m_Slope, m_Ordinate);
    // Without the dropped blocks the line may come out rising; a tail does not rise, so it is held
    // flat.
    m_Slope = std::min(m_Slope, 0.0);
    if (m_Slope < 0.0) {
        const double noiseDb = 5.0 * std::log10(std::max(m_Noise, 1e-30));
        // The sample where the line is 5 dB above the noise: noise at 5 dB, ordinate 20 and slope
        // -0.001 give 10000. The start is never moved back.
        m_TailStart = std::max(m_TailStart, static_cast<int>((noiseDb + 5.0 - m_Ordinate) / m_Slope));
    }
    return true;
}

} // namespace DuveSignalProcessing
