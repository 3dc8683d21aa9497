// The graph items, the event tick numbering, the minimum-size splitter and the graph page's rows.

#include "app/Duve/display/CGraphMainPage.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemContainer.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/display/CXSplitter.h"
#include "app/Duve/display/CXTickManager.h"
#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tick 1 opens the span and tick 3 closes it, so they get arrow styles 1 and 2, and a reversed
// direction swaps the two. The numbers start at 1 on the span's first tick. A tick in the
// unnumbered list shows "?" and uses up no number, so with {1} listed tick 2 becomes "1" and tick
// 3 becomes "2".
TEST(TickManager, TicksOfASpanAreNumberedWithArrowsAtItsEnds)
{
    struct Case {
        BOOL reversed;
        std::vector<int> unnumbered;
        std::vector<std::string> labels;
        std::vector<int> styles;
    };
    const Case cases[] = {
        {FALSE, {}, {"", "1", "2", "3", ""}, {0, 1, 0, 2, 0}},
        {TRUE, {}, {"", "1", "2", "3", ""}, {0, 2, 0, 1, 0}},
        {FALSE, {1}, {"", "?", "1", "2", ""}, {0, 1, 0, 2, 0}},
    };
    for (const auto& c : cases) {
        CXTickManager ticks;
        for (int i = 0; i < 5; ++i)
            ticks.AddTickMark(0, "", i * 10, i, 0, 2);
        // The other trace's tick is added last, so GetTick(0) to GetTick(4) still return trace 0's
        // ticks. Its position of 5 lies between the first two and must not disturb their numbers.
        ticks.AddTickMark(1, "", 5, 99, 0, 2);
        ticks.LabelTicks(0, c.reversed, 1, 3, TRUE, c.unnumbered.data(), static_cast<int>(c.unnumbered.size()));
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(std::string(ticks.GetTick(i)->GetLabel().GetString()), c.labels[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(ticks.GetTick(i)->GetStyle(), c.styles[static_cast<size_t>(i)]) << i;
        }
        // The index comes first here and the trace second, the reverse of AddTickMark, which takes
        // the trace first. Index 0 of trace 1 is the tick with id 99, and index 1 of that trace
        // gives null.
        EXPECT_EQ(ticks.FindTickMark(0, 1)->GetId(), 99) << "another trace's ticks are counted apart";
        EXPECT_EQ(ticks.FindTickMark(1, 1), nullptr);
    }
}

// With the span flag off the count begins at the trace's first tick. Tick 1 is therefore "2",
// where a span starting at tick 1 would make it "1". Ticks after the last index stay blank.
TEST(TickManager, WithoutASpanTicksUpToTheLastAreNumbered)
{
    CXTickManager ticks;
    for (int i = 0; i < 4; ++i)
        ticks.AddTickMark(0, "", i, i, 0, 2);
    ticks.LabelTicks(0, FALSE, 0, 1, FALSE, nullptr, 0);
    EXPECT_EQ(std::string(ticks.GetTick(1)->GetLabel().GetString()), "2");
    EXPECT_EQ(std::string(ticks.GetTick(2)->GetLabel().GetString()), "");
}

TEST(GraphItems, TheNearestMarkerIsHitAndTheLaterOneOnATie)
{
    struct Case {
        int first;
        int second;
        int expectedId;
    };
    // The mouse is at 100. Markers at 95 and 115 are 5 and 15 away, so the first wins; at 90 and
    // 110 both are 10 away and the one added later wins; at 200 and 300 neither is near enough.
    const Case cases[] = {{95, 115, 1}, {90, 110, 2}, {200, 300, -1}};
    for (const auto& c : cases) {
        CXGraphItemContainer container;
        container.SetSelectable(TRUE);
        for (int id : {1, 2}) {
            CXGraphItemMarker* marker = container.AddMarker(0, 'A', id, TA_RIGHT);
            marker->SetArea({0, 0, 400, 100});
            // The marker sits at y 0 and the mouse at y 50, so a hit must not depend on the two
            // heights agreeing.
            POINT at{id == 1 ? c.first : c.second, 0};
            marker->SetPosition(&at);
        }
        const POINT mouse{100, 50};
        const BOOL hit = container.HitTest(&mouse);
        // An id of -1 stands for no hit, and the case ends here because there is no selected item
        // to look at.
        if (c.expectedId < 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(container.GetSelectedItem()->GetId(), c.expectedId);
    }
}

TEST(GraphItems, DarkSchemeMakesLabelsWhiteAndAColourReachesLaterMarkers)
{
    CXGraphItemContainer container;
    // This marker exists before the scheme changes, so the white colour has to reach items already
    // in the container. The colour set later is checked on a marker added after it.
    CXGraphItemMarker* first = container.AddMarker(0, 'A', 1, TA_RIGHT);
    container.SetDarkScheme(TRUE);
    EXPECT_EQ(first->GetColor(), RGB(255, 255, 255));
    container.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(container.AddMarker(1, 'a', 3, TA_RIGHT)->GetColor(), RGB(1, 2, 3));
    // The result can be null, so code that passes a kind it has not checked must test the pointer
    // before using it.
    EXPECT_EQ(container.AddMarker(7, 'x', 9, TA_RIGHT), nullptr) << "an unknown kind makes nothing";
}

// Opens the protected row record and layout routine to the tests. The rows come in by value, so
// the layout changes a copy and hands it back. A row is written as minimum, ideal and current
// size, and 7 is the thickness of a bar.
struct Splitter : CXSplitter {
    using CXSplitter::CRowColInfo;
    std::vector<CRowColInfo> layOut(std::vector<CRowColInfo> rows, int extent)
    {
        LayoutRowsOrColumns(rows, extent, 7);
        return rows;
    }
};

TEST(MinimumSizeSplitter, SqueezedRowsTakeTheirMinimumFromTheOthers)
{
    struct Case {
        int extent;
        std::vector<int> sizes;
        int firstIdeal;
        const char* why;
    };
    // At 500 the two bars leave 486. The last row needs its minimum of 207 and the middle one 39,
    // so the first gets 240, and its ideal size is lowered to match. At 700 the first keeps its
    // ideal 400 and the last gets 686 - 400 - 39 = 247. At 0 the ideal 400 survives although the
    // size is 0. At 300 the first two keep their minimums and the last gets 286 - 159 = 127, below
    // its own 207.
    const Case cases[] = {
        {500, {240, 39, 207}, 240, "the last row's shortfall comes out of the first"},
        {700, {400, 39, 247}, 400, "the last row takes the rest"},
        {0, {0, 0, 0}, 400, "no room: nothing reaches past the window"},
        {300, {120, 39, 127}, 225, "the minimums that do not fit are cut from the last row"},
    };
    for (const auto& c : cases) {
        Splitter splitter;
        const auto rows = splitter.layOut({{120, 400, 0}, {39, 39, 0}, {207, 100, 0}}, c.extent);
        // Starts with the two bars of 7, which are counted even when the extent is 0. That is why
        // the upper bound below is never less than 14.
        int total = 14;
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(rows[i].nCurSize, c.sizes[i]) << c.why << ", row " << i;
            total += rows[i].nCurSize;
        }
        EXPECT_EQ(rows[0].nIdealSize, c.firstIdeal) << c.why;
        EXPECT_LE(total, std::max(c.extent, 14)) << c.why;
    }
}

TEST(MinimumSizeSplitter, ARowBelowItsMinimumIsLaidOutAtIt)
{
    Splitter splitter;
    const auto rows = splitter.layOut({{120, 50, 0}, {39, 39, 0}, {10, 0, 0}}, 600);
    EXPECT_EQ(rows[0].nCurSize, 120);
}

TEST(MinimumSizeSplitter, OnlyBarsZeroToOneHundredTwentySevenLock)
{
    CXSplitter splitter;
    splitter.SetBarLock(-1, 1);
    splitter.SetBarLock(128, 1);
    // Looks at every valid bar, so an index of -1 or 128 that landed in a neighbouring slot would
    // show up.
    for (int bar = 0; bar < CXSplitter::kBarLocks; ++bar)
        EXPECT_FALSE(splitter.IsBarLocked(bar)) << bar;
    EXPECT_FALSE(splitter.IsBarLocked(-1));
    splitter.SetBarLock(1, 2);
    EXPECT_FALSE(splitter.IsBarLocked(1)) << "only the value 1 locks";
    splitter.SetBarLock(1, 1);
    EXPECT_TRUE(splitter.IsBarLocked(1));
}

TEST(GraphPage, TheGraphRowFollowsTheMainWindowsHeight)
{
    EXPECT_EQ(CGraphMainPage::InitialGraphHeight(600), 292);
    // 600 - 207 - 118 = 275. The starting height of 292 comes from a function of its own, so the
    // first resize changes the row even if the main height stays the same.
    EXPECT_EQ(CGraphMainPage::ResizedGraphHeight(600, 207), 275);
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 600, nullptr, nullptr);
    CGraphMainPage page;
    // Rows of 292, 39 and 207 with two bars between them.
    const int height = 292 + 39 + 207 + 2 * page.GetSplitter().m_cySplitter;
    ASSERT_TRUE(page.Create(&parent, CRect(0, 0, 640, height), 600, nullptr));
    int current = 0;
    int minimum = 0;
    page.GetSplitter().GetRowInfo(0, current, minimum);
    EXPECT_EQ(current, 292);
    EXPECT_EQ(minimum, 120);
    page.GetSplitter().GetRowInfo(2, current, minimum);
    EXPECT_EQ(current, 207);
    // The splitter fills the page first, which gives the new pixel to the data view (208).
    page.MoveWindow(0, 0, 640, height + 1, TRUE);
    // The data view now has 208 pixels, so the graph row goes from 292 to 600 - 208 - 118 = 274,
    // though the page itself grew.
    page.GetSplitter().GetRowInfo(0, current, minimum);
    EXPECT_EQ(current, CGraphMainPage::ResizedGraphHeight(600, 208)) << "the main height less the data view and 118";
    ASSERT_NE(page.GetGraphWnd(), nullptr);
    EXPECT_EQ(page.GetGraphWnd()->GetMarkerManager()->GetMode(), 2);
    // The page goes first, since destroying the parent would take its child windows with it.
    page.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace

#include "app/Duve/display/CPreviewZoomDuve.h"

namespace {

TEST(ZoomPreview, ASmallViewStillShowsABoxFourPixelsWide)
{
    const std::vector<std::int32_t> samples(1000, 10 * 1024);
    CPreviewZoomDuve preview(100, 100, 100, 60, 0, 1024, 1);
    preview.SetLevelRange(0.0, 40.0);
    preview.AddCurve(samples.data(), 1000, 0.0, 10.0, 0.0, 0, 0);
    preview.SetRect({500, 10, 600, 70});
    // The view is 100 pixels for a distance of 10, so 0.1 is one pixel wide and is widened to
    // four, starting at 500 + 50. The levels have 60 rows for 40 dB, so 0.1 dB is a fraction of a
    // row and is raised to four as well.
    preview.SetBox(5.0, 5.1, 20.0, 19.9);
    const RECT box = preview.BoxRect();
    EXPECT_EQ(box.left, 550);
    EXPECT_EQ(box.right - box.left, 4);
    EXPECT_EQ(box.bottom - box.top, 5) << "four rows and the one added to its bottom";
    // A box over the whole range fills the rectangle exactly, except that its bottom is 71, one
    // row past the 70 given to SetRect.
    preview.SetBox(0.0, 10.0, 40.0, 0.0);
    const RECT full = preview.BoxRect();
    EXPECT_EQ(full.left, 500);
    EXPECT_EQ(full.right, 600);
    EXPECT_EQ(full.top, 10);
    EXPECT_EQ(full.bottom, 71);
}

} // namespace
