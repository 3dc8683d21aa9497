// The main window's side bar without an instrument: the buttons held back around a modal operation
// come back as they were, and a protected user without the right to leave loses Exit and Close.

#include "app/Duve/frame/CSideButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/framework/CMenu.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/MenuApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace side_bar_frame_test {

constexpr const char* kRightsKey = "SOFTWARE\\Rera\\SHELL\\1.0\\PASSWORD";
constexpr int kOpen = 3;
constexpr int kSave = 4;
constexpr int kAbout = 8;
constexpr int kExit = 9;
constexpr int kStart = 10;

class SideBarFrame : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"HiveFile"}); }
    void SetUp() override
    {
        registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
        ProgramCommandLine() = "SLOT:1 NOSHELL";
        m_frame = new CMainWin;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_window = m_frame->m_hWnd;
        m_frame->ActivateFrame(SW_SHOW);
    }
    void TearDown() override
    {
        if (IsWindow(m_window))
            m_frame->DestroyWindow();
        registry::deleteTree(HKEY_CURRENT_USER, kRightsKey);
    }
    bool enabled(int button) { return m_frame->GetButton(button)->IsWindowEnabled(); }
    bool closeGreyed()
    {
        return (m_frame->GetSystemMenu(FALSE)->GetMenuState(SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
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

// A second line keeps the face's first text above the new one; one line replaces them all.
TEST_F(SideBarFrame, ASecondLineKeepsTheFirstTextAboveTheNewOne)
{
    CSideButtonBar& bar = *m_frame->GetButtonBar();
    const struct {
        const char* text;
        bool twoLines;
        std::vector<std::string> face;
    } steps[] = {
        {"Open", false, {"Open"}},
        {"Files", true, {"Open", "Files"}},
        {"More", true, {"Open", "More"}},
        {"Load", false, {"Load"}},
    };
    for (const auto& step : steps) {
        bar.SetButtonText(kOpen, step.text, 0, step.twoLines, 34);
        std::vector<std::string> face;
        for (const CString& line : bar.GetFaceTexts(kOpen, 0))
            face.push_back(line.GetString());
        EXPECT_EQ(face, step.face) << step.text;
        EXPECT_EQ(std::string(m_frame->GetButton(kOpen)->GetWindowText()), step.text);
    }
}

} // namespace side_bar_frame_test
