// The family calibration tables of the legacy engine: windows and thresholds by pulse, class,
// sampling density and wavelength, and the thresholds near a previous event.

#include "analysis/EventSolver/engine/MonomodeFamilyCalibration.h"
#include "analysis/EventSolver/engine/MultimodeFamilyCalibration.h"

#include <gtest/gtest.h>

namespace DuveLegacyAnalysis::testing {
namespace {

// The case tables below hold the addresses of these two objects, so they must be defined before
// them. They are const and shared by all tests here.
const CMonomodeFamilyCalibration kSingleMode;
const CMultimodeFamilyCalibration kMultimode;

struct CalibrationCellCase {
    const COTDRFamilyCalibration* table;
    int pulse;
    int acquisitionClass;
    int k;
    int wavelength;
    int window;       // -1: the table has no entry and leaves the caller's values
    double threshold;
    const char* why;
};

// Neighbouring rows often change one key to show what it does: at 1 us, class 33 and k = 1, going
// from 1625 to 1550 nm changes 196 / 1.2 dB to 128 / 1.1 dB, and going on to k = 8 keeps the
// window but raises the threshold to 3.8 dB.
const CalibrationCellCase kWindows[] = {
    {&kSingleMode, 1000, 33, 1, 1625, 196, 1.2, "single-mode 1 us class 33 at 1625 nm"},
    {&kSingleMode, 1000, 33, 1, 1550, 128, 1.1, "the same at 1550 nm"},
    {&kSingleMode, 1000, 33, 8, 1550, 128, 3.8, "any other k"},
    {&kSingleMode, 4000, 50, 1, 1550, -1, 0.0, "4 us class 50: no entry"},
    {&kSingleMode, 2500, 33, 8, 1550, -1, 0.0, "2.5 us class 33 at k = 8: no entry"},
    {&kSingleMode, 100, 0, 16, 1310, 256, 2.0, "100 ns, k = 16 at 1310 nm"},
    {&kSingleMode, 100, 17, 16, 1490, 256, 2.3, "as class 0, at 1490 nm"},
    {&kSingleMode, 100, 33, 16, 1625, 196, 1.6, "as class 0, another wavelength"},
    {&kSingleMode, 100, 50, 16, 1550, 208, 0.75, "class 50, k = 16 at 1550 nm"},
    {&kSingleMode, 10, 50, 16, 1310, 128, 0.6, "10 ns class 50, k = 16"},
    {&kSingleMode, 10, 33, 16, 1310, -1, 0.0, "10 ns class 33: no entry"},
    {&kSingleMode, 10000, 17, 2, 1310, 196, 2.5, "10 us class 17, k = 2"},
    {&kSingleMode, 20000, 51, 1, 1310, 128, 3.0, "20 us class 51"},
    {&kSingleMode, 500, 51, 1, 1310, -1, 0.0, "a pulse width the table does not list"},
    {&kSingleMode, 100, 42, 1, 1310, -1, 0.0, "a class the table does not list"},
    {&kMultimode, 10, 51, 4, 1310, 128, 0.35, "multimode 10 ns class 51, k = 4"},
    {&kMultimode, 10, 51, 8, 1310, 128, 0.52, "k = 8"},
    {&kMultimode, 10, 51, 16, 1310, 128, 0.8, "k = 16"},
    {&kMultimode, 100, 51, 16, 1310, 196, 1.42, "100 ns class 51 from k = 16"},
    {&kMultimode, 1000, 51, 64, 1310, 128, 3.7, "1 us class 51, k = 64"},
    {&kMultimode, 2500, 0, 1, 1310, -1, 0.0, "multimode lists no 2.5 us pulse"},
};

TEST(LegacyCalibration, GivesTheWindowAndThresholdOfEachCell)
{
    for (const auto& c : kWindows) {
        // Set anew for each row. Where the table has no entry the call leaves both as they are, so
        // they must hold the -1 and 0.0 such a row expects; declared outside the loop they would
        // still show the row before.
        int window = -1;
        double threshold = 0.0;
        c.table->GetWindowAndThreshold(c.pulse, c.acquisitionClass, c.k, c.wavelength, window, threshold);
        EXPECT_EQ(window, c.window) << c.why;
        EXPECT_DOUBLE_EQ(threshold, c.threshold) << c.why;
    }
}

// Distances are in samples from the previous event. A threshold of -1 means that there is none at
// that distance, not a level of -1 dB.
struct NearCase {
    const COTDRFamilyCalibration* table;
    int pulse;
    int distance;
    double threshold;
    const char* why;
};

// 100 ns class 51 at k = 1: single-mode window 64 / 1.0 dB, multimode 128 / 1.0 dB.
const NearCase kNear[] = {
    {&kSingleMode, 100, 3, -1.0, "closer than 4 samples: no threshold"},
    {&kSingleMode, 100, 11, 8.0, "below w/5 (12, in integers): eight times"},
    {&kSingleMode, 100, 12, 2.4, "at w/5, below w/3 (21)"},
    {&kSingleMode, 100, 25, 1.8, "below 0.4 w (25.6), in real numbers"},
    {&kSingleMode, 100, 63, 1.2, "below w"},
    {&kSingleMode, 100, 64, 1.0, "past the last bound: unchanged"},
    {&kMultimode, 100, 63, 2.0, "multimode: below w/2 (64)"},
    {&kMultimode, 100, 127, 1.7, "multimode: below w"},
    {&kSingleMode, 4000, 3, -1.0, "listed without a factor: the distance still counts"},
    {&kSingleMode, 4000, 4, 1.5, "listed without a factor"},
    {&kSingleMode, 500, 1, -1.0, "an unlisted pulse: the table's none, without the distance test"},
};

TEST(LegacyCalibration, RaisesTheThresholdCloseToAPreviousEvent)
{
    // The distance comes before the pulse here, while GetThresholdAt takes class, pulse and then
    // distance. All are integers, so arguments in the wrong order still compile.
    for (const auto& c : kNear)
        EXPECT_DOUBLE_EQ(c.table->GetThresholdNear(c.distance, c.pulse, 51, 1, 1310), c.threshold) << c.why;
}

TEST(LegacyCalibration, ValidatesAThresholdByItsDistance)
{
    bool valid = false;
    double threshold = 0.0;
    // Class 51 at 100 ns has a window of 64 samples and 1.0 dB at k = 1. A distance of 40 lies
    // between 0.4 * 64 = 25.6 and 64, where the factor is 1.2, hence 1.2 dB.
    kSingleMode.GetThresholdAt(51, 100, 40, 1, 1310, valid, threshold);
    EXPECT_TRUE(valid);
    EXPECT_DOUBLE_EQ(threshold, 1.2);
    // Three samples are fewer than the minimum of four. The flag was true after the call before,
    // so this call must have cleared it.
    kSingleMode.GetThresholdAt(51, 100, 3, 1, 1310, valid, threshold);
    EXPECT_FALSE(valid);
    EXPECT_DOUBLE_EQ(threshold, -1.0);
    // Here the distance of 10 is above the four samples but below k = 16, which is a second reason
    // to refuse it.
    kSingleMode.GetThresholdAt(51, 10, 10, 16, 1310, valid, threshold);
    EXPECT_FALSE(valid) << "a distance below k";
}

TEST(LegacyCalibration, LimitsTheWindowBeforeAndExtendsTheOneAfter)
{
    int before = 0;
    int after = 0;
    double threshold = 0.0;
    // The 2.0 is the pulse length and the 1.0 the sample spacing, both in metres: (100 + 2) / 1
    // gives the 102 samples after the event.
    kSingleMode.GetDetectionWindows(0, 100, 8, 500, 1310, 2.0, 1.0, before, after, threshold);
    EXPECT_EQ(before, 256) << "within the maximum of 500";
    EXPECT_EQ(after, 102) << "100 m for class 0 plus the pulse, in samples";
    // The maximum is now 100 and cuts the window before the event. It does not lengthen the one
    // after, which is (5 + 2) / 1 = 7 samples.
    kSingleMode.GetDetectionWindows(50, 10, 2, 100, 1310, 2.0, 1.0, before, after, threshold);
    EXPECT_EQ(before, 100) << "at most the caller's maximum";
    EXPECT_EQ(after, 7) << "class 50: 5 m, a 2 m pulse length and 1 m spacing";
    // A pulse length of 0.1 m is less than one sample at 1 m spacing, so the window after the
    // event is held at one sample.
    kMultimode.GetDetectionWindows(51, 10, 1, 500, 1310, 0.1, 1.0, before, after, threshold);
    EXPECT_EQ(after, 1) << "the multimode after window is never empty";
}

} // namespace
} // namespace DuveLegacyAnalysis::testing
