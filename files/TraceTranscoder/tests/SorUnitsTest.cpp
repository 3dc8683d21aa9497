/*
 * Pins the arithmetic between SOR file values and the document's units with fixed numbers, without
 * a converter or a file. Rounding direction and factor precision are part of what is checked.
 */
#include "files/TraceTranscoder/SorUnits.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace transcoder;

namespace {

// The status depends on the two flags as well as on the code: 1F9999 gives 196 with both set and 0
// with neither.
TEST(SorUnits, EventTypeAndStatusFromCodes)
{
    EXPECT_EQ(EventTypeFromCode("1E9999"), 3);
    EXPECT_EQ(EventTypeFromCode("0F9999"), 2);
    EXPECT_EQ(EventTypeFromCode("2O9999"), 4);
    EXPECT_EQ(EventStatusFromCode("1F9999", true, true), 196);
    EXPECT_EQ(EventStatusFromCode("2F9999", true, true), 212);
    EXPECT_EQ(EventStatusFromCode("1F9999", false, false), 0);
}

TEST(SorUnits, ConversionsKeepTheirRounding)
{
    struct Case {
        const char* what;
        double value;
        double expected;
    };
    // The two milli rows differ on purpose. -2.7 plus a half is -2.2, which cut off gives -2;
    // symmetric rounding gives -3. SOR times are one-way in units of 1e-10 s, so a sample of
    // 2.5e-8 s lasts 125 units, and -367 / 125 = -2.94 must become -3, not be cut to -2.
    const Case cases[] = {
        { "distance of index 0 without offset", SampleToDistance(0, 1e-8, 1.4677, 0, 0), 0.0 },
        { "nominal wavelength in tenths", WavelengthFromNominal(15500), 1.55e-6 },
        { "nominal wavelength in nm", WavelengthFromNominal(1550), 1.55e-6 },
        { "real wavelength in tenths", WavelengthToMetres(13105), 1.3105e-6 },
        { "milli half up", static_cast<double>(roundHalfUp(-0.0027 * 1000)), -2.0 },
        { "milli symmetric", static_cast<double>(ToMilliSymmetric(-0.0027)), -3.0 },
        { "fibre type of code 3", static_cast<double>(SorFiberTypeFromCode(3)), 652 },
        { "fibre type of code 1", static_cast<double>(SorFiberTypeFromCode(1)), 651 },
        { "phases raised to 1", static_cast<double>(PhasesFromSamplingPeriod(1e-7)), 1.0 },
        { "decimation", static_cast<double>(DecimationFromSamplingPeriod(1e-7)), 2.0 },
        { "data spacing of 1e-8 s", static_cast<double>(SamplingPeriodToDataSpacing(1e-8)), 500000.0 },
        { "time of index 100 at 1e-8 s", static_cast<double>(IndexToSorTime(100, 1e-8)), 5000.0 },
        { "index of time 5000 at 1e-8 s", static_cast<double>(SorTimeToIndex(5000, 1e-8)), 100.0 },
        { "an offset before the front panel rounds to the nearest sample", static_cast<double>(SorTimeToIndex(-367, 2.5e-8)), -3.0 },
        { "time of a sample before the front panel", static_cast<double>(IndexToSorTime(-2, 2.5e-8)), -250.0 },
        { "time of 1 km at the group index 1.5", static_cast<double>(DistanceToSorTime(1000.0, 1.5, 0)), 50035.0 },
        { "group index with helix", static_cast<double>(GroupIndexToSor(1.4677, 0)), 146770.0 },
        { "noise floor of 22.5 dB", static_cast<double>(NoiseToNoiseFloor(22.5)), 27500.0 },
        { "missing values do not overflow", static_cast<double>(roundHalfUp(std::nan(""))), 0.0 },
    };
    // At the size of the whole-number results this tolerance means exact equality; it only gives
    // room to the wavelengths near 1e-6.
    for (const auto& c : cases)
        EXPECT_NEAR(c.value, c.expected, 1e-15) << c.what;
}

TEST(SorUnits, SamplingPeriodFromDataSpacingUsesSinglePrecisionFactors)
{
    // These are 0.0002 and 1e-10 as floats hold them. The product differs from 1e-8 by about one
    // part in 10^8, far more than EXPECT_DOUBLE_EQ allows, so double factors would fail.
    EXPECT_DOUBLE_EQ(SamplingPeriodFromDataSpacing(500000), 500000 * 0.00019999999494757503 * 1.000000013351432e-10);
}

} // namespace
