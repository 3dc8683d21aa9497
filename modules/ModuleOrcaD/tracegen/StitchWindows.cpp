// Where neighbouring gains overlap, the level ratio that brings the lower and the higher gain to
// the normal one, and which stretch of the trace each gain supplies.

#include "modules/ModuleOrcaD/tracegen/CTraceGenerator.h"

#include "modules/ModuleOrcaD/engine/RecordPositions.h"
#include "modules/ModuleOrcaD/tracegen/TraceGenerationMath.h"

#include <algorithm>
#include <cmath>

namespace module_orcad {

namespace {

// Decides where along the trace the normal gain hands over to the low or the high gain, and brings
// the neighbour's samples to the normal level. On the window route FindStitchWindow sets the
// limits, SearchStitchWindow finds the stretch with the flattest sample ratio, TrimStitchWindow
// cuts its bent ends, and the callers turn the window's middle into used portions. FindStitchPoint
// and FindHighGainStitch settle for a single sample and leave the samples unscaled. Results travel
// in the records and in m_HighStitchTransition, so the ranges must be set before stitching, and
// low to normal runs before normal to high.
constexpr double kFlatSpread = 1.09648;   // 0.2 DUVE dB of ratio spread
// The same 0.2 dB as a distance from 1: a single-sample stitch needs a ratio between 0.90352 and
// 1.09648.
constexpr double kPointTolerance = 0.09648;

// Levels here are 5 * log10 of the sample value, hence the factor 0.2. A threshold 10 dB above the
// noise is 100 times the noise value, and 12 dB is about 251 times.
float Linear(double db)
{
    return static_cast<float>(std::pow(10.0, 0.2 * db));
}

double LastPosition(const CAcquisitionData& r, size_t count)
{
    // The count becomes a double before 1 is subtracted; in size_t an empty record would wrap to a
    // huge position.
    return r.PulseSamplingDelay + SampleSpacing(r) * (static_cast<double>(count) - 1.0);
}

// The middle sample of a record's stitch window.
double WindowMiddle(const CAcquisitionData& r)
{
    const double dt = SampleSpacing(r);
    const auto samples = static_cast<LONG>(std::trunc((r.StitchComputationEnd - r.StitchComputationStart) / dt));
    // The integer halving puts the middle on a whole sample step from the start: 7 samples give
    // start + 3 * dt. The result is relative to the output connector, like the fields it comes
    // from.
    return r.StitchComputationStart + dt * (samples / 2);
}

// Least-squares slope of v over the half-open index range [from, to), per sample. Fewer than two
// samples would make the denominator zero, so they count as flat.
double Slope(const std::vector<double>& v, LONG from, LONG to)
{
    const LONG n = to - from;
    if (n < 2)
        return 0.0;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (LONG k = from; k < to; ++k) {
        sx += k;
        sy += v[static_cast<size_t>(k)];
        sxx += static_cast<double>(k) * k;
        sxy += k * v[static_cast<size_t>(k)];
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// Value of the fitted line at index 0 of v, not at from, so callers evaluate it as intercept +
// slope * k with the same k they use to index v.
double Intercept(const std::vector<double>& v, LONG from, LONG to, double slope)
{
    double sx = 0.0, sy = 0.0;
    for (LONG k = from; k < to; ++k) {
        sx += k;
        sy += v[static_cast<size_t>(k)];
    }
    const LONG n = std::max<LONG>(to - from, 1);
    return (sy - slope * sx) / n;
}

// One sample series of a pair, read as zero outside its samples.
struct Series {
    // Borrowed, so the vector must outlive the Series. low and high are linear sample values, not
    // dB.
    const std::vector<float>* s = nullptr;
    double psd = 0.0, dt = 0.0, low = 0.0, high = 0.0;

    double operator[](LONG i) const
    {
        return i >= 0 && static_cast<size_t>(i) < s->size() ? (*s)[static_cast<size_t>(i)] : 0.0;
    }
    double Position(LONG i) const { return psd + dt * i; }
    // The first index of this series whose position is not before t, walking on from j.
    LONG Follow(LONG j, double t) const
    {
        // Stops at the sample count at the latest, and that index reads as zero through
        // operator[].
        while (Position(j) < t && static_cast<size_t>(j) < s->size())
            ++j;
        return j;
    }
};

} // namespace

// Walks A in steps, pairs each sample with the first B sample not before it, and keeps the last nR
// ratios a / b in a ring. The spread of the ring, largest over smallest, measures how flat the
// ratio is; the flattest window wins if it stays under kFlatSpread. Positions in q and in the
// result are absolute, not relative to the connector.
StitchWindow SearchStitchWindow(const StitchSearch& q, const std::vector<float>& samplesA, const std::vector<float>& samplesB)
{
    LONG iA = static_cast<LONG>(std::trunc((q.from - q.psdA) / q.dtA + 1));
    LONG iB = static_cast<LONG>(std::trunc((q.from - q.psdB) / q.dtB + 1));
    const LONG endA = std::min(static_cast<LONG>(std::trunc((q.to - q.psdA) / q.dtA - 1)), static_cast<LONG>(samplesA.size()));
    const auto nW = static_cast<LONG>(std::trunc(q.width / q.dtA));
    // Ratios are taken about 3.125 ns apart to limit the work on finely sampled records: 1 ns
    // spacing gives a step of 3 samples, 5 ns spacing gives 0 and is raised to 1.
    const LONG step = std::max<LONG>(1, static_cast<LONG>(std::trunc(3.125e-9 / q.dtA)));
    // A window shorter than one step still needs one slot of ratios.
    const LONG nR = std::max<LONG>(1, nW / step);
    std::vector<float> ring(static_cast<size_t>(nR), 0.0f);
    float lowA = q.lowA, highA = q.highA, lowB = q.lowB, highB = q.highB;
    double posB = q.psdB + q.dtB * iB;
    float best = 999999.0f;
    double lastMax = 3.0;
    LONG count = 0, badRun = 0, startIndex = 0, endIndex = 0;
    for (iA = std::max<LONG>(iA, 0); iA < endA; iA += step) {
        const double posA = q.psdA + q.dtA * iA;
        while (posB < posA) {
            posB += q.dtB;
            ++iB;
        }
        if (iB < 0 || static_cast<size_t>(iB) >= samplesB.size())
            break;
        const float a = samplesA[static_cast<size_t>(iA)], b = samplesB[static_cast<size_t>(iB)];
        if (lowA < a && a < highA && lowB < b && b < highB) {
            // iA / step grows by one per turn, so the new ratio overwrites the oldest. b cannot be
            // zero here, having passed the positive limit lowB.
            ring[static_cast<size_t>((iA / step) % nR)] = a / b;
            badRun = 0;
            // The ring is not cleared after an interruption. Judging starts at valid sample nR + 1
            // in a row, by which time the stale ratios have been overwritten.
            if (++count <= nR)
                continue;
            count = nR;
            const auto [mn, mx] = std::minmax_element(ring.begin(), ring.end());
            const float spread = *mx / *mn;
            // Once the window held has its largest ratio strictly between 0.5 and 2, candidates
            // outside 0.5 to 2 are refused. The starting value 3.0 of lastMax lets the first
            // window in whatever its ratio.
            if (!((*mx >= 0.5f && *mx <= 2.0f) || lastMax <= 0.5 || lastMax >= 2.0))
                continue;
            if (spread < best) {
                best = spread;
                lastMax = *mx;
                startIndex = iA - nW + 1;
                endIndex = iA;
                // A later best window must lie lower on the trace.
                (q.referenceIsA ? highA : highB) = q.referenceIsA ? a : b;
            } else if (q.mode == 1 && spread < 1.01f * best && spread < 1.0471f) {
                // In mode 1 a window almost as flat relaxes the mark without moving the indices.
                // With best at 1.020, a spread of 1.025 passes (limit 1.0302) and becomes the
                // mark, so a later window at 1.022 can take over.
                best = spread;
                lastMax = *mx;
            }
            continue;
        }
        count = 0;
        // The noisier gain fades first. More than a full ring of consecutive steps with it below
        // its threshold ends the search; a step that fails for another reason restarts this count.
        const bool weak = q.referenceIsA ? b < lowB : a < lowA;
        badRun = weak ? badRun + 1 : 0;
        if (badRun > nR)
            break;
        // With a good window in hand, the first sample under either threshold ends the search.
        if ((a < lowA || b < lowB) && best < kFlatSpread)
            break;
    }
    if (!(best < kFlatSpread))
        return {};
    return {true, q.psdA + q.dtA * startIndex, q.psdA + q.dtA * endIndex};
}

// Fits a line to the straightest half of the window, in trace codes, and pulls start and end
// inward past stretches that leave that line. Windows under 4 samples, or reaching outside the
// samples, stay as they are.
void TrimStitchWindow(const CAcquisitionData& record, double& start, double& end, const std::vector<float>& samples)
{
    const LONG i0 = PositionToIndex(record, ToConnectorRelative(record, start));
    const LONG i1 = PositionToIndex(record, ToConnectorRelative(record, end));
    const LONG n = i1 - i0 + 1;
    if (n < 4 || i0 < 0 || static_cast<size_t>(i1) >= samples.size())
        return;
    std::vector<double> codes(static_cast<size_t>(n));
    for (LONG k = 0; k < n; ++k)
        codes[static_cast<size_t>(k)] = RatioToTraceLevelCode(samples[static_cast<size_t>(i0 + k)]);
    // Quarter boundaries as indices into codes: n = 10 gives 0, 2, 5, 7, 10.
    const LONG q[5] = {0, n * 25 / 100, n / 2, n * 75 / 100, n};
    double s[4];
    for (int k = 0; k < 4; ++k)
        s[k] = Slope(codes, q[k], q[k + 1]);
    const double d1 = std::fabs(s[0] - s[1]), d2 = std::fabs(s[1] - s[2]), d3 = std::fabs(s[2] - s[3]);
    // Picks the two neighbouring quarters whose slopes differ least. Differences 3, 1, 2 keep pair
    // 1, the middle half; on a tie the earlier pair wins.
    int pair = 1;
    if (d1 <= d2 && d1 <= d3)
        pair = 0;
    else if (d1 < d2 || d2 > d3)
        pair = 2;
    const LONG from = q[pair], to = q[pair + 2];
    const double slope = Slope(codes, from, to), intercept = Intercept(codes, from, to, slope);
    const auto deviation = [&](LONG k) { return std::fabs(intercept + slope * k - codes[static_cast<size_t>(k)]); };
    // The largest deviation inside the chosen half is what counts as normal scatter. Outside it a
    // sample must exceed both this and 10 codes, about 0.01 dB, to count as bent.
    double tolerance = 0.0;
    for (LONG k = from; k < to; ++k)
        tolerance = std::max(tolerance, deviation(k));
    LONG first = 0, last = n - 1;
    double worst = tolerance;
    for (LONG k = 0; k < from; ++k) {
        if (deviation(k) > worst && deviation(k) > 10.0) {
            worst = deviation(k);
            first = std::max<LONG>(k - 1, 0);
        }
    }
    worst = tolerance;
    for (LONG k = to; k < n; ++k) {
        if (deviation(k) > worst && deviation(k) > 10.0) {
            worst = deviation(k);
            last = k;
        }
    }
    // Moves inward until a sample is back under the scatter or within 10 codes of the line. The
    // bound keeps first inside codes.
    while (first < n - 1 && deviation(first) >= tolerance && deviation(first) > 10.0)
        ++first;
    while (last > 0 && deviation(last) >= tolerance && deviation(last) > 10.0)
        --last;
    const double dt = SampleSpacing(record);
    // first and last are offsets into the old window. With n = 100, first = 5 and last = 89, start
    // moves in by 5 samples and end by 10.
    start += dt * first;
    end -= dt * (n - last - 1);
}

// A is the normal gain and B the neighbour to be brought to its level. On success B's samples and
// gain factor are rescaled and its window is stored; the callers still have to divide the used
// portions.
CTraceGenerator::EStitchAnswer CTraceGenerator::FindStitchWindow(const CAcquisitionData& A,
    const std::vector<float>& samplesA, CAcquisitionData& B, std::vector<float>& samplesB, LONG mode, double thresholdDb,
    bool retry)
{
    // The gain with the lower noise level is the reference; a tie goes to A. It steers the search
    // and supplies the samples for trimming.
    const bool referenceIsA = !(NoiseLevelDb(A) > NoiseLevelDb(B));
    // A window stored by an earlier call means the samples were already scaled; going on would
    // multiply the ratio in again. A start of zero stands for no window.
    if (B.StitchComputationStart != 0.0 && B.StitchComputationEnd != B.StitchComputationStart)
        return kAlreadyStitched;
    const double dtA = SampleSpacing(A), dtB = SampleSpacing(B);
    if (!(dtA > 0.0 && dtB > 0.0) || samplesA.empty() || samplesB.empty())
        return kNotFound;
    StitchSearch q;
    q.psdA = A.PulseSamplingDelay;
    q.psdB = B.PulseSamplingDelay;
    q.dtA = dtA;
    q.dtB = dtB;
    q.from = std::max({A.TimeToOutputConnector + A.NominalPulseWidth, A.PulseSamplingDelay, B.PulseSamplingDelay});
    q.to = std::min(LastPosition(A, samplesA.size()), LastPosition(B, samplesB.size()));
    q.width = std::max({5e-7, 100.0 * dtA, 100.0 * dtB, 2.0 * B.NominalPulseWidth});
    q.lowA = Linear(thresholdDb + NoiseLevelDb(A));
    q.lowB = Linear(thresholdDb + NoiseLevelDb(B));
    q.highA = Linear(GetLevelDbA(A) - 0.2);
    q.highB = Linear(GetLevelDbA(B) - 0.2);
    q.referenceIsA = referenceIsA;
    q.mode = mode;
    // Empties B's part before searching, so a failed search leaves B supplying nothing unless a
    // caller assigns a portion.
    B.UsedPortionEnd = B.UsedPortionStart;
    StitchWindow window = SearchStitchWindow(q, samplesA, samplesB);
    if (!window.found && retry) {
        // The second try accepts a shorter window, at most 5 microseconds. SearchStitchWindow
        // narrows its own copies of the limits, so q still holds the original ones.
        q.width = std::min(5e-6, std::max({2.5e-7, 80.0 * dtA, 80.0 * dtB, B.NominalPulseWidth}));
        window = SearchStitchWindow(q, samplesA, samplesB);
    }
    if (!window.found)
        return kNotFound;
    TrimStitchWindow(referenceIsA ? A : B, window.start, window.end, referenceIsA ? samplesA : samplesB);
    const LevelRatioResult r =
        LevelRatio(A.PulseSamplingDelay, B.PulseSamplingDelay, dtA, dtB, window.start, window.end, samplesA, samplesB);
    // The negated test also rejects a NaN ratio. The accepted band is about 1.5 dB either way.
    if (!r.found || !(r.ratio > 0.5 && r.ratio < 2.0))
        return kNotFound;
    B.NormalizationGainAppliedForStitch *= r.ratio;
    for (float& v : samplesB)
        v = static_cast<float>(v * r.ratio);
    // Stored relative to B's connector, whereas the search worked on absolute positions.
    B.StitchComputationStart = window.start - B.TimeToOutputConnector;
    B.StitchComputationEnd = window.end - B.TimeToOutputConnector;
    return kFound;
}

void CTraceGenerator::FindStitchPositions(const CAcquisitionData& record, CTraceData& traceData)
{
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    for (CAcquisitionData* r : {low, normal, high}) {
        if (!r)
            continue;
        // The stitching steps below fall back on RangeStart and RangeEnd, so these are computed
        // for the three gains first.
        const TraceGrid grid = ComputeTraceGrid(*r, m_OutputConnectorTime);
        r->RangeStart = grid.first;
        r->RangeEnd = grid.last;
    }
    if (!normal)
        return;
    if (record.GainMode == kLowGain || record.GainMode == kNormalGain)
        StitchLowToNormal(traceData);
    // A normal gain record touches both joins. The low join has to come first, because the high
    // join compares its position with the normal start set there.
    if (record.GainMode == kNormalGain || record.GainMode == kHighGain) {
        if (!high)
            return;
        StitchNormalToHigh(traceData);
    }
    TakeHighGainAlone(traceData);
}

void CTraceGenerator::StitchLowToNormal(CTraceData& traceData)
{
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    if (!low || m_LowSamples.empty() || m_NormalSamples.empty())
        return;
    // The normal gain within 2 dB of saturating at the injection level.
    const bool near = GetLevelDbB(*normal) + 2.0 > GetLevelDbA(*normal);
    const double threshold = m_RaisedThreshold && near ? 12.0 : 10.0;
    const EStitchAnswer r = FindStitchWindow(*normal, m_NormalSamples, *low, m_LowSamples, 0, threshold, near);
    if (r == kNotFound) {
        normal->UsedPortionStart = normal->RangeStart;
        return;
    }
    // When the normal gain is not close to saturation, the window has served to level the low
    // samples, and the low part stays empty as FindStitchWindow left it.
    if (r != kFound || !near)
        return;
    const double m = WindowMiddle(*low);
    if (m < normal->UsedPortionEnd) {
        low->UsedPortionEnd = normal->UsedPortionStart = m;
        return;
    }
    // The window lies beyond the end of the normal part, so the low gain is dropped and the normal
    // one starts at its range start. Zeroing the window makes later code treat the low gain as
    // unstitched.
    const double f = normal->RangeStart;
    normal->UsedPortionStart = low->UsedPortionStart = low->UsedPortionEnd = f;
    low->StitchComputationStart = low->StitchComputationEnd = 0.0;
}

void CTraceGenerator::StitchNormalToHigh(CTraceData& traceData)
{
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    if (m_NormalSamples.empty() || m_HighSamples.empty())
        return;
    EStitchAnswer r =
        FindStitchWindow(*normal, m_NormalSamples, *high, m_HighSamples, 1, m_RaisedThreshold ? 12.0 : 10.0, false);
    // The stricter threshold is tried first at full window width; the second call lowers it to 8
    // dB above noise and also permits the shorter window.
    if (r == kNotFound)
        r = FindStitchWindow(*normal, m_NormalSamples, *high, m_HighSamples, 1, 8.0, true);
    if (r == kNotFound) {
        normal->UsedPortionEnd = normal->RangeEnd;
        return;
    }
    if (r != kFound)
        return;
    m_HighStitchTransition = {};
    const double m = WindowMiddle(*high);
    high->UsedPortionStart = normal->UsedPortionEnd = m;
    // The high gain takes over before the low one would have handed to the normal gain. The low
    // part is dropped, and the normal part runs from the range start to m.
    if (m < normal->UsedPortionStart) {
        const double f = normal->RangeStart;
        normal->UsedPortionStart = f;
        if (low)
            low->UsedPortionStart = low->UsedPortionEnd = f;
    }
    high->UsedPortionEnd = high->RangeEnd;
}

// A previous trace that starts below the high gain's saturation and 3 dB under the normal
// injection never needed the lower gains.
void CTraceGenerator::TakeHighGainAlone(CTraceData& traceData)
{
    CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    CAcquisitionData* normal = traceData.FindAcquisitionData(kNormalGain);
    CAcquisitionData* high = traceData.FindAcquisitionData(kHighGain);
    const std::vector<USHORT>& codes = traceData.Samples;
    if (!normal || !high || codes.empty() || !(traceData.SamplingPeriod > 0.0))
        return;
    const double sat = std::trunc(GetLevelDbA(*high) * 1024.0);
    auto inj = static_cast<USHORT>(static_cast<LONG>(std::trunc(GetLevelDbB(*normal) * 1024.0)));
    // 1024 codes make 1 dB, so 3072 is 3 dB: an injection level of 20 dB, code 20480, becomes
    // 17408. Smaller codes are left alone because the subtraction would wrap.
    if (inj > 3072)
        inj = static_cast<USHORT>(inj - 3072);
    const double n = std::trunc(2.0 * high->NominalPulseWidth / traceData.SamplingPeriod);
    // all_of over zero codes would be true and hand the whole trace to the high gain.
    if (!(n > 0.0))
        return;
    const auto count = static_cast<size_t>(std::min(n, static_cast<double>(codes.size())));
    if (!std::all_of(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(count),
            [&](USHORT c) { return c <= sat && c <= inj; }))
        return;
    high->UsedPortionStart = high->RangeStart;
    high->UsedPortionEnd = high->RangeEnd;
    normal->UsedPortionStart = normal->UsedPortionEnd = high->RangeStart;
    if (low)
        low->UsedPortionStart = low->UsedPortionEnd = high->RangeStart;
}

// Finds the one sample where the two gains agree best, for records without a usable window. It
// stores that point in B and leaves the samples and the division of the trace to the caller.
bool CTraceGenerator::FindStitchPoint(
    const CAcquisitionData& A, const std::vector<float>& samplesA, CAcquisitionData& B, const std::vector<float>& samplesB)
{
    const bool referenceIsA = !(NoiseLevelDb(A) > NoiseLevelDb(B));
    const double dtA = SampleSpacing(A), dtB = SampleSpacing(B);
    if (!(dtA > 0.0 && dtB > 0.0) || samplesA.empty() || samplesB.empty())
        return false;
    const double from = std::max({A.NominalPulseWidth + A.TimeToOutputConnector, A.PulseSamplingDelay, B.PulseSamplingDelay});
    const double to = std::min(LastPosition(A, samplesA.size()), LastPosition(B, samplesB.size()));
    B.UsedPortionEnd = B.UsedPortionStart;
    const Series a{&samplesA, A.PulseSamplingDelay, dtA, Linear(NoiseLevelDb(A)), Linear(GetLevelDbA(A))};
    const Series b{&samplesB, B.PulseSamplingDelay, dtB, Linear(NoiseLevelDb(B)), Linear(GetLevelDbA(B))};
    if (referenceIsA) {
        LONG above = 0, total = 0;
        for (LONG i = static_cast<LONG>(std::ceil((from - a.psd) / dtA)); a.Position(i) <= to; ++i, ++total)
            above += a[i] > a.low ? 1 : 0;
        // If the quieter gain A is above its own noise level in less than half of the overlap, no
        // point is trusted.
        if (2 * above < total)
            return false;
    }
    // The outer walk follows the noisier gain; Follow moves the other index forward, never back,
    // so the pairing is a single pass.
    const Series& one = referenceIsA ? b : a;
    const Series& two = referenceIsA ? a : b;
    LONG i = static_cast<LONG>(std::trunc((from - one.psd) / one.dt + 1));
    LONG j = std::max<LONG>(static_cast<LONG>(std::trunc((from - two.psd) / two.dt + 1)), 0);
    double best = 2000.0;
    LONG bestIndex = -1;
    for (i = std::max<LONG>(i, 0); one.Position(i) <= to; ++i) {
        j = two.Follow(j, one.Position(i));
        const double x = one[i], y = two[j];
        // 10 times the noise value is 5 dB above it; falling below that ends the walk. A candidate
        // point needs 100 times, 10 dB, and must also lie under the gain's limit.
        if (!(x >= 10.0 * one.low && y >= 10.0 * two.low))
            break;
        const bool valid = 100.0 * one.low < x && x < one.high && 100.0 * two.low < y && y < two.high;
        if (valid && std::fabs(x / y - 1.0) < best) {
            best = std::fabs(x / y - 1.0);
            bestIndex = i;
        }
    }
    if (bestIndex < 0 || !(best < kPointTolerance))
        return false;
    // Start equal to end marks a point, not a window, so no level ratio is taken over it.
    B.StitchComputationStart = B.StitchComputationEnd = one.Position(bestIndex) - B.TimeToOutputConnector;
    return true;
}

// Climbs from index toward lower indices up the falling flank, and returns where the rise gets
// shallower than q per sample, reaches high, or hits lowest.
LONG CTraceGenerator::ClimbPeak(const std::vector<float>& values, double dt, LONG index, LONG peak, LONG lowest, double high) const
{
    const Series s{&values, 0.0, dt, 0.0, high};
    // q is the rise over one sample for a slope of m_MaximumAttenuationCopy + 100000 dB per
    // second. With that member at 0 and dt = 1e-8 the exponent is 0.0002 and q about 1.00046.
    const double q = std::pow(10.0, 0.2 * (m_MaximumAttenuationCopy + 100000.0) * dt);
    const auto walkBack = [&](LONG i) {
        while (i > lowest && s[i] < high && s[i - 1] > q * s[i])
            --i;
        return i;
    };
    index = walkBack(index);
    bool moved = true;
    while (moved && s[index] <= 2.0 * s[peak]) {
        moved = false;
        // Small flats would stop the climb, so up to 9 samples are bridged if the rise across k of
        // them still beats q to the power k. A sample lower than the current one ends the
        // look-back, and bridging stops once the level has passed twice that at peak.
        for (LONG k = 1; k <= 9 && index - k >= lowest; ++k) {
            if (s[index] < high && s[index - k] > std::pow(q, k) * s[index]) {
                index -= k;
                moved = true;
                break;
            }
            if (s[index - k] < s[index])
                break;
        }
    }
    return walkBack(index);
}

// Tries, in order, the foot of a saturating reflection, a weighted blend over the steepest fall,
// and a straight line over the quieter gain's recovery, with the best matching point as fallback.
// one is the noisier gain and two the quieter.
bool CTraceGenerator::FindHighGainStitch(const CAcquisitionData& normal, const std::vector<float>& normalSamples,
    CAcquisitionData& high, const std::vector<float>& highSamples)
{
    const double dtN = SampleSpacing(normal), dtH = SampleSpacing(high);
    if (!(dtN > 0.0 && dtH > 0.0) || normalSamples.empty() || highSamples.empty())
        return false;
    const bool highIsNoisier = NoiseLevelDb(high) >= NoiseLevelDb(normal);
    const CAcquisitionData& r1 = highIsNoisier ? high : normal;
    const CAcquisitionData& r2 = highIsNoisier ? normal : high;
    const Series one{highIsNoisier ? &highSamples : &normalSamples, r1.PulseSamplingDelay, SampleSpacing(r1),
        Linear(NoiseLevelDb(r1)), Linear(GetLevelDbA(r1))};
    const Series two{highIsNoisier ? &normalSamples : &highSamples, r2.PulseSamplingDelay, SampleSpacing(r2),
        Linear(NoiseLevelDb(r2)), Linear(GetLevelDbA(r2))};
    const double from = std::max({normal.TimeToOutputConnector + normal.NominalPulseWidth, normal.PulseSamplingDelay,
        high.PulseSamplingDelay, r1.UsedPortionStart + one.dt});
    const double to = std::min(LastPosition(normal, normalSamples.size()), LastPosition(high, highSamples.size()));
    high.UsedPortionEnd = high.UsedPortionStart;
    const LONG i1 = std::max<LONG>(static_cast<LONG>(std::trunc((from - one.psd) / one.dt + 1)), 0);
    const LONG i2 = std::max<LONG>(static_cast<LONG>(std::trunc((from - two.psd) / two.dt + 1)), 0);
    const LONG e1 = std::min(static_cast<LONG>(std::trunc((to - one.psd) / one.dt - 1)), static_cast<LONG>(one.s->size()));
    const LONG e2 = std::min(static_cast<LONG>(std::trunc((to - two.psd) / two.dt - 1)), static_cast<LONG>(two.s->size()));
    m_HighStitchTransition.start = m_HighStitchTransition.end = 0;
    // The first sample of array 2 not before sample k of array 1.
    const auto paired = [&](LONG k) {
        // The 1e-9 absorbs rounding: a quotient of 5.0000000004 means sample 5, and plain ceil
        // would give 6.
        const double j = std::ceil((one.Position(k) - two.psd) / two.dt - 1e-9);
        return std::max(i2, static_cast<LONG>(std::clamp(j, 0.0, static_cast<double>(two.s->size()))));
    };

    LONG walkEnd = i1;
    // walkEnd is the first sample where either gain is under 5 dB above its noise; it bounds the
    // point search and the search for the steepest fall.
    while (walkEnd < e1 && one[walkEnd] >= 10.0 * one.low && two[paired(walkEnd)] >= 10.0 * two.low)
        ++walkEnd;
    double best = 2000.0;
    LONG bestIndex = -1;
    for (LONG k = i1; k < walkEnd; ++k) {
        const double x = one[k], y = two[paired(k)];
        if (100.0 * one.low < x && x < one.high && 100.0 * two.low < y && y < two.high && std::fabs(x / y - 1.0) < best) {
            best = std::fabs(x / y - 1.0);
            bestIndex = k;
        }
    }
    const bool pointFound = bestIndex >= 0 && best < kPointTolerance;
    const auto answer = [&](LONG index, HighStitchTransition transition) {
        if (transition.type != 0)
            m_HighStitchTransition = transition;
        high.StitchComputationStart = high.StitchComputationEnd = one.Position(index) - high.TimeToOutputConnector;
        return true;
    };

    // A reflection that saturates the quieter gain: the noisier one takes over at its foot.
    LONG stop = i1;
    for (LONG e = (bestIndex >= 0 ? bestIndex : i1) - 1; e > i1; --e) {
        const double y = two[paired(e)];
        if (!(one[e] > two.high && one[e] > y && y != 0.0))
            continue;
        const LONG f = ClimbPeak(*one.s, one.dt, e, e, i1, one.high);
        // A level under half the peak further back shows a rising flank, so this is a reflection.
        // Without one the trace is merely falling from saturation, and the search for the drop
        // starts after e.
        for (LONG k = f - 1; k > i1; --k) {
            if (one[k] < 0.5 * one[f]) {
                const bool atFoot = one[f] > two.high && one[f] > two[f] && two[f] != 0.0;
                return answer(atFoot ? f : e, {});
            }
        }
        stop = e;
        break;
    }

    // The steepest drop of the noisier gain, and the end of its fall.
    const auto s1 = static_cast<LONG>(std::trunc(5e-7 / one.dt + 1));
    const auto s2 = static_cast<LONG>(std::trunc(5e-7 / two.dt + 1));
    double steepest = 0.0;
    LONG m = -1;
    for (LONG i = std::max(stop, i1 - 1) + 1; i < walkEnd; ++i) {
        if (i <= s1 || paired(i) <= s2 || one[i] == 0.0)
            continue;
        const LONG k = std::max(i - s1, i1);
        // Compares samples about 500 ns apart and keeps the middle of the steepest pair: k = 100
        // and i = 151 give m = 125.
        if (one[k] / one[i] > steepest) {
            steepest = one[k] / one[i];
            m = k / 2 + i / 2;
        }
    }
    if (m < 0)
        return pointFound && answer(bestIndex, {});
    const LONG f = ClimbPeak(*one.s, one.dt, m, m, i1, one.high);
    while (m < e1 - 1) {
        const double x = std::max(one[m], one.low), a = std::max(one[m + 1], one.low);
        if (a < x) {
            ++m;
            continue;
        }
        const LONG j = paired(m);
        if (j >= e2 - 1)
            break;
        // Where the noisier gain rises again, the fall still counts as going on while the blend
        // keeps falling, with the quieter gain weighted by the distance from f.
        const double b = (x + (m - f + 1) * two[j]) / (m - f + 2);
        if (b >= two[j + 1] || (a + (m - f + 2) * two[j + 1]) / (m - f + 3) >= b)
            break;
        ++m;
    }

    bool bump = false;
    HighStitchTransition blend;
    const auto accepted = [&](LONG a, LONG L) {
        const LONG b = a + L;
        // For L = 10 the start mixes 11/12 of one with 1/12 of two, and the end the reverse. The
        // blend must join without a step up at either side and fall by more than a factor of 2.
        const double u = ((L + 1) * one[a] + two[a]) / (L + 2);
        const double v = ((L + 1) * two[b] + one[b]) / (L + 2);
        if (!(v > two[b + 1] && u < one[a - 1] && 2.0 * one[b] < one[a] && u > 2.0 * v))
            return false;
        for (LONG i = a; i > walkEnd; --i) {
            if (one[i] < u / 2.0)
                return false;
        }
        return true;
    };
    // accepted uses one index for both arrays, which holds only when both gains share the same
    // grid.
    if (one.psd == two.psd && one.dt == two.dt && m - f > 10) {
        for (LONG L = 10; L < m - f && !bump; L += 5) {
            for (LONG a = f; a + L < m; ++a) {
                if (accepted(a, L)) {
                    bump = true;
                    blend = {a, a + L, 1};
                    break;
                }
            }
        }
        if (bump && blend.start > walkEnd) {
            const LONG d = std::min<LONG>((m - f) / 2, 200);
            for (LONG a = f; a + d < m; ++a) {
                if (accepted(a, d)) {
                    if (a < blend.start)
                        blend = {a, a + d, 1};
                    break;
                }
            }
        }
        if (bump && 2.0 * one[blend.end] < one[blend.start])
            return answer(blend.start, blend);
    }

    // A straight join in dB over the quieter gain's recovery after the fall.
    const LONG a = bump ? blend.start : f;
    LONG c = a + 1;
    while (c < e2 && 1.1 * two[c] > one[a])
        ++c;
    while (2 * c - a < e2) {
        const double y = two[c], y2 = two[2 * c - a];
        if (!(y > 0.0 && y2 > 0.0))
            break;
        // r is the drop from a to c, and y / y2 the drop over the same distance again. With one[a]
        // = 100 and y = 50, c moves on while y2 is under 12.5, that is, while the recovery is
        // still much steeper than the line.
        const double r = one[a] / y;
        if (!(r <= 4.0 && y / y2 > 2.0 * r && two[c + 1] < y))
            break;
        ++c;
    }
    if (c < e2)
        return answer(a, {a, c, 2});
    return pointFound && !bump && answer(bestIndex, {});
}

// Looks for a receiver that oscillates: a fall of more than 5 dB followed by codes above the
// limit. It reads the codes and fields the trace holds before composition replaces them, and a
// positive answer sticks in m_ForceHighStitch.
bool CTraceGenerator::ForcedHighStitchTest(const CTraceData& traceData)
{
    if (m_ForceHighStitch)
        return true;
    const CAcquisitionData* low = traceData.FindAcquisitionData(kLowGain);
    if (!low || !traceData.FindAcquisitionData(kHighGain))
        return false;
    const double power = std::pow(2.0, low->NormalizationExponent - low->BaseSumBits) *
                         low->NormalizationGainAppliedForStitch * low->MaximumPowerBeforeOscillationLinear;
    const double m = low->MaximumPowerBeforeOscillationLinear != 0.0 ? 5.0 * std::log10(power) : 0.0;
    if (m * 1024.0 > 75000.0 || !m_OscillationCheck)
        return false;
    const double b = std::min(m * 1024.0, 65000.0);
    if (b < 1.0 || !(traceData.SamplingPeriod > 0.0))
        return false;
    const std::vector<USHORT>& s = traceData.Samples;
    // d is the number of samples in 10 microseconds. Capping it before the cast keeps 5 * d within
    // range for a tiny sampling period.
    const auto d = static_cast<LONGLONG>(std::min(std::trunc(1e-5 / traceData.SamplingPeriod), 1e12));
    const auto end = static_cast<LONGLONG>(s.size()) - 5 * d;
    if (d >= end)
        return false;
    const double limit = std::min(b, static_cast<double>(static_cast<USHORT>(static_cast<LONG>(std::trunc(traceData.SaturationLevel * 1024.0)))));
    const double inj = std::trunc(traceData.ExpectedInjection * 1024.0);
    LONGLONG i = d;
    while (i < end && s[static_cast<size_t>(i)] >= inj)
        ++i;
    double lowest = inj;
    for (; i < end; ++i) {
        lowest = std::min(lowest, static_cast<double>(s[static_cast<size_t>(i)]));
        // 5120 codes are 5 dB. The first such drop decides: either a later code exceeds the limit,
        // or the answer is no.
        if (!(s[static_cast<size_t>(i + 5 * d)] < lowest - 5120.0))
            continue;
        for (auto k = static_cast<size_t>(i + 5 * d); k < s.size(); ++k) {
            if (s[k] > limit) {
                m_ForceHighStitch = true;
                return true;
            }
        }
        return false;
    }
    return false;
}

} // namespace module_orcad
