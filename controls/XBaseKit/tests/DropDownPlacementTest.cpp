// Where the drop-down pop-up goes on a screen of 800 x 600 pixels.

#include "controls/XBaseKit/DropDownPlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(DropDownPlacement, PlacementVectors)
{
    const SIZE screen{800, 600};
    struct Case {
        const char* what;
        RECT field;
        double width;
        double height;
        RECT expected;
    };
    const Case cases[] = {
        {"room below", {100, 100, 300, 120}, 200, 150, {100, 120, 300, 270}},
        {"no room below, room above", {100, 500, 300, 520}, 200, 150, {100, 350, 300, 500}},
        {"bottom plus height equal to the screen goes above", {100, 450, 300, 470}, 200, 130, {100, 320, 300, 450}},
        {"exactly the room above", {100, 500, 300, 520}, 200, 500, {100, 0, 300, 500}},
        {"neither fits, more room below", {100, 200, 300, 220}, 200, 500, {100, 220, 300, 600}},
        {"neither fits, more room above", {100, 380, 300, 400}, 200, 500, {100, 0, 300, 380}},
        {"neither fits, equal room goes above", {100, 290, 300, 310}, 200, 400, {100, 0, 300, 290}},
        {"too wide: shifted left to the screen edge", {700, 100, 790, 120}, 200, 50, {600, 120, 800, 170}},
        {"too wide to shift: keeps the field's left", {100, 100, 200, 120}, 900, 50, {100, 120, 1000, 170}},
        {"halves round to even", {0, 100, 50, 120}, 100.5, 20.5, {0, 120, 100, 140}},
    };
    for (const auto& c : cases) {
        const RECT place = PlaceDropDown(c.field, c.width, c.height, screen);
        EXPECT_EQ(place.left, c.expected.left) << c.what;
        EXPECT_EQ(place.top, c.expected.top) << c.what;
        EXPECT_EQ(place.right, c.expected.right) << c.what;
        EXPECT_EQ(place.bottom, c.expected.bottom) << c.what;
    }
}

} // namespace
