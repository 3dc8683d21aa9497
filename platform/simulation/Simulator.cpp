/*
 * Builds a trace in stages: backscatter averaged over the pulse, the receiver's filter,
 * reflections and ghosts, then noise, the tail after the fibre end, clipping and 16-bit samples.
 * The noise-free stages work in the trace's clean buffer and the rest on a copy of it, so event
 * saturation and the start of the recovery are judged without noise. Pulses refer to truth events
 * by index, so the peaks must be marked before events outside the trace are dropped and the rest
 * sorted. The tail comes after that, because it looks up the end among the events that are left.
 */
#include "platform/simulation/Simulator.h"

#include "platform/simulation/LinkLayout.h"
#include "platform/simulation/NoiseSource.h"
#include "platform/simulation/NoiseTail.h"
#include "platform/simulation/OtdrRelations.h"
#include "platform/simulation/ReceiverFilter.h"
#include "platform/simulation/ReflectionShaper.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace simulation {

namespace {

double sampleTime(const Acquisition& a, std::size_t i)
{
    return a.rangeStart + static_cast<double>(i) * a.samplingPeriod;
}

// The mean of the sections' lines over the pulse that ends at the sample.
double pulseMean(const std::vector<BackscatterSegment>& segments, std::size_t first, double t, double width)
{
    // Each section counts by its overlap with the pulse, with its line read at the sample's own
    // time. If 40 ns of a 100 ns pulse lie in a section of power 200 and 60 ns in one of 100, the
    // mean is 140. Parts of the pulse outside the sections count as 0.
    double sum = 0.0;
    for (std::size_t s = first; s < segments.size() && segments[s].start < t; ++s) {
        const double overlap = std::min(segments[s].end, t) - std::max(segments[s].start, t - width);
        if (overlap > 0.0)
            sum += overlap * segments[s].powerAt(t);
    }
    return sum / width;
}

void fillBackscatter(const std::vector<BackscatterSegment>& segments, const Acquisition& a, std::span<double> out)
{
    // Sample times only grow, so this index only moves forward and one pass over the sections
    // serves the whole trace.
    std::size_t first = 0;
    std::size_t i = 0;
    while (i < out.size()) {
        const double t = sampleTime(a, i);
        while (first < segments.size() && segments[first].end <= t - a.pulseWidth)
            ++first;
        // The test t < end is the same one that the inner loop below starts with, so that loop
        // takes at least one sample and the outer loop moves on.
        const bool withinOne = first < segments.size() && segments[first].start <= t - a.pulseWidth && t < segments[first].end;
        if (!withinOne) {
            out[i++] = pulseMean(segments, first, t, a.pulseWidth);
            continue;
        }
        // The whole pulse inside one section: its line, a constant factor from sample to sample.
        const auto& segment = segments[first];
        const double factor = std::exp(segment.logSlope * a.samplingPeriod);
        // Read afresh from the line on each entry, so the rounding of the repeated products does
        // not carry on into the next section.
        double power = segment.powerAt(t);
        for (; i < out.size() && sampleTime(a, i) < segment.end; ++i) {
            out[i] = power;
            power *= factor;
        }
    }
}

void markPeaks(const LinkLayout& layout, const Acquisition& a, std::span<double> clean, GroundTruth& truth)
{
    // The shaper keeps a reference to the filter, so the filter must outlive it.
    ReceiverFilter filter(a);
    ReflectionShaper shaper(layout, a, filter);
    const auto& pulses = layout.reflections();
    std::vector<std::int64_t> peaks;
    // Each pulse is fitted to the trace as it stands, including the pulses added before it.
    for (const auto& pulse : pulses)
        peaks.push_back(shaper.add(pulse, clean));
    // Saturation is judged once every pulse is in: close reflections add up.
    const double saturation = powerOfLevel(a.saturationLevel);
    for (std::size_t k = 0; k < pulses.size(); ++k) {
        // The index holds only while the truth's events are in the layout's order and number.
        auto& event = truth.events[static_cast<std::size_t>(pulses[k].truthEvent)];
        const bool inside = peaks[k] >= 0 && peaks[k] < static_cast<std::int64_t>(clean.size());
        // A peak outside the trace is marked with -1 and does not count as saturated.
        event.peakIndex = inside ? static_cast<int>(peaks[k]) : -1;
        event.saturated = inside && clean[static_cast<std::size_t>(peaks[k])] >= saturation;
    }
}

void keepEventsInside(GroundTruth& truth, int sampleCount)
{
    std::erase_if(truth.events, [&](const TrueEvent& e) { return e.index < 0.0 || e.index >= sampleCount; });
    // Events at the same position keep their order.
    std::stable_sort(truth.events.begin(), truth.events.end(),
                     [](const TrueEvent& a, const TrueEvent& b) { return a.position < b.position; });
}

// A clipped end reflection leaves the receiver at its limit as the pulse passes, and it takes
// its time to recover.
void addRecoveryAfterEnd(const Link& link, const Acquisition& a, const TrueEvent& end, const std::vector<double>& clean,
                         std::span<double> linear)
{
    if (link.tail.recovery <= 0.0 || !end.saturated || end.peakIndex < 0)
        return;
    // The clean trace is searched for the first sample below the limit after the peak; in the
    // noisy one, a dip could end the clipped stretch early.
    const double limit = powerOfLevel(a.saturationLevel);
    auto from = static_cast<std::size_t>(end.peakIndex);
    while (from < clean.size() && clean[from] >= limit)
        ++from;
    // With the limit at 40 dB and an onset of 25 dB the recovery starts at 15 dB, a power of 1000.
    // The time constant is in µs: 5 µs sampled every 10 ns gives a factor of exp(-0.002), about
    // 0.998.
    addRecovery(linear, from, powerOfLevel(a.saturationLevel - link.tail.onset),
                std::exp(-a.samplingPeriod / (link.tail.recovery * 1e-6)));
}

// The tail begins once the end's reflection and the receiver's slow tail after it are over.
void addTailAfterEnd(const Link& link, const Acquisition& a, const GroundTruth& truth, const std::vector<double>& clean,
                     std::span<double> linear)
{
    const auto end = std::find_if(truth.events.begin(), truth.events.end(),
                                  [](const TrueEvent& e) { return e.kind == EventKind::End; });
    // An end beyond the last sample has already been dropped from the events, and then there is no
    // tail.
    if (link.tail.empty() || end == truth.events.end())
        return;
    addRecoveryAfterEnd(link, a, *end, clean, linear);
    const double pulse = a.pulseWidth / a.samplingPeriod;
    // A 100 ns pulse and a 50 ns fall time, sampled every 10 ns, put the start 20 + 15 = 35
    // samples after the end.
    const double from = end->index + 2.0 * pulse + 3.0 * a.fallTime / a.samplingPeriod;
    // Without noise there is no rms to measure the tail against, so a power of 1 takes its place,
    // which is level 0.
    const double rms = std::isfinite(a.rmsNoise) ? powerOfLevel(a.rmsNoise) : 1.0;
    addNoiseTail(link.tail, linear, static_cast<std::size_t>(from), std::max(1, static_cast<int>(pulse / 2.0)), rms);
}

} // namespace

std::uint16_t sampleOfPower(double power)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(power > 1.0))
        return 0;
    // 5120 is 5·1024: a power of 100 is 10 dB and gives 10240. The cap at 65535 is reached just
    // below 64 dB.
    return static_cast<std::uint16_t>(std::min(65535.0, std::round(5120.0 * std::log10(power))));
}

SimulatedTrace simulate(const Link& link, const Acquisition& acquisition)
{
    SimulatedTrace trace;
    simulate(link, acquisition, trace);
    return trace;
}

void simulate(const Link& link, const Acquisition& acquisition, SimulatedTrace& trace)
{
    // Built before the first write to the trace, so that an exception from it leaves the caller's
    // trace untouched.
    const LinkLayout layout(link, acquisition);
    trace.acquisition = acquisition;
    trace.metresPerSample = layout.metresPerSample();
    trace.truth = layout.truth();

    const auto count = static_cast<std::size_t>(acquisition.sampleCount);
    trace.clean.resize(count);
    fillBackscatter(layout.segments(), acquisition, trace.clean);
    // Runs before the reflections go in, because the shaper filters each pulse itself; filtering
    // afterwards would smooth them twice.
    ReceiverFilter(acquisition).apply(trace.clean);
    markPeaks(layout, acquisition, trace.clean, trace.truth);
    keepEventsInside(trace.truth, acquisition.sampleCount);

    // Noise, tail and clipping change only this copy. Assigning reuses the buffer's capacity.
    trace.linear.assign(trace.clean.begin(), trace.clean.end());
    if (std::isfinite(acquisition.rmsNoise))
        NoiseSource(acquisition.seed).addTo(trace.linear, powerOfLevel(acquisition.rmsNoise));
    addTailAfterEnd(link, acquisition, trace.truth, trace.clean, trace.linear);

    // A clipped sample reads at or above the saturation level, as the analysis tests it.
    const double saturation = powerOfLevel(acquisition.saturationLevel);
    // Rounded up, not to nearest: a limit of 40.0003 dB is 40960.3 steps, and 40960 would read as
    // 40 dB, below the limit.
    const auto saturatedSample = static_cast<std::uint16_t>(std::min(65535.0, std::ceil(acquisition.saturationLevel * 1024.0)));
    trace.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const bool clipped = trace.linear[i] >= saturation;
        trace.linear[i] = std::min(trace.linear[i], saturation);
        trace.samples[i] = clipped ? saturatedSample : sampleOfPower(trace.linear[i]);
    }
}

} // namespace simulation
