// The distance scale of a trace: round-trip time to metres along the cable and back.

#include "platform/physics/Units.h"

#include <gtest/gtest.h>

namespace physics {
namespace {

TEST(Units, ARoundTripOfOneMicrosecondInStandardFibreIsAbout102Metres)
{
    EXPECT_NEAR(1e-6 * metresPerSecond(1.4677, 0.0), 102.1300, 1e-4);
}

TEST(Units, TheHelixFactorShortensTheCableDistanceByItsPercentage)
{
    EXPECT_DOUBLE_EQ(metresPerSecond(1.47, 2.0), 0.98 * metresPerSecond(1.47, 0.0));
}

TEST(Units, SecondsPerMetreIsTheInverseOfMetresPerSecond)
{
    for (const double helix : {0.0, 1.5, 10.0})
        EXPECT_DOUBLE_EQ(secondsPerMetre(1.468, helix) * metresPerSecond(1.468, helix), 1.0) << "helix " << helix;
}

} // namespace
} // namespace physics
