// The bidirectional data view's combined states align the two directions over the pair's whole
// acquisition; the states of one direction leave the alignment window alone.

#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/display/CDataViewBidir.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/pages/tests/PageFixtures.h"
#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

namespace {

using namespace pages_test;

TEST(BidirAlignment, TheCombinedStatesAlignOverTheWholeAcquisition)
{
    RegisterServers();
    CBidirDataManager data;
    data.AddBidirInfo(MeasuredPair().get());
    ASSERT_TRUE(data.GetCurrentBidirInfo());
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 300, nullptr, nullptr);
    CDistanceUnit unit;
    struct Case {
        int state;
        bool aligned;
    };
    // The simulated link is 25 km long; its acquisition reaches a little past the end.
    for (const Case c : {Case{13, false}, Case{14, false}, Case{15, true}, Case{16, true}}) {
        CGraphWnd graph;
        graph.SetDistanceUnit(&unit);
        ASSERT_TRUE(graph.Create(&parent, CRect(0, 0, 640, 300), 1));
        graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        CModeManager modes;
        modes.SetGraphWnd(&graph);
        CDataViewBidir view;
        view.SetModeManager(&modes);
        view.SetBidirData(&data);
        view.SetModeNumber(c.state);
        view.RebuildEventMarks();
        EXPECT_EQ(graph.GetAlignmentStart(), 0.0) << c.state;
        if (c.aligned) {
            EXPECT_GT(graph.GetAlignmentEnd(), 25.0) << c.state << ": in kilometres, past the fibre's end";
            EXPECT_LT(graph.GetAlignmentEnd(), 60.0) << c.state;
        } else {
            EXPECT_EQ(graph.GetAlignmentEnd(), 0.0) << c.state;
        }
        graph.DestroyWindow();
    }
    parent.DestroyWindow();
}

} // namespace
