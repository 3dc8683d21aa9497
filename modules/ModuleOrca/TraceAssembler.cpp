/*
 * Turns the raw counts of successive rounds, taken at up to three gains, into one logarithmic
 * trace and its readings. ProcessRound chooses a path from the calibration, starts afresh when a
 * round opens a new acquisition, runs that path and names the gain for the next round. The
 * accumulators, stitch positions and phase counters are used without a lock, so one thread at a
 * time may process rounds. Each round ends by publishing a copy under m_readingsMutex, and the
 * public getters for samples, noise, shots and stitches read only that copy.
 */
#include "modules/ModuleOrca/TraceAssembler.h"

#include "modules/ModuleOrca/EngineTypes.h"
#include "modules/ModuleOrca/TraceAnalysis.h"
#include "modules/ModuleOrca/TraceFilter.h"

#include <algorithm>
#include <cmath>

namespace module_orca {

namespace {

constexpr std::size_t kPadding = 50;

double mean(std::span<const std::uint32_t> values)
{
    if (values.empty())
        return 0.0;
    double sum = 0.0;
    for (auto v : values)
        sum += v;
    return sum / double(values.size());
}

double sampleDeviation(std::span<const float> values)
{
    if (values.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (float v : values)
        sum += v;
    const double average = sum / double(values.size());
    double squares = 0.0;
    for (float v : values)
        squares += (v - average) * (v - average);
    return std::sqrt(squares / double(values.size() - 1));
}

// Repeats the first and last value outwards so that the filter meets no step at the ends of the
// trace: 3, 7 with a padding of 2 becomes 3, 3, 3, 7, 7, 7. Empty input gives zeros only. Whoever
// reads the filtered buffer has to skip the same padding.
std::vector<float> padded(std::span<const float> values, std::size_t padding)
{
    std::vector<float> buffer;
    buffer.reserve(values.size() + 2 * padding);
    const float first = values.empty() ? 0.0f : values.front();
    const float last = values.empty() ? 0.0f : values.back();
    buffer.insert(buffer.end(), padding, first);
    buffer.insert(buffer.end(), values.begin(), values.end());
    buffer.insert(buffer.end(), padding, last);
    return buffer;
}

std::uint16_t sampleOf(double linear)
{
    // Written as a negated comparison so that NaN also ends as 0 and never reaches the integer
    // cast. Above 1 the scale has 1024 steps per DUVE dB: a linear 10 is 5 dB and gives 5120.
    if (!(linear > 1.0))
        return 0;
    return static_cast<std::uint16_t>(std::min(5120.0 * std::log10(linear), 65535.0));
}

int kindIndex(int kind)
{
    return kind == kLowGain ? 0 : kind == kHighGain ? 2 : 1;
}

} // namespace

CTraceAssembler::Accumulator& CTraceAssembler::accumulatorOf(int kind)
{
    return m_accumulators[kindIndex(kind)];
}

const CTraceAssembler::Accumulator& CTraceAssembler::accumulatorOf(int kind) const
{
    return m_accumulators[kindIndex(kind)];
}

// Multimode needs averaging, so real-time rounds of the same module take the standard path. A gain
// byte the calibration does not have counts as unused.
CTraceAssembler::Path CTraceAssembler::pathOf(const AssemblyRound& round) const
{
    const auto& c = *m_calibration;
    if (c.isReduced())
        return Path::Reduced;
    const bool multimodeModel = c.modelNumber < 144 || c.modelNumber > 149;
    const auto lowByte = c.gainByte(round.pulse, round.slot, kLowGain).value_or(kUnusedGainByte);
    if (round.averaging && c.fibreCode != 0 && multimodeModel && lowByte != kUnusedGainByte)
        return Path::Multimode;
    return Path::Standard;
}

int CTraceAssembler::StartGainKind(int pulse, int slot, bool averaging) const
{
    const auto& c = *m_calibration;
    const bool lowUsable = c.gainByte(pulse, slot, kLowGain).value_or(kUnusedGainByte) < 144;
    const bool multimodeModel = c.modelNumber < 144 || c.modelNumber > 149;
    // The same conditions as for Path::Multimode in pathOf: that path's initial phase expects to
    // begin on the normal gain. Change the two together.
    if (!c.isReduced() && averaging && c.fibreCode != 0 && multimodeModel
        && c.gainByte(pulse, slot, kLowGain).value_or(kUnusedGainByte) != kUnusedGainByte)
        return kNormalGain;
    // The 275 ns limit is the one nextStandard applies in seconds as `wide`; its initial phase
    // visits the gains in an order that relies on this start.
    return lowUsable && c.pulse(pulse) > 275 ? kLowGain : kNormalGain;
}

bool CTraceAssembler::NoiseBlockWanted(int pulseWidthNs, double lengthKm, bool averaging) const
{
    return pulseWidthNs < 10000 && lengthKm <= 40.0 && !m_calibration->isReduced() && averaging;
}

// Forgets everything learnt from the previous acquisition. The gain factors return to 1, which
// leaves values unscaled, and the end and high-stitch positions go to m_points, one past the last
// point. The published readings are left alone, so getters keep answering with the old ones until
// this round is published.
void CTraceAssembler::startAcquisition(const AssemblyRound& round, Path path)
{
    const auto& c = *m_calibration;
    for (int kind : {kLowGain, kNormalGain, kHighGain}) {
        accumulatorOf(kind) = Accumulator{};
        accumulatorOf(kind).kind = kind;
    }
    m_f1 = 1.0;
    m_f4 = 1.0;
    m_pulse = round.pulse;
    m_slot = round.slot;
    m_phases = std::max(round.phases, 1);
    m_delay = round.delay;
    m_pulseWidth = round.pulseWidth;
    m_samplingPeriod = round.samplingPeriod;
    m_averaging = round.averaging;
    m_initialPhase = true;
    m_normalRounds = 0;
    m_normalRoundsSteady = 0;
    m_highRounds = 0;
    m_lowRounds = 0;
    m_highRoundsSeen = 0;
    m_points = round.data.size();
    m_normalEnd = m_points;
    m_lowEnd = m_points;
    m_lowStitch = 0;
    m_lowStitchWindow = 0;
    m_highStitch = m_highStitchFound = m_points;
    m_highMerged = false;
    m_normalRegions.clear();
    m_highRegions.clear();
    m_result.assign(m_points, 0.0f);
    m_lowUsable = c.gainByte(round.pulse, round.slot, kLowGain).value_or(kUnusedGainByte) < 144;
    // High gain is ruled out for real time and for the reduced path, and with fibre code 0 also
    // from 16 phases up. The decision holds for the whole acquisition and steers both the choice
    // of the next gain and the stitch readings.
    m_highUsable = path != Path::Reduced && round.averaging
        && c.gainByte(round.pulse, round.slot, kHighGain).value_or(kUnusedGainByte) < 144
        && (round.phases < 16 || c.fibreCode != 0);
}

void CTraceAssembler::accumulate(Accumulator& target, const AssemblyRound& round, bool reduced)
{
    const auto& c = *m_calibration;
    double offset = mean(round.noise);
    // When averaging, the quietest third sets the offset, so a disturbance in part of the noise
    // block does not pull the whole trace down: for 10, 10, 10, 10, 16, 16 it is 10, where the
    // plain mean would be 12. Points left over by the division by three are ignored.
    if (!reduced && round.averaging && round.noise.size() >= 3) {
        const std::size_t third = round.noise.size() / 3;
        offset = std::min({mean(round.noise.subspan(0, third)), mean(round.noise.subspan(third, third)),
            mean(round.noise.subspan(2 * third, third))});
    }
    // Brings settings with different sum widths to one scale: two bits more than the base multiply
    // by 4.
    const double scale = std::ldexp(1.0, int(c.setting(round.pulse, round.slot).sumBits) - int(c.baseSumBits));
    // Real time starts over with every round. A noise block of another length also restarts the
    // sums here, as ProcessRound compares the length of the data only.
    const bool summing = round.averaging && target.inUse && target.summed.size() == round.data.size()
        && target.summedNoise.size() == round.noise.size();
    if (!summing) {
        target.summed.assign(round.data.size(), 0.0);
        target.summedNoise.assign(round.noise.size(), 0.0);
        target.totalShots = 0;
    }
    target.totalShots = round.averaging ? target.totalShots + round.shots : round.shots;
    // The sums already include this round when they are scaled, so the shots must be added first.
    // With a scale of 1, two rounds of 100 shots and net counts of 300 and 500 give 800 / 200 = 4.
    // The lower bound of 1 covers a round that reports no shots.
    const double s = scale / std::max<std::uint32_t>(target.totalShots, 1);
    auto add = [&](std::span<const std::uint32_t> in, std::vector<double>& sums, std::vector<float>& linear) {
        linear.resize(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            // The offset is a double, so counts below it stay negative instead of wrapping, and
            // noise averages out around zero.
            sums[i] += in[i] - offset;
            linear[i] = static_cast<float>(s * sums[i]);
        }
    };
    add(round.data, target.summed, target.linear);
    add(round.noise, target.summedNoise, target.linearNoise);
    target.inUse = true;
    target.unfilteredRms = sampleDeviation(target.linearNoise);
    target.filteredRms = target.unfilteredRms;
    if (!round.averaging || target.linearNoise.empty())
        return;
    // Measures what noise is left after smoothing, with the same padding and width-dependent
    // strength as filterInto. The padding is cut off before the deviation is taken, because its
    // repeated values would distort it.
    auto noise = padded(target.linearNoise, kPadding);
    filterTrace(noise, round.pulseWidth, round.samplingPeriod, round.pulseWidth >= 50e-9 ? 2.0 : 1.0, 0.0);
    target.filteredRms = sampleDeviation(std::span<const float>(noise).subspan(kPadding, target.linearNoise.size()));
}

void CTraceAssembler::ProcessRound(const AssemblyRound& round, AcquisitionProgress& progress)
{
    if (!m_calibration)
        return;
    const Path path = pathOf(round);
    // Has to come before the switch: the paths and the choice of the next gain use the usable
    // flags and counters set here. A changed point count restarts as well, since sums of different
    // lengths cannot be combined.
    if (round.firstRound || round.data.size() != m_points)
        startAcquisition(round, path);
    switch (path) {
    case Path::Reduced:
        processReduced(round);
        progress.nextGainKind = m_lowUsable ? kLowGain : kNormalGain;
        break;
    case Path::Standard:
        processStandard(round);
        progress.nextGainKind = nextStandard(round.gainKind);
        break;
    case Path::Multimode:
        processMultimode(round);
        progress.nextGainKind = nextMultimode(round.gainKind);
        break;
    }
    progress.highUsable = m_highUsable;
    progress.lowUsable = m_lowUsable;
    // Comes last so that samples, stitches and noise in the readings belong to the same round.
    publishReadings();
}

// Smooths `values` into `out` (same length) with the acquisition's filter; real time is not filtered.
void CTraceAssembler::filterInto(std::span<const float> values, double noise, std::span<float> out) const
{
    if (!m_averaging) {
        std::copy(values.begin(), values.end(), out.begin());
        return;
    }
    auto buffer = padded(values, kPadding);
    filterTrace(buffer, m_pulseWidth, m_samplingPeriod, m_pulseWidth >= 50e-9 ? 2.0 : 1.0, noise);
    std::copy_n(buffer.begin() + kPadding, values.size(), out.begin());
}

// On the high-gain scale every sample is lowered by the high-to-normal factor, so the trace reads
// on the normal scale whichever gain its points came from.
void CTraceAssembler::publish(std::span<const float> linear)
{
    // Subtracting on the logarithmic scale equals dividing the linear value by m_f4. A factor of
    // 10 lowers by 5120, so 6000 becomes 880 and anything up to 5120 becomes 0 rather than
    // wrapping around.
    const int lowered = m_highMerged && m_f4 > 1.0 ? static_cast<int>(5120.0 * std::log10(m_f4)) : 0;
    std::vector<std::uint16_t> samples(linear.size());
    for (std::size_t i = 0; i < linear.size(); ++i) {
        const int sample = sampleOf(linear[i]);
        samples[i] = static_cast<std::uint16_t>(sample > lowered ? sample - lowered : 0);
    }
    // Held back until publishReadings swaps it in; getters do not see it before then.
    m_nextSamples = std::move(samples);
}

void CTraceAssembler::publishReadings()
{
    Readings readings;
    readings.samplingPeriod = m_samplingPeriod;
    readings.noiseFloorRms = noiseFloorRms();
    for (int kind : {kLowGain, kNormalGain, kHighGain})
        readings.noiseLevels[std::size_t(kindIndex(kind))] = noiseLevel(kind);
    // Takes the shots of the highest gain in use, not a total over the gains.
    for (int kind : {kHighGain, kNormalGain, kLowGain}) {
        if (accumulatorOf(kind).inUse) {
            readings.totalShots = accumulatorOf(kind).totalShots;
            break;
        }
    }
    readings.lowStitch = stitchIndex(m_lowStitch);
    readings.highStitch = stitchIndex(m_highStitch);
    readings.highUsable = m_highUsable;
    readings.lowJoined = accumulatorOf(kLowGain).inUse;
    // The readings are computed before the lock is taken, so getters wait only for the moves. A
    // round that produced no samples carries the previous ones over, which must happen before
    // m_readings is replaced.
    std::lock_guard lock(m_readingsMutex);
    readings.samples = m_nextSamples ? std::move(*m_nextSamples) : std::move(m_readings.samples);
    m_nextSamples.reset();
    m_readings = std::move(readings);
}

std::uint16_t CTraceAssembler::stitchIndex(std::size_t index) const
{
    // Both stitches read 0 while high gain is not usable, the low one included.
    return m_highUsable ? static_cast<std::uint16_t>(std::min<std::size_t>(index, 65535)) : 0;
}

// `kind` is the gain of the round just processed. The initial phase visits each usable gain, wide
// pulses coming from low over normal to high, narrow ones from normal over low to high. After
// that, with all gains usable, one normal round is followed by four high ones, and after four such
// groups comes one low round: 21 rounds in a cycle. Without high gain it is four normal rounds and
// one low.
int CTraceAssembler::nextStandard(int kind)
{
    const bool wide = m_pulseWidth > 275e-9;
    auto endPhase = [&](int next) {
        m_initialPhase = false;
        return next;
    };
    if (m_initialPhase) {
        if (wide) {
            if (kind == kNormalGain)
                return m_highUsable ? kHighGain : endPhase(m_lowUsable ? kLowGain : kNormalGain);
            if (kind == kHighGain)
                return endPhase(m_lowUsable ? kLowGain : kNormalGain);
            return kNormalGain;
        }
        if (kind == kLowGain)
            return m_highUsable ? kHighGain : endPhase(kNormalGain);
        if (kind == kNormalGain) {
            if (m_lowUsable)
                return kLowGain;
            return m_highUsable ? kHighGain : endPhase(kNormalGain);
        }
        return endPhase(kNormalGain);
    }
    if (kind == kLowGain)
        return kNormalGain;
    if (kind == kNormalGain) {
        ++m_normalRoundsSteady;
        if (m_highUsable)
            return kHighGain;
        if (!m_lowUsable) {
            m_normalRoundsSteady = 0;
            return kNormalGain;
        }
        if (m_normalRoundsSteady > 3) {
            m_normalRoundsSteady = 0;
            return kLowGain;
        }
        return kNormalGain;
    }
    if (++m_highRounds < 4)
        return kHighGain;
    m_highRounds = 0;
    if (m_normalRoundsSteady > 3) {
        m_normalRoundsSteady = 0;
        return m_lowUsable ? kLowGain : kNormalGain;
    }
    return kNormalGain;
}

// Differs from nextStandard in the steady phase: normal and high alternate one by one, and every
// fourth high round leads to a low one, so a cycle is four normal, four high and one low. Without
// high gain every fourth normal round leads to low.
int CTraceAssembler::nextMultimode(int kind)
{
    if (m_initialPhase) {
        if (kind == kNormalGain && m_highUsable)
            return kHighGain;
        m_initialPhase = false;
        return m_lowUsable ? kLowGain : kNormalGain;
    }
    if (kind == kLowGain)
        return kNormalGain;
    if (kind == kNormalGain) {
        if (m_highUsable)
            return kHighGain;
        if (++m_normalRoundsSteady % 4 == 0 && m_lowUsable) {
            m_normalRoundsSteady = 0;
            return kLowGain;
        }
        return kNormalGain;
    }
    if (++m_highRounds % 4 == 0) {
        m_highRounds = 0;
        m_normalRoundsSteady = 0;
        return m_lowUsable ? kLowGain : kNormalGain;
    }
    return kNormalGain;
}

// Scales a single block on its own, with the plain mean of its noise as offset, and leaves the
// running acquisition untouched. A calibration must have been set.
ConvertedTrace CTraceAssembler::Convert(std::span<const std::uint32_t> data, std::span<const std::uint32_t> noise,
    std::uint32_t shots, int pulse, int slot) const
{
    const auto& c = *m_calibration;
    const double offset = mean(noise);
    const double s = std::ldexp(1.0, int(c.setting(pulse, slot).sumBits) - int(c.baseSumBits))
        / std::max<std::uint32_t>(shots, 1);
    ConvertedTrace trace;
    trace.values.resize(data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        trace.values[i] = static_cast<float>(s * (data[i] - offset));
    std::vector<float> noiseValues(noise.size());
    for (std::size_t i = 0; i < noise.size(); ++i)
        noiseValues[i] = static_cast<float>(s * (noise[i] - offset));
    trace.noiseRms = sampleDeviation(noiseValues);
    return trace;
}

std::size_t CTraceAssembler::NoiseBlockEnd(std::span<const std::uint32_t> data, std::span<const std::uint32_t> noise,
    int pulse, int slot) const
{
    const auto trace = Convert(data, noise, 256, pulse, slot);
    const std::size_t n = trace.values.size();
    // Inverts duveDb at 5 dB above the noise, which is ten times its RMS: an RMS of 3 gives a
    // threshold of 30.
    const double threshold = trace.noiseRms > 0 ? std::pow(10.0, 0.2 * (duveDb(trace.noiseRms) + 5.0)) : 0.0;
    // If even the expected injection level does not clear the threshold, a search would find
    // nothing useful, and the last index is returned.
    if (std::pow(10.0, 0.2 * m_calibration->setting(pulse, slot).expectedInjection) <= threshold)
        return n ? n - 1 : 0;
    // When the last 30 points still average at or above the threshold, the trace never sinks into
    // the noise and the end is n, one past the last point. Otherwise the bisection narrows the end
    // down to an interval of at most 200 points.
    if (n >= 30) {
        double sum = 0.0;
        for (std::size_t i = n - 30; i < n; ++i)
            sum += trace.values[i];
        if (sum / 30.0 >= threshold)
            return n;
    }
    return binarySearchEnd(trace.values, 0, n, 200, 30, threshold);
}

std::size_t CTraceAssembler::GetRawSampleCount() const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.samples.size();
}

std::size_t CTraceAssembler::CopyRawSamples(std::uint16_t* buffer, std::size_t count) const
{
    std::lock_guard lock(m_readingsMutex);
    // The samples may be replaced between GetRawSampleCount and this call, as each takes the lock
    // separately. Callers have to go by the returned count, not the earlier one.
    const std::size_t copied = std::min(count, m_readings.samples.size());
    std::copy_n(m_readings.samples.begin(), copied, buffer);
    return copied;
}

double CTraceAssembler::NoiseFloorRms() const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.noiseFloorRms;
}

double CTraceAssembler::NoiseLevel(int kind) const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.noiseLevels[std::size_t(kindIndex(kind))];
}

std::uint32_t CTraceAssembler::TotalShots() const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.totalShots;
}

double CTraceAssembler::SamplingPeriod() const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.samplingPeriod;
}

std::uint16_t CTraceAssembler::LowStitchIndex() const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.lowStitch;
}

std::uint16_t CTraceAssembler::HighStitchIndex() const
{
    std::lock_guard lock(m_readingsMutex);
    return m_readings.highStitch;
}

// Uses the highest gain in use and refers it to the normal scale, dividing high by m_f4 and
// multiplying low by m_f1. The result is in DUVE dB: a high-gain RMS of 40 with a factor of 4
// becomes 10, hence 5 dB. With no gain in use or no deviation it is 0, which avoids the logarithm
// of zero.
double CTraceAssembler::noiseFloorRms() const
{
    double rms = 0.0;
    if (accumulatorOf(kHighGain).inUse)
        rms = accumulatorOf(kHighGain).unfilteredRms / m_f4;
    else if (accumulatorOf(kNormalGain).inUse)
        rms = accumulatorOf(kNormalGain).unfilteredRms;
    else if (accumulatorOf(kLowGain).inUse)
        rms = accumulatorOf(kLowGain).unfilteredRms * m_f1;
    return rms > 0.0 ? duveDb(rms) : 0.0;
}

// 0 stands for no level: no calibration, high gain not usable, or no valid gain byte. The lock
// covers just the two flags; the rest comes from the calibration.
double CTraceAssembler::SaturationLevel(int kind, int pulse, int slot) const
{
    if (!m_calibration)
        return 0.0;
    const auto& c = *m_calibration;
    {
        std::lock_guard lock(m_readingsMutex);
        if (kind == kHighGain && !m_readings.highUsable)
            return 0.0;
        // Without low rounds the trace clips where the normal one does.
        if (kind == kLowGain && !m_readings.lowJoined)
            kind = kNormalGain;
    }
    const auto byte = c.gainByte(pulse, slot, kind);
    // The low four bits index saturationCounts, so values from 5 up are turned away before the
    // lookup.
    if (!byte || (*byte & 0x0F) >= 5)
        return 0.0;
    const double counts = std::ldexp(double(c.saturationCounts[*byte & 0x0F]),
        int(c.setting(pulse, slot).sumBits) - int(c.baseSumBits));
    if (!(counts > 0.0))
        return 0.0;
    // On the normal gain's scale, as the joined trace reads: the low trace clips that much higher.
    return duveDb(counts) - (c.gainOfKind(pulse, slot, kind) - c.gainOfKind(pulse, slot, kNormalGain));
}

double CTraceAssembler::noiseLevel(int kind) const
{
    // An RMS below 1 would turn negative in dB and is passed on as the linear value.
    auto level = [](double rms) { return rms >= 1.0 ? duveDb(rms) : rms; };
    const double normal = level(accumulatorOf(kNormalGain).unfilteredRms);
    if (kind == kNormalGain)
        return normal;
    const double rms = kind == kLowGain ? accumulatorOf(kLowGain).unfilteredRms * m_f1
                                        : accumulatorOf(kHighGain).unfilteredRms / m_f4;
    // Low and high fall back to the normal gain's level when their scaled RMS is below 1: a high
    // RMS of 8 with a factor of 16 gives 0.5, so the normal level is reported.
    return rms >= 1.0 ? duveDb(rms) : normal;
}

} // namespace module_orca
