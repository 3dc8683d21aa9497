// The status bar's panes and item lists: layout of items inside a pane, the gauges' segments and
// bands, hidden items, lists matched to panes past separators, and the click report.

#include "ruro/Ruro/CCustomStatusBar.h"
#include "ruro/Ruro/CStatusItemProgress.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using ruro::testing::Canvas;
using ruro::testing::NoticeLog;

// An item that remembers where it was drawn.
class PlacedItem : public CStatusItem {
public:
    // The item keeps a reference to the caller's map, so the map has to outlive it. `measured`
    // only matters when `width` is 0.
    PlacedItem(UINT id, UINT width, std::map<UINT, CRect>& placed, UINT measured = 0)
        : CStatusItem(id, width), m_placed(placed), m_measured(measured)
    {
    }
    // Keyed by id: an item that was not drawn leaves no entry, so comparing whole maps also checks
    // which items were skipped.
    void DrawItem(CDC*, CRect& rect) override { m_placed[m_nID] = rect; }
    // A fixed width wins over the measured one. With both at 0 the item reports no width, which is
    // the third case of the placement test below.
    UINT GetOutputWidth(CDC*) override { return m_nWidth ? m_nWidth : m_measured; }

private:
    std::map<UINT, CRect>& m_placed;
    UINT m_measured;
};

// Each item starts where the one before it ended. In the second case item 2 would reach 40 + 90 =
// 130 and is cut to the pane's right edge at 110, so item 3 gets no room and no call. In the third
// case a width of 0 takes everything from 40 to 110, again leaving nothing for item 3.
TEST(StatusItemList, ItemsArePlacedFromTheLeftUntilTheEdgeOrAnItemWithoutWidth)
{
    struct Case {
        std::vector<UINT> widths;
        std::map<UINT, CRect> expected;
        const char* why;
    };
    // The pane is (10, 0, 110, 20); item ids are 1, 2, 3...
    const Case cases[] = {
        {{30, 40}, {{1, CRect(10, 0, 40, 20)}, {2, CRect(40, 0, 80, 20)}}, "side by side, the rest left alone"},
        {{30, 90, 10}, {{1, CRect(10, 0, 40, 20)}, {2, CRect(40, 0, 110, 20)}}, "cut at the edge, nothing after"},
        {{30, 0, 10}, {{1, CRect(10, 0, 40, 20)}, {2, CRect(40, 0, 110, 20)}}, "no width: the rest of the pane"},
    };
    for (const auto& c : cases) {
        std::map<UINT, CRect> placed;
        // The list is given plain pointers, so the items are held by unique_ptr: their addresses
        // stay the same while the vector grows. The list is declared after them and goes first.
        std::vector<std::unique_ptr<PlacedItem>> items;
        CStatusItemList list;
        for (std::size_t i = 0; i < c.widths.size(); ++i) {
            items.push_back(std::make_unique<PlacedItem>(static_cast<UINT>(i + 1), c.widths[i], placed));
            list.AddItem(items.back().get());
        }
        Canvas canvas(120, 20);
        CRect pane(10, 0, 110, 20);
        list.DrawList(canvas.dc(), pane);
        EXPECT_EQ(placed, c.expected) << c.why;
    }
}

// Items before the asked one are measured to find its place but not drawn. The first has no fixed
// width and measures 25, so the second runs from 25 to 25 + 30 = 55, and the map holds the second
// alone.
TEST(StatusItemList, RefreshDrawsOnlyTheAskedItemAtItsMeasuredPlace)
{
    std::map<UINT, CRect> placed;
    PlacedItem first(1, 0, placed, 25);
    PlacedItem second(2, 30, placed);
    CStatusItemList list;
    list.AddItem(&first);
    list.AddItem(&second);
    Canvas canvas(120, 20);
    CRect pane(0, 0, 100, 20);
    EXPECT_TRUE(list.RefreshItem(2, canvas.dc(), pane));
    EXPECT_EQ(placed, (std::map<UINT, CRect>{{2, CRect(25, 0, 55, 20)}}));
    // An id that is not in the list is reported by the return value.
    EXPECT_FALSE(list.RefreshItem(9, canvas.dc(), pane));
}

// A list made without a width adds up its items, 30 + 45 = 75. A width given to the constructor is
// returned as it stands, and kStretch overrides even that: the 200 is ignored and the answer is 1.
TEST(StatusItemList, WidthIsFixedOrTheSumOfItemsAndStretchGivesOne)
{
    std::map<UINT, CRect> placed;
    PlacedItem a(1, 30, placed);
    PlacedItem b(2, 45, placed);
    CStatusItemList summed;
    summed.AddItem(&a);
    summed.AddItem(&b);
    EXPECT_EQ(summed.CalcWidth(), 75u);
    CStatusItemList fixed(200, 0);
    EXPECT_EQ(fixed.CalcWidth(), 200u);
    CStatusItemList stretched(200, CStatusItemList::kStretch);
    EXPECT_EQ(stretched.CalcWidth(), 1u);
    // Setting the list's id hands it on to the items already in the list, which is how an item
    // learns its pane.
    summed.SetID(7);
    EXPECT_EQ(a.GetPaneID(), 7u);
    EXPECT_EQ(b.GetPaneID(), 7u);
}

// How many of the ten segments of a 100-pixel gauge are drawn full.
int fullSegments(CStatusItemProgress& gauge)
{
    Canvas canvas(100, 10);
    CRect rect(0, 0, 100, 10);
    gauge.DrawItem(canvas.dc(), rect);
    int full = 0;
    // Samples the middle of each 10-pixel segment, x = 5, 15 up to 95, clear of the segments'
    // edges. The colour must match exactly, so this works only for a gauge made with RGB(0, 0,
    // 255) and ten segments or none.
    for (int k = 0; k < 10; ++k)
        full += canvas.pixel(k * 10 + 5, 5) == RGB(0, 0, 255);
    return full;
}

TEST(StatusItemProgress, FilledSegmentsFollowThePosition)
{
    struct Case {
        int position;
        int full;
        const char* why;
    };
    // The share is cut to a whole number: 55 * 10 / 100 gives 5. Position 1 would give 0 by the
    // same sum, yet one segment is expected, so that any progress at all can be seen.
    const Case cases[] = {
        {0, 0, "empty"},
        {1, 1, "a small position shows one segment"},
        {55, 5, "integer share"},
        {100, 10, "the maximum fills all"},
        {-3, 0, "a negative position shows none"},
    };
    for (const auto& c : cases) {
        CStatusItemProgress gauge(1, 100, 100, RGB(0, 0, 255), 10);
        gauge.ChangePos(c.position);
        EXPECT_EQ(fullSegments(gauge), c.full) << c.why;
    }
}

// The order of the calls matters, as each starts from the position the last one left. 37 of 200 is
// 18.5 percent, reported as 18. 250 is stored as 200 and answered with FALSE, so IncPos has no
// room left. -5 is accepted with TRUE but counts as 0 percent, and after the new maximum the
// position reads 0.
TEST(StatusItemProgress, PositionIsClippedToTheMaximumAndReported)
{
    CStatusItemProgress gauge(1, 100, 200, RGB(0, 0, 255), 10);
    EXPECT_TRUE(gauge.ChangePos(37));
    EXPECT_EQ(gauge.ReturnPercentage(), 18u);
    EXPECT_FALSE(gauge.ChangePos(250));
    EXPECT_EQ(gauge.ReturnPos(), 200);
    EXPECT_FALSE(gauge.IncPos());
    EXPECT_TRUE(gauge.ChangePos(-5));
    EXPECT_EQ(gauge.ReturnPercentage(), 0u) << "a negative position does not wrap to a huge share";
    gauge.ChangeMaxPos(50);
    EXPECT_EQ(gauge.ReturnPos(), 0);
    EXPECT_TRUE(gauge.IncPos());
    EXPECT_EQ(gauge.ReturnPos(), 1);
}

// Both the segment count and the maximum are divisors in the gauge's sums, so a 0 in either has to
// be caught before the division. Such a gauge draws no full segment and reports 0 percent.
TEST(StatusItemProgress, NoSegmentsOrNoMaximumDrawsWithoutDividing)
{
    CStatusItemProgress noSegments(1, 100, 100, RGB(0, 0, 255), 0);
    noSegments.ChangePos(50);
    EXPECT_EQ(fullSegments(noSegments), 0);
    CStatusItemProgress noMaximum(1, 100, 0, RGB(0, 0, 255), 10);
    noMaximum.ChangePos(0);
    EXPECT_EQ(fullSegments(noMaximum), 0);
    EXPECT_EQ(noMaximum.ReturnPercentage(), 0u);
}

TEST(StatusItemColorProgress, BandsAreRedThenYellowThenGreen)
{
    // The last two arguments are the first yellow and the first green segment: 0 to 3 are red, 4
    // to 6 yellow, 7 to 9 green.
    CStatusItemColorProgress gauge(1, 100, 100, 10, 4, 7);
    for (int k = 0; k < 10; ++k) {
        COLORREF expected = k < 4 ? RGB(255, 0, 0) : k < 7 ? RGB(255, 255, 0) : RGB(0, 255, 0);
        EXPECT_EQ(gauge.bandColour(k), expected) << "segment " << k;
    }
    gauge.ChangeStyle(CStatusItemColorProgress::Rectangles);
    // Half of the maximum fills segments 0 to 4. The pixels read are in segment 1 (red), segment 4
    // (the last filled one, yellow) and segment 8, which would be green if it were filled.
    gauge.ChangePos(50);
    Canvas canvas(100, 10);
    CRect rect(0, 0, 100, 10);
    gauge.DrawItem(canvas.dc(), rect);
    EXPECT_EQ(canvas.pixel(15, 5), RGB(255, 0, 0));
    EXPECT_EQ(canvas.pixel(45, 5), RGB(255, 255, 0));
    EXPECT_EQ(canvas.pixel(85, 5), ::GetSysColor(COLOR_BTNFACE)) << "past the position: the button face";
}

// The text uses the same whole-number share as the gauge, 37 of 200 giving 18%. A negative
// position is shown as dashes and not as 0%.
TEST(StatusItemColorProgress, PercentageTextShowsTheShareOrDashes)
{
    CStatusItemColorProgress gauge(1, 100, 200, 10, 4, 7);
    gauge.ChangePos(37);
    EXPECT_EQ(gauge.percentageText().str(), "18%");
    gauge.ChangePos(-1);
    EXPECT_EQ(gauge.percentageText().str(), "- -");
}

// Both items draw on one canvas, so the text has to be checked first: the white pixel shows that
// hidden text painted nothing, and the gauge then paints over it.
TEST(StatusItems, HiddenTextLeavesItsPixelsOtherHiddenItemsShowTheButtonFace)
{
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    Canvas canvas(40, 10);
    CRect rect(0, 0, 40, 10);
    CStatusItemText text(1, "Ready", 40, DT_LEFT);
    text.HideShow(FALSE);
    text.DrawItem(canvas.dc(), rect);
    EXPECT_EQ(canvas.pixel(20, 5), RGB(255, 255, 255));
    CStatusItemProgress gauge(2, 40, 100, RGB(0, 0, 255), 4);
    // At its maximum a visible gauge would have all its segments full, so the button face can only
    // come from its being hidden.
    gauge.ChangePos(100);
    gauge.HideShow(FALSE);
    gauge.DrawItem(canvas.dc(), rect);
    EXPECT_EQ(canvas.pixel(20, 5), face);
}

// A bar with two panes and a separator between them, in a real parent window. The lists, items and
// arrays are members because the bar is given pointers to them and they must last through the
// whole test.
class CustomStatusBarTest : public testing::Test {
protected:
    // Pane ids must not be 0, since a 0 in the id array stands for a separator.
    static constexpr UINT kFirst = 501;
    static constexpr UINT kSecond = 502;

    void SetUp() override
    {
        // The parent comes first because the bar is created as its child. A failed ASSERT here
        // keeps the test body from running on a half-built bar.
        ASSERT_TRUE(m_parent.create(400, 200));
        ASSERT_TRUE(m_bar.Create(&m_parent));
        // No frame lays the bar out here.
        m_bar.MoveWindow(0, 150, 400, 30);
        // The items are in their lists before SetIndicators runs, and it gives them the id of
        // their pane.
        m_first.AddItem(&m_ready);
        m_second.AddItem(&m_gauge);
        // The 3 counts the ids, separator included, while m_lists has only two entries.
        ASSERT_TRUE(m_bar.SetIndicators(m_ids, 3, m_lists, nullptr));
    }
    // Destroying the parent window takes the bar's window with it while the lists and items still
    // exist.
    void TearDown() override { m_parent.DestroyWindow(); }

    NoticeLog m_parent{{CCustomStatusBar::kPaneClicked}};
    CCustomStatusBar m_bar;
    CStatusItemText m_ready{1, "Ready", 80, DT_LEFT};
    CStatusItemProgress m_gauge{2, 100, 100, RGB(0, 0, 255), 10};
    CStatusItemList m_first{80, 0};
    CStatusItemList m_second{100, 0};
    // One entry for each id that is not 0, in the same order as m_ids.
    CStatusItemList* m_lists[2] = {&m_first, &m_second};
    UINT m_ids[3] = {kFirst, 0, kSecond};
};

// The separator uses up no entry of the list array: kSecond is the third id but gets the second
// list. An id that belongs to no pane gives a null pointer, which callers have to expect.
TEST_F(CustomStatusBarTest, SeparatorsTakeNoList)
{
    EXPECT_EQ(m_bar.GetListFromPaneID(kFirst), &m_first);
    EXPECT_EQ(m_bar.GetListFromPaneID(kSecond), &m_second);
    EXPECT_EQ(m_bar.GetListFromPaneID(999), nullptr);
    EXPECT_EQ(m_ready.GetPaneID(), kFirst);
    EXPECT_EQ(m_gauge.GetPaneID(), kSecond);
}

TEST_F(CustomStatusBarTest, WholePaneDisplayStampsTheListWithTheDrawCount)
{
    m_bar.DisplayList(kSecond);
    // The draw count is read after the call, so it includes this display. The other list keeps its
    // 0, which shows that only the asked pane was drawn.
    EXPECT_EQ(m_second.ReturnStatusID(), static_cast<UINT>(m_bar.GetDrawCount()));
    EXPECT_EQ(m_first.ReturnStatusID(), 0u);
    // No pane has this id. There is nothing to compare: both calls just have to return without
    // using a missing list.
    m_bar.DisplayList(999);
    m_bar.RefreshItem(999, 1);
}

TEST_F(CustomStatusBarTest, GivenFontSetsTheBarHeight)
{
    CFont font;
    // A negative height asks for a character height of 12 pixels; a positive one would mean the
    // cell height and spoil the sum 12 + 7 below.
    font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
    // The second call on the same bar: setting the panes again has to succeed and take the new
    // font.
    ASSERT_TRUE(m_bar.SetIndicators(m_ids, 3, m_lists, &font));
    EXPECT_EQ(m_bar.GetHeight(), 12 + 7);
}

TEST_F(CustomStatusBarTest, ClickOnAPaneTellsTheParentItsId)
{
    CRect pane;
    m_bar.GetItemRect(0, &pane);
    // The point lies 3 pixels inside the pane, past its border. No message loop runs here, so the
    // notice has to reach the parent before SendMessage returns.
    m_bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pane.left + 3, pane.top + 3));
    // Exactly one notice for one click. The ASSERT also guards the index on the next line.
    ASSERT_EQ(m_parent.notices.size(), 1u);
    EXPECT_EQ(m_parent.notices[0].wParam, static_cast<WPARAM>(kFirst));
}

} // namespace
