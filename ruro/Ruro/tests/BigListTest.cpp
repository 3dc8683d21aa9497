// The big list: arrow buttons and the wheel step the selection and report it as the list's
// selection change, the inner list's notifications reach the parent under the big list's id,
// the caption and button layout, and the "BIGLIST" class of dialog templates.

#include "ruro/Ruro/CBigList.h"
#include "ruro/Ruro/tests/OwnerDrawnSupport.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CRect.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ruro::ownerdrawn::RecordingHost;
using ruro::ownerdrawn::Sent;

constexpr UINT kListId = 120;

// Hosts a 240 x 200 list in a parent that records WM_COMMAND messages, so a test can compare
// exactly what the list reported.
class BigList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.create());
        ASSERT_TRUE(m_list.Create(CRect(10, 10, 250, 210), &m_host, kListId));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    void fill(int count)
    {
        for (int i = 0; i < count; ++i)
            m_list.AddString(("item " + std::to_string(i)).c_str());
    }
    // Imitates a click on an arrow button: the id alone, with notification code 0 and no window
    // handle.
    void arrow(UINT id) { m_list.SendMessage(WM_COMMAND, id, 0); }
    // The expected report names the big list's id but carries the inner list box's handle.
    Sent selectionChange()
    {
        return {WM_COMMAND, MAKEWPARAM(kListId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_list.GetListBox()->m_hWnd)};
    }
    CRect childRect(CWnd* child) const
    {
        CRect rect;
        child->GetWindowRect(&rect);
        m_list.ScreenToClient(&rect);
        return rect;
    }

    RecordingHost m_host{{WM_COMMAND}};
    CBigList m_list;
};

// A selection of -1 means none. The name becomes part of the test's name, so it must be unique and
// free of spaces.
struct ArrowCase {
    const char* name;
    int items;
    int selected;
    UINT button;
    int selectedAfter;
    bool notified;
};

class BigListArrows : public BigList, public ::testing::WithParamInterface<ArrowCase> { };

// Selecting an item in code is expected to send nothing, so the host should hold just what the
// arrow caused; comparing the whole vector also catches surplus messages.
TEST_P(BigListArrows, StepTheSelectionAndReportIt)
{
    const auto& c = GetParam();
    fill(c.items);
    m_list.SetCurSel(c.selected);
    arrow(c.button);
    EXPECT_EQ(m_list.GetCurSel(), c.selectedAfter);
    std::vector<Sent> expected;
    if (c.notified)
        expected.push_back(selectionChange());
    EXPECT_EQ(m_host.sent, expected);
}

// At either end the selection stays but is still reported, while the first selection made from
// none is silent.
INSTANTIATE_TEST_SUITE_P(Table, BigListArrows,
    ::testing::Values(ArrowCase{"DownMovesOne", 5, 2, CBigList::kDownButtonId, 3, true},
        ArrowCase{"UpMovesOne", 5, 2, CBigList::kUpButtonId, 1, true},
        ArrowCase{"DownOnTheLastStaysButReports", 5, 4, CBigList::kDownButtonId, 4, true},
        ArrowCase{"UpOnTheFirstStaysButReports", 5, 0, CBigList::kUpButtonId, 0, true},
        ArrowCase{"NothingSelectedSelectsTheFirstSilently", 5, -1, CBigList::kDownButtonId, 0, false},
        ArrowCase{"AnEmptyListSelectsNothing", 0, -1, CBigList::kUpButtonId, -1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One notch is 120, so -360 is three down and 240 is two up, yet each turn moves the selection by
// one. The first goes straight to the handler, the second through the window message with the
// distance in its high word.
TEST_F(BigList, AWheelTurnOfSeveralNotchesMovesOneItem)
{
    fill(6);
    m_list.SetCurSel(1);
    EXPECT_TRUE(m_list.CallOnMouseWheel(0, -360, CPoint(0, 0)));
    EXPECT_EQ(m_list.GetCurSel(), 2);
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 240), 0);
    EXPECT_EQ(m_list.GetCurSel(), 1);
    EXPECT_EQ(m_host.sent.size(), 2U);

    m_list.EnableMouseWheel(FALSE);
    EXPECT_FALSE(m_list.CallOnMouseWheel(0, -120, CPoint(0, 0)));
    EXPECT_EQ(m_list.GetCurSel(), 1);
}

TEST_F(BigList, TheInnerListsNotificationsReachTheParentUnderTheBigListsId)
{
    fill(3);
    auto* inner = m_list.GetListBox();
    // The inner list has the same id as the big list, so its notification can pass on unchanged.
    EXPECT_EQ(inner->GetDlgCtrlID(), static_cast<int>(kListId));
    m_list.SendMessage(WM_COMMAND, MAKEWPARAM(kListId, LBN_DBLCLK), reinterpret_cast<LPARAM>(inner->m_hWnd));
    EXPECT_EQ(m_host.sent, (std::vector<Sent>{{WM_COMMAND, MAKEWPARAM(kListId, LBN_DBLCLK),
                               reinterpret_cast<LPARAM>(inner->m_hWnd)}}));
}

TEST_F(BigList, ReleasingAnArrowGivesTheFocusToTheList)
{
    m_host.SetFocus();
    m_list.SendMessage(CTriangleButton::kReleased, 0, 0);
    EXPECT_EQ(::GetFocus(), m_list.GetListBox()->m_hWnd);
}

TEST_F(BigList, CaptionAndButtonsTakeTheirPlaces)
{
    // 240 x 200: buttons one sixth of the width (40), caption 20 high.
    EXPECT_EQ(childRect(m_list.GetListBox()), CRect(2, 23, 197, 198));
    // The up button starts under the caption at 23 and ends 40 lower; the down button ends at the
    // bottom, 200, and starts 40 above it.
    EXPECT_EQ(childRect(m_list.GetButton(CBigList::kUpButtonId)), CRect(198, 23, 240, 63));
    EXPECT_EQ(childRect(m_list.GetButton(CBigList::kDownButtonId)), CRect(198, 160, 240, 200));

    m_list.NoCaption();
    EXPECT_EQ(childRect(m_list.GetListBox()).top, 3) << "the list moves up to the top";

    m_list.ChangeButtonSize(30);
    // With 30 the left edge is 240 - 30 - 2 = 208 and the top 200 - 30 = 170.
    EXPECT_EQ(childRect(m_list.GetButton(CBigList::kDownButtonId)), CRect(208, 170, 240, 200));
}

TEST_F(BigList, AFontMakesTheCaptionOneLineHighAndTheItemsTaller)
{
    CFont font;
    font.CreatePointFont(140, "DejaVu Sans");
    m_list.SetFont(&font);
    // Measures the same font independently. The item height is cut to a whole number: a line of 22
    // gives 28.6 and so 28.
    CClientDC dc(&m_list);
    dc.SelectObject(&font);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    EXPECT_EQ(m_list.GetCaptionHeight(), metrics.tmHeight);
    EXPECT_EQ(m_list.GetListBox()->GetItemHeight(0), static_cast<int>(metrics.tmHeight * 1.3));
}

TEST(BigListClass, ADialogTemplateControlWorksAndFreesItself)
{
    RecordingHost host({WM_COMMAND});
    ASSERT_TRUE(host.create());
    // The window is created by class name alone, as a dialog template does; the test constructs no
    // CBigList itself and finds the object through its handle.
    HWND window = ::CreateWindowExW(0, u"BIGLIST", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, host.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kListId)), nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto* list = dynamic_cast<CBigList*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(list, nullptr);
    list->AddString("a");
    list->AddString("b");
    list->SetCurSel(0);
    list->SendMessage(WM_COMMAND, CBigList::kDownButtonId, 0);
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(host.sent.size(), 1U);
    ::DestroyWindow(window);
    // The handle lookup must give null once the window is gone, and the list pointer must not be
    // used from here on.
    EXPECT_EQ(CWnd::FromHandlePermanent(window), nullptr);
    host.DestroyWindow();
}

} // namespace
