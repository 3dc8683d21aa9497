// Measurements through TraceMeasurements on an analysed trace: the cursor checks, the distance
// origin at the span start, the link values and their edge cases.

#include "SolverTestSupport.h"

#include "analysis/EventSolver/EventSolverModule.h"
#include "platform/com/SafeArrayValue.h"

#include <cmath>
#include <functional>

namespace event_solver_test {
namespace {

using event_solver::E_INVALID_CURSORS;
using event_solver::E_NO_TRACE;

// Each test gets its own analysed trace and measurements object, so a test may change flags,
// samples or the event table without disturbing the others.
class TraceMeasurementsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Trace = makeTrace(spanRecipe());
        // The analysis comes before put_Trace, so the measurements are handed a trace that already
        // has its event table. A failed ASSERT here keeps the test body from running.
        ASSERT_EQ(analyse(m_Trace.get()), S_OK) << takeError().description;
        m_Measurements = create<ITraceMeasurements3>(CLSID_TraceMeasurements);
        ASSERT_EQ(m_Measurements->put_Trace(m_Trace.get()), S_OK) << takeError().description;
    }

    ComPtr<ISinglePulseTrace> m_Trace;
    ComPtr<ITraceMeasurements3> m_Measurements;
};

// One row of the cursor checks: a call, the HRESULT it has to return and the text printed when it
// returns another.
struct CursorCase {
    std::function<HRESULT(ITraceMeasurements*, double*)> call;
    HRESULT expected;
    const char* why;
};

// In the SpliceLoss row the second cursor, 300, lies past the third, 200, though the first and
// last are in order: each neighbouring pair counts. The last two rows show that valid cursors are
// let through.
const CursorCase kCursors[] = {
    {[](auto* m, double* v) { return m->Loss(2000.0, 1000.0, v); }, E_INVALID_CURSORS, "loss cursors reversed"},
    {[](auto* m, double* v) { return m->Attenuation(5000.0, 4000.0, v); }, E_INVALID_CURSORS, "reversed"},
    {[](auto* m, double* v) { return m->SpliceLoss(100.0, 300.0, 200.0, 400.0, v); }, E_INVALID_CURSORS,
        "splice cursors out of order"},
    {[](auto* m, double* v) { return m->Reflectance(300.0, 200.0, 400.0, v); }, E_INVALID_CURSORS,
        "sub-cursor after cursor A"},
    {[](auto* m, double* v) { return m->Loss(-10.0, 1000.0, v); }, E_INVALID_CURSORS, "before the trace"},
    {[](auto* m, double* v) { return m->Loss(1000.0, 1e7, v); }, E_INVALID_CURSORS, "beyond the trace"},
    {[](auto* m, double*) { return m->Loss(1000.0, 2000.0, nullptr); }, E_POINTER, "no result pointer"},
    {[](auto* m, double* v) { return m->Loss(1000.0, 5000.0, v); }, S_OK, "a fibre stretch"},
    {[](auto* m, double* v) { return m->CurveLevelValue(1000.0, v); }, S_OK, "a level"},
};

TEST_F(TraceMeasurementsTest, ChecksCursorOrderAndRangeBeforeMeasuring)
{
    for (const auto& c : kCursors) {
        // Only the HRESULT is compared; the value is reset for each row so that no result carries
        // over.
        double value = std::nan("");
        EXPECT_EQ(c.call(m_Measurements.get(), &value), c.expected) << c.why;
    }
}

TEST_F(TraceMeasurementsTest, ChecksTheOrderBeforeTheTrace)
{
    // This object never receives a trace, unlike the fixture's.
    auto empty = create<ITraceMeasurements>(CLSID_TraceMeasurements);
    double value = 0.0;
    // Two faults are present here, reversed cursors and no trace, and the cursor error has to win.
    // With the order right, the next call gets as far as the missing trace.
    EXPECT_EQ(empty->Loss(2.0, 1.0, &value), E_INVALID_CURSORS);
    EXPECT_EQ(empty->Loss(1.0, 2.0, &value), E_NO_TRACE);
    EXPECT_EQ(takeError().description, "No trace has been given.");
}

TEST_F(TraceMeasurementsTest, MeasuresTheFibreAttenuationInDecibelsPerMetre)
{
    double attenuation = 0.0;
    ASSERT_EQ(m_Measurements->Attenuation(1000.0, 5000.0, &attenuation), S_OK);
    // The unit is dB per metre: 0.0002 is 0.2 dB/km, and the tolerance admits 0.17 to 0.23 dB/km.
    // A result given per kilometre would fail by a factor of 1000.
    EXPECT_NEAR(attenuation, 0.0002, 0.00003) << "the span's fibre at 1550 nm";
}

TEST_F(TraceMeasurementsTest, ConvertsBetweenIndexAndDistance)
{
    double distance = 0.0;
    EXPECT_EQ(m_Measurements->IndexToDistance(-1, &distance), E_INVALIDARG);
    // The round trip has to give back exactly 1000; a conversion that truncated a distance
    // slightly too small would give 999.
    ASSERT_EQ(m_Measurements->IndexToDistance(1000, &distance), S_OK);
    LONG index = 0;
    ASSERT_EQ(m_Measurements->DistanceToIndex(distance, &index), S_OK);
    EXPECT_EQ(index, 1000);
    // Loss refuses a cursor at 1e7 as beyond the trace, but this conversion accepts 1e9 and
    // returns an index past the samples. Callers have to check the range themselves.
    EXPECT_EQ(m_Measurements->DistanceToIndex(1e9, &index), S_OK) << "no range check";
    EXPECT_GT(index, 8192);
}

TEST_F(TraceMeasurementsTest, LinkValuesFollowTheAnalysedTable)
{
    double spansLength = 0.0, traceSpansLength = 0.0, fiberLength = 0.0, totalLoss = 0.0, spansLoss = 0.0;
    ASSERT_EQ(m_Measurements->get_SpansLength(&spansLength), S_OK);
    m_Trace->get_SpansLength(&traceSpansLength);
    // The span length has to agree with the trace's own value, while the fibre length below may
    // differ from it by up to 1.0.
    EXPECT_DOUBLE_EQ(spansLength, traceSpansLength);
    ASSERT_EQ(m_Measurements->get_FiberLength(&fiberLength), S_OK);
    EXPECT_NEAR(fiberLength, spansLength, 1.0);
    ASSERT_EQ(m_Measurements->get_TotalLoss(&totalLoss), S_OK);
    ASSERT_EQ(m_Measurements->get_SpansLoss(&spansLoss), S_OK);
    // At about 0.2 dB/km, 25 km of fibre alone loses some 5 dB, so 4.0 is a loose lower bound.
    EXPECT_GT(totalLoss, 4.0) << "25 km of fibre and its splices";
    EXPECT_TRUE(std::isfinite(spansLoss));
    double minimum = 0.0, maximum = 0.0;
    m_Measurements->get_MinimumInjectionLevel(&minimum);
    m_Measurements->get_MaximumInjectionLevel(&maximum);
    double expected = 0.0;
    m_Trace->get_ExpectedInjection(&expected);
    // The bounds lie unevenly around the expected level: for an expected 10.0 they are 7.5 and
    // 10.5.
    EXPECT_NEAR(minimum, expected - 2.5, 1e-9) << "the module's fibre is the link's";
    EXPECT_NEAR(maximum, expected + 0.5, 1e-9);
}

TEST_F(TraceMeasurementsTest, SpanLossWithoutItsEndsCountsLessThanWithThem)
{
    double both = 0.0, neither = 0.0;
    // This first reading relies on the include flags' initial values, so it has to precede the two
    // put calls.
    m_Measurements->get_SpansLoss(&both);
    m_Measurements->put_IncludeSpanStart(VARIANT_FALSE);
    m_Measurements->put_IncludeSpanEnd(VARIANT_FALSE);
    m_Measurements->get_SpansLoss(&neither);
    // Equality is allowed, as the ends may add no loss. A NaN on either side fails the comparison.
    EXPECT_LE(neither, both);
}

TEST_F(TraceMeasurementsTest, IncludeFlagsStoreAnyNonZeroValueAsTrue)
{
    VARIANT_BOOL value = 0;
    m_Measurements->put_IncludeSpanStart(static_cast<VARIANT_BOOL>(5));
    m_Measurements->get_IncludeSpanStart(&value);
    // VARIANT_TRUE is -1, so a flag that kept the 5 it was given would fail here.
    EXPECT_EQ(value, VARIANT_TRUE);
}

TEST_F(TraceMeasurementsTest, CumulativeLossOfTheSpanStartFollowsItsFlag)
{
    ComPtr<IEventCollection> table;
    m_Trace->get_EventTable(table.put());
    ComPtr<IPhysicalEvent> start;
    table->get_SpanStartEvent(start.put());
    ASSERT_TRUE(start);
    // Starting from NaN, the zero expected below proves that CumulativeLoss wrote its result.
    double loss = 0.0, cumulative = std::nan("");
    start->get_Loss(&loss);
    m_Measurements->put_IncludeSpanStart(VARIANT_FALSE);
    ASSERT_EQ(m_Measurements->CumulativeLoss(start.get(), &cumulative), S_OK);
    EXPECT_EQ(cumulative, 0.0);
    m_Measurements->put_IncludeSpanStart(VARIANT_TRUE);
    ASSERT_EQ(m_Measurements->CumulativeLoss(start.get(), &cumulative), S_OK);
    // A start event without a finite loss adds nothing: a loss of 0.3 gives 0.3, a NaN gives 0.0
    // and does not spread into the sum.
    EXPECT_EQ(cumulative, std::isfinite(loss) ? loss : 0.0);
}

TEST_F(TraceMeasurementsTest, RefreshTraceSamplesTakesOnlyTwoByteSamples)
{
    auto refresh = comQuery<IRefreshTrace>(m_Measurements.get());
    // LONG elements take four bytes, so the array is refused for its element size.
    std::vector<LONG> wide(100, 1);
    auto wrong = SafeArrayValue::fromSpan<LONG>(wide);
    EXPECT_EQ(refresh->RefreshTraceSamples(wrong.get()), E_INVALIDARG);
}

TEST_F(TraceMeasurementsTest, RefreshTraceSamplesWithAnotherLengthMeasuresTheNewSamples)
{
    auto refresh = comQuery<IRefreshTrace>(m_Measurements.get());
    // At 1024 codes per dB, 30 * 1024 = 30720 reads as exactly 30.0 dB and still fits 16 bits. The
    // samples are all equal, so the level does not depend on which one the cursor meets.
    std::vector<USHORT> shorter(2000, static_cast<USHORT>(30 * 1024));
    auto array = SafeArrayValue::fromSpan<USHORT>(shorter);
    ASSERT_EQ(refresh->RefreshTraceSamples(array.get()), S_OK);
    double level = 0.0;
    ASSERT_EQ(m_Measurements->CurveLevelValue(500.0, &level), S_OK);
    EXPECT_DOUBLE_EQ(level, 30.0);
    double loss = 0.0;
    EXPECT_EQ(m_Measurements->Loss(500.0, 1e6, &loss), E_INVALID_CURSORS) << "beyond the new, shorter trace";
}

TEST_F(TraceMeasurementsTest, TraceWithoutTableHasNoLinkValuesButInjectionBounds)
{
    m_Trace->put_EventTable(nullptr);
    // The trace is given again after its table is removed, so that the measurements start from the
    // trace without one.
    ASSERT_EQ(m_Measurements->put_Trace(m_Trace.get()), S_OK);
    double value = 0.0;
    m_Measurements->get_SpansLoss(&value);
    EXPECT_TRUE(std::isnan(value));
    m_Measurements->get_TotalOrl(&value);
    EXPECT_TRUE(std::isnan(value));
    m_Measurements->get_MinimumInjectionLevel(&value);
    EXPECT_TRUE(std::isfinite(value));
    // Recalculating succeeds without a table and leaves NaN as the trace's span length, not a
    // stale number.
    ASSERT_EQ(m_Measurements->RecalculateValues(), S_OK);
    m_Trace->get_SpansLength(&value);
    EXPECT_TRUE(std::isnan(value));
}

// The injection level is estimated over a window of the pulse's width: a trace that names no
// pulse width, or whose window is wider than any trace, still gives its link values.
TEST_F(TraceMeasurementsTest, TheInjectionEstimateTakesAnyPulseWidth)
{
    // The passes share one trace, so each sets the pulse width and clears the injection level
    // again before giving the trace to the measurements.
    for (const double pulse : {std::nan(""), 1e6, 0.0}) {
        ComPtr<IAcquisitionDataCollection> acquisitions;
        ASSERT_EQ(m_Trace->get_AcquisitionDatas(acquisitions.put()), S_OK);
        ComPtr<IAcquisitionData> first;
        ASSERT_EQ(acquisitions->get_Item(0, first.put()), S_OK);
        ASSERT_EQ(first->put_NominalPulseWidth(pulse), S_OK);
        ASSERT_EQ(m_Trace->put_InjectionLevel(0.0), S_OK) << "estimated, not stored";
        ASSERT_EQ(m_Measurements->put_Trace(m_Trace.get()), S_OK);
        double orl = 0.0;
        EXPECT_EQ(m_Measurements->get_TotalOrl(&orl), S_OK) << "pulse " << pulse;
        EXPECT_TRUE(std::isfinite(orl)) << "pulse " << pulse;
    }
}

TEST_F(TraceMeasurementsTest, RecalculatePositionsPutsTheSpanStartAtZero)
{
    ASSERT_EQ(m_Measurements->RecalculatePositions(), S_OK) << takeError().description;
    ComPtr<IEventCollection> table;
    m_Trace->get_EventTable(table.put());
    ComPtr<IPhysicalEvent> start;
    table->get_SpanStartEvent(start.put());
    // Starting from 1.0, a position that was never written cannot pass for zero.
    double position = 1.0;
    start->get_Position(&position);
    EXPECT_EQ(position, 0.0);
    // The values have to be computable from the shifted positions too, hence this order.
    ASSERT_EQ(m_Measurements->RecalculateValues(), S_OK) << takeError().description;
}

} // namespace
} // namespace event_solver_test
