/*
 * Checks the rectangle arithmetic behind a row of panels without creating a window. The
 * parameterized suite hands rows to LayoutRow with a right limit of 300 and compares the
 * rectangles written back into them. The other tests call CalcPanelRects and PointInRectInclusive
 * directly with numbers worked out by hand.
 */
#include "controls/XInfoStrip/PanelGeometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using xinfostrip::RowSlot;

// A panel of the row with a one-pixel edge on every side.
RowSlot slot(LONG left, LONG right, bool autoFit = false, bool visible = true)
{
    return RowSlot{visible, autoFit, RECT{left, 0, right, 20}, RECT{left + 1, 1, right - 1, 19}};
}

struct RowCase {
    std::string name;
    std::vector<RowSlot> row;
    std::vector<std::pair<LONG, LONG>> expected; // left and right of each bound rectangle
};

class RowLayout : public ::testing::TestWithParam<RowCase> { };

TEST_P(RowLayout, PanelsTakeTheirPlacesAroundTheAutoFitPanel)
{
    std::vector<RowSlot> row = GetParam().row;
    xinfostrip::LayoutRow(row, 300);
    ASSERT_EQ(row.size(), GetParam().expected.size());
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i].bound.left, GetParam().expected[i].first) << "panel " << i + 1;
        EXPECT_EQ(row[i].bound.right, GetParam().expected[i].second) << "panel " << i + 1;
        EXPECT_EQ(row[i].inner.left, row[i].bound.left + 1) << "the inner rectangle moves with the panel";
        EXPECT_EQ(row[i].inner.right, row[i].bound.right - 1) << "panel " << i + 1;
    }
}

// Neighbours stand 2 pixels apart and the fixed ones are packed against the right limit: the 60
// wide panel gets 240 to 300, the 50 wide one 188 to 238, and the auto-fit panel before them is
// left with 0 to 186. An auto-fit panel that is last in the row ends at 298, yet reaches 300 when
// a hidden panel follows it.
INSTANTIATE_TEST_SUITE_P(Rows, RowLayout,
    ::testing::Values(
        RowCase{"FirstFillsBeforeTwoFixed", {slot(0, 18, true), slot(20, 70), slot(72, 132)},
            {{0, 186}, {188, 238}, {240, 300}}},
        RowCase{"LoneAutoFitLastOfRowStopsTwoShort", {slot(5, 30, true)}, {{0, 298}}},
        RowCase{"LoneAutoFitBeforeAHiddenPanelReachesTheEdge", {slot(5, 30, true), slot(40, 60, false, false)},
            {{0, 300}, {40, 60}}},
        RowCase{"WithoutAutoFitAllStandRight", {slot(0, 40), slot(50, 80)}, {{228, 268}, {270, 300}}},
        RowCase{"AutoFitInTheMiddle", {slot(3, 23), slot(30, 40, true), slot(50, 100)},
            {{0, 20}, {22, 248}, {250, 300}}},
        RowCase{"HiddenPanelsKeepTheirPlaces", {slot(0, 10, true), slot(100, 150, false, false), slot(0, 30)},
            {{0, 268}, {100, 150}, {270, 300}}}),
    [](const auto& info) { return info.param.name; });

TEST(PanelRects, FixedWidthIncludesTheEdgeAndAutoSizeAddsTheIndentsAndOneRightEdgeMore)
{
    const SIZE surface{300, 20};
    const RECT edge{1, 1, 299, 19};
    const RECT indent{2, 0, 2, 0};
    RECT bound{10, 0, 0, 0};
    RECT inner{};
    // bound.left is an input and stays at 10, so a width of 50 ends the panel at 60. The edge
    // takes one pixel on each side and leaves 11 to 59 inside.
    xinfostrip::CalcPanelRects(edge, surface, 50, indent, false, bound, inner);
    EXPECT_EQ(bound.right - bound.left, 50);
    EXPECT_EQ(inner.left, 11);
    EXPECT_EQ(inner.right, 59);
    EXPECT_EQ(inner.top, 1);
    EXPECT_EQ(inner.bottom, 19);
    EXPECT_EQ(bound.bottom, 20);

    bound = RECT{0, 0, 0, 0};
    // Here 40 of text, 2 + 2 of indents, 2 for both edges and 1 more make 47. The content of 18
    // below gives 25 in the same way.
    xinfostrip::CalcPanelRects(edge, surface, 40, indent, true, bound, inner);
    EXPECT_EQ(bound.right - bound.left, 47) << "a text 40 wide with indents 2 and 2";
    xinfostrip::CalcPanelRects(edge, surface, 18, indent, true, bound, inner);
    EXPECT_EQ(bound.right - bound.left, 25) << "an empty panel's content width";
}

TEST(PanelRects, TheHitTestCountsEveryEdgeAndNoEmptyRectangle)
{
    const RECT rect{188, 0, 238, 20};
    EXPECT_TRUE(xinfostrip::PointInRectInclusive(rect, POINT{238, 20}));
    EXPECT_TRUE(xinfostrip::PointInRectInclusive(rect, POINT{188, 0}));
    EXPECT_FALSE(xinfostrip::PointInRectInclusive(rect, POINT{239, 5}));
    // This rectangle has no width, so even a point on its left edge misses it.
    EXPECT_FALSE(xinfostrip::PointInRectInclusive(RECT{5, 5, 5, 10}, POINT{5, 6}));
}

} // namespace
