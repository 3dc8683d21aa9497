// One trace from the low-, normal- and high-gain acquisitions of a measurement, the noise of one
// gain, and the low-pass filter offered to clients; the refusals of each member.

#include "FieldLinkSupport.h"

#include "platform/com/SafeArrayValue.h"
#include "platform/simulation/GainAcquisitions.h"

#include <cmath>

namespace event_solver_test {
namespace {

using simulation::Link;
using simulation::LinkElement;

// Simulates one fibre at three receiver gains, wraps the results as acquisition data in a trace
// without samples, and has the signal processing object build the trace from them. The fixture's
// tests compare that trace, or the noise measured on one gain, with the simulator's clean signal
// and known scale factors. They share a single measurement, which they only read, while each
// builds its own trace because the calls write into it. The remaining tests need no simulation:
// they check the refusal of a null trace and the low-pass filter on plain arrays.
constexpr double kSamplingPeriod = 40e-9;
constexpr int kSampleCount = 8192;

// 20 dB of fibre: the low gain near the instrument, the normal in the middle, the high far out.
Link steepFibre()
{
    // 9 km and 10 km at 1 dB/km lose 19 dB; with 0.3 dB at the connector and 0.5 dB at the splice
    // the signal falls 19.8 dB before the end.
    Link link;
    link.elements = {LinkElement::connector(0.3, -60.0), LinkElement::section(9000.0, NAN, 1.0),
        LinkElement::splice(0.5), LinkElement::section(10000.0, NAN, 1.0), LinkElement::end()};
    return link;
}

simulation::GainMeasurement measureGains()
{
    auto acquisition = fieldAcquisition();
    // The same 44 dB is expected back as the generated trace's expected injection.
    acquisition.injectionLevel = 44.0;
    acquisition.sampleCount = kSampleCount;
    acquisition.samplingPeriod = kSamplingPeriod;
    return simulation::simulateGains(steepFibre(), acquisition, simulation::GainPlan{});
}

ComPtr<IAcquisitionData> gainData(const simulation::GainAcquisition& gain, double bandwidth)
{
    auto data = create<IAcquisitionData>(CLSID_AcquisitionData);
    data->put_GainMode(static_cast<EGainMode>(gain.gainMode));
    // The temporary array lives until the end of the statement, so the pointer passed is valid for
    // this call alone.
    data->put_SummedSamples(SafeArrayValue::fromSpan<float>(gain.summed).get());
    data->put_SummedOffsetSamples(SafeArrayValue::fromSpan<float>(gain.offsets).get());
    data->put_BaseClockPeriod(kSamplingPeriod);
    // One phase, no decimation, one average and no extra sum bits: the samples are spaced by the
    // base clock period and need no further scaling for averaging.
    data->put_NumberOfPhases(1);
    data->put_NumberOfAddedSamplesDecimation(1);
    data->put_NumberOfAverages(1);
    data->put_BaseSumBits(0);
    data->put_NormalizationExponent(gain.normalizationExponent);
    data->put_NormalizationGainAppliedForStitch(1.0);
    // 8192 samples of 40 ns give a range of 327.68 us.
    data->put_RangeEnd(kSampleCount * kSamplingPeriod);
    data->put_NominalPulseWidth(100e-9);
    data->put_NominalWavelength(1550e-9);
    data->put_SaturationLevelLinear(gain.saturationLinear);
    data->put_ExpectedInjectionLinear(gain.expectedInjectionLinear);
    data->put_LowBandwidthFilteredRawDataRmsNoise(gain.noiseRms);
    data->put_HighBandwidthFilteredRawDataRmsNoise(gain.noiseRms);
    data->put_UnfilteredRawDataRmsNoise(gain.noiseRms);
    // The default of 1 GHz is forty times the 25 MHz sampling rate, far above anything the samples
    // can hold.
    data->put_HighBandwidthFilter(bandwidth);
    data->put_LowBandwidthFilter(bandwidth);
    return data;
}

// A single-pulse trace carrying the three acquisitions and no samples of its own yet.
ComPtr<ISinglePulseTrace> gainTrace(const simulation::GainMeasurement& m, std::vector<int> gains = {0, 1, 2},
    double bandwidth = 1e9)
{
    // The recipe supplies the trace's settings; its 1024 samples are discarded below.
    auto trace = makeTrace(linkRecipe("span-25km", 100e-9, kSamplingPeriod, 1024));
    auto list = create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
    // The indexes choose both which gains are present and their order in the list: {0, 1} leaves
    // out the high gain.
    for (int g : gains)
        list->Add(gainData(m.gains[static_cast<std::size_t>(g)], bandwidth).get());
    trace->put_AcquisitionDatas(list.get());
    // Emptied so that samples found after a call can only have been written by that call.
    comQuery<IRawSamples>(trace.get())->put_RawSamples(SafeArrayValue::fromSpan<USHORT>(std::vector<USHORT>{}).get());
    return trace;
}

std::vector<USHORT> samplesOf(ISinglePulseTrace* trace)
{
    SafeArrayValue array;
    comQuery<IRawSamples>(trace)->get_RawSamples(array.put());
    // An array that cannot be read as USHORT gives an empty vector, which the callers' size checks
    // then catch.
    return array.toVector<USHORT>().value_or(std::vector<USHORT>{});
}

// Where each gain takes over, as sample indexes of the generated trace.
std::vector<int> junctions(ISinglePulseTrace* trace)
{
    std::vector<int> result;
    ComPtr<IAcquisitionDataCollection> list;
    trace->get_AcquisitionDatas(list.put());
    LONG count = 0;
    list->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IAcquisitionData> data;
        list->get_Item(i, data.put());
        // Stays 0 if the getter writes nothing, and the comparison loop does not treat 0 as a
        // junction.
        double start = 0.0;
        data->get_UsedPortionStart(&start);
        // Seconds to samples: a start of 40 us is index 1000. The cast truncates, and an error of
        // one sample is small against the 30 samples skipped around a junction.
        result.push_back(static_cast<int>(start / kSamplingPeriod));
    }
    return result;
}

// Owns the measurement shared by the suite, created before its first test and deleted after its
// last. Tests must not alter it, or their results would depend on the order they run in.
class GainGeneration : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_Measurement = new simulation::GainMeasurement(measureGains()); }
    static void TearDownTestSuite()
    {
        delete s_Measurement;
        // Cleared so that no dangling pointer remains if the suite is set up again.
        s_Measurement = nullptr;
    }
    static simulation::GainMeasurement* s_Measurement;
};

simulation::GainMeasurement* GainGeneration::s_Measurement = nullptr;

TEST_F(GainGeneration, ThreeGainsGiveOneTraceWithinFiveHundredthsOfADecibelOutsideTheJunctions)
{
    auto trace = gainTrace(*s_Measurement);
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    ASSERT_EQ(processing->GenerateDuveTrace(trace.get(), VARIANT_FALSE), S_OK) << takeError().description;
    const auto samples = samplesOf(trace.get());
    ASSERT_GE(samples.size(), 4500u);
    const auto stitches = junctions(trace.get());
    int compared = 0;
    double worst = 0.0;
    for (int i = 100; i < static_cast<int>(samples.size()); ++i) {
        // Levels are 5 log10 of linear power, so a tenfold drop in power reads as 5 dB.
        const double truth = 5.0 * std::log10(s_Measurement->clean[static_cast<std::size_t>(i)]);
        // Written as a negated comparison so that NaN, and the minus infinity of a zero power, are
        // skipped as well.
        if (!(truth > 27.0) || std::fabs(i - 2250.0) < 40.0) // 27 dB: 15 dB above the high gain's noise; the splice
            continue;
        bool nearJunction = false;
        // The low gain starts at index 0, which is the beginning of the trace and no junction,
        // hence j > 0.
        for (int j : stitches)
            nearJunction = nearJunction || (j > 0 && std::abs(i - j) < 30);
        if (nearJunction)
            continue;
        // Samples are stored in 1/1024 dB, so the 0.05 dB limit is about 51 counts.
        worst = std::max(worst, std::fabs(samples[static_cast<std::size_t>(i)] / 1024.0 - truth));
        ++compared;
    }
    // Guards against a pass on too few samples, since the loop above skips whatever does not
    // qualify.
    EXPECT_GT(compared, 3000);
    EXPECT_LT(worst, 0.05);
    double saturation = 0.0, injection = 0.0;
    trace->get_SaturationLevel(&saturation);
    trace->get_ExpectedInjection(&injection);
    // 60000 units at the low gain's factor of 65536 come to about 47.97 dB.
    EXPECT_NEAR(saturation, 5.0 * std::log10(60000.0 * 65536.0), 0.01) << "the low gain's";
    EXPECT_NEAR(injection, 44.0, 0.01);
}

TEST_F(GainGeneration, EachGainTakesOverWhereItIsValid)
{
    auto trace = gainTrace(*s_Measurement);
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    ASSERT_EQ(processing->GenerateDuveTrace(trace.get(), VARIANT_FALSE), S_OK) << takeError().description;
    const auto stitches = junctions(trace.get());
    ASSERT_EQ(stitches.size(), 3u);
    EXPECT_EQ(stitches[0], 0) << "the low gain from the connector";
    EXPECT_GT(stitches[1], 0);
    // Strictly increasing starts mean that each gain has a stretch of its own, in the order low,
    // normal, high.
    EXPECT_GT(stitches[2], stitches[1]);
}

TEST_F(GainGeneration, AForcedGainGivesThatGainAlone)
{
    auto trace = gainTrace(*s_Measurement);
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    ASSERT_EQ(processing->ComputeDuveTraceInForcedGainMode(trace.get(), NormalGain, VARIANT_FALSE), S_OK)
        << takeError().description;
    const auto samples = samplesOf(trace.get());
    // With one gain there is nothing to stitch, and the trace keeps the full length of the
    // acquisition.
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kSampleCount));
    EXPECT_NEAR(samples[3000] / 1024.0, 5.0 * std::log10(s_Measurement->clean[3000]), 0.05);
    // The normal gain's factor is 4096, so it clips at about 41.95 dB, below the signal near the
    // launch. The 0.01 dB allows for rounding to 1/1024 dB.
    EXPECT_LE(samples[10] / 1024.0, 5.0 * std::log10(60000.0 * 4096.0) + 0.01) << "clipped at the normal gain";
    auto partial = gainTrace(*s_Measurement, {0, 1});
    // gainTrace left this trace empty, so equality after the refused call means that no samples
    // were written.
    const auto before = samplesOf(partial.get());
    EXPECT_EQ(processing->ComputeDuveTraceInForcedGainMode(partial.get(), HighGain, VARIANT_FALSE),
        hresultOf(0xC0047008));
    EXPECT_EQ(takeError().description, "The base clock period value in one of the acquisition data is invalid.");
    EXPECT_EQ(samplesOf(partial.get()), before) << "a failed call leaves the trace as it was";
}

TEST_F(GainGeneration, TheNoiseOfOneGainBeyondTheFibreEnd)
{
    auto trace = gainTrace(*s_Measurement);
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    double normalized = 0.0, raw = 0.0, zero = 0.0, rawZero = 0.0, offset = 0.0;
    // The window runs from 22 to 30 km while the fibre ends at 19 km, so it holds noise and no
    // signal.
    ASSERT_EQ(processing->ComputeFilteredRmsNoise(trace.get(), HighGain, 22000.0, 30000.0, &normalized, &raw, &zero,
                  &rawZero, &offset),
        S_OK)
        << takeError().description;
    EXPECT_NEAR(raw, 0.0, 0.3) << "one summed unit rms";
    // Normalizing multiplies by the high gain's factor of 256, which adds 5 log10(256), about
    // 12.04 dB.
    EXPECT_NEAR(normalized, raw + 5.0 * std::log10(256.0), 1e-9);
    double noise98 = 0.0, raw98 = 0.0;
    ASSERT_EQ(processing->ComputeFiltered98PercentNoise(trace.get(), HighGain, 22000.0, 30000.0, &noise98, &raw98), S_OK);
    // 5 log10(2.33) is about 1.84 dB above the rms value.
    EXPECT_NEAR(raw98, 5.0 * std::log10(2.33), 0.3) << "98 % of normal noise stays within 2.33 sigma";
    EXPECT_EQ(processing->ComputeFilteredRmsNoise(trace.get(), HighGain, 0.0, 30000.0, &normalized, &raw, &zero,
                  &rawZero, &offset),
        E_INVALIDARG)
        << "the window may not start at the first sample";
    // The window start is valid here, leaving the null output as the reason for the refusal.
    EXPECT_EQ(processing->ComputeFilteredRmsNoise(trace.get(), HighGain, 100.0, 30000.0, nullptr, &raw, &zero,
                  &rawZero, &offset),
        E_POINTER);
    // Done last because it alters the trace: without fibre characteristics even a valid window is
    // refused.
    trace->put_PhysicalFiberCharacteristics(nullptr);
    EXPECT_EQ(processing->ComputeFilteredRmsNoise(trace.get(), HighGain, 100.0, 30000.0, &normalized, &raw, &zero,
                  &rawZero, &offset),
        E_POINTER);
}

TEST(SignalProcessingObject, ATraceIsRequired)
{
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    // A null trace is an invalid argument, unlike a null output pointer, which gives E_POINTER.
    EXPECT_EQ(processing->GenerateDuveTrace(nullptr, VARIANT_FALSE), E_INVALIDARG);
    auto error = takeError();
    EXPECT_EQ(error.source, "Rera.EventSolver.SignalProcessing.1");
    EXPECT_EQ(processing->ComputeDuveTraceForceHighStitch(nullptr, VARIANT_FALSE), E_INVALIDARG);
    EXPECT_EQ(processing->ComputeCloneDuveTrace(nullptr, nullptr), E_INVALIDARG);
}

std::vector<float> filtered(ISignalProcessing* processing, const std::vector<float>& in, double bandwidth, double rate)
{
    SafeArrayValue out;
    // A failed call is recorded without stopping, and the caller then gets whatever the output
    // holds, or an empty vector.
    EXPECT_EQ(processing->LowPassFilter(SafeArrayValue::fromSpan<float>(in).get(), bandwidth, rate, out.put()), S_OK);
    return out.toVector<float>().value_or(std::vector<float>{});
}

TEST(LowPassFilter, KeepsLevelsAndPositions)
{
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    // Squares modulo 17 jump irregularly between 0 and 16, so a result shifted by one sample would
    // not match.
    std::vector<float> ramp(64);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i * i % 17);
    const auto same = filtered(processing.get(), ramp, 0.49, 1.0);
    ASSERT_EQ(same.size(), ramp.size());
    // Leaves out the last sample: undoing the delay moves values forward and leaves none for that
    // place, which is checked separately below.
    for (std::size_t i = 0; i + 1 < ramp.size(); ++i)
        EXPECT_NEAR(same[i], ramp[i], 1e-3f * (1.0f + ramp[i])) << "the 0.49 row only delays, and the delay is undone";
    EXPECT_EQ(same.back(), same[same.size() - 2]) << "the last sample repeats the one before";
    EXPECT_EQ(filtered(processing.get(), ramp, 1.0, 1.0), ramp) << "no filter at the sampling rate";
    // The narrow rows settle over thousands of samples; below 0.0003 their single-precision
    // feedback sums (a few 1e-7) no longer hold the unit gain to a hundredth.
    for (double ratio : {0.3, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001, 0.0005, 0.0003}) {
        // Smaller ratios settle more slowly, so the input grows with 40 / ratio: 4000 samples down
        // to 0.01, then 8000 at 0.005 and about 133000 at 0.0003. Only the last sample is
        // compared, once the filter has settled.
        const auto length = static_cast<std::size_t>(std::max(4000.0, 40.0 / ratio));
        const auto flat = filtered(processing.get(), std::vector<float>(length, 7.0f), ratio, 1.0);
        EXPECT_NEAR(flat.back(), 7.0f, 0.01f) << "unit gain at zero frequency, ratio " << ratio;
    }
}

TEST(LowPassFilter, RefusesMissingOrEmptyArraysAndOtherVariants)
{
    auto processing = create<ISignalProcessing>(CLSID_SignalProcessing);
    SafeArrayValue out;
    // A missing array and an empty one are told apart: E_POINTER for the first, E_INVALIDARG for
    // the second.
    EXPECT_EQ(processing->LowPassFilter(nullptr, 1.0, 2.0, out.put()), E_POINTER);
    EXPECT_EQ(processing->LowPassFilter(SafeArrayValue::fromSpan<float>(std::vector<float>{}).get(), 1.0, 2.0, out.put()),
        E_INVALIDARG);
    auto dual = comQuery<_ISignalProcessing>(processing.get());
    ASSERT_TRUE(dual);
    VARIANT in;
    VariantInit(&in);
    in.vt = VT_ARRAY | VT_R4;
    auto values = SafeArrayValue::fromSpan<float>(std::vector<float>{1.0f, 2.0f, 3.0f});
    // The variant only borrows the array, which `values` still owns; clearing `in` would destroy
    // it twice.
    in.parray = values.get();
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(dual->LowPassFilter(in, 1.0, 1.0, &result), S_OK);
    EXPECT_EQ(result.vt, VT_ARRAY | VT_R4);
    // The result owns its array, so it is released before the variant is passed as an output
    // again.
    VariantClear(&result);
    VARIANT text;
    VariantInit(&text);
    // A plain integer, which is not an array of floats; it owns nothing and needs no clearing.
    text.vt = VT_I4;
    EXPECT_EQ(dual->LowPassFilter(text, 1.0, 1.0, &result), E_INVALIDARG);
}

} // namespace
} // namespace event_solver_test
