// Joining the gain kinds into one trace. The normal-gain trace is the backbone: where it saturates
// (reflections, the strong start of a wide pulse) the low-gain trace, scaled up by F1, stands in;
// where it sinks towards its noise the high-gain trace, on its own scale F4 times higher, carries
// on. Both factors are measured where the two traces overlap cleanly, so a module whose gains
// drift from their calibration still gives a seamless trace.

#include "modules/ModuleOrca/TraceAssembler.h"

#include "modules/ModuleOrca/EngineTypes.h"
#include "modules/ModuleOrca/TraceAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace module_orca {

namespace {

constexpr std::size_t kOverlap = 64;
// How far a measured high-to-normal ratio may stray from the calibrated one and still match.
constexpr double kMatchToleranceDb = 3.0;
// How far the ratio may drift between the two halves of the window: more is a receiver still
// recovering from a clipped peak, where the gains part.
constexpr double kRatioDrift = 0.03;
// Noise RMS of the normal trace by which its stand-in must pass the high trace to replace it.
constexpr double kStandInNoiseMargin = 3.0;

double levelAbove(double rms, double marginDb)
{
    return std::pow(10.0, 0.2 * (duveDb(rms) + marginDb));
}

double sum(std::span<const float> values, std::size_t from, std::size_t count)
{
    double total = 0.0;
    for (std::size_t i = from; i < from + count && i < values.size(); ++i)
        total += values[i];
    return total;
}

// Metres of normal-gain data spoilt after a saturated start, by gain code and pulse index.
int frontMetres(int gainCode, int pulse)
{
    struct Row {
        int code;
        std::array<int, 8> metres;
    };
    static constexpr std::array<Row, 4> kRows{{
        {0, {0, 0, 0, 0, 0, 0, 1300, 2300}},
        {17, {0, 0, 0, 500, 250, 300, 1200, 2300}},
        {33, {0, 0, 150, 200, 250, 400, 0, 0}},
        {50, {110, 150, 200, 0, 0, 0, 0, 0}},
    }};
    for (const Row& row : kRows) {
        if (row.code == gainCode)
            return pulse >= 0 && pulse < 8 ? row.metres[std::size_t(pulse)] : 0;
    }
    return 0;
}

} // namespace

double CTraceAssembler::saturationLinear(int kind) const
{
    const auto& c = *m_calibration;
    const auto byte = c.gainByte(m_pulse, m_slot, kind).value_or(kUnusedGainByte);
    const int code = byte & 0x0F;
    const double count = code < 5 ? c.saturationCounts[code] : 0.0;
    return std::ldexp(count, int(c.setting(m_pulse, m_slot).sumBits) - int(c.baseSumBits));
}

std::size_t CTraceAssembler::frontLength() const
{
    const auto& c = *m_calibration;
    const int code = c.gainByte(m_pulse, m_slot, kNormalGain).value_or(kUnusedGainByte) & 0x0F;
    if (code >= 5)
        return 0;
    return std::size_t(frontMetres(c.gainCodes[code], m_pulse) / 5 * m_phases);
}

CTraceAssembler::Regions CTraceAssembler::saturationRegions(std::span<const float> x, int kind) const
{
    const double level = saturationLinear(kind);
    const std::size_t n = x.size();
    Regions regions;
    std::size_t i = 0;
    // One point past the limit is clipped too: a peak of the shortest pulse at a long range fills
    // a single point.
    while (i < n) {
        if (!(x[i] > level)) {
            ++i;
            continue;
        }
        SaturationRegion region;
        region.start = i >= 3 ? i - 3 : 0;
        std::size_t j = i + 1;
        while (j + 1 < n && !(x[j] < level && x[j + 1] < level))
            ++j;
        region.end = j + 1 < n ? j - 1 : n - 1;
        if (kind == kNormalGain && region.start <= std::size_t(2 * m_phases + 1))
            region.end = std::min(n - 1, std::max(region.end, region.start + frontLength()));
        regions.push_back(region);
        i = region.end + 1;
    }
    return regions;
}

// Where the high trace clipped, F4 x the stand-in (the normal trace, or the low one where that
// clipped too) is far above it. Over a region's lead-in the high trace has not clipped and the
// stand-in differs from it by the normal gain's noise alone, F4 times the high gain's: the larger
// of the two there would lift the fibre just before the peak, and the analysis would start the
// event on that noise.
float CTraceAssembler::highOrStandIn(float high, double standIn) const
{
    const double raised = m_f4 * standIn;
    const double noise = m_f4 * accumulatorOf(kNormalGain).unfilteredRms;
    return raised > high + kStandInNoiseMargin * noise ? static_cast<float>(raised) : high;
}

bool CTraceAssembler::overlapsRegion(const Regions& regions, std::size_t from, std::size_t to)
{
    return std::any_of(regions.begin(), regions.end(),
        [&](const SaturationRegion& r) { return r.start <= to && from <= r.end; });
}

std::size_t CTraceAssembler::scanStart() const
{
    return std::size_t(std::max(0, 10 * m_phases - m_delay));
}

// Where a trace sinks to within marginDb of its noise, scanning from `from`.
std::size_t CTraceAssembler::traceEnd(int kind, std::size_t from, double marginDb) const
{
    const Accumulator& trace = accumulatorOf(kind);
    if (m_points == 0)
        return 0;
    return forwardEndScan(trace.linear, from, m_points - 1, levelAbove(trace.unfilteredRms, marginDb));
}

// dB by which gain kind `to` is calibrated above gain kind `from` for this acquisition's setting.
double CTraceAssembler::calibratedStepDb(int from, int to) const
{
    const auto& c = *m_calibration;
    return c.gainOfKind(m_pulse, m_slot, to) - c.gainOfKind(m_pulse, m_slot, from);
}

// Walks a window along the normal trace, from its start towards the low trace's end, to the first
// place where the normal trace is clean fibre for two windows in a row: unsaturated, above its
// noise, no steeper than the fibre can be.
void CTraceAssembler::searchLowStitch()
{
    const auto& c = *m_calibration;
    const Accumulator& normal = accumulatorOf(kNormalGain);
    const std::size_t window = std::max({std::size_t(5 * m_phases),
        std::size_t(std::lround(m_pulseWidth / m_samplingPeriod / 2)), m_lowStitchWindow, std::size_t(2)});
    const double noiseDb = duveDb(normal.unfilteredRms);
    const double saturationDb = SaturationLevel(kNormalGain, m_pulse, m_slot);
    const double maximum = fibreAttenuation(c.wavelength(m_slot), c.fibreCode).maximum;
    const double pointsPerKm = 200.0 * m_phases;
    const std::size_t end = std::min(m_lowEnd, m_points);

    double previous = -1.0; // the previous clean window's attenuation; negative: none
    int counted = 0;
    std::vector<double> logs(window);
    for (std::size_t start = 0; start + window <= end;) {
        std::size_t step = std::max<std::size_t>(window / 2, 1);
        double level = 0.0;
        for (std::size_t k = 0; k < window; ++k) {
            const double x = normal.linear[start + k];
            logs[k] = x > 0.0 ? std::floor(5120.0 * std::log10(x)) : 0.0;
            level += logs[k];
        }
        level /= double(window) * 1024.0;
        // A window reaching into a saturated region would measure F1 against clipped values.
        const bool clean = !overlapsRegion(m_normalRegions, start, start + window - 1) && level > noiseDb
            && level < saturationDb;
        if (!clean) {
            previous = -1.0;
            counted = 0;
        } else {
            // A rise (a reflection's foot) is no more fibre-like than a steep fall.
            const double attenuation = std::abs(fitLine(logs).slope / 1024.0 * pointsPerKm);
            const double average = previous >= 0.0 ? (attenuation + previous) / 2.0 : attenuation;
            previous = attenuation;
            counted = maximum > average ? counted + 1 : 0;
            if (counted >= 2) {
                m_lowStitch = start + window / 2;
                m_lowStitchWindow = window;
                return;
            }
            if (10.0 * maximum >= average)
                step = 5;
        }
        start += step;
    }
}

// F1 from the calibrated gains until a stitch exists, then measured over the stitch window.
void CTraceAssembler::measureF1()
{
    m_f1 = std::pow(10.0, 0.2 * calibratedStepDb(kLowGain, kNormalGain));
    if (m_lowStitch == 0)
        return;
    const std::size_t half = m_lowStitchWindow / 2;
    const std::size_t from = m_lowStitch >= half ? m_lowStitch - half : m_lowStitch;
    const double normal = sum(accumulatorOf(kNormalGain).linear, from, m_lowStitchWindow);
    const double low = sum(accumulatorOf(kLowGain).linear, from, m_lowStitchWindow);
    // A window without signal says nothing of the gains: the calibrated factor stays.
    if (normal > 0.0 && low > 0.0)
        m_f1 = normal / low;
}

// Points over which the result goes from one gain's trace to the other's: a pulse, or ten
// points a phase when that is longer.
std::size_t CTraceAssembler::transitionWidth() const
{
    return std::max<std::size_t>(
        {std::size_t(std::lround(m_pulseWidth / m_samplingPeriod)), std::size_t(10 * m_phases), 1});
}

// The first overlap window in [start, end) outside both traces' saturation where the high and
// normal traces agree, within tolerance, with the calibrated gain step. Sets F4 and the stitch.
// A window keeps a transition's width off a saturation region: a clipped reflection's fall lies
// just after its region, where the two gains' traces part by far more than their step.
bool CTraceAssembler::searchHighStitch(std::size_t start, std::size_t end)
{
    const Accumulator& normal = accumulatorOf(kNormalGain);
    const Accumulator& high = accumulatorOf(kHighGain);
    const double calibratedDb = calibratedStepDb(kNormalGain, kHighGain);
    const std::size_t margin = transitionWidth();
    end = std::min(end, m_points);
    for (std::size_t p = start; p + kOverlap <= end; p += kOverlap / 8) {
        const std::size_t first = p > margin ? p - margin : 0;
        const std::size_t last = p + kOverlap - 1 + margin;
        if (overlapsRegion(m_normalRegions, first, last) || overlapsRegion(m_highRegions, first, last))
            continue;
        const double highSum = sum(high.linear, p, kOverlap);
        const double normalSum = sum(normal.linear, p, kOverlap);
        if (!(highSum > 0.0 && normalSum > 0.0))
            continue;
        const double ratio = highSum / normalSum;
        if (std::abs(duveDb(ratio) - calibratedDb) > kMatchToleranceDb || !holdsAcross(p))
            continue;
        m_f4 = ratio;
        m_highStitch = m_highStitchFound = p + kOverlap / 2;
        return true;
    }
    return false;
}

// Whether the high-to-normal ratio of the overlap window at p is the same over both its halves.
bool CTraceAssembler::holdsAcross(std::size_t p) const
{
    const auto& normal = accumulatorOf(kNormalGain).linear;
    const auto& high = accumulatorOf(kHighGain).linear;
    const std::size_t half = kOverlap / 2;
    const double first = sum(high, p, half) * sum(normal, p + half, half);
    const double second = sum(high, p + half, half) * sum(normal, p, half);
    return first > 0.0 && second > 0.0 && std::abs(first / second - 1.0) <= kRatioDrift;
}

void CTraceAssembler::processReduced(const AssemblyRound& round)
{
    Accumulator& target = accumulatorOf(round.gainKind);
    if (round.gainKind == kLowGain && !target.inUse) {
        accumulatorOf(kNormalGain) = Accumulator{};
        accumulatorOf(kNormalGain).kind = kNormalGain;
    }
    accumulate(target, round, true);
    if (round.gainKind == kLowGain)
        measureF1();
    if (m_lowUsable && round.gainKind == kNormalGain)
        return;
    const double scale = round.gainKind == kLowGain ? m_f1 : 1.0;
    for (std::size_t i = 0; i < m_points; ++i)
        m_result[i] = static_cast<float>(target.linear[i] * scale);
    publish(m_result);
}

void CTraceAssembler::processStandard(const AssemblyRound& round)
{
    Accumulator& target = accumulatorOf(round.gainKind);
    accumulate(target, round, false);
    // Real time keeps no history: every round measures afresh.
    const bool measure = !m_averaging;
    if (round.gainKind == kNormalGain) {
        if (++m_normalRounds == 1 || measure) {
            if (m_highUsable)
                m_normalEnd = traceEnd(kNormalGain, scanStart(), m_lowRounds > 0 ? 8.0 : 4.0);
            if (m_lowUsable) {
                m_normalRegions = saturationRegions(target.linear, kNormalGain);
                m_lowUsable = !m_normalRegions.empty();
            }
            if (m_lowRounds > 0 && m_lowUsable)
                searchLowStitch();
        }
        if (m_lowRounds > 0)
            measureF1();
        mergeNormalRound();
    } else if (round.gainKind == kHighGain) {
        if (++m_highRoundsSeen == 1) {
            m_highRegions = saturationRegions(target.linear, kHighGain);
            std::size_t start = m_highRegions.empty() ? 0 : m_highRegions.front().end + 1;
            bool found = false;
            if (m_normalEnd >= start + kOverlap) {
                start = std::max(start, m_lowStitch + kOverlap);
                found = searchHighStitch(start, m_normalEnd);
            }
            if (!found) {
                m_highUsable = false;
                target = Accumulator{};
                target.kind = kHighGain;
            }
        }
        if (m_highUsable)
            mergeHighRound();
    } else {
        if (++m_lowRounds == 1 || measure) {
            m_lowEnd = traceEnd(kLowGain, scanStart(), 5.0);
            if (m_normalRounds > 0 && m_lowUsable)
                searchLowStitch();
        }
        measureF1();
        mergeLowRound();
    }
    publish(m_result);
}

std::vector<float> CTraceAssembler::normalWithLowInRegions() const
{
    const Accumulator& normal = accumulatorOf(kNormalGain);
    const Accumulator& low = accumulatorOf(kLowGain);
    std::vector<float> values = normal.linear;
    if (!low.inUse || low.linear.size() != values.size())
        return values;
    for (const SaturationRegion& region : m_normalRegions) {
        for (std::size_t i = region.start; i <= region.end && i < values.size(); ++i)
            values[i] = std::max(values[i], static_cast<float>(m_f1 * low.linear[i]));
    }
    return values;
}

// Before any normal round the low trace alone is the result; after, it only repairs where the
// normal trace saturates.
void CTraceAssembler::mergeLowRound()
{
    Accumulator& normal = accumulatorOf(kNormalGain);
    const Accumulator& low = accumulatorOf(kLowGain);
    if (!normal.inUse) {
        std::vector<float> values(low.linear.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<float>(low.linear[i] * m_f1);
        filterInto(values, low.unfilteredRms * m_f1, m_result);
        return;
    }
    const double toResult = m_highMerged ? m_f4 : 1.0;
    const double scale = m_f1 * toResult;
    for (const SaturationRegion& region : m_normalRegions) {
        const std::size_t count = std::min(region.end + 1, m_points) - region.start;
        std::vector<float> values(count);
        for (std::size_t k = 0; k < count; ++k)
            values[k] = static_cast<float>(low.linear[region.start + k] * scale);
        std::vector<float> filtered(count);
        filterInto(values, low.unfilteredRms * scale, filtered);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = region.start + k;
            if (filtered[k] > m_result[i]) {
                m_result[i] = filtered[k];
                normal.linear[i] = static_cast<float>(filtered[k] / toResult);
            }
        }
    }
}

// The normal trace makes the result up to the high trace's junction, on the result's scale.
void CTraceAssembler::mergeNormalRound()
{
    const Accumulator& normal = accumulatorOf(kNormalGain);
    std::vector<float> values = normalWithLowInRegions();
    const std::size_t limit = m_highMerged ? std::min(m_highStitch, m_points) : m_points;
    const double scale = m_highMerged ? m_f4 : 1.0;
    values.resize(limit);
    for (float& v : values)
        v = static_cast<float>(v * scale);
    filterInto(values, normal.unfilteredRms * scale, std::span<float>(m_result).first(limit));
}

// The high trace continues the result from the point near the stitch where the two agree best.
void CTraceAssembler::mergeHighRound()
{
    const Accumulator& normal = accumulatorOf(kNormalGain);
    const Accumulator& low = accumulatorOf(kLowGain);
    const Accumulator& high = accumulatorOf(kHighGain);
    // Where the normal trace clips too, the low trace stands in for it, as it does before the
    // stitch: a normal round since the last low one has put the clipped values back.
    const bool withLow = low.inUse && low.linear.size() == normal.linear.size();
    const double normalClip = saturationLinear(kNormalGain);
    std::vector<float> values = high.linear;
    for (const SaturationRegion& region : m_highRegions) {
        for (std::size_t i = region.start; i <= region.end && i < values.size(); ++i) {
            double standIn = normal.linear[i];
            if (withLow && standIn > normalClip)
                standIn = std::max(standIn, m_f1 * low.linear[i]);
            values[i] = highOrStandIn(values[i], standIn);
        }
    }
    const std::size_t transition = transitionWidth();
    const std::size_t stitch = m_highStitchFound;
    const std::size_t from = stitch > transition / 2 ? stitch - transition / 2 : 0;
    std::vector<float> filtered(m_points - from);
    filterInto(std::span<const float>(values).subspan(from), high.unfilteredRms, filtered);
    if (!m_highMerged) {
        for (std::size_t i = 0; i < stitch; ++i)
            m_result[i] = static_cast<float>(m_result[i] * m_f4);
        m_highMerged = true;
    }
    // Sought before the stitch first matched, not before the last junction, so that it cannot
    // creep earlier round after round.
    std::size_t junction = stitch;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t j = std::max(from, stitch > kOverlap ? stitch - kOverlap : 0); j < stitch; ++j) {
        const double difference = std::abs(double(m_result[j]) - filtered[j - from]);
        if (difference <= best) {
            best = difference;
            junction = j;
        }
    }
    std::copy(filtered.begin() + std::ptrdiff_t(junction - from), filtered.end(), m_result.begin() + std::ptrdiff_t(junction));
    m_highStitch = junction;
}

// The multimode join is built afresh every round: the normal trace repaired with low-gain values
// where it saturates, continued by the high trace from the stitch.
void CTraceAssembler::processMultimode(const AssemblyRound& round)
{
    Accumulator& target = accumulatorOf(round.gainKind);
    accumulate(target, round, false);
    if (round.gainKind == kNormalGain) {
        if (++m_normalRounds == 1 && m_lowUsable) {
            m_normalRegions = saturationRegions(target.linear, kNormalGain);
            m_lowUsable = !m_normalRegions.empty();
        }
    } else if (round.gainKind == kHighGain) {
        if (++m_highRoundsSeen == 1) {
            m_highRegions = saturationRegions(target.linear, kHighGain);
            m_normalEnd = traceEnd(kNormalGain, std::size_t(10 * m_phases), 5.0);
            if (!searchHighStitch(scanStart(), m_normalEnd)) {
                // No clean overlap: the calibrated gains join the traces where the normal one ends.
                m_f4 = std::pow(10.0, 0.2 * calibratedStepDb(kNormalGain, kHighGain));
                m_highStitch = m_highStitchFound = std::min(m_normalEnd, m_points);
            }
        }
    } else if (++m_lowRounds == 1) {
        m_lowEnd = traceEnd(kLowGain, scanStart(), 5.0);
        if (m_normalRounds > 0 && m_lowUsable)
            searchLowStitch();
    }
    if (m_lowRounds > 0)
        measureF1();
    joinMultimode();
    publish(m_result);
}

void CTraceAssembler::joinMultimode()
{
    const Accumulator& normal = accumulatorOf(kNormalGain);
    const Accumulator& low = accumulatorOf(kLowGain);
    const Accumulator& high = accumulatorOf(kHighGain);
    std::vector<float> values = normal.inUse ? normalWithLowInRegions() : std::vector<float>(m_points, 0.0f);
    double noise = normal.unfilteredRms;
    if (!normal.inUse && low.inUse) {
        for (std::size_t i = 0; i < m_points; ++i)
            values[i] = static_cast<float>(low.linear[i] * m_f1);
        noise = low.unfilteredRms * m_f1;
    }
    m_highMerged = normal.inUse && high.inUse && m_highUsable;
    if (m_highMerged) {
        for (std::size_t i = 0; i < m_points; ++i) {
            const bool saturated = overlapsRegion(m_highRegions, i, i);
            const double highValue = saturated ? highOrStandIn(high.linear[i], values[i]) : high.linear[i];
            values[i] = static_cast<float>(i < m_highStitch ? values[i] * m_f4 : highValue);
        }
        noise = high.unfilteredRms;
    }
    filterInto(values, noise, m_result);
}

} // namespace module_orca
