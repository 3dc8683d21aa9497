// The graph window under real input: a marker dragged along the trace, an event tick picked once
// per press however often the pressed pointer crosses it.

#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/display/CXGraphItemTickMark.h"
#include "app/Duve/display/tests/GraphTestWindow.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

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

} // namespace
