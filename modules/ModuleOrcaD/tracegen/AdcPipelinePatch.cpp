// The converter's pipeline leaves a glitch just before a strong reflection: the samples there dip
// below or bump above what the fibre alone gives. A model of the receiver filter tells that
// baseline, and the glitch is replaced by it plus the receiver's own noise.

#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/TraceFilter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace module_orcad {

namespace {

// One run of the patch over one record: its quantities and the receiver model's state.
class AdcPatchRun {
public:
    // Turns the record's physical settings into sample counts and raw-sum levels, so that the scan
    // compares values in the same units throughout.
    AdcPatchRun(const CAcquisitionData& record, const CAdcPatch& patch, std::vector<float>& work,
        const LowPassCoefficients& filter)
        : m_Record(record), m_Work(work), m_Filter(filter)
    {
        const double dt = SampleSpacing(record);
        const double scale = GetSampleScale(record);
        m_Trigger = std::pow(2.0, record.NormalizationExponent - record.BaseSumBits) * patch.AdcPipelinePatchTriggerLevel;
        m_G = static_cast<LONG>(patch.AdcPipelinePatchDurationToApply / dt + 0.5);
        // m_W rounds to the nearest sample and m_P truncates: a width of 110 ns at a spacing of 30
        // ns gives 4 and 3.
        m_W = static_cast<LONG>(record.NominalPulseWidth / dt + 0.5);
        m_P = std::max<LONG>(2, static_cast<LONG>(record.NominalPulseWidth / dt));
        m_Noise = record.LowBandwidthFilteredRawDataRmsNoise;
        // A dB here is 5 log10 of the linear value, hence the factor 0.2. Dividing by the scale
        // returns to raw sums: 10 dB at scale 0.5 gives 200.
        m_Injection = std::pow(10.0, 0.2 * GetLevelDbB(record)) / scale;
        m_Glitch = 4.0 * patch.RelativeGlitchAmplitude;
        m_Distortion = patch.HighSnrMaximumTraceDistortion;
        m_H = std::max<LONG>(1000, static_cast<LONG>(5.0 * record.NominalPulseWidth / dt));
        m_Connector = PositionToIndex(record, 0.0);
    }

    void Scan(const std::vector<float>* offsets);

private:
    // F is the level expected without the glitch, negative when the buffers could not be
    // allocated. X is the first index past the tail of an earlier spike, 0 when no such tail
    // limits the patch.
    struct Baseline {
        double F = 0.0;
        LONG X = 0;
    };

    LONG Count() const { return static_cast<LONG>(m_Work.size()); }
    double Work(LONG i) const { return m_Work[static_cast<size_t>(i)]; }
    double Raw(LONG i) const { return m_Record.SummedSamples[static_cast<size_t>(i)]; }
    // The window holds m_H + m_G positions before t and m_G positions from t on.
    LONG Size() const { return m_H + 2 * m_G; }
    bool Reserve();
    void Settle();
    void BuildInput(LONG t, bool raiseToNoise);
    double FilteredMinimum();
    Baseline Model(LONG t, double C);
    LONG Patch(LONG t, const std::vector<float>* offsets);
    void Repair(LONG from, LONG to, double F, bool bump, const std::vector<signed char>& marks, LONG lowest,
        const std::vector<float>* offsets);

    const CAcquisitionData& m_Record;
    std::vector<float>& m_Work;
    const LowPassCoefficients& m_Filter;
    double m_Trigger = 0.0;
    LONG m_G = 0, m_W = 0, m_P = 2;
    double m_Noise = 0.0, m_Injection = 0.0, m_Glitch = 0.0, m_Distortion = 0.0;
    LONG m_H = 1000;
    // Settling length in positions, 0 until Settle has measured it; Patch later raises it to at
    // least m_G.
    LONG m_R = 0;
    LONG m_Connector = 0;
    std::vector<float> m_Input, m_Output;
};

bool AdcPatchRun::Reserve()
{
    // The buffers are kept when the window shrinks, so they can be longer than Size() and users
    // must stop at Size().
    if (m_Input.size() >= static_cast<size_t>(Size()))
        return true;
    try {
        m_Input.assign(static_cast<size_t>(Size()), 0.0f);
        m_Output.assign(static_cast<size_t>(Size()), 0.0f);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

// How many positions the model filter needs to settle after a step.
void AdcPatchRun::Settle()
{
    // The test signal steps from 0 to 10000 after m_P positions; m_R becomes the last position,
    // from 10 on, before the output first reaches 97 percent of the step.
    std::fill(m_Input.begin(), m_Input.end(), 10000.0f);
    std::fill(m_Input.begin(), m_Input.begin() + std::min<LONG>(m_P, Size()), 0.0f);
    DuveSignalProcessing::ApplyIirFilter(m_Filter, m_Filter.gain, m_Input.data(), m_Output.data(), Size());
    for (LONG k = 10; k < Size() && m_Output[static_cast<size_t>(k)] < 9700.0f; ++k)
        m_R = k;
}

void AdcPatchRun::BuildInput(LONG t, bool raiseToNoise)
{
    // 3.16 times the injection level is about 2.5 dB above it. Capping there keeps earlier strong
    // reflections from dominating the filter's state.
    const double ceiling = 3.16 * m_Injection;
    for (LONG k = 0; k < Size(); ++k) {
        const LONG index = t - m_H - m_G + k;
        double v = 0.0;
        // Positions from t on are taken uncapped, with zeros past the end of the record. Positions
        // before the record's start get the injection level, and those before the connector are
        // lifted to at least that level.
        if (k >= m_H + m_G)
            v = index < Count() ? Work(index) : 0.0;
        else if (index < 0)
            v = m_Injection;
        else if (index < m_Connector)
            v = std::clamp(Work(index), m_Injection, ceiling);
        else
            v = std::min(Work(index), ceiling);
        if (raiseToNoise && v < m_Noise)
            v = m_Noise;
        m_Input[static_cast<size_t>(k)] = static_cast<float>(v);
    }
}

double AdcPatchRun::FilteredMinimum()
{
    DuveSignalProcessing::ApplyIirFilter(m_Filter, m_Filter.gain, m_Input.data(), m_Output.data(), Size());
    // The first m_R outputs still carry the filter's start-up and are left out; the bound keeps
    // the range from becoming empty.
    return *std::min_element(m_Output.begin() + std::min<LONG>(m_R, Size() - 1), m_Output.begin() + Size());
}

// The mean of the values without their largest and smallest; the smallest and the largest too.
struct Trimmed {
    double mean = 0.0, smallest = 0.0, largest = 0.0;
};

// Leaves out one smallest and one largest value: 2, 4 and 9 give 4. With fewer than three values
// the mean is 0. The callable is invoked several times per index, so it must return the same value
// each time.
template <class Values>
Trimmed TrimmedMean(LONG count, Values value)
{
    Trimmed r{0.0, std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest()};
    double sum = 0.0;
    for (LONG k = 0; k < count; ++k) {
        sum += value(k);
        r.smallest = std::min(r.smallest, value(k));
        r.largest = std::max(r.largest, value(k));
    }
    r.mean = count > 2 ? (sum - r.largest - r.smallest) / (count - 2) : 0.0;
    return r;
}

AdcPatchRun::Baseline AdcPatchRun::Model(LONG t, double C)
{
    // The settling length has to be known before the window is sized from it, so the first call
    // measures it with the window chosen by the constructor.
    if (m_R == 0 && Reserve())
        Settle();
    m_H = std::max<LONG>(m_R + 200, static_cast<LONG>(5.0 * m_Record.NominalPulseWidth / SampleSpacing(m_Record) + m_R));
    if (!Reserve())
        return {-1.0, 0};
    const LONG body = m_H + m_G;
    BuildInput(t, true);
    double F = FilteredMinimum();
    // Values outside this band count as disturbances. With F = 100, C = 10000 and m_Glitch = 0.04
    // the band runs from 25 to 496.
    const double lo = F / 4.0, hi = std::max(4.0 * F, F + (C - F) * m_Glitch);
    LONG q = 0;
    const auto value = [&](LONG k) -> float& { return m_Input[static_cast<size_t>(k)]; };
    for (LONG k = 0; k < body; ++k) {
        if (value(k) < lo) {
            value(k) = static_cast<float>(F);
            continue;
        }
        if (!(value(k) > hi))
            continue;
        double before = value(k);
        value(k) = static_cast<float>(F);
        // A high value in the older part of the window, or close behind the last spike, is treated
        // as a spike and recorded in q. Other high values are just levelled to F.
        if (!(k < m_H + m_G / 2 || k < q + m_G / 2))
            continue;
        q = k;
        // The tail of the spike goes with it while it keeps falling.
        while (k + 1 < body - 1 && value(k + 1) > lo && before >= value(k + 2)) {
            ++k;
            before = value(k);
            value(k) = static_cast<float>(F);
            q = k;
        }
        // A filter undershoot directly after the spike would pull the minimum down, so it is
        // levelled too.
        if (k + 1 < body && value(k + 1) < lo)
            value(++k) = static_cast<float>(F);
    }
    for (LONG k = body; k < Size(); ++k) {
        if (value(k) > hi || value(k) < lo)
            value(k) = static_cast<float>(F);
    }
    // Filtering again without the disturbances may lower the baseline but cannot raise it.
    F = std::min(F, FilteredMinimum());
    // The levelling above destroyed the real values, and the tests below need them without the
    // lift to the noise.
    BuildInput(t, false);
    LONG X = 0;
    // The last spike lies far enough back for the filtered minimum to stand; otherwise its tail
    // may still raise F and the checks below try lower levels.
    if (m_H - q >= m_P + m_G)
        return {F, X};
    if (m_G > 2) {
        // A nearly flat stretch from t on, clearly below F, is better evidence of the baseline
        // than the model.
        const Trimmed peak = TrimmedMean(m_G, [&](LONG k) { return static_cast<double>(value(body + k)); });
        if (peak.smallest > m_Noise && peak.largest / peak.smallest < 1.25 && peak.mean < 0.8 * F)
            F = peak.mean;
        const LONG first = std::max<LONG>(t - m_G + 1, 0);
        const Trimmed before = TrimmedMean(t - first + 1, [&](LONG k) { return Work(first + k); });
        if (before.smallest > m_Noise && before.mean < F / 1.02)
            F = before.mean;
    }
    // Follows the falling tail from the last spike to its lowest point. X ends just after the last
    // sample still above F, which keeps Patch from treating that tail as a glitch.
    LONG k = q;
    for (; k < body - 1 && !(value(k + 1) > value(k)); ++k) {
        if (value(k) > F)
            X = t - m_H - m_G + k + 1;
    }
    if (body - k > 2) {
        const Trimmed rest = TrimmedMean(body - k, [&](LONG i) { return static_cast<double>(value(k + i)); });
        if (rest.mean < 0.8 * F)
            F = rest.mean;
    }
    return {F, X};
}

void AdcPatchRun::Scan(const std::vector<float>* offsets)
{
    for (LONG t = 0; t < Count() - m_G;) {
        // With a trigger of 500 and 100 at t, the sample m_G further on must exceed 600. The scan
        // reads the work samples, so repairs already made influence later decisions.
        const bool reflection = Work(t + m_G) > m_Trigger && Work(t) > m_Noise && Work(t + m_G) > Work(t) + m_Trigger;
        if (!reflection) {
            ++t;
            continue;
        }
        const LONG next = Patch(t, offsets);
        if (next < 0)
            return;
        t = next;
    }
}

// One strong reflection at t; the index the scan resumes at, or -1 when the model has no filter.
LONG AdcPatchRun::Patch(LONG t, const std::vector<float>* offsets)
{
    LONG B = t + m_G;
    double C = Work(B);
    // Climbs to the top of the reflection; C is its peak and B ends one position past it, or back
    // at t + m_G near the end of the record.
    while (B + 1 < Count() - m_G && Work(B + 1) > C)
        C = Work(++B);
    B = B + 1 < Count() - m_G ? B + 1 : t + m_G;
    LONG foot = t + m_G - 1;
    const double half = (C + Work(t)) / 2.0;
    // Walks back down the rising edge to where it starts. For 100, 120, 110, 600 with a peak of
    // 1000, the walk stops at 110, because 120 is below half height and no longer part of the
    // rise.
    for (LONG i = t + m_G - 1; i > t - m_G && i >= 1 && (Work(i) >= half || !(Work(i) > Work(i + 1))); --i)
        foot = i;
    const Baseline base = Model(t, C);
    if (base.F < 0.0)
        return B + 1;
    double F = base.F;
    const double I = m_Noise > 0.0 ? F / m_Noise : 0.0;
    // The tolerance is the dB width of a band of three noise levels either side of F. At F nine
    // times the noise it is 5 log10(12 / 6), about 1.5 dB; at three times or less the logarithm
    // has no value and 1 dB is used.
    const double tolerance = m_Noise > 0.0 && I > 3.0 ? 5.0 * std::log10((I + 3.0) / (I - 3.0)) : 1.0;
    const double J = F + (C - F) * m_Glitch;
    const double L = F > 0.0 ? 5.0 * std::log10(J / F) : 0.0;
    // L is the largest distortion the glitch is expected to cause. F = 100 and J = 496 give about
    // 3.5 dB; below the permitted distortion the samples stay as they are.
    if (F > 0.0 && L < m_Distortion)
        return B <= t + 1 ? B + 1 : B;
    m_R = std::max(m_R, m_G);

    // The patch reaches at most m_G before the foot, and neither into an earlier spike's tail nor
    // before the record.
    const LONG lowest = std::max<LONG>({foot - m_G, base.X, 0});
    const LONG top = std::min<LONG>(B, Count() - 1);
    if (top < lowest)
        return B + 1;
    // 0 means untouched, 1 a dip and 2 a bump; entry 0 belongs to index lowest.
    std::vector<signed char> marks(static_cast<size_t>(top - lowest + 1), 0);
    const auto mark = [&](LONG i) -> signed char& { return marks[static_cast<size_t>(i - lowest)]; };
    double largest = F, smallest = 1e37;
    LONG markCount = 0, opened = -1;
    bool dip = false, bump = false, many = false;
    const auto markBump = [&](LONG i) {
        if (mark(i) == 0)
            ++markCount;
        mark(i) = 2;
    };
    // Runs backwards from the peak over the raw samples. The first one more than three noise
    // levels below F opens the glitch, and nothing is marked before that.
    for (LONG i = top; i >= lowest; --i) {
        const double s = Raw(i);
        if (!dip && opened < 0 && s < F - 3.0 * m_Noise) {
            dip = bump = true;
            opened = i;
        }
        if (opened < 0)
            continue;
        largest = std::max(largest, s);
        // At the earliest possible glitch position, the pulse width before it is examined to
        // correct F and to tell a glitch from ordinary structure.
        if (i == foot - m_G) {
            double M = 0.0, pulled = std::numeric_limits<double>::max();
            for (LONG k = i - 1; k > i - m_W && k >= 0; --k) {
                const double v = Raw(k);
                M = std::max(M, v);
                // Lower samples well above the noise pull F halfway towards them: F = 100 and v =
                // 80 give 90.
                if (v > 10.0 * m_Noise && v < F && v < pulled) {
                    F = (F + v) / 2.0;
                    pulled = v;
                }
                // 1.2589 is 0.5 dB above F, and 0.7943443 below is 0.5 dB under it.
                if (v >= 1.2589 * F + 3.0 * m_Noise)
                    ++markCount;
            }
            // More raised samples than a pulse is long suggest real signal: a shallow dip is
            // dropped, and a high level before the foot cancels the whole patch.
            if (markCount > m_W) {
                many = true;
                if (smallest > 0.7943443 * F - 3.0 * m_Noise)
                    dip = false;
                if (smallest > 0.0 && (M > (F + C) / 2.0 || M > 4.0 * F))
                    dip = bump = false;
            }
        }
        if (s >= F + 3.0 * m_Noise) {
            markBump(i);
            // Unmarked samples between this bump and the opening dip are marked as well, so that
            // the replaced stretch has no gaps.
            for (LONG k = i + 1; k < opened; ++k) {
                if (mark(k) == 0)
                    markBump(k);
            }
        } else if (s < F - 3.0 * m_Noise) {
            mark(i) = 1;
            smallest = std::min(smallest, s);
        }
    }
    // Without a dip, a bump has to be told from the reflection's own edge. Marking is therefore
    // armed by a sample that falls towards the next one and is low compared with the peak or the
    // expected glitch.
    if (opened < 0) {
        bool armed = false;
        for (LONG i = top; i >= lowest; --i) {
            const double s = Raw(i);
            const bool falls = i + 1 < Count() && s > Raw(i + 1);
            armed = armed || (falls && ((s < C / 4.0 && s < 2.0 * F) || (s < J && base.X == 0 && L > 1.0)));
            if (armed && s >= F + 3.0 * m_Noise) {
                largest = std::max(largest, s);
                markBump(i);
                bump = true;
            }
        }
    }
    // Deviations under half the tolerance are left alone; at 1.5 dB a bump must exceed F by a
    // factor of about 1.41.
    if (bump && 5.0 * std::log10(largest / F) < tolerance / 2.0)
        bump = false;
    if (dip && smallest > m_Noise && 5.0 * std::log10(F / smallest) < tolerance / 2.0)
        dip = false;
    // A long raised stretch with a marked sample above J is too tall for the glitch, so its bump
    // is kept.
    if (many && markCount > m_G / 2 + 1 && bump) {
        for (LONG i = lowest; i <= std::min(foot, top) && bump; ++i)
            bump = !(mark(i) == 2 && Raw(i) > J);
    }
    if (bump || dip)
        Repair(top, lowest, F, bump, marks, lowest, offsets);
    return B + 1;
}

void AdcPatchRun::Repair(LONG from, LONG to, double F, bool bump, const std::vector<signed char>& marks, LONG lowest,
    const std::vector<float>* offsets)
{
    const std::vector<float>& noise = m_Record.SummedOffsetSamples;
    const auto n = static_cast<LONG>(noise.size());
    // The offsets argument just switches the noise on; the values come from the record's raw sums,
    // which share the work samples' units.
    const bool addNoise = offsets && n / 2 != 0;
    for (LONG i = from; i >= to; --i) {
        const signed char m = marks[static_cast<size_t>(i - lowest)];
        if (!(m == 1 || (m == 2 && bump)))
            continue;
        double v = F;
        if (addNoise) {
            const auto inZone = [&](LONG j) {
                return m_Record.ExcludedOffsetZoneStart < j && j < m_Record.ExcludedOffsetZoneEnd;
            };
            // Starts in the middle half of the offsets and steps by a quarter: with 1000 offsets,
            // index 1234 starts at 484 and moves to 734 if 484 is excluded.
            LONG j = i % (n / 2) + n / 4;
            // The walk round the offsets ends even when it meets only offsets inside the zone;
            // then no noise is added.
            for (LONG step = 0; step < n && inZone(j); ++step)
                j = (j + std::max<LONG>(n / 4, 1)) % n;
            if (!inZone(j))
                v += noise[static_cast<size_t>(j)];
        }
        // The work copy alone is changed, so Raw still returns the measured value.
        m_Work[static_cast<size_t>(i)] = static_cast<float>(v);
    }
}

} // namespace

void CTraceGenerator::PatchAdcPipeline(const CAcquisitionData& record, std::vector<float>& work, const std::vector<float>* offsets)
{
    const CAdcPatch* patch = record.AdcPatch.get();
    // The glitch model applies from the patch's own bandwidth upwards, with a margin of 1. The
    // lengths must match because one index addresses both arrays.
    if (!patch || !(record.HighBandwidthFilter > patch->AdcPipelinePatchFilterBandwidth - 1.0) ||
        work.size() != record.SummedSamples.size())
        return;
    const auto filter = SelectCoefficients(patch->AdcPipelinePatchFilterBandwidth, 1.0 / SampleSpacing(record));
    if (!filter)
        return;
    AdcPatchRun(record, *patch, work, *filter).Scan(offsets);
}

} // namespace module_orcad
