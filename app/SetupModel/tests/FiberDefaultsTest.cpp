/*
 * Checks the default group index and backscatter by wavelength in metres and fibre code, at table
 * points, between them and outside the table.
 */
#include "app/SetupModel/FiberDefaults.h"

#include <gtest/gtest.h>

TEST(FiberDefaults, TablePointsAndInterpolation)
{
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    // From 1300 to 850 nm, 1000 nm lies 300 / 450 = two thirds of the way. A wavelength of 1310
    // metres still gives an ordinary value, and a code without a table gives 0.0, even -1, which
    // becomes the largest UINT.
    const Case cases[] = {
        {"single-mode index at 1310 nm", DefaultGroupIndex(1.31e-06, 0), 1.4677},
        {"single-mode backscatter at 1550 nm, code 5", DefaultBackscatter(1.55e-06, 5), -81.866},
        {"multimode A index at 1300 nm", DefaultGroupIndex(1.3e-06, 1), 1.486},
        {"multimode B index at 1300 nm, code 3", DefaultGroupIndex(1.3e-06, 3), 1.487},
        {"two thirds from 1300 to 850 nm", DefaultBackscatter(1.0e-06, 1), -68.76667},
        {"midway between 1410 and 1490 nm", DefaultGroupIndex(1.45e-06, 0), 1.4679395},
        {"beyond the table", DefaultGroupIndex(1.7e-06, 0), 1.46889},
        {"before the table", DefaultGroupIndex(1.2e-06, 0), 1.467751},
        {"nanometres passed as metres", DefaultBackscatter(1310.0, 0), -82.821},
        {"code without table", DefaultGroupIndex(1.31e-06, 6), 0.0},
        {"code -1 as unsigned", DefaultBackscatter(1.31e-06, static_cast<UINT>(-1)), 0.0},
        {"nanometre wrapper", DefaultIorNm(1310, 0), 1.4677},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, 5e-5) << c.what;
    EXPECT_EQ(InterpolateTable({}, 1.0), 0.0);
}
