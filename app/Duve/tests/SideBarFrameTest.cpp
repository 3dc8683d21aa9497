// The main window's side bar without an instrument: the buttons held back around a modal operation
// come back as they were, a protected user without the right to leave loses Exit and Close, a tap
// leaves the focus where the user works, and the last two buttons follow the bottom edge.

#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/framework/CMenu.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/MenuApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace side_bar_frame_test {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";
using namespace side_bar;

class SideBarFrame : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"HiveFile"}); }
    void SetUp() override
    {
        FrameTest::SetUp();
        registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
        ASSERT_NO_FATAL_FAILURE(showFrame("SLOT:1 NOSHELL"));
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
    }
    bool enabled(int button) { return m_frame->GetButton(button)->IsWindowEnabled(); }
    bool closeGreyed()
    {
        return (m_frame->GetSystemMenu(FALSE)->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }
};

TEST_F(SideBarFrame, WithoutAnInstrumentStartAndRealTimeAreHiddenAndNothingIsOpenToSave)
{
    EXPECT_FALSE(m_frame->GetButton(kStart)->IsWindowVisible());
    EXPECT_FALSE(m_frame->GetButton(2)->IsWindowVisible());
    EXPECT_EQ(std::string(m_frame->GetButton(kStart)->GetWindowText()), "Start");
    EXPECT_TRUE(enabled(kOpen));
    EXPECT_FALSE(enabled(kSave));
    EXPECT_TRUE(enabled(kExit));
    EXPECT_FALSE(closeGreyed());
}

TEST_F(SideBarFrame, HeldButtonsComeBackAsTheyWere)
{
    for (bool keepAbout : {true, false}) {
        m_frame->DisableButtons(keepAbout);
        EXPECT_FALSE(enabled(kOpen)) << keepAbout;
        EXPECT_EQ(enabled(kAbout), keepAbout);
        EXPECT_EQ(m_frame->RestoreButtons(), keepAbout) << "whether About was kept";
        EXPECT_TRUE(enabled(kOpen)) << keepAbout;
        EXPECT_TRUE(enabled(kAbout)) << keepAbout;
        EXPECT_FALSE(enabled(kSave)) << keepAbout << ": a disabled one stays disabled";
    }
    EXPECT_FALSE(m_frame->RestoreButtons()) << "the kept flag is cleared by the restore";
}

TEST_F(SideBarFrame, AProtectedUserWithoutTheRightToLeaveLosesExitAndCloseForGood)
{
    registry::writeString(HKEY_CURRENT_USER, kRightsKey, "PASSWORD", "ON");
    registry::writeString(HKEY_CURRENT_USER, kRightsKey, "USERLEVEL", "B");
    m_frame->ApplyUserRights();
    EXPECT_FALSE(enabled(kExit));
    EXPECT_TRUE(closeGreyed());
    registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
    m_frame->ApplyUserRights();
    EXPECT_FALSE(enabled(kExit)) << "nothing gives them back";
    EXPECT_TRUE(closeGreyed());
}

TEST_F(SideBarFrame, ATapRunsTheCommandWithoutTakingTheFocusAndTheButtonComesBackUp)
{
    CXQvtButtonBar* bar = m_frame->GetButtonBar();
    bar->EnableButton(kClose, TRUE);
    CWnd* view = m_frame->GetMainView();
    ASSERT_TRUE(view);
    view->SetFocus();
    const HWND focus = ::GetFocus();
    ASSERT_TRUE(focus);
    duve::testing::tap(bar->GetButton(kClose)->m_hWnd);
    duve::testing::pumpQueued();
    EXPECT_EQ(::GetFocus(), focus);
    EXPECT_EQ(bar->GetState(kClose), 0);
}

// About, tapped, comes up centred on the frame (its template gives it no place), and Close ends it.
TEST_F(SideBarFrame, AboutOpensCentredOnTheFrame)
{
    queueDialogTaps({{IDOK}});
    tapSideButton(kAbout);
    ASSERT_EQ(m_dialogs, std::vector<std::string> {"About"});
    EXPECT_TRUE(centredOnFrame(m_dialogPlaces.front()))
        << m_dialogPlaces.front().left << "," << m_dialogPlaces.front().top;
}

TEST_F(SideBarFrame, AboutAndExitFollowTheBottomEdgeAndTheOthersStay)
{
    CXQvtButtonBar* bar = m_frame->GetButtonBar();
    // From the bar's top edge.
    auto top = [this, bar](int button) {
        CRect r;
        CRect b;
        m_frame->GetButton(button)->GetWindowRect(&r);
        bar->GetWindowRect(&b);
        return r.top - b.top;
    };
    const int open = top(kOpen);
    const int about = top(kAbout);
    const int exit = top(kExit);
    CRect frame;
    m_frame->GetWindowRect(&frame);
    m_frame->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() + 120, SWP_NOMOVE | SWP_NOZORDER);
    duve::testing::pumpQueued();
    EXPECT_EQ(top(kOpen), open);
    EXPECT_EQ(top(kAbout), about + 120);
    EXPECT_EQ(top(kExit), exit + 120);
    // Exit ends as far above the bar's bottom as Start starts below its top.
    CRect barRect;
    CRect startRect;
    CRect exitRect;
    bar->GetWindowRect(&barRect);
    bar->GetButton(kStart)->GetWindowRect(&startRect);
    bar->GetButton(kExit)->GetWindowRect(&exitRect);
    EXPECT_EQ(barRect.bottom - exitRect.bottom, startRect.top - barRect.top);
}

// A face given two lines keeps its former line over the new one; one line again leaves only it.
TEST_F(SideBarFrame, AFaceTakesTwoLinesAndThenOneAgain)
{
    CXQvtButtonBar* bar = m_frame->GetButtonBar();
    CButtonGraph2s* open = bar->GetButton(kOpen);
    const CString former = open->GetFirstString(0);
    bar->SetButtonText(kOpen, "Files", 0, TRUE);
    ASSERT_EQ(open->shownItems().strings.size(), 2u);
    EXPECT_EQ(open->shownItems().strings.back()->m_text, former);
    EXPECT_EQ(open->shownItems().strings.front()->m_text, CString("Files"));
    bar->SetButtonText(kOpen, "Load", 0, FALSE);
    ASSERT_EQ(open->shownItems().strings.size(), 1u);
    EXPECT_EQ(open->GetFirstString(0), CString("Load"));
}

} // namespace side_bar_frame_test
