/*
 * Checks the layout arithmetic on plain numbers, with no window. The tests follow the course of an
 * arrange: the size needed, then the boxes of the buttons and the background, then the fields
 * inside that background. Expected values are mostly written as sums, so a failing term can be
 * traced to its margin, field or button.
 */
#include "controls/XSpinClock/TimeLayout.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace xspinclock;

// In order: field height, field width, separator width and seconds width. The seconds are as wide
// as the other fields here, as with a plain two-digit format.
const TimeMeasures kMeasures{15, 16, 4, 16};

TEST(TimeNeed, ThreeFieldsWithTheirMarginsAndBothButtons)
{
    NeededSize need;
    ASSERT_TRUE(AccumulateNeed(need, kMeasures, 7, 1, true, 20));
    EXPECT_EQ(need.height, 15 + 4 + 4);
    // The client height of 20 makes each side button a 20-pixel square, so 40 of the 112 pixels
    // belong to the buttons.
    EXPECT_EQ(need.width, 3 * 16 + 2 * 4 + 7 * 2 + 2 + 2 * 20);
}

TEST(TimeNeed, WiderSecondsFormatGrowsTheWidth)
{
    NeededSize plain;
    NeededSize tenths;
    ASSERT_TRUE(AccumulateNeed(plain, kMeasures, 7, 0, false, 20));
    // Only the seconds width differs, 26 against 16, so the difference of 10 comes from it alone.
    ASSERT_TRUE(AccumulateNeed(tenths, TimeMeasures{15, 16, 4, 26}, 7, 0, false, 20));
    EXPECT_EQ(tenths.width - plain.width, 10);
}

TEST(TimeNeed, UnknownButtonLayoutAddsNothing)
{
    NeededSize none;
    NeededSize odd;
    ASSERT_TRUE(AccumulateNeed(none, kMeasures, 3, 0, false, 20));
    // 9 is no button layout and must cost as little width as 0, no buttons.
    ASSERT_TRUE(AccumulateNeed(odd, kMeasures, 3, 9, false, 20));
    EXPECT_EQ(none.width, odd.width);
}

TEST(TimeNeed, TopBottomButtonsAddHeight)
{
    NeededSize need;
    ASSERT_TRUE(AccumulateNeed(need, kMeasures, 7, 2, false, 20));
    EXPECT_EQ(need.height, 15 + 4 + 32);
}

// A failed arrange must not leave the accumulator set: it would stop every later arrange.
TEST(TimeNeed, OverflowIsReportedAndTheScopeClearsTheAccumulator)
{
    NeededSize need;
    {
        ArrangeScope scope(need);
        // One below the largest 32-bit value, so adding the fields' width must overflow. The inner
        // block makes the scope's destructor run before the last two checks.
        need.width = std::numeric_limits<std::int32_t>::max() - 1;
        EXPECT_FALSE(AccumulateNeed(need, kMeasures, 7, 1, false, 1000));
        EXPECT_NE(need.height, 0) << "the arrange was in progress";
    }
    EXPECT_EQ(need.width, 0);
    EXPECT_EQ(need.height, 0);
}

TEST(TimeButtons, LeftRightSquaresAtTheEnds)
{
    const ButtonPlaces places = PlaceButtons(1, 200, 20, 15);
    EXPECT_EQ(places.down, (Box{0, 0, 20, 20}));
    EXPECT_EQ(places.up, (Box{180, 0, 20, 20}));
    EXPECT_EQ(places.background, (Box{20, 0, 160, 20}));
}

TEST(TimeButtons, TopBottomAsWideAsTheControl)
{
    const ButtonPlaces places = PlaceButtons(2, 100, 60, 15);
    // 35 / 2 gives 17, so the background gets 60 - 34 = 26 pixels: the odd one goes to it.
    const int h = (60 - 15 - 10) / 2;
    EXPECT_EQ(places.up, (Box{0, 0, 100, h}));
    EXPECT_EQ(places.down, (Box{0, 60 - h, 100, h}));
    EXPECT_EQ(places.background, (Box{0, h, 100, 60 - 2 * h}));
}

TEST(TimeButtons, OneColumnRightOrLeft)
{
    const ButtonPlaces right = PlaceButtons(4, 100, 30, 15);
    // Two stacked 15-pixel squares fill the height of 30 and leave 85 of the 100 pixels to the
    // background.
    EXPECT_EQ(right.up, (Box{85, 0, 15, 15}));
    EXPECT_EQ(right.down, (Box{85, 15, 15, 15}));
    EXPECT_EQ(right.background, (Box{0, 0, 85, 30}));
    const ButtonPlaces left = PlaceButtons(3, 100, 30, 15);
    EXPECT_EQ(left.background, (Box{15, 0, 85, 30}));
}

TEST(TimeButtons, NoButtonsHidesThem)
{
    const ButtonPlaces places = PlaceButtons(0, 100, 30, 15);
    EXPECT_FALSE(places.visible);
    EXPECT_EQ(places.background, (Box{0, 0, 100, 30}));
}

TEST(TimeFields, ThreeFieldsFromRightToLeftTheLeftmostTakingTheRest)
{
    const FieldPlaces places = PlaceFields(7, kMeasures, 120, 25);
    ASSERT_TRUE(places.fields[0] && places.fields[1] && places.fields[2]);
    // The seconds start at 102, and (25 - 15) / 2 = 5 centres them vertically.
    EXPECT_EQ(*places.fields[0], (Box{120 - 16 - 2, 5, 16, 15}));
    EXPECT_EQ(places.fields[1]->left, 102 - 16 - 4 - 4);
    EXPECT_EQ(places.fields[2]->left, 4);
    // The minutes start at 78. The hours run from 4 to 70, and the separator from 72 to 76, with 2
    // pixels free on each side.
    EXPECT_EQ(places.fields[2]->width, 78 - 8 - 4);
    ASSERT_TRUE(places.separators[0] && places.separators[1]);
    EXPECT_EQ(places.separators[0]->x, 102 - 4 - 2);
    EXPECT_EQ(places.separators[1]->x, 78 - 4 - 2);
}

TEST(TimeFields, LayoutsOfTwoFieldsHideTheThird)
{
    const FieldPlaces mmss = PlaceFields(3, kMeasures, 120, 25);
    EXPECT_TRUE(mmss.fields[0] && mmss.fields[1]);
    EXPECT_FALSE(mmss.fields[2]);
    // The second separator stands between minutes and hours, so it goes when the hours do.
    EXPECT_FALSE(mmss.separators[1]);
    const FieldPlaces hhmm = PlaceFields(6, kMeasures, 120, 25);
    EXPECT_FALSE(hhmm.fields[0]);
    EXPECT_TRUE(hhmm.fields[1] && hhmm.fields[2]);
}

TEST(TimeFields, OtherValuesAreArrangedAsAllThree) { EXPECT_EQ(ArrangedShowFields(5), 7); }

} // namespace
