/*
 * Looks for the end of a fibre's backscatter by comparing each window's lowest level with up to
 * nine earlier windows. A searcher object serves one search: SetUp derives the noise floor, start
 * level and window size, Search steps through the windows, and Report turns the final state into
 * the result. When a step confirms a drop, Refine places the end sample by sample; the search may
 * then go on, and a later drop replaces that end. The trace-level function searches the highest
 * gain record first and turns to one lower record if the first shows no end or a saturated one.
 */
#include "modules/ModuleOrcaD/engine/FiberEndSearch.h"

#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"
#include "modules/ModuleOrcaD/engine/RecordPositions.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace module_orcad {

namespace {

constexpr double kNarrowBandwidth = 60000.0;

double LevelOf(double linear) { return RatioToTraceLevelCode(linear) / 1024.0; }
// Five level units are a factor of 10 and 0.5 is about 1.26, so the factors 4 and 10 applied to
// samples below stand for about 3 and 5 dB.
double LinearOf(double level) { return std::pow(10.0, 0.2 * level); }

// Good for a single Run: the drop threshold, window counter and flags change during the search and
// are not reset. It keeps references to the record, result and options, which must outlive it.
class FiberEndSearcher {
public:
    FiberEndSearcher(double dropThreshold, double riseLimit, const CAcquisitionData& record, LONG fiberCode,
                     FiberEndResult& result, const FiberEndOptions& options)
        : m_a(dropThreshold), m_b(riseLimit), m_record(record), m_s(record.SummedSamples),
          m_n(static_cast<LONG>(record.SummedSamples.size())), m_fiberCode(fiberCode), m_result(result), m_options(options),
          m_averaged(static_cast<float>(double(record.NumberOfAverages) * record.NumberOfAddedSamplesDecimation)),
          m_injection(LevelOf(m_averaged * record.ExpectedInjectionLinear)),
          m_saturation(LevelOf(m_averaged * record.SaturationLevelLinear))
    {
    }

    bool Run(double startPosition)
    {
        // MinimumLevel clamps to m_n - 1, so an empty record has to leave here; the result stays
        // untouched.
        if (m_n == 0)
            return false;
        SetUp(startPosition);
        Search();
        Report();
        return m_found;
    }

private:
    // Ring of ten window levels: 0 is the current window, 1 the one before. Callers keep back at
    // or below both 9 and m_k, so the index never goes negative.
    double& History(LONG back) { return m_h[static_cast<size_t>((m_k - back) % 10)]; }

    // Both ends are inclusive and are clamped into the record, so a window may reach past either
    // edge.
    double MinimumLevel(LONG from, LONG to) const
    {
        from = std::clamp<LONG>(from, 0, m_n - 1);
        to = std::clamp<LONG>(to, 0, m_n - 1);
        return LevelOf(*std::min_element(m_s.begin() + from, m_s.begin() + to + 1));
    }

    void SetUp(double startPosition)
    {
        const double scale = GetSampleScale(m_record);
        m_floor = 5.0 * std::log10(scale * m_record.LowBandwidthFilteredRawDataRmsNoise) + 2.38 - LevelOf(scale);
        // Narrow-band records get a threshold lower by one, for example 4.0 becomes 3.0;
        // thresholds of 3.0 or less stay as given.
        if ((m_record.Bandwidth < kNarrowBandwidth || m_record.LowBandwidthFilter < kNarrowBandwidth) && m_a > 3.0)
            m_a -= 1.0;
        m_i0 = PositionToIndex(m_record, startPosition);
        // Before the first sample there is nothing to read a level from.
        m_r = m_i0 >= 0 && m_i0 < m_n ? LevelOf(m_s[size_t(m_i0)]) : 0.0;
        m_u = m_r;
        const LONG pulseIndex = PositionToIndex(m_record, m_record.NominalPulseWidth);
        // A start inside the launch pulse is moved to the pulse's end, and the start level comes
        // from the expected injection, or from the saturation level if the injection would exceed
        // it, instead of from a sample.
        if (m_i0 < pulseIndex) {
            m_i0 = pulseIndex;
            if (m_record.ExpectedInjectionLinear <= m_record.SaturationLevelLinear) {
                m_r = m_injection - m_b / 2.0;
                m_u = m_r + m_b / 2.0;
            } else {
                m_r = m_u = m_saturation;
            }
        }
        // A band of 0.01 % around the start level. Later code uses it to tell whether a level is
        // still the start level, which an exact comparison would miss after rounding.
        m_hi = static_cast<float>(m_r) * 1.0001f;
        m_lo = static_cast<float>(m_r) * 0.9999f;
        m_i0 = std::max<LONG>(m_i0, 0);
        SetUpWindow();
        m_h.fill(0.0);
        // Slot 0 holds the start level and m_k begins at 1, so the first window already has one
        // predecessor to compare with.
        m_h[0] = m_r;
        m_end = m_reference = m_i0;
    }

    void SetUpWindow()
    {
        const double ior = DuveSignalProcessing::GetDefaultIor(m_record.NominalWavelength, m_fiberCode);
        const double metres = SampleSpacing(m_record) * physics::metresPerSecond(ior, 0.0);
        const double attenuation = DuveSignalProcessing::GetDefaultFiberAttenuation(m_record.NominalWavelength, m_fiberCode);
        // Samples over which the fibre loses 0.1 dB, or 0.05 dB in fine mode. With 0.0002 dB per
        // metre and 0.5 m per sample, 0.1 dB takes 500 m, or 1000 samples.
        m_window = (m_options.fine ? 0.05 : 0.1) / attenuation / metres;
        const LONG room = m_n - m_i0 - 1;
        // Short records get smaller windows so that about 100 fit, and the expected loss per
        // window shrinks along. With room for 50000 samples and a window of 1000, the window
        // becomes 500 and the slope 0.05.
        if (room < 100.0 * m_window) {
            const double shrunk = double(room / 100);
            m_slope = shrunk * 0.1 / m_window;
            m_window = shrunk;
        }
        // Fewer than 100 remaining samples give a window of 0; at least one sample is needed for
        // the loop in Search to advance and for the divisions by m_window.
        m_window = std::max(m_window, 1.0);
        m_w = static_cast<LONG>(m_window);
    }

    void Search()
    {
        for (LONG i = m_i0 + m_w; i < m_n; i += m_w) {
            if (Step(i))
                return;
            ++m_k;
            // Step reads one window ahead, so the search also ends when no further window start
            // lies inside the record.
            if ((m_result.Stop && m_options.stopAtReflection) || (m_found && m_result.StrongDrop) || i + m_w >= m_n)
                return;
        }
    }

    // One window; true when the search ends.
    bool Step(LONG i)
    {
        double lc = MinimumLevel(i - m_w, i);
        History(0) = lc;
        const double previous = History(1);
        // A rise is replaced by the previous level if it reaches the rise limit or if the trace
        // has already left the start level. With a start level of 20, a step from 18 to 18.3 is
        // stored as 18.
        if (previous < lc && (lc - previous >= m_b || previous <= m_lo || previous >= m_hi))
            History(0) = previous;
        lc = std::max(History(0), m_floor);

        double first = 0.0;
        double smallest = 100.0;
        double largest = -100.0;
        bool rising = true;
        for (LONG j = 1; j <= 9 && j <= m_k; ++j) {
            // Drop from the window j steps back, less the loss the fibre itself would cause over j
            // windows.
            const double d = History(j) - lc - j * m_slope;
            if (j == 1)
                first = d;
            else if (rising && d >= first + 0.2)
                first = d;
            else
                rising = false;
            smallest = std::min(smallest, d);
            largest = std::max(largest, d);
        }
        const double ahead = MinimumLevel(i, std::min(i + m_w, m_n - 1));
        if (IsDrop(smallest, largest, lc)) {
            // A drop must be confirmed by its size, by a next window near the noise floor or by
            // one that falls further. Otherwise the history is capped: with lc 15 and smallest 1,
            // older levels above 16 become 16, so they cannot trigger again at full height.
            if (!(smallest >= m_a / 2.0 || ahead <= m_floor + 5.0 || ahead <= lc - 0.5)) {
                for (double& h : m_h)
                    h = std::min(h, lc + smallest);
                return false;
            }
            if (largest > m_a)
                m_result.StrongDrop = true;
            // Refine reads the old history, m_r and m_reference, so it has to run before they are
            // overwritten with the level after the drop.
            Refine(i);
            m_h.fill(lc);
            m_r = lc;
            m_found = true;
            m_reference = i;
            return false;
        }
        // The reference follows the trace only while no drop is under way; otherwise it stays in
        // front of the falling windows, where Refine starts.
        if (smallest <= 1.0 || ahead >= lc - 1.0) {
            m_r = first + lc;
            m_reference = i;
            // Happens at most once per search: a level more than 1 above an earlier window lifts
            // the history to it, so the low windows before it no longer count.
            if (smallest < -1.0 && !m_noisy) {
                for (double& h : m_h)
                    h = std::max(h, lc);
                m_r = lc;
                m_noisy = true;
            }
        }
        return m_found && lc < m_floor + 0.1;
    }

    // The first test wants every compared window above the threshold; the others accept a smaller
    // minimum if the largest drop is big enough. With a threshold of 3, values of 0.8 and 3.4
    // count, but by that second test only above the noise floor.
    bool IsDrop(double smallest, double largest, double lc) const
    {
        return smallest > m_a || (smallest > 0.5 && largest > m_a && lc > m_floor)
            || (m_options.fine && smallest > 0.25 && largest > m_a && lc > m_floor)
            || (m_options.relativeDrop && smallest > 0.5 && largest > 3.0 && largest > (m_r - m_floor) * 0.66)
            || (largest > 7.0 && largest > m_a && lc < m_floor + 3.0);
    }

    float Sample(LONG index) const { return m_s[size_t(index)]; }

    // Sets m_end and m_u from coarse to fine: back through the window history, then forward over
    // the samples from the reference to i.
    void Refine(LONG i)
    {
        const double entryLevel = m_u;
        // Thresholds up to 3 look back one pulse width, 4.5 looks back 1.5 and 6 or more looks
        // back 2.
        const double factor = m_a > 3.0 ? std::min((m_a - 3.0) / 3.0 + 1.0, 2.0) : 1.0;
        const LONG windows = static_cast<LONG>(OriginPositionToIndex(m_record, factor * m_record.NominalPulseWidth) / m_window + 0.5);
        m_end = m_reference;
        m_u = m_r;
        double best = 0.0;
        for (LONG j = 1; j <= windows && j < m_k; ++j) {
            const double d = History(j) - m_r - j * 0.1;
            if (d > best + 0.5) {
                best = d;
                m_end = std::max<LONG>(m_reference - static_cast<LONG>(j * m_window + 0.5), 0);
                m_u = m_r + d;
            }
        }
        // Halfway down the drop, but at most 2 below its top: a top of 20 and a bottom of 10 give
        // 18, a bottom of 18 gives 19.
        double threshold = std::max((History(0) + m_u) / 2.0, m_u - 2.0);
        if (m_lo - 2.0 < threshold && !m_noisy)
            threshold = m_lo - 2.0;
        const double floorLinear = LinearOf(threshold);
        FollowSteps(i, floorLinear);
        FollowPeaks(i, floorLinear, entryLevel);
        CheckReflection(i);
        for (LONG x = m_end + 1; x <= i && Sample(x) >= LinearOf(m_u - 0.5); ++x)
            m_end = x;
        if (m_options.fine && (!m_noisy || IndexToPosition(m_record, m_end) < 2.5e-5))
            ExtendPastPeak(i, floorLinear);
    }

    // Looks for a dip at least 0.5 dB below the last low that is followed by a rise of more than
    // 0.5 dB, and puts the end at the dip. The low is kept afterwards, so the next dip must be
    // deeper.
    void FollowSteps(LONG i, double floorLinear)
    {
        const double q = std::pow(10.0, 0.1);
        double r = LinearOf(m_r);
        LONG candidate = -1;
        for (LONG x = m_reference; x <= i && Sample(x) >= floorLinear; ++x) {
            if (Sample(x) < r / q) {
                r = Sample(x);
                candidate = x;
            } else if (candidate >= 0 && Sample(x) > q * r) {
                m_end = candidate;
                m_u = LevelOf(r);
                candidate = -1;
            }
        }
    }

    void FollowPeaks(LONG i, double floorLinear, double entryLevel)
    {
        double e = LinearOf(m_u);
        const double e0 = e;
        const double saturation = m_record.SaturationLevelLinear * m_averaged;
        bool endTaken = false;
        bool peakTaken = false;
        bool saturated = false;
        for (LONG x = m_reference; x <= i && Sample(x) >= floorLinear; ++x) {
            const double v = Sample(x);
            // Takes the first sample under the current level as the end. A newly accepted level
            // below clears endTaken, so the end can move on with it.
            if (!endTaken && v < e && x > m_end) {
                m_end = x;
                endTaken = true;
            }
            // After such a strong peak no further sample may change the level, since what follows
            // belongs to the reflection.
            if (peakTaken && (v > 4.0 * e || (v > 4.0 * e0 && v > saturation)))
                saturated = true;
            if (v < LinearOf(entryLevel) && v > LinearOf(m_lo) / 2.0 && v > LinearOf(m_r) && v < LinearOf(History(1)) && !saturated) {
                m_u = LevelOf(v);
                e = v;
                peakTaken = true;
                endTaken = false;
            }
        }
    }

    // Only the first strong sample from the end onwards is reported; it must exceed the end level
    // by 5 dB, or by 3 dB if it is also above saturation.
    void CheckReflection(LONG i)
    {
        const double saturation = m_record.SaturationLevelLinear * m_averaged;
        for (LONG x = m_end; x <= i; ++x) {
            const double level = LinearOf(m_u);
            if (!(Sample(x) > 10.0 * level || (Sample(x) > 4.0 * level && Sample(x) > saturation)))
                continue;
            m_result.ReflectionSeen = true;
            if (!m_result.Stop)
                m_u = RatioToTraceLevelCode(level) / 1024.0;
            m_result.Stop = true;
            m_result.ReflectionAfterEndPosition = IndexToPosition(m_record, m_end);
            m_result.ReflectionLevel = m_injection - m_u;
            return;
        }
    }

    // Starts at the highest sample after the end and runs down its far side to the threshold. The
    // end only ever moves forward here.
    void ExtendPastPeak(LONG i, double floorLinear)
    {
        LONG x = static_cast<LONG>(std::max_element(m_s.begin() + m_end, m_s.begin() + i + 1) - m_s.begin());
        while (x <= i && Sample(x) >= floorLinear)
            ++x;
        if (x > m_end)
            m_end = x;
    }

    void Report()
    {
        m_result.WindowLength = SampleSpacing(m_record) * m_window;
        if (m_found) {
            m_result.EndPosition = IndexToPosition(m_record, m_end);
            // An end closer than 1e-6 s whose level is still the start level says nothing about
            // the fibre, so both margins are reported as 0.
            const bool reliable = m_result.EndPosition >= 1e-6 || m_u >= m_hi || m_u <= m_lo;
            m_result.LevelMargin = reliable ? m_injection - m_u : 0.0;
            m_result.Saturated = m_saturation - 1.0 <= m_u;
            m_result.InjectionMargin = m_result.Saturated || !reliable ? 0.0 : m_injection - m_u;
            return;
        }
        LONG b = m_reference;
        const auto reach = static_cast<LONG>(30.0 * m_window);
        for (LONG j = m_reference - 1; j >= m_i0 && j > b - reach; --j) {
            const double v = LevelOf(Sample(j));
            // Without an end, the position moves back to the earliest sample that still fits the
            // reference level. The limit rises by 0.1 per window: 20 windows before b it is m_r +
            // 1.0. Each move of b also extends the reach of 30 windows.
            if (v <= m_r || v < ((b - j) / m_window) * 0.1 + m_r - 1.0)
                b = j;
        }
        m_result.EndPosition = IndexToPosition(m_record, b);
        m_result.LevelMargin = m_injection - m_r;
        m_result.Saturated = !(m_r < m_saturation - 1.0);
        m_result.InjectionMargin = m_result.Saturated ? 0.0 : m_injection - m_r;
    }

    double m_a;
    const double m_b;
    const CAcquisitionData& m_record;
    const std::vector<float>& m_s;
    const LONG m_n;
    const LONG m_fiberCode;
    FiberEndResult& m_result;
    const FiberEndOptions& m_options;
    // Scales single-shot levels to the summed samples. It must stay declared before m_injection
    // and m_saturation, whose initialisers use it.
    const float m_averaged;
    const double m_injection;
    const double m_saturation;
    double m_floor = 0.0;
    LONG m_i0 = 0;
    double m_r = 0.0;
    double m_u = 0.0;
    double m_hi = 0.0;
    double m_lo = 0.0;
    double m_window = 1.0;
    double m_slope = 0.1;
    LONG m_w = 1;
    std::array<double, 10> m_h{};
    LONG m_k = 1;
    LONG m_end = 0;
    LONG m_reference = 0;
    bool m_found = false;
    bool m_noisy = false;
};

bool SearchRecord(const CAcquisitionData& record, double dropThreshold, double riseLimit, LONG fiberCode, FiberEndResult& result)
{
    return SearchFiberEnd(record.RangeStart, dropThreshold, riseLimit, record, fiberCode, result);
}

} // namespace

bool SearchFiberEnd(double startPosition, double dropThreshold, double riseLimit, const CAcquisitionData& record,
                    LONG fiberCode, FiberEndResult& result, const FiberEndOptions& options)
{
    return FiberEndSearcher(dropThreshold, riseLimit, record, fiberCode, result, options).Run(startPosition);
}

// Without any record the outputs are left unwritten. If the second search finds nothing, they keep
// the values of the first, even a saturated end.
bool SearchFiberEndInTrace(const CTraceData& trace, double dropThreshold, double riseLimit, LONG fiberCode,
                           double& endPosition, double& injectionMargin, bool& saturated)
{
    const CAcquisitionData* high = trace.FindAcquisitionData(2);
    const CAcquisitionData* normal = trace.FindAcquisitionData(1);
    const CAcquisitionData* low = trace.FindAcquisitionData(0);
    const CAcquisitionData* first = high ? high : normal ? normal : low;
    // After the first record, only the next lower one that matters is searched.
    const CAcquisitionData* second = high ? normal : normal ? low : nullptr;
    if (!first)
        return false;
    FiberEndResult result;
    bool found = SearchRecord(*first, dropThreshold, riseLimit, fiberCode, result);
    endPosition = result.EndPosition;
    injectionMargin = result.InjectionMargin;
    saturated = result.Saturated;
    if ((found && !saturated) || !second)
        return found;
    // The searcher sets StrongDrop and Stop but never clears them; a leftover StrongDrop would end
    // the second search at its first drop.
    result = {};
    if (!SearchRecord(*second, dropThreshold, riseLimit, fiberCode, result))
        return found;
    endPosition = result.EndPosition;
    injectionMargin = result.InjectionMargin;
    saturated = result.Saturated;
    return true;
}

} // namespace module_orcad
