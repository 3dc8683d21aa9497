/*
 * Calls CreateAcquisitionData twice and checks that the two records are distinct objects, that the
 * first holds the expected starting values and that a change to it leaves the second as
 * constructed.
 */
#include "modules/ModuleOrcaD/CreateAcquisitionData.h"

#include <gtest/gtest.h>

namespace module_orcad {
namespace {

TEST(CreateAcquisitionData, GivesANewRecordWithItsConstructionValuesEachTime)
{
    auto first = CreateAcquisitionData();
    auto second = CreateAcquisitionData();
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->NormalizationGainAppliedForStitch, 1.0);
    EXPECT_EQ(first->NumberOfPhases, 1);
    EXPECT_EQ(first->NumberOfAddedSamplesDecimation, 1);
    EXPECT_EQ(first->AnalysisDynamicRange, 50.0);
    EXPECT_EQ(first->TransitionLevelForRecoveryCheck, 15.0);
    EXPECT_EQ(first->MaximumPowerBeforeOscillationLinear, 0.000125);
    EXPECT_TRUE(first->SummedSamples.empty());
    EXPECT_FALSE(first->AdcPatch);
    EXPECT_FALSE(first->TailingCorrection);
    // Written after the value checks, and to the first record only, so state shared between the
    // two would show in the second.
    first->RangeEnd = 2e-4;
    EXPECT_TRUE(*second == CAcquisitionData{}) << "records are independent";
}

} // namespace
} // namespace module_orcad
