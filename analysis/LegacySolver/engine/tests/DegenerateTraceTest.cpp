// Traces that no fibre gives: every run must end with a table whose events lie inside the trace,
// and the table never outgrows its 160 records.

#include "EngineTestTrace.h"

#include "analysis/LegacySolver/engine/Detector.h"
#include "analysis/LegacySolver/engine/RunDetector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>

namespace legacy_solver {
namespace {

using testing::TypicalTrace;

// Builds extreme sample patterns by rule and runs the whole detection on each through RunDetector,
// to check limits that must hold whatever the input: at least one fault, no more than the table's
// slots, and cursors below the sample count. SamplesOf turns a shape and a length into samples,
// and the parameter table pairs them with pulses so that windows, fits or the event table come to
// their limits. Which faults are found is not compared with any expected list.
enum class Shape { Rising, Constant, Zero, FullScale, Alternating, Noise, Comb };

struct DegenerateCase {
    const char* name;
    Shape shape;
    int count;
    float pulse; // ns
};

void PrintTo(const DegenerateCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<std::uint16_t> SamplesOf(Shape shape, int count)
{
    std::vector<std::uint16_t> samples(static_cast<std::size_t>(count));
    // The fixed seed and a generator whose sequence the standard defines give the same noise on
    // every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < count; ++i) {
        double value = 0.0;
        switch (shape) {
        case Shape::Rising:
            // Spreads 0 to 65535 over the trace; max keeps the divisor at 1 for a single sample,
            // which then is 0.
            value = i * 65535.0 / std::max(1, count - 1);
            break;
        case Shape::Constant:
            value = 20000.0;
            break;
        case Shape::Zero:
            break;
        case Shape::FullScale:
            value = 65535.0;
            break;
        case Shape::Alternating:
            value = i % 2 ? 65535.0 : 0.0;
            break;
        case Shape::Noise:
            value = static_cast<double>(random() & 0xFFFF);
            break;
        case Shape::Comb: // a falling fibre with a small reflection every 150 samples
            // Falls one unit a sample from 40960; each reflection is ten samples wide and 5000
            // units high. 32000 samples hold 214 of them, more than the table's 160 records.
            value = std::max(0.0, 40960.0 - i) + (i % 150 < 10 ? 5000.0 : 0.0);
            break;
        }
        samples[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(value);
    }
    return samples;
}

class DegenerateTrace : public ::testing::TestWithParam<DegenerateCase> { };

TEST_P(DegenerateTrace, GivesATableOfEventsInsideTheTrace)
{
    const DegenerateCase& c = GetParam();
    auto trace = TypicalTrace(SamplesOf(c.shape, c.count));
    trace.record.pulseWidth = c.pulse;
    ft_CL_FAULT_LIST faults;
    RunDetector(trace.Input(), faults);
    // An empty list would pass the loop below without a single check, so it ends the test here.
    ASSERT_GE(faults.Count(), 1u);
    EXPECT_LE(faults.Count(), static_cast<std::size_t>(ft_CL_DETECTOR::kTableSlots));
    for (const ft_CL_FAULT* fault = faults.First(); fault; fault = faults.Next()) {
        // Sections become events without cursors; every other fault's cursors must be samples.
        if (fault->type == kSection || fault->type == kGroupedSection)
            continue;
        EXPECT_LT(fault->position + fault->length, c.count) << "type " << fault->type;
        EXPECT_LT(fault->subCursorA, c.count) << "type " << fault->type;
        EXPECT_LT(fault->subCursorB, c.count) << "type " << fault->type;
        EXPECT_LT(fault->subEventIndex, c.count) << "type " << fault->type;
    }
}

// Lengths under 64 leave the survey without a block to measure, and 1500 is under the 2048 samples
// a first window spans at least, so there the first window is also the last.
INSTANTIATE_TEST_SUITE_P(Shapes, DegenerateTrace,
    ::testing::Values(DegenerateCase{"OneSample", Shape::Constant, 1, 100.0f},
        DegenerateCase{"TwoRisingSamples", Shape::Rising, 2, 100.0f},
        DegenerateCase{"ShorterThanAPulse", Shape::Noise, 10, 1000.0f},
        DegenerateCase{"ShorterThanAFit", Shape::Alternating, 100, 100.0f},
        DegenerateCase{"ShorterThanAWindow", Shape::Comb, 1500, 100.0f},
        DegenerateCase{"RisingThroughout", Shape::Rising, 3000, 100.0f},
        DegenerateCase{"Constant", Shape::Constant, 3000, 100.0f},
        DegenerateCase{"AllZero", Shape::Zero, 3000, 100.0f},
        DegenerateCase{"FullScale", Shape::FullScale, 3000, 100.0f},
        DegenerateCase{"PulseLongerThanTheTrace", Shape::Rising, 500, 10000.0f},
        DegenerateCase{"WindowOf2048Samples", Shape::Noise, 6000, 5120.0f},
        DegenerateCase{"NoiseFillsTheTable", Shape::Noise, 32000, 100.0f},
        DegenerateCase{"ReflectionsFillTheTable", Shape::Comb, 32000, 100.0f}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace legacy_solver
