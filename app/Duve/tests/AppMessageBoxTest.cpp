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
#include "platform/testing/RealInput.h"
#include "ruro/Ruro/CMultlangMessageBox.h"
#include "ruro/Ruro/RuroLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// What the user meets: the box on top of the frame, read, and its second button tapped.
struct SeenBox {
    bool multilingual = false;
    HFONT font = nullptr;
    std::vector<std::string> words;
    bool tapped = false;
};
SeenBox* g_seen = nullptr;

void tapSecondButton(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = ::GetActiveWindow();
    if (!g_seen || g_seen->tapped || !box || box == AfxGetMainWnd()->GetSafeHwnd()
        || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
        return;
    g_seen->multilingual = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box)) != nullptr;
    // The platform's plain box numbers its buttons by their answers.
    HWND second = ::GetDlgItem(box, g_seen->multilingual ? CMultlangMessageBox::kFirstButtonId + 1 : IDNO);
    if (!second || !::IsWindowVisible(second))
        return;
    g_seen->font = reinterpret_cast<HFONT>(::SendMessageW(second, WM_GETFONT, 0, 0));
    for (int id = CMultlangMessageBox::kFirstButtonId; HWND button = ::GetDlgItem(box, id); ++id) {
        char16_t word[64] = {};
        ::GetWindowTextW(button, word, 64);
        g_seen->words.push_back(utf16ToUtf8(word));
    }
    g_seen->tapped = true;
    duve::testing::tap(second);
}

TEST(AppMessageBox, TheFramesBoxSpeaksTheLanguageLibrarysWordsInTheFramesFontAndAnswersTheTap)
{
    duve::testing::registerBuiltServers({"HiveFile"});
    CMainApp app;
    ProgramCommandLine() = "SLOT:1 NOSHELL";
    auto* frame = new CMainWinEnhancedToolBar;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    ruro_SetLanguage(1036);
    SeenBox seen;
    g_seen = &seen;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, tapSecondButton);
    const int answer = AfxMessageBox("Continue?", MB_YESNO | MB_ICONQUESTION);
    ::KillTimer(nullptr, timer);
    g_seen = nullptr;
    ruroFreeLanguageLibrary();
    EXPECT_EQ(answer, IDNO);
    EXPECT_TRUE(seen.multilingual);
    EXPECT_EQ(seen.words, (std::vector<std::string>{"Oui", "Non"}));
    EXPECT_EQ(seen.font, frame->GetFrameFont()->GetSafeHandle());
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

} // namespace app_message_box_test
