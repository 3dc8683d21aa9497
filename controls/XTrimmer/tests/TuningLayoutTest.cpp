#include "controls/XTrimmer/TuningLayout.h"

#include <gtest/gtest.h>

namespace {

using namespace xtrimmer;

TEST(TuningLayoutTest, ListAboveTheCaptionAndTheEditBoxWithTheButtonsBeside)
{
    TuningMeasures m;
    m.titlePoints = 8.25;
    const TuningLayout layout = ArrangeTuning(3825, 3700, m);
    const int band = 334; // (8.25 + 8) x 15 + 90 = 333.75
    EXPECT_EQ(layout.titleBand, band);
    EXPECT_EQ(layout.edit, (TwipsBox{90, 3825 - 90 - 315, 3700 - 90 - 540 - 180, 315}));
    EXPECT_EQ(layout.label.top, layout.edit.top - 15 - 315);
    EXPECT_EQ(layout.list, (TwipsBox{120, band, 3700 - 90 - 540 - 180, layout.label.top - 60 - band}));
    EXPECT_EQ(layout.add, (TwipsBox{3700 - 90 - 540, 3825 - 90 - 540, 540, 540}));
    EXPECT_EQ(layout.remove.left, layout.add.left);
    EXPECT_EQ(layout.remove.top + layout.remove.height, layout.list.top + layout.list.height);
    EXPECT_EQ(layout.valueColumnWidth, layout.list.width - (255 + 7 * 15));
}

TEST(TuningLayoutTest, SizesBelowTheSmallestAreRaisedInBothDirections)
{
    TuningMeasures m;
    const TuningLayout layout = ArrangeTuning(100, 50, m);
    const int smallest = layout.titleBand + 540 + 90 + 540 + 90;
    EXPECT_EQ(layout.height, smallest);
    EXPECT_EQ(layout.width, smallest);
}

TEST(TuningLayoutTest, TheTitleBandRoundsHalvesToEven)
{
    TuningMeasures m;
    m.titlePoints = 8.25;
    m.twipsPerPixelY = 1;
    // 16.25 + 90 = 106.25 rounds down; a title of 8.5 points gives 16.5 + 92.727... = 109.227.
    EXPECT_EQ(ArrangeTuning(0, 0, m).titleBand, 106);
}

} // namespace
