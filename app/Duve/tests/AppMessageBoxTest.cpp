// The program's message boxes: once the main frame exists every framework box is the frame's own
// multilingual box (the application's name as caption, the frame's font, the buttons' words from the
// language library); before that the framework's plain box.

#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <string>

namespace app_message_box_test {

std::string g_caption;
std::string g_text;

int recordBox(HWND, std::u16string_view text, std::u16string_view caption, UINT)
{
    g_caption = utf16ToUtf8(caption);
    g_text = utf16ToUtf8(text);
    return IDOK;
}

TEST(AppMessageBox, AFrameworkBoxIsTheFramesOwnOnceTheFrameExists)
{
    duve::testing::registerBuiltServers({"HiveFile"});
    SetMessageBoxHook(recordBox);
    CMainApp app;
    const std::string plainCaption = AfxGetAppName();
    AfxMessageBox("before the frame", MB_OK);
    EXPECT_EQ(g_caption, plainCaption);
    ProgramCommandLine() = "SLOT:1 NOSHELL";
    auto* frame = new CMainWinEnhancedToolBar;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    EXPECT_EQ(AfxMessageBox("with the frame", MB_OK), IDOK);
    EXPECT_EQ(g_text, "with the frame");
    EXPECT_EQ(g_caption, plainCaption) << "the multilingual box names the application";
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    SetMessageBoxHook(nullptr);
}

} // namespace app_message_box_test
