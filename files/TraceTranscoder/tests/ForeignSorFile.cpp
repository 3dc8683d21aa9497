/*
 * Builds a synthetic trace as raw level units and packs such levels into the bytes of a SOR file.
 * The shape comes first: dark samples, launch peak, sloping backscatter, end reflection, then
 * seeded noise. The file builder then writes the general, supplier, fixed-parameter and key-event
 * blocks, and the data points when asked for. Both stages must use the same scale factor, and
 * event times are derived from sample indexes, so samples and events stay aligned.
 */
#include "ForeignSorFile.h"

#include "files/SorCodec/tests/IndependentSorWriter.h"

#include <algorithm>
#include <cmath>

namespace transcoder_test {
namespace {

std::uint16_t rawOf(double level, double unitsPerDb)
{
    // Levels outside the 16-bit range stick at its ends instead of wrapping: 70 dB at 1000 units
    // per dB would be 70000 and becomes 65535.
    return static_cast<std::uint16_t>(std::clamp(std::lround(level * unitsPerDb), 0L, 65535L));
}

// A receiver writes 5·log10 of the linear signal; noise around 0 keeps its magnitude.
double noiseLevel(NoiseSource& source, double rmsLevel)
{
    const double linear = std::abs(source.next()) * std::pow(10.0, rmsLevel / 5.0);
    // A linear value of 1 or less would give a negative or infinite logarithm, so it reads as
    // level 0.
    return linear > 1.0 ? 5.0 * std::log10(linear) : 0.0;
}

double reflection(const SyntheticTrace& trace, int i, double base)
{
    // Fractions of the golden ratio never repeat.
    if (trace.endClipped)
        return trace.endPeak - trace.clippedRipple * std::fmod((i - trace.end) * 0.6180339887, 1.0);
    const double half = trace.pulse / 2.0;
    // A triangle over the pulse: with a pulse of 20 it starts at the backscatter level, reaches
    // endPeak 10 samples in and falls back.
    return base + (trace.endPeak - base) * (1.0 - std::abs(i - trace.end - half) / half);
}

} // namespace

double NoiseSource::next()
{
    // Box-Muller turns two uniform draws into one Gaussian value. Separate statements fix the
    // order of the draws, which keeps the sequence repeatable.
    const double u1 = uniform();
    const double u2 = uniform();
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
}

double NoiseSource::uniform()
{
    m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The top 53 bits plus a half, over 2^53, is never 0, so the logarithm in next() stays finite.
    return (static_cast<double>(m_state >> 11) + 0.5) / 9007199254740992.0;
}

std::vector<std::uint16_t> syntheticRawSamples(const SyntheticTrace& trace, double unitsPerDb)
{
    // A new source for each call gives equal traces equal noise.
    NoiseSource source;
    std::vector<std::uint16_t> raw(static_cast<size_t>(trace.samples), 0);
    // A receiver that clips holds its limit past the pulse while it recovers.
    const int reflectionEnd = trace.end + trace.pulse + (trace.endClipped ? trace.pulse / 2 : 0);
    for (int i = 4; i < trace.samples; ++i) {
        const double backscatter = trace.backscatter - trace.slope * i;
        double level = backscatter;
        if (i < 4 + trace.pulse)
            level = trace.launchPeak;
        else if (i >= trace.end && i < reflectionEnd)
            level = reflection(trace, i, backscatter);
        else if (i >= reflectionEnd)
            level = trace.noSignalFill && i % 2 ? 0.0 : noiseLevel(source, trace.noise);
        raw[static_cast<size_t>(i)] = rawOf(level, unitsPerDb);
    }
    return raw;
}

std::vector<std::uint8_t> foreignSorFile(const SyntheticTrace& trace, const ForeignFileValues& values)
{
    // The scale factor sets the units: 1000 gives 1000 units per dB, 2000 gives 500, so 82 dB is
    // stored as 41000 and still fits.
    return foreignSorFile(syntheticRawSamples(trace, 1e6 / values.dataScaleFactor), trace.end, values);
}

std::vector<std::uint8_t> foreignSorFile(
    const std::vector<std::uint16_t>& levels, int endSample, const ForeignFileValues& values)
{
    // One-way times in 100 ps: half the round trip of the samples.
    const double samplingPeriod = values.dataSpacing * 0.0002 * 1e-10;
    // At the default spacing a sample is 5 ns, or 25 units. Negative counts wrap to two's
    // complement, so -1 sample is written as the four bytes of -25.
    const auto timeOf = [&](int samples) {
        return static_cast<std::uint32_t>(std::lround(samples * samplingPeriod * 5e9));
    };
    IndependentSorWriter writer(200);
    LittleEndianBytes gen;
    gen.chars("EN", 2).cstr(values.cableId).cstr(values.fiberId).put(652, 2).put(values.wavelengthNm, 2);
    gen.cstr(values.originatingLocation).cstr(values.terminatingLocation).cstr(values.cableCode);
    gen.chars("BC", 2).put(timeOf(values.userOffsetSamples), 4).put(0, 4).cstr("OP").cstr(values.comment);
    writer.add("GenParams", gen);

    LittleEndianBytes sup;
    sup.cstr(values.supplierName).cstr(values.mainframeId).cstr(values.mainframeSerialNumber).cstr(values.moduleId);
    sup.cstr(values.moduleSerialNumber).cstr(values.softwareRevision).cstr(values.supplierOther);
    writer.add("SupParams", sup);

    const auto count = static_cast<std::uint32_t>(levels.size());
    LittleEndianBytes fxd;
    fxd.put(1321951763, 4)
        .chars("mt", 2)
        .put(values.wavelengthNm * 10, 2)
        .put(timeOf(values.offsetSamples) + values.offsetBetweenSamples, 4)
        .put(0, 4);
    fxd.put(1, 2).put(values.pulseNs, 2).put(values.dataSpacing, 4).put(count, 4).put(values.groupIndex, 4);
    fxd.put(values.backscatter, 2).put(16000, 4).put(values.averagingTime, 2).put(values.acquisitionRange, 4).put(0, 4);
    fxd.put(timeOf(values.frontPanelSamples), 4);
    fxd.put(values.noiseFloorLevel, 2).put(values.noiseFloorScaleFactor, 2).put(0, 2);
    fxd.put(values.lossThreshold, 2).put(values.reflectanceThreshold, 2).put(values.endThreshold, 2).chars("ST", 2).put(0, 8).put(0, 8);
    writer.add("FxdParams", fxd);

    // Sample indexes start at the first point but event times at the user offset: sample 2500 with
    // a user offset of 800 becomes 1700 samples, or 42500.
    const auto timeOfSample = [&](int sample) { return timeOf(sample + values.offsetSamples - values.userOffsetSamples); };
    const auto endTime = timeOfSample(endSample) + values.endBetweenSamples;
    LittleEndianBytes keyEvents;
    keyEvents.put(2 + values.reflections.size(), 2);
    // firstEvent already counts from the user offset, so it bypasses timeOfSample.
    keyEvents.put(static_cast<std::uint32_t>(values.firstNumber), 2)
        .put(timeOf(values.firstEvent), 4)
        .put(0, 2)
        .put(values.firstLoss, 2)
        .put(static_cast<std::uint32_t>(-45000), 4);
    keyEvents.chars("1F9999", 6).chars("LS", 2).chars("", 20).cstr("");
    int number = values.firstNumber;
    for (const auto& reflection : values.reflections) {
        keyEvents.put(static_cast<std::uint32_t>(++number), 2)
            .put(timeOfSample(reflection.sample), 4)
            .put(350, 2)
            .put(0, 2)
            .put(static_cast<std::uint32_t>(reflection.reflectance), 4);
        keyEvents.chars("1F9999", 6).chars("LS", 2).chars("", 20).cstr("");
    }
    keyEvents.put(static_cast<std::uint32_t>(number + 1), 2)
        .put(endTime, 4)
        .put(350, 2)
        .put(0, 2)
        .put(static_cast<std::uint32_t>(values.endReflectance), 4);
    keyEvents.chars("1E9999", 6).chars("LS", 2).chars("", 20).cstr("");
    // The span totals repeat endTime, so shifting the end moves these markers along with the end
    // event.
    keyEvents.put(values.endToEndLoss, 4)
        .put(0, 4)
        .put(endTime, 4)
        .put(values.opticalReturnLoss, 2)
        .put(0, 4)
        .put(endTime, 4);
    writer.add("KeyEvents", keyEvents);

    // Without data points the fixed parameters still state the sample count.
    if (values.withDataPoints) {
        LittleEndianBytes points;
        points.put(count, 4).put(1, 2).put(count, 4).put(values.dataScaleFactor, 2);
        // SOR keeps how far each level lies below a reference; no light is 65535 here.
        for (auto sample : levels)
            points.put(65535u - sample, 2);
        writer.add("DataPts", points);
    }
    return writer.bytes();
}

} // namespace transcoder_test
