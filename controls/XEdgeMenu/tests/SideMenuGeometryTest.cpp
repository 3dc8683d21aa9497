/*
 * Checks the side menu's layout arithmetic on plain numbers, without creating a window.
 */
#include "controls/XEdgeMenu/SideMenuGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace xedgemenu;

// One menu size and the rectangles expected for it; help is not compared when Help is hidden.
struct ButtonCase {
    const char* what;
    LONG width;
    LONG height;
    bool helpVisible;
    RECT help;
    RECT exit;
};

// At 132 x 538 the buttons lie between 17 and 127 and end at 533, 5 pixels inside the frame and
// the edges. Of those 110 pixels 5 go to the gap, and half of 105 is 52, so Help ends at 69 and
// Exit starts at 75, the dropped pixel widening the gap to 6.
TEST(SideMenuGeometry, TheButtonsShareTheWidthRightOfTheFrame)
{
    const ButtonCase cases[] = {
        {"design size: 105 halved drops the remainder", 132, 538, true, {17, 472, 69, 533}, {75, 472, 127, 533}},
        {"Help hidden: Exit alone across the width", 132, 538, false, {}, {17, 472, 127, 533}},
        {"wider, even width", 150, 600, true, {17, 534, 78, 595}, {84, 534, 145, 595}},
    };
    for (const auto& c : cases) {
        const ButtonPlaces places = PlaceButtons(c.width, c.height, 12, 61, 61, c.helpVisible);
        if (c.helpVisible) {
            EXPECT_EQ(places.help.left, c.help.left) << c.what;
            EXPECT_EQ(places.help.top, c.help.top) << c.what;
            EXPECT_EQ(places.help.right, c.help.right) << c.what;
            EXPECT_EQ(places.help.bottom, c.help.bottom) << c.what;
        }
        EXPECT_EQ(places.exit.left, c.exit.left) << c.what;
        EXPECT_EQ(places.exit.top, c.exit.top) << c.what;
        EXPECT_EQ(places.exit.right, c.exit.right) << c.what;
        EXPECT_EQ(places.exit.bottom, c.exit.bottom) << c.what;
    }
}

// The space left over is halved and added to the frame's 12, so a negative remainder moves the
// logo left over the frame: 12 - 11 = 1.
TEST(SideMenuGeometry, TheLogoIsCentredRightOfTheFrame)
{
    EXPECT_EQ(LogoLeft(132, 12, 110), 17) << "12 + 10 / 2";
    EXPECT_EQ(LogoLeft(133, 12, 110), 17) << "11 halved drops the remainder";
    EXPECT_EQ(LogoLeft(100, 12, 110), 1) << "narrower than the logo: -22 / 2";
}

TEST(SideMenuGeometry, TabsTakeSlotsOfHeightAndSpacing)
{
    struct Case {
        const char* what;
        int index;
        float height;
        float spacing;
        double top;
    };
    const Case cases[] = {
        {"the first tab at the design top", 0, 55, 3, 49},
        {"element 2 two slots down", 2, 55, 3, 165},
        {"position 8 reaches the buttons", 7, 55, 3, 455},
        {"position 9 is cut by the bottom edge", 8, 55, 3, 513},
        {"fractional slots stay exact until placed", 3, 20.5f, 0.25f, 49 + 3 * 20.75},
    };
    // The top is 49 plus index times height and spacing: 49 + 2 * 58 = 165. The width is 132 less
    // the margin of 3.
    for (const auto& c : cases) {
        const TabSlot slot = TabSlotOf(c.index, 49, 132, c.height, 3, c.spacing);
        EXPECT_DOUBLE_EQ(slot.top, c.top) << c.what;
        EXPECT_DOUBLE_EQ(slot.width, 129) << c.what;
        EXPECT_DOUBLE_EQ(slot.height, c.height) << c.what;
    }
}

} // namespace
