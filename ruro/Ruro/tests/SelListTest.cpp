// The selection list: buttons enabled by the lists' state, items moved with their order and
// selection, and the message each list change and each move sends to the parent.

#include "ruro/Ruro/CSelList.h"
#include "ruro/Ruro/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace {

using ruro::testing::Notice;
using ruro::testing::NoticeLog;

class SelListTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create(500, 300));
        ASSERT_TRUE(m_list.Create(CRect(0, 0, 420, 200), &m_parent, 3, 0, nullptr));
        m_parent.notices.clear();
    }
    void TearDown() override { m_parent.DestroyWindow(); }

    void press(UINT id) { m_list.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    bool enabled(UINT id) const { return ::IsWindowEnabled(::GetDlgItem(m_list.GetSafeHwnd(), static_cast<int>(id))); }
    std::vector<std::string> items(int nList) const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < m_list.GetCount(nList); ++i) {
            CString text;
            m_list.GetText(nList, i, text);
            texts.push_back(text.str());
        }
        return texts;
    }
    void fillSource()
    {
        for (const char* text : {"A", "B", "C"})
            m_list.AddString(0, text);
        m_parent.notices.clear();
    }

    NoticeLog m_parent{{CSelList::kChanged}};
    CSelList m_list;
};

TEST_F(SelListTest, ButtonsFollowTheListsState)
{
    struct Case {
        const char* state;
        void (*arrange)(CSelList&);
        bool add, remove, clear, all;
    };
    const Case cases[] = {
        {"both empty", [](CSelList&) {}, false, false, false, false},
        {"source filled, nothing selected", [](CSelList& l) { l.AddString(0, "A"); }, false, false, false, true},
        {"source item selected",
            [](CSelList& l) {
                l.AddString(0, "A");
                l.SetCurSel(0, 0);
            },
            true, false, false, true},
        {"destination item selected",
            [](CSelList& l) {
                l.AddString(1, "A");
                l.SetCurSel(1, 0);
            },
            false, true, true, false},
    };
    for (const auto& c : cases) {
        m_list.ResetContent();
        c.arrange(m_list);
        EXPECT_EQ(enabled(CSelList::kAddId), c.add) << c.state;
        EXPECT_EQ(enabled(CSelList::kRemoveId), c.remove) << c.state;
        EXPECT_EQ(enabled(CSelList::kClearId), c.clear) << c.state;
        EXPECT_EQ(enabled(CSelList::kAllId), c.all) << c.state;
    }
}

TEST_F(SelListTest, AddMovesTheSelectedItemAndKeepsTheSourceIndex)
{
    fillSource();
    m_list.SetCurSel(0, 1);
    m_parent.notices.clear();
    press(CSelList::kAddId);
    EXPECT_EQ(items(0), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(items(1), (std::vector<std::string>{"B"}));
    EXPECT_EQ(m_list.GetCurSel(0), 1) << "the same index in the source";
    EXPECT_EQ(m_list.GetCurSel(1), 0) << "the moved item selected";
    EXPECT_EQ(m_parent.notices,
        (std::vector<Notice>{{CSelList::kChanged, 1, 0}, {CSelList::kChanged, 1, 1}, {CSelList::kChanged, 0, 0}}));
}

TEST_F(SelListTest, AddOfTheLastSourceItemLeavesTheSourceEmpty)
{
    m_list.AddString(0, "A");
    m_list.SetCurSel(0, 0);
    press(CSelList::kAddId);
    EXPECT_EQ(m_list.GetCount(0), 0);
    EXPECT_EQ(m_list.GetCurSel(0), -1);
    EXPECT_EQ(items(1), (std::vector<std::string>{"A"}));
    EXPECT_EQ(m_list.GetCurSel(1), 0);
}

TEST_F(SelListTest, AllAndClearMoveEverythingInOrder)
{
    fillSource();
    press(CSelList::kAllId);
    EXPECT_EQ(items(1), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_list.GetCurSel(1), 0);
    EXPECT_EQ(m_list.GetCount(0), 0);
    EXPECT_EQ(m_parent.notices.back(), (Notice{CSelList::kChanged, 0, 3}));
    press(CSelList::kClearId);
    EXPECT_EQ(items(0), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(m_list.GetCurSel(0), 0);
    EXPECT_EQ(m_parent.notices.back(), (Notice{CSelList::kChanged, 0, 2}));
    press(CSelList::kRemoveId);
    EXPECT_EQ(m_parent.notices.back(), (Notice{CSelList::kChanged, 0, 1}));
    EXPECT_EQ(items(0).size(), 3u) << "nothing selected in the destination: nothing moves";
}

TEST_F(SelListTest, ListOperationsReportTheListTheyTouched)
{
    m_list.AddString(1, "X");
    m_list.InsertString(0, 0, "Y");
    m_list.DeleteString(1, 0);
    m_list.ResetContent();
    EXPECT_EQ(m_parent.notices, (std::vector<Notice>{{CSelList::kChanged, 1, 1}, {CSelList::kChanged, 1, 0},
                                    {CSelList::kChanged, 1, 1}, {CSelList::kChanged, 1, 0},
                                    {CSelList::kChanged, 1, 1}}));
}

TEST_F(SelListTest, WheelTargetSwitchesAndComesBack)
{
    EXPECT_EQ(m_list.GetMouseWheelTarget(), 0);
    m_list.SwitchMouseWheelTarget();
    EXPECT_EQ(m_list.GetMouseWheelTarget(), 1);
    m_list.SwitchMouseWheelTarget();
    EXPECT_EQ(m_list.GetMouseWheelTarget(), 0);
    fillSource();
    m_list.SetCurSel(0, 1);
    m_list.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
    EXPECT_EQ(m_list.GetCurSel(0), 2) << "the source list's own wheel handling moved its selection";
}

} // namespace
