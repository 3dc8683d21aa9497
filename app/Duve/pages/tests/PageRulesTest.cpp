// The rules of the data view's pages: the measurement texts, where a span event may go, what a
// settings change recomputes, the acceleration of a held arrow and the trace information values.

#include "app/Duve/pages/CMarkerRepeatStep.h"
#include "app/Duve/pages/MarkerNavigatorRules.h"
#include "app/Duve/pages/MeasureTexts.h"
#include "app/Duve/pages/SpanRules.h"
#include "app/Duve/pages/TraceInfoTexts.h"
#include "app/Duve/pages/TraceSettingsChange.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The limit is strict: 100.0 is still printed in full, 150.0 becomes "> 100". A value that rounds
// to zero loses its sign, so -0.0004 gives "0.000", while -0.001 survives the rounding and keeps
// it.
TEST(MeasureTexts, LossesAreClippedAtHundredAndNeverShowMinusZero)
{
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{-0.0004, 3, "0.000"}, {150.0, 3, "> 100"}, {-150.0, 3, "< -100"}, {100.0, 3, "100.000"},
        {-0.001, 3, "-0.001"}, {0.2346, 3, "0.235"}, {NAN, 3, "*****"}, {INFINITY, 3, "*****"}};
    for (const auto& c : cases)
        EXPECT_EQ(measure_text::Loss(c.value, c.decimals), c.text) << c.value;
}

// The last argument of Reflectance puts ">" before the number, but a missing value stays plain
// stars even when it is set.
TEST(MeasureTexts, ReflectanceAttenuationAndOrlShowMissingValuesAsStars)
{
    EXPECT_EQ(measure_text::Reflectance(-45.06, 1, false), "-45.1");
    EXPECT_EQ(measure_text::Reflectance(-14.0, 1, true), ">-14.0");
    EXPECT_EQ(measure_text::Reflectance(NAN, 1, true), "*****");
    EXPECT_EQ(measure_text::Attenuation(0.2, 3), "0.200");
    EXPECT_EQ(measure_text::Attenuation(INFINITY, 3), "*****");

    // A negative return loss stands for a bound: -32.5 is printed as its magnitude behind "<".
    // Zero counts as missing here, unlike in Loss.
    const struct {
        double value;
        const char* text;
    } orl[] = {{-32.5, "<32.50"}, {0.0, "*****"}, {41.234, "41.23"}, {NAN, "*****"}};
    for (const auto& c : orl)
        EXPECT_EQ(measure_text::Orl(c.value, 2), c.text) << c.value;
}

// The value is the level difference over the distance: (10 - 8) / 10 = 0.200. At 0.02 km the same
// difference gives 100, which is already refused, whereas Loss still prints 100; at 0.0201 km the
// reversed levels give -99.502 and pass. Zero, negative and NAN distances give stars.
TEST(MeasureTexts, TwoPointAttenuationNeedsADistanceAndAValueInsideHundred)
{
    const struct {
        double levelA, levelB, km;
        const char* text;
    } cases[] = {{10.0, 8.0, 10.0, "0.200"}, {10.0, 8.0, 0.0, "*****"}, {10.0, 8.0, -1.0, "*****"},
        {10.0, 8.0, 0.02, "*****"}, {8.0, 10.0, 0.0201, "-99.502"}, {10.0, 10.0, NAN, "*****"}};
    for (const auto& c : cases)
        EXPECT_EQ(measure_text::TwoPointAttenuation(c.levelA, c.levelB, c.km, 3), c.text) << c.km;
}

// Positions are in metres but the decimals are those of a kilometre display: 4 decimals resolve
// 0.1 m, 3 resolve 1 m and 2 resolve 10 m. So 1234.56 becomes 1234.6, 1235 or 1230, and the half
// at 1235 goes to 1240, its negative to -1240.
TEST(SpanRules, PositionsAreRoundedToTheShownResolutionHalfAwayFromZero)
{
    const struct {
        double metres;
        int decimals;
        double sent;
    } cases[] = {{1234.56, 4, 1234.6}, {1234.56, 2, 1230.0}, {1235.0, 2, 1240.0}, {-1235.0, 2, -1240.0},
        {0.04, 4, 0.0}, {1234.56, 3, 1235.0}};
    for (const auto& c : cases)
        EXPECT_NEAR(span_rules::RoundToResolution(c.metres, c.decimals), c.sent, 1e-9) << c.metres << " " << c.decimals;
}

// The third argument of AcceptStart and AcceptEnd tells whether the start and the end may
// coincide; it does not excuse a wrong order, as 1000.1 against 1000.0 shows. AcceptStartReversed
// has no such argument and refuses equal positions.
TEST(SpanRules, OrderOfTheSpanEvents)
{
    EXPECT_TRUE(span_rules::AcceptStart(1000.0, 1000.0, true));
    EXPECT_FALSE(span_rules::AcceptStart(1000.0, 1000.0, false));
    EXPECT_FALSE(span_rules::AcceptStart(1000.1, 1000.0, true));
    EXPECT_TRUE(span_rules::AcceptEnd(1000.0, 1000.0, true));
    EXPECT_FALSE(span_rules::AcceptEnd(1000.0, 1000.0, false));
    EXPECT_FALSE(span_rules::AcceptEnd(999.9, 1000.0, true));
    EXPECT_FALSE(span_rules::AcceptStartReversed(1000.0, 1000.0));
    EXPECT_TRUE(span_rules::AcceptStartReversed(999.0, 1000.0));

    // With the limits 100 and 5000 the upper one has a margin of 1 m, so 5001.0 passes and 5001.01
    // does not. The lower one has none, and 100.0 itself is refused.
    const struct {
        double p;
        bool accepted;
    } ends[] = {{5001.0, true}, {5001.01, false}, {4000.0, true}, {100.0, false}, {50.0, false}};
    for (const auto& c : ends)
        EXPECT_EQ(span_rules::AcceptEndReversed(c.p, 100.0, 5000.0), c.accepted) << c.p;
}

TEST(TraceSettingsChange, GroupIndexRecalculatesBackscatterReanalysesShortOrRealTimeDoNeither)
{
    const TraceSettingsValues before{1.4682, -79.0, 0.5, 0.1, -60.0, 3.0};
    // Changes one field in a copy of before, so each case differs from it in a single setting and
    // the decision can be put down to that setting.
    auto with = [&](auto change) {
        TraceSettingsValues after = before;
        change(after);
        return after;
    };
    const auto ior = with([](auto& v) { v.ior = 1.47; });
    const auto rbs = with([](auto& v) { v.rbs = -80.0; });
    const auto helix = with([](auto& v) { v.helixFactor = 0.6; });
    const auto threshold = with([](auto& v) { v.endOfFiber = 5.0; });
    const auto tiny = with([](auto& v) { v.ior += 1e-11; });
    // In change the first flag asks for a recalculation, the second for a new analysis. Group
    // index and helix factor set the first, backscatter and thresholds the second. A real-time
    // trace gets neither, nor does one of 4 s; 5 s is the first duration that counts. A difference
    // of 1e-11 is taken as no change.
    const struct {
        const char* what;
        TraceSettingsValues after;
        bool realTime;
        double duration;
        TraceSettingsChange change;
    } cases[] = {{"IOR", ior, false, 30.0, {true, false}}, {"RBS", rbs, false, 30.0, {false, true}},
        {"helix", helix, false, 30.0, {true, false}}, {"threshold", threshold, false, 30.0, {false, true}},
        {"below 1e-10", tiny, false, 30.0, {false, false}}, {"real time", ior, true, 30.0, {false, false}},
        {"4 s", rbs, false, 4.0, {false, false}}, {"5 s", rbs, false, 5.0, {false, true}}};
    for (const auto& c : cases)
        EXPECT_EQ(DecideSettingsChange(before, c.after, c.realTime, c.duration), c.change) << c.what;
}

// The expected steps follow 1 + repeats / 50 in whole numbers, held at 8: 49 gives 1, 50 gives 2,
// 349 gives 7, 350 gives 8, and 500 would give 11 but stays at 8.
TEST(MarkerRepeatStep, AHeldArrowSpeedsUpToEightAndAClickStartsOver)
{
    CMarkerRepeatStep steps;
    EXPECT_EQ(steps.Next(false, 1.0), 1);
    const struct {
        int repeat;
        int step;
    } expected[] = {{1, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}, {349, 7}, {350, 8}, {500, 8}};
    // The count runs on from row to row, as the object keeps its own state. The rows must
    // therefore rise strictly: a row that did not would skip the inner loop and compare a step of
    // 0.
    int repeat = 0;
    for (const auto& e : expected) {
        int step = 0;
        while (repeat < e.repeat) {
            step = steps.Next(true, 1.0);
            ++repeat;
        }
        EXPECT_EQ(step, e.step) << "repeat " << e.repeat;
    }
    // A single click returns 1 and also clears the count, so the next held repeat starts from 1
    // again instead of 8.
    EXPECT_EQ(steps.Next(false, 1.0), 1);
    EXPECT_EQ(steps.GetRepeatCount(), 0);
    EXPECT_EQ(steps.Next(true, 1.0), 1);
    // At a scale of 1.0 this many repeats would have reached a step of 3; at 0.25 the step stays
    // at 1 throughout.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(steps.Next(true, 0.25), 1) << "few samples per column";
}

// Minutes takes seconds: 125 is 2 * 60 + 5. Below a minute the minutes are left out, but a full
// minute keeps its "0 s". Missing values are "- - -" here, not the stars of measure_text, and a
// fibre type of 6 has no text even with a valid wavelength.
TEST(TraceInfoTexts, AcquisitionTimeOrlAndWavelength)
{
    EXPECT_EQ(trace_info::Minutes(125), "2 min 5 s");
    EXPECT_EQ(trace_info::Minutes(45), "45 s");
    EXPECT_EQ(trace_info::Minutes(60), "1 min 0 s");
    EXPECT_EQ(trace_info::Orl(-45.2, 2), "<45.20 dB");
    EXPECT_EQ(trace_info::Orl(38.0, 2), "38.00 dB");
    EXPECT_EQ(trace_info::Orl(NAN, 2), "- - -");
    EXPECT_EQ(trace_info::Wavelength(1550.0, 0), "1550 nm (SM-9\xC2\xB5m)");
    EXPECT_EQ(trace_info::Wavelength(850.0, 1), "850 nm (MM-50\xC2\xB5m)");
    EXPECT_EQ(trace_info::Wavelength(1300.0, 4), "1300 nm (MM-62.5\xC2\xB5m)");
    EXPECT_EQ(trace_info::Wavelength(1550.0, 6), "- - -");
}

// 2 dB over 10000 m is 0.2 dB/km. The factor for "kft" counts single feet, so the length is also
// divided by 1000: 32.808 kft give 0.06096. The factor for "mi" counts whole miles: 6.2137 mi give
// 0.32187. A zero loss or a zero length yields no value, so only the first three results may be
// dereferenced.
TEST(TraceInfoTexts, AverageLossPerDisplayUnit)
{
    const double feetPerMetre = 1.0 / 0.3048;
    const double milesPerMetre = 1.0 / 1609.344;
    EXPECT_NEAR(*trace_info::AverageLoss(2.0, 10000.0, "km", 1.0), 0.2, 1e-12);
    EXPECT_NEAR(*trace_info::AverageLoss(2.0, 10000.0, "kft", feetPerMetre), 0.2 * 0.3048, 1e-12);
    EXPECT_NEAR(*trace_info::AverageLoss(2.0, 10000.0, "mi", milesPerMetre), 0.2 * 1.609344, 1e-12);
    EXPECT_FALSE(trace_info::AverageLoss(0.0, 10000.0, "km", 1.0));
    EXPECT_FALSE(trace_info::AverageLoss(2.0, 0.0, "km", 1.0));
}

TEST(TraceInfoTexts, SettingsOutsideTheirLimitsAreReplacedByTheDefault)
{
    EXPECT_DOUBLE_EQ(trace_info::RepairIor(1.4682, 1.3, 1.7, 1.4677), 1.4682);
    EXPECT_DOUBLE_EQ(trace_info::RepairIor(1.2, 1.3, 1.7, 1.4677), 1.4677);
    EXPECT_DOUBLE_EQ(trace_info::RepairIor(1.7000004, 1.3, 1.7, 1.4677), 1.7000004);
    EXPECT_DOUBLE_EQ(trace_info::RepairRbs(0.804, 0.80, 0.90, 0.8567), 0.804);
    EXPECT_NEAR(trace_info::RepairRbs(0.7949, 0.80, 0.90, 0.8567), 0.86, 1e-12);
    EXPECT_NEAR(trace_info::RepairRbs(NAN, 0.80, 0.90, 0.8567), 0.86, 1e-12);
    EXPECT_DOUBLE_EQ(trace_info::RepairRbs(5.0, 0.80, NAN, 0.8567), 5.0);
}

} // namespace

namespace {

// Modes 3 and 5 are the mirrored ones, where A and B trade places, as do SubA and SubB. Selection
// 5 moves A in either case, and selections outside 1 to 5 move nothing.
TEST(MarkerNavigatorRules, TheArrowsMoveTheSelectedMarkerWithPairsSwappedWhenMirrored)
{
    using namespace marker_navigator;
    const struct {
        int selection;
        int plain;
        int mirrored;
    } cases[] = {{1, A, B}, {2, B, A}, {3, SubA, SubB}, {4, SubB, SubA}, {5, A, A}, {0, None, None}, {6, None, None}};
    for (const auto& c : cases) {
        for (int mode : {0, 1, 2, 4})
            EXPECT_EQ(MarkerToMove(c.selection, mode), c.plain) << c.selection << " mode " << mode;
        for (int mode : {3, 5})
            EXPECT_EQ(MarkerToMove(c.selection, mode), c.mirrored) << c.selection << " mode " << mode;
    }
}

TEST(MarkerNavigatorRules, TypedPositionsNeverCrossTheOtherMarker)
{
    using namespace marker_navigator;
    EXPECT_NEAR(TypedPositionA(7.0, 5.1234), 5.113, 1e-12);
    EXPECT_DOUBLE_EQ(TypedPositionA(4.0, 5.1234), 4.0);
    EXPECT_DOUBLE_EQ(TypedPositionA(5.1234, 5.1234), 5.1234);
    EXPECT_NEAR(TypedPositionB(1.0, 2.3456), 2.346, 1e-12);
    EXPECT_DOUBLE_EQ(TypedPositionB(2.3456, 2.3456), 2.3456);
    EXPECT_DOUBLE_EQ(TypedPositionB(9.0, 2.3456), 9.0);

    // Blanks may stand before the sign and between sign and digits, where a plain atof would read
    // "- 3.25" as 0. Text without a number gives 0.0 and no error.
    const struct {
        const char* text;
        double value;
    } typed[] = {{"  12.5", 12.5}, {"- 3.25", -3.25}, {"  -  1", -1.0}, {"abc", 0.0}, {"", 0.0}, {"-", 0.0}};
    for (const auto& t : typed)
        EXPECT_DOUBLE_EQ(ReadTypedDistance(t.text), t.value) << '"' << t.text << '"';
}

} // namespace
