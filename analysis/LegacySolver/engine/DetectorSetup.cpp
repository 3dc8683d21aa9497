// Construction of the engine: the working copy of the trace and the detection parameters derived
// from the pulse, the sampling, the module model and the wavelength.

#include "analysis/LegacySolver/engine/Detector.h"

#include "analysis/LegacySolver/engine/EngineMath.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace legacy_solver {

namespace {

// Offsets of the detection floor table, 1/1024 dB, by pulse code (row) and range code (column).
constexpr int kLowOffsets[7][7] = {
    {2150, 1741, 1229, 0, 0, 0, 0},
    {2867, 2867, 2150, 1741, 1229, 0, 0},
    {2970, 2867, 2867, 2458, 2150, 1741, 1229},
    {3994, 3994, 3584, 3584, 2970, 2458, 1741},
    {3994, 3994, 3994, 3584, 3584, 2970, 2458},
    {3994, 3994, 3994, 3994, 3584, 3584, 2970},
    {4301, 4301, 4301, 4301, 3994, 3584, 3584},
};
constexpr int kHighOffsets[7][7] = {
    {2150, 1741, 1229, 0, 0, 0, 0},
    {2867, 2867, 2150, 1741, 1229, 0, 0},
    {2970, 2867, 2867, 2458, 2150, 1741, 1229},
    {7066, 7066, 6656, 6656, 6042, 5530, 4813},
    {7066, 7066, 7066, 6656, 6656, 6042, 5530},
    {10138, 10138, 10138, 10138, 9728, 9728, 9114},
    {10445, 10445, 10445, 10445, 10138, 9728, 9728},
};

// Matches exactly and returns the entry's index. An unlisted value gets code 0, the same as the
// first entry, so the result always indexes a table but doesn't show whether the value was known.
int CodeOf(float value, std::initializer_list<float> table)
{
    int code = 0;
    for (float entry : table) {
        if (value == entry)
            return code;
        ++code;
    }
    return 0;
}

int PulseCode(float pulseWidth)
{
    return CodeOf(pulseWidth, {30.0f, 100.0f, 275.0f, 1000.0f, 2500.0f, 4000.0f, 10000.0f});
}

int RangeCode(float range)
{
    return CodeOf(range, {2500.0f, 5000.0f, 10000.0f, 20000.0f, 40000.0f, 80000.0f, 140000.0f});
}

struct AttenuationBounds {
    double low;  // 1/1024 dB per 10 µs of round trip
    double high;
};

// Wavelengths are compared exactly. Any other than the four named shares the lower bound of 1550
// but gets the wider upper bound of 512.
AttenuationBounds BoundsOf(float wavelength)
{
    if (wavelength == 850.0f)
        return {1228.8, 4915.2};
    if (wavelength == 1310.0f)
        return {102.4, 716.8};
    if (wavelength == 1300.0f)
        return {204.8, 1638.4};
    return {81.92, wavelength == 1550.0f ? 358.4 : 512.0};
}

} // namespace

ft_CL_DETECTOR::ft_CL_DETECTOR(ft_TRACE_INPUT& record) : input(&record)
{
    // Null samples count as an empty trace: the copy below then moves nothing and lastIndex
    // becomes -1. A longer trace is cut to kWorkSamples, the size of the work buffer.
    sampleCount = input->samples ? std::min<int>(input->sampleCount, kWorkSamples) : 0;
    workBuffer.assign(kWorkSamples, 0);
    std::copy_n(input->samples, sampleCount, workBuffer.begin());
    rawSums = RunningSums(input->samples, sampleCount);
    // The sums can be copied because the work samples still equal the raw ones here.
    workSums = rawSums;
    raw = SampleView(input->samples, sampleCount, &rawSums);
    work = SampleView(workBuffer.data(), sampleCount, &workSums);
    lastIndex = sampleCount - 1;
    InitialiseParameters();
    // Must follow InitialiseParameters, which sets both lengths.
    fitBuffer.resize(static_cast<std::size_t>(pulseSamplesWide + 2 * fitLen));
}

void ft_CL_DETECTOR::ReleaseWorkBuffers()
{
    // The view is dropped before its buffer is freed. Nothing that reads work, such as DetectDrop,
    // may run afterwards.
    work = SampleView();
    // Swapping with a temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint16_t>().swap(workBuffer);
    workSums = SampleSums();
    std::vector<float>().swap(fitBuffer);
    rawHulls.clear();
}

// The order matters: the slope bounds need k10 and pulseSamples, and the steps need the splice
// step and the mean slope.
void ft_CL_DETECTOR::InitialiseParameters()
{
    backscatterLevel = static_cast<float>(10.0 * std::log10(input->pulseWidth) + input->backscatterCoefficient);
    // Zero means unset; the default is written into the caller's record.
    if (input->reflectanceReference == 0.0f)
        input->reflectanceReference = backscatterLevel;
    DerivePulseLengths();
    DeriveFloorLevel();
    DeriveSlopeBounds();
    DeriveSpliceStep();
    slopePerPulse = (slopeMin + slopeMax) / 2.0f;
    RecomputeSteps();
}

void ft_CL_DETECTOR::DerivePulseLengths()
{
    const double period = input->samplingPeriod;
    const double pulseTime = input->pulseWidth * 1e-9 / period;
    pulseSamples = Truncate(pulseTime + 0.5);
    // Taken before pulseSamples is raised to its minimum, so that RecordDrop can tell when the
    // light pulse is shorter than the detection's length.
    lightPulseSamples = std::max(pulseSamples, 1);
    // The pulse width cancels out, leaving the samples in 10 µs. A 100 ns pulse sampled every 10
    // ns has pulseTime 10 and k10 1000, so the minimum below is 5 samples, or 2.5 for a narrow
    // pulse.
    k10 = (10000.0 / input->pulseWidth) * pulseTime;
    kmSamples = Low16(k10 + 0.5);
    halfKmSlope = static_cast<float>(512.0 / k10 * pulseSamples);
    const double minimum = k10 * (input->narrowPulse ? 0.0025 : 0.005);
    if (pulseSamples < minimum)
        pulseSamples = Truncate(minimum);
    // A pulse longer than the trace counts as long as the trace: the windows are counted in pulses.
    const int longest = std::max(sampleCount, 8);
    // The upper limit is itself at least 8, even for an empty trace, because std::clamp requires
    // ordered bounds.
    pulseSamples = std::clamp(pulseSamples, 8, longest);
    scanPulseSamples = pulseSamples;
    pulseSamplesWide = pulseSamples;
    if (input->moduleModel > 54 && input->switchSample != 0) {
        double wideTime = 0.0;
        if (input->pulseWidth == 100.0f)
            wideTime = 2.5e-7;
        else if (input->pulseWidth == 275.0f)
            wideTime = 7.5e-7;
        else if (input->pulseWidth == 1000.0f)
            wideTime = 1.1e-6;
        // Never narrower than pulseSamples. For 100 ns at a 10 ns period, 250 ns gives 25 samples
        // against 10.
        if (wideTime != 0.0)
            pulseSamplesWide = std::clamp(Truncate(wideTime / period + 0.5), pulseSamples, longest);
    }
    // With k10 1000 and 10 pulse samples this is 28.57 + 3, so the minimum of 64 applies.
    fitLen = std::max<int>(64, Low16(k10 * 0.028571429 + pulseSamples / 3));
    decayLen = pulseSamples < 31 ? 30 : pulseSamples;
}

void ft_CL_DETECTOR::DeriveFloorLevel()
{
    if (input->moduleModel < 24) {
        floorLevel = std::max(TableFloor(), 2560);
        return;
    }
    // The corrected floor is stored in the record, where DetectDrop reads it again.
    if (input->noiseFloor > input->injectionLevel)
        input->noiseFloor = std::max(input->injectionLevel - 12.0f, 0.0f);
    floorLevel = Truncate((input->noiseFloor + 5.0) * 1024.0);
}

// A larger offset means a lower floor. Model 17 with a 100 ns pulse and range 20000 uses row 1,
// column 3: 9216 − 1741 = 7475.
int ft_CL_DETECTOR::TableFloor() const
{
    const int model = input->moduleModel;
    const float pulse = input->pulseWidth;
    int pulseCode = PulseCode(pulse);
    const int rangeCode = RangeCode(input->range);
    if (model >= 17)
        return (pulse < 30.0f ? 10240 : 9216) - kLowOffsets[pulseCode][rangeCode];
    if (model >= 13) {
        int base = pulseCode < 3 ? 13312 : 16384;
        if (pulse < 30.0f)
            base = pulseCode < 3 ? 14336 : 17408;
        return base - kHighOffsets[pulseCode][rangeCode];
    }
    if (model >= 9)
        return 13312 - kHighOffsets[pulseCode][rangeCode];
    if (input->narrowPulse == 0)
        return 6144 - kLowOffsets[pulseCode][rangeCode];
    // Narrow pulses use the row two places up, stopping at the first: 1000 ns moves from row 3 to
    // row 1.
    pulseCode = std::max(pulseCode - 2, 0);
    return 8192 - kLowOffsets[pulseCode][rangeCode];
}

// Scales the bounds from 10 µs to one detection pulse, using pulseSamples after its limits are
// applied.
void ft_CL_DETECTOR::DeriveSlopeBounds()
{
    const AttenuationBounds bounds = BoundsOf(input->wavelength);
    slopeMin = static_cast<float>(bounds.low / k10 * pulseSamples);
    slopeMax = static_cast<float>(bounds.high / k10 * pulseSamples);
}

void ft_CL_DETECTOR::DeriveSpliceStep()
{
    const float pulse = input->pulseWidth;
    double threshold = 0.03;
    if (pulse == 10000.0f)
        threshold = 0.027;
    else if (pulse > 10.0f && (pulse > 100.0f || IsModel(55, 96)))
        threshold = 0.02;
    if (input->range < 5000.0f)
        threshold += 0.02;
    else if (input->range < 10000.0f)
        threshold += 0.01;
    // Replaces the threshold, including what the range added, so it has to come last.
    if (IsModel(24, 30) && pulse >= 100.0f && pulse <= 2500.0f)
        threshold = 0.015;
    spliceStep = static_cast<float>(threshold);
    spliceStep1024 = static_cast<float>(threshold * 1024.0);
}

// Must run again whenever the splice step, slopePerPulse or pulseSamples changes. A 0.02 dB step
// with slope 2.2 gives 20.48 + 2.2 = 22.68 per pulse, or 2.268 per sample over 10 samples.
void ft_CL_DETECTOR::RecomputeSteps()
{
    stepPlus3 = spliceStep1024 + 3.0f * slopePerPulse;
    stepPerPulse = spliceStep1024 + slopePerPulse;
    stepPerSample = stepPerPulse / pulseSamples;
    slopePerSample = slopePerPulse / pulseSamples;
}

} // namespace legacy_solver
