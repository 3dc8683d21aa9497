// Text fields and the keyboard-type query: entry reports to the message window, clicks and keys to
// the parent, titles.

#include "ruro/Ruro/CValidateAlphaNumEdit.h"
#include "ruro/Ruro/KeyboardType.h"
#include "ruro/Ruro/tests/FieldTestSupport.h"

#include "platform/framework/CComboBox.h"

#include <gtest/gtest.h>

using ruro::testing::Report;

namespace {

class SoftEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        m_other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 100, 60), &m_parent, 7);
    }
    void TearDown() override
    {
        SetHWnd(nullptr);
        m_parent.DestroyWindow();
    }
    void create(DWORD style = 0)
    {
        m_field.SetWndForMessage(&m_parent);
        ASSERT_TRUE(m_field.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 200, 24), &m_parent, 31));
    }
    void enter() { m_field.SendMessage(WM_GETDLGCODE, VK_RETURN, 0); }

    ruro::testing::RecordingParent m_parent;
    CEdit m_other;
    CValidateAlphaNumEdit m_field;
};

TEST_F(SoftEditTest, FocusLossAndEnterAreReported)
{
    create();
    m_field.SetFocus();
    m_parent.reports.clear();
    m_other.SetFocus();
    EXPECT_EQ(m_parent.reports, std::vector<Report>{(Report{RURO_WM_ENTRY, 31, kEntryFocusLost})});
    m_parent.reports.clear();
    enter();
    m_field.m_bInSoftKeyboard = TRUE;
    enter();
    EXPECT_EQ(m_parent.reports,
        (std::vector<Report>{{RURO_WM_ENTRY, 31, kEntryEnter}, {RURO_WM_ENTRY, 31, kEntryFromKeyboard}}));
}

TEST_F(SoftEditTest, AnOpenKeyboardSilencesFocusLossButNotEnter)
{
    create();
    m_field.m_bKeyboardOpen = TRUE;
    m_field.SetFocus();
    m_other.SetFocus();
    EXPECT_TRUE(m_parent.reports.empty());
    enter();
    EXPECT_EQ(m_parent.reports, std::vector<Report>{(Report{RURO_WM_ENTRY, 31, kEntryEnter})});
}

TEST_F(SoftEditTest, AReadOnlyFieldReportsNothing)
{
    create(ES_READONLY);
    m_field.SetFocus();
    m_other.SetFocus();
    enter();
    EXPECT_TRUE(m_parent.reports.empty());
}

TEST_F(SoftEditTest, InsideAComboTheCombosIdIsReported)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 80, 200, 200), &m_parent, 55));
    HWND editPart = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD);
    ASSERT_NE(editPart, nullptr);
    ASSERT_TRUE(m_field.SubclassWindow(editPart));
    m_field.SetWndForMessage(&m_parent);
    EXPECT_EQ(m_field.entryControlId(), 55);
    enter();
    EXPECT_EQ(m_parent.reports, std::vector<Report>{(Report{RURO_WM_ENTRY, 55, kEntryEnter})});
}

TEST_F(SoftEditTest, KeysAndClicksReachTheParentAfterTheEdit)
{
    create();
    m_field.SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    m_field.SendMessage(WM_KEYUP, VK_SHIFT, 1);
    m_field.SendMessage(WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ(m_parent.reports, (std::vector<Report>{{RURO_WM_EDIT_KEYDOWN, VK_SHIFT, 1}, {RURO_WM_EDIT_KEYUP, VK_SHIFT, 1},
                                    {RURO_WM_EDIT_LBUTTONDOWN, 0, 0}}));
}

TEST_F(SoftEditTest, TitlesAreCopiesAndNullUntilSet)
{
    EXPECT_EQ(m_field.GetTitle(), nullptr);
    std::string title = "Fibre";
    m_field.SetTitle(title.c_str());
    title = "changed";
    m_field.SetTitle("Cable");
    EXPECT_STREQ(m_field.GetTitle(), "Cable");
    m_field.SetFirstTitle("Enter the ");
    EXPECT_STREQ(m_field.GetFirstTitle(), "Enter the ");
}

TEST_F(SoftEditTest, TheKeyboardTypeComesFromTheRegisteredWindow)
{
    EXPECT_EQ(ruro_GetKeyBoardType(), kNoKeyboard);
    m_parent.keyboardType = kAzertyKeyboard;
    SetHWnd(m_parent.GetSafeHwnd());
    EXPECT_EQ(ruro_GetKeyBoardType(), kAzertyKeyboard);
    SetHWnd(nullptr);
    EXPECT_EQ(ruro_GetKeyBoardType(), kNoKeyboard);
}

} // namespace
