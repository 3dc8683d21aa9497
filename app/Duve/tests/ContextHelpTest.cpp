// Context help in Duve's frame as a user asks for it: help mode on, then a tap on a place no child
// answers for (the status bar): the frame's own topic shows as a pop-up and help mode ends.

#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CWinApp.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ShellApi.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<ShellRequest>& helpRequests()
{
    static std::vector<ShellRequest> requests;
    return requests;
}

bool recordHelp(const ShellRequest& request)
{
    helpRequests().push_back(request);
    return true;
}

class FrameContextHelpTest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    void SetUp() override
    {
        FrameTest::SetUp();
        helpRequests().clear();
        m_previous = SetShellOpenHook(&recordHelp);
        m_app.m_strHelpFilePath = "/opt/duve/help/duve.html";
        ASSERT_TRUE(createFrame("SLOT:1 NOSHELL"));
        m_app.m_pMainWnd = m_frame;
        m_frame->ActivateFrame(SW_SHOW);
        m_frame->SetWindowContextHelpId(4242);
    }
    void TearDown() override
    {
        if (m_frame && IsWindow(m_window))
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        FrameTest::TearDown();
        SetShellOpenHook(m_previous);
    }

    // As the program's loop runs: the frame sees a message first (help mode takes the click there).
    void pumpAsTheProgram()
    {
        AfxPumpQueuedMessages();
    }

    CWinApp m_app { "DuveContextHelp" };
    ShellOpenHook m_previous = nullptr;
};

TEST_F(FrameContextHelpTest, ATapOnTheStatusBarInHelpModeShowsTheFramesTopic)
{
    m_frame->SendMessage(WM_COMMAND, ID_CONTEXT_HELP);
    ASSERT_TRUE(m_app.m_bHelpMode);
    CRect client;
    m_frame->GetClientRect(&client);
    duve::testing::tap(m_window, POINT { client.Width() / 2, client.bottom - 5 });
    pumpAsTheProgram();
    ASSERT_EQ(helpRequests().size(), 1u);
    EXPECT_EQ(helpRequests()[0].m_helpCommand, static_cast<UINT>(HELP_CONTEXTPOPUP));
    EXPECT_EQ(helpRequests()[0].m_helpData, 4242u);
    EXPECT_FALSE(m_app.m_bHelpMode);
}

TEST_F(FrameContextHelpTest, OutsideHelpModeATapShowsNoHelp)
{
    CRect client;
    m_frame->GetClientRect(&client);
    duve::testing::tap(m_window, POINT { client.Width() / 2, client.bottom - 5 });
    pumpAsTheProgram();
    EXPECT_TRUE(helpRequests().empty());
}

} // namespace
