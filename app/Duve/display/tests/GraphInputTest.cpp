// The graph window under real input: a marker dragged along the trace, an event tick picked once
// per press however often the pressed pointer crosses it, the zoom tool dragged by the point it
// was grabbed at.

#include "app/Duve/display/CDragIcon.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/display/CXGraphItemTickMark.h"
#include "app/Duve/display/tests/GraphTestWindow.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Owner : CWnd {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CGraphWnd::kTickPicked)
            picked.push_back(static_cast<int>(wParam));
        if (message == CGraphWnd::kMarkerMoved)
            ++moves;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<int> picked;
    int moves = 0;
};

struct OwnedGraph : GraphTestWindow {
    OwnedGraph()
    {
        owner.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        graph.SetOwner(owner.m_hWnd);
        graph.UpdateMarkers(false);
        graph.UpdateWindow();
    }
    ~OwnedGraph() { owner.DestroyWindow(); }
    Owner owner;
};

TEST(GraphInput, APressedPointerReportsATickOncePerPress)
{
    OwnedGraph window;
    window.graph.AddEventMark(0, "1", 100, 4, 0);
    window.graph.LayoutEventMarks();
    const POINT tick = window.graph.FindEventMark(0, 0)->GetPos();
    duve::testing::drag(window.graph.m_hWnd, {tick.x - 6, 100}, {tick.x + 6, 100});
    duve::testing::pumpQueued();
    EXPECT_EQ(window.owner.picked, std::vector<int>{4}) << "moves over the same tick report nothing new";
    duve::testing::tap(window.graph.m_hWnd, {tick.x, 100});
    duve::testing::pumpQueued();
    EXPECT_EQ(window.owner.picked, (std::vector<int>{4, 4})) << "a new press reports it again";
}

TEST(GraphInput, TheZoomToolFollowsThePointerByWhereItWasGrabbed)
{
    OwnedGraph window;
    window.graph.CreateDragIcon({200, 100});
    window.graph.ShowDragIcon(TRUE);
    CDragIcon& icon = *window.graph.GetDragIcon();
    const POINT start = icon.GetPosition();
    // Grabbed near its corner, moved 50 right and 20 down: the icon moves as much, not under the pointer's centre.
    duve::testing::drag(window.graph.m_hWnd, {start.x + 4, start.y + 6}, {start.x + 54, start.y + 26});
    duve::testing::pumpQueued();
    EXPECT_EQ(icon.GetPosition().x, start.x + 50);
    EXPECT_EQ(icon.GetPosition().y, start.y + 20);
    EXPECT_FALSE(icon.IsDragging()) << "the release ends the drag";
    // Hidden, it is not grabbed: the press falls on the plot.
    window.graph.ShowDragIcon(FALSE);
    const POINT moved = icon.GetPosition();
    duve::testing::drag(window.graph.m_hWnd, {moved.x + 4, moved.y + 6}, {moved.x + 84, moved.y + 6});
    duve::testing::pumpQueued();
    EXPECT_EQ(icon.GetPosition().x, moved.x);
}

TEST(DragIcon, AGrabbedIconMovesByItsGrabOffsetInsideItsBoundsAndSaysWhichEdgesHeldIt)
{
    const RECT bounds{10, 20, 210, 120};
    const struct {
        const char* name;
        POINT press;
        POINT move;
        bool grabbed;
        POINT corner;
        int result;
    } cases[] = {
        {"moved inside", {52, 52}, {72, 62}, true, {70, 60}, CDragIcon::kMoved},
        {"the last column and row still grab", {82, 82}, {92, 82}, true, {60, 50}, CDragIcon::kMoved},
        {"past the right bound", {52, 52}, {400, 52}, true, {178, 50}, CDragIcon::kMoved | CDragIcon::kRight},
        {"past the top-left corner", {52, 52}, {0, 0}, true, {10, 20}, CDragIcon::kMoved | CDragIcon::kLeft | CDragIcon::kTop},
        {"pressed beside the icon", {83, 52}, {100, 52}, false, {50, 50}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDragIcon icon({50, 50});
        icon.SetBounds(bounds);
        EXPECT_EQ(icon.OnLButtonDown(c.press), c.grabbed);
        EXPECT_EQ(icon.OnMouseMove(c.move), c.result);
        EXPECT_EQ(icon.GetPosition().x, c.corner.x);
        EXPECT_EQ(icon.GetPosition().y, c.corner.y);
        icon.EndDrag();
        EXPECT_EQ(icon.OnMouseMove({150, 90}), 0) << "after the drag ended";
    }
    CDragIcon fixed({50, 50});
    fixed.SetBounds(bounds);
    fixed.SetDraggable(false);
    EXPECT_FALSE(fixed.OnLButtonDown({60, 60})) << "an icon that may not be dragged is not grabbed";
}

TEST(GraphInput, DraggingMarkerBLeftPastAPushesA)
{
    OwnedGraph window;
    CMarkerManager* markers = window.graph.GetMarkerManager();
    const POINT a = markers->FindMarker(1)->GetPosition();
    const POINT b = markers->FindMarker(2)->GetPosition();
    duve::testing::drag(window.graph.m_hWnd, {b.x, 150}, {a.x - 60, 150});
    duve::testing::pumpQueued();
    EXPECT_GT(window.owner.moves, 0);
    EXPECT_LT(markers->FindMarker(1)->GetPosition().x, markers->FindMarker(2)->GetPosition().x);
    EXPECT_LT(window.graph.GetMarkerSample(1), window.graph.GetMarkerSample(2));
    EXPECT_LE(markers->FindMarker(2)->GetPosition().x, a.x - 50) << "B followed the pointer";
}

// What reads marker B (the marker navigator, the measurements) reads the distance the graph keeps;
// after B is dragged left of A, up to beyond the trace's start, in the modes that keep the markers
// in order it must be where the graph draws it, after A.
TEST(GraphInput, MarkerBDraggedLeftOfAIsKeptWhereItIsDrawn)
{
    const struct {
        const char* name;
        int mode;
        int pastA;
    } cases[] = {
        {"two markers", 2, 60},
        {"two markers, B beyond the trace's start", 2, 1000},
        {"four markers", 3, 60},
        {"four markers, B beyond the trace's start", 3, 1000},
        {"reflectance", 7, 60},
        {"reflectance, B beyond the trace's start", 7, 1000},
    };
    for (const auto& c : cases) {
        OwnedGraph window;
        window.graph.SetMarkerMode(c.mode);
        window.graph.SetMarkerPosition(1, 400, 0, TRUE);
        window.graph.SetMarkerPosition(2, 600, 0, TRUE);
        window.graph.UpdateWindow();
        CMarkerManager* markers = window.graph.GetMarkerManager();
        const POINT a = markers->FindMarker(1)->GetPosition();
        const POINT b = markers->FindMarker(2)->GetPosition();
        duve::testing::drag(window.graph.m_hWnd, {b.x, 150}, {std::max<LONG>(2, a.x - c.pastA), 150});
        duve::testing::pumpQueued();
        const auto kept = window.graph.GetMarkerDistances();
        const int drawn = markers->FindMarker(2)->GetPosition().x;
        const double atDrawn = window.engine().SampleToDistance(window.engine().PixelToSample(0, drawn), 0);
        EXPECT_GT(kept[1], kept[0]) << c.name << ": B after A";
        EXPECT_NEAR(kept[1], atDrawn, window.engine().GetDistancePerPixel()) << c.name << ": B where it is drawn";
    }
}

} // namespace

#include "app/Duve/display/CGraphMainPage.h"
#include "platform/win/InputScript.h"

#include <string>

namespace {

// A press, then the moves, then the release, each handled before the next is given: the pointer
// leaves the bar for the panes, and only the capture the press takes brings the moves back.
void dragHeld(HWND window, POINT from, POINT to)
{
    auto step = [&](const std::string& text) {
        std::string error;
        InputScript::parse(text, error)->replay(window);
        duve::testing::pumpQueued();
    };
    step("press:" + std::to_string(from.x) + "," + std::to_string(from.y));
    step("move:" + std::to_string(to.x) + "," + std::to_string((from.y + to.y) / 2) + " move:" + std::to_string(to.x)
        + "," + std::to_string(to.y));
    step("release");
}

// Only the bar under the graph moves; the one between the data manager strip and the data view is
// locked.
TEST(GraphPageInput, OnlyTheBarUnderTheGraphCanBeDragged)
{
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 720, nullptr, nullptr);
    CGraphMainPage page;
    // The data view has room to give, so only the lock keeps the bar from moving down.
    ASSERT_TRUE(page.Create(&parent, CRect(0, 0, 640, 700), 625, nullptr));
    CXSplitter& splitter = page.GetSplitter();
    auto rows = [&] {
        std::vector<int> sizes;
        for (int row = 0; row < 3; ++row) {
            int current = 0;
            int minimum = 0;
            splitter.GetRowInfo(row, current, minimum);
            sizes.push_back(current);
        }
        return sizes;
    };
    const auto before = rows();
    const int gap = splitter.m_cySplitter;
    const int lockedBar = before[0] + gap + before[1] + gap / 2;
    ASSERT_GT(before[2], 207 + 30);
    dragHeld(splitter.m_hWnd, {300, lockedBar}, {300, lockedBar + 30});
    EXPECT_EQ(rows(), before) << "the locked bar stays";
    const int graphBar = before[0] + gap / 2;
    dragHeld(splitter.m_hWnd, {300, graphBar}, {300, graphBar - 40});
    EXPECT_EQ(rows()[0], before[0] - 40) << "the graph's bar follows the pointer";
    page.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
