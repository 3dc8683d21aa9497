// TraceMeasurements on a trace of the middle module models: the legacy measurements serve the
// losses and the level, have no fitted level, and keep the samples they took with the trace.

#include "SolverTestSupport.h"

#include "platform/com/SafeArrayValue.h"

#include <cmath>

namespace event_solver_test {
namespace {

// Checks what the trace measurements return for a simulated span of model 142. Before each test
// the fixture builds and analyses a new trace, then hands it to a measurements object; a failure
// there ends the test before its body runs. Distances go in as metres. Attenuation keeps working
// on the samples that came with the trace, while the curve level follows the samples of a later
// refresh.
class LegacyTraceMeasurements : public ::testing::Test {
protected:
    void SetUp() override
    {
        TraceRecipe recipe = spanRecipe();
        recipe.modelNumber = 142;
        m_Trace = makeTrace(recipe);
        ASSERT_EQ(analyse(m_Trace.get()), S_OK) << takeError().description;
        m_Measurements = create<ITraceMeasurements3>(CLSID_TraceMeasurements);
        ASSERT_EQ(m_Measurements->put_Trace(m_Trace.get()), S_OK) << takeError().description;
    }

    ComPtr<ISinglePulseTrace> m_Trace;
    ComPtr<ITraceMeasurements3> m_Measurements;
};

TEST_F(LegacyTraceMeasurements, MeasureTheFibreAndItsEvents)
{
    double attenuation = 0.0;
    ASSERT_EQ(m_Measurements->Attenuation(1000.0, 4000.0, &attenuation), S_OK);
    EXPECT_NEAR(attenuation * 1000.0, 0.2, 0.01) << "dB/km of the first section";
    double loss = 0.0;
    ASSERT_EQ(m_Measurements->SpliceLoss(2200.0, 4190.0, 4230.0, 6200.0, &loss), S_OK);
    EXPECT_NEAR(loss, 0.08, 0.02) << "the first fusion splice";
}

TEST_F(LegacyTraceMeasurements, HaveNoFittedLevel)
{
    // Starts at 0, so a call that returned S_OK without writing a value would fail the NaN check.
    double level = 0.0;
    ASSERT_EQ(m_Measurements->ComputeLSAFitValue(1000.0, 2000.0, 1500.0, &level), S_OK);
    EXPECT_TRUE(std::isnan(level));
}

TEST_F(LegacyTraceMeasurements, KeepTheSamplesTheyTookWithTheTrace)
{
    double before = 0.0;
    ASSERT_EQ(m_Measurements->Attenuation(1000.0, 4000.0, &before), S_OK);
    // A count of 1024 is 1 dB, so this is a level of 30 dB everywhere. An attenuation taken from
    // it would be 0 instead of the 0.2 dB/km measured before.
    std::vector<USHORT> flat(8192, static_cast<USHORT>(30 * 1024));
    auto array = SafeArrayValue::fromSpan<USHORT>(flat);
    ASSERT_EQ(comQuery<IRefreshTrace>(m_Measurements.get())->RefreshTraceSamples(array.get()), S_OK);
    double after = 0.0;
    ASSERT_EQ(m_Measurements->Attenuation(1000.0, 4000.0, &after), S_OK);
    EXPECT_EQ(after, before);
    double level = 0.0;
    ASSERT_EQ(m_Measurements->CurveLevelValue(500.0, &level), S_OK);
    EXPECT_DOUBLE_EQ(level, 30.0) << "the levels come from the new samples";
}

} // namespace
} // namespace event_solver_test
