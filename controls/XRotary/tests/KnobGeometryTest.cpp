#include "controls/XRotary/KnobGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace xrotary;

// A knob of 240 x 240 pixels with the initial values: radius 35, start 270, spacing 45.
constexpr int kCentre = 120;
constexpr double kRadius = 35;

struct PointCase {
    int position;
    KnobPoint tick;
    KnobPoint anchor;
};

TEST(KnobGeometry, EightPositionsPlaceTheirTicksAndCaptionAnchorsRoundTheCentre)
{
    const PointCase cases[] = {
        {0, {120, 78}, {120, 73}},
        {1, {149, 90}, {153, 86}},
        {2, {162, 120}, {167, 120}},
        {3, {149, 149}, {153, 153}},
        {4, {119, 162}, {119, 167}},
        {5, {90, 149}, {86, 153}},
        {6, {78, 119}, {73, 119}},
        {7, {90, 90}, {86, 86}},
    };
    for (const auto& c : cases) {
        const KnobPoint tick = PointOnCircle(kRadius + 7, PositionAngle(c.position, 270, 45), kCentre, kCentre);
        const KnobPoint anchor =
            PointOnCircle(kRadius + 12, ReducedAngle(PositionAngle(c.position, 270, 45)), kCentre, kCentre);
        EXPECT_EQ(tick.x, c.tick.x) << "position " << c.position;
        EXPECT_EQ(tick.y, c.tick.y) << "position " << c.position;
        EXPECT_EQ(anchor.x, c.anchor.x) << "position " << c.position;
        EXPECT_EQ(anchor.y, c.anchor.y) << "position " << c.position;
    }
}

TEST(KnobGeometry, CaptionsLieRoundTheirAnchorsByTheAngleOfTheirPosition)
{
    // A caption of 21 x 13 pixels: half of 21 is -10 (-10.5 to even), half of 13 is -6.
    struct Case {
        int position;
        KnobPoint offset;
        const char* where;
    };
    const Case cases[] = {
        {0, {-10, -13}, "centred above"},
        {1, {0, -13}, "above and to the right"},
        {2, {0, -6}, "right, centred vertically"},
        {3, {0, 0}, "below and to the right"},
        {4, {-10, 0}, "centred below"},
        {5, {-21, 0}, "below and to the left"},
        {6, {-21, -6}, "left, centred vertically"},
        {7, {-21, -13}, "above and to the left"},
    };
    for (const auto& c : cases) {
        const KnobPoint offset = CaptionOffset(ReducedAngle(PositionAngle(c.position, 270, 45)), 21, 13);
        EXPECT_EQ(offset.x, c.offset.x) << c.where;
        EXPECT_EQ(offset.y, c.offset.y) << c.where;
    }
}

TEST(KnobGeometry, OneTurnComesOffAStartAngleOnceOnly)
{
    struct Case {
        float start;
        KnobPoint offset;
    };
    const Case cases[] = {
        {90, {-10, 0}}, {450, {-10, 0}}, {0, {0, -6}}, {360, {0, -6}}, {720, {0, 0}},
    };
    for (const auto& c : cases) {
        const KnobPoint offset = CaptionOffset(ReducedAngle(PositionAngle(0, c.start, 45)), 21, 13);
        EXPECT_EQ(offset.x, c.offset.x) << "start " << c.start;
        EXPECT_EQ(offset.y, c.offset.y) << "start " << c.start;
    }
}

TEST(KnobGeometry, TheIndicatorSitsTwelvePixelsInsideTheRim)
{
    const PointCase cases[] = {{0, {120, 97}, {}}, {2, {143, 120}, {}}, {4, {119, 143}, {}}};
    for (const auto& c : cases) {
        const KnobPoint dot =
            PointOnCircle(kRadius - 12, ReducedAngle(PositionAngle(c.position, 270, 45)), kCentre, kCentre);
        EXPECT_EQ(dot.x, c.tick.x) << "position " << c.position;
        EXPECT_EQ(dot.y, c.tick.y) << "position " << c.position;
    }
}

struct PointerCase {
    int x;
    int y;
    int count;
    int tick;
    const char* why;
};

TEST(KnobGeometry, APointerNamesTheNearestPositionAndSplitsTheGapAfterTheLast)
{
    const PointerCase cases[] = {
        {200, 120, 8, 2, "right"},
        {120, 200, 8, 4, "below"},
        {40, 120, 8, 6, "left"},
        {120, 40, 8, 0, "above"},
        {170, 70, 8, 1, "upper right"},
        {120, 200, 3, 2, "in the gap, nearer the last position (4/6)"},
        {40, 120, 3, 0, "in the gap, nearer position 0 (2/6)"},
        {60, 180, 3, 2, "in the middle of the gap: the last position"},
    };
    for (const auto& c : cases) {
        const double angle = PointerAngle(c.x - kCentre, c.y - kCentre);
        EXPECT_EQ(ClosestTick(angle, 270, 45, c.count), c.tick) << c.why;
    }
}

TEST(KnobGeometry, APointerNamesNoPositionWhereTheArithmeticHasNone)
{
    const double right = PointerAngle(80, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ClosestTick(right, 270, 45, 0), -1) << "no items";
    EXPECT_EQ(ClosestTick(right, 270, 0, 4), -1) << "no spacing (only a stored bag can give one)";
    EXPECT_EQ(ClosestTick(right, 270, -45, 4), -1) << "a negative spacing";
    EXPECT_EQ(ClosestTick(nan, 270, 45, 4), -1) << "no angle";
    EXPECT_EQ(ClosestTick(right, 270, 1e-6F, 4), -1) << "more spacings than 16 bits count";
    EXPECT_EQ(ClosestTick(right, 270 - 720, 45, 8), 2) << "a start angle two turns back is the same knob";
    EXPECT_EQ(ClosestTick(right, 270 + 720, 45, 8), 2) << "and two turns on";
    EXPECT_EQ(ClosestTick(4.70, 270, 55, 7), 0) << "the items fill the turn: no gap to split, position 0 one turn on";
}

TEST(KnobGeometry, StepsSkipDisabledItemsAndStopAfterOneTurn)
{
    struct Case {
        int from;
        bool forward;
        std::vector<bool> enabled;
        int to;
        const char* why;
    };
    const Case cases[] = {
        {0, true, {true, false, false, true}, 3, "items 2 and 3 skipped"},
        {3, true, {true, false, false, true}, 0, "round to position 0"},
        {0, false, {true, false, false, true}, 3, "backward round to the last"},
        {1, true, {false, true, false}, 1, "only the selected item is enabled"},
        {1, true, {false, false, false}, 1, "none is enabled"},
        {0, true, {}, 0, "no items"},
        {7, false, {true, true, true}, 2, "from beyond the last, backward"},
        {7, true, {true, true, true}, 0, "from beyond the last, forward"},
        {7, true, {false, false, false}, 7, "from beyond the last with none enabled: one turn, then stop"},
        {-3, false, {false, false}, -3, "from before the first with none enabled"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotatedPosition(c.from, c.forward, c.enabled), c.to) << c.why;
}

} // namespace
