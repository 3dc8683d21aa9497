// The lower layers of Duve's frame: the platform object used only where the command line and the
// slot ask for it, its events reaching the main window as shell log texts, and the progress gauge
// the interface layer makes; the application making the frame, view and mode manager of the mode
// through its document template, the frame keeping its own title; the help file of the language.

#include "app/Duve/core/CMainDoc.h"
#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainViewBidir.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDocTemplate.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/shell/ShellStandIn.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CStatusItemProgress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace frame_chain_test {

int answerOk(HWND, std::u16string_view, std::u16string_view, UINT) { return IDOK; }

void pumpQueued()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

class FrameChainTest : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    void SetUp() override
    {
        SetMessageBoxHook(answerOk);
        m_shell = ShellStandIn::create();
        ASSERT_TRUE(m_shell);
    }
    void TearDown() override
    {
        if (m_frame && IsWindow(m_window))
            m_frame->DestroyWindow();
        pumpQueued();
        m_shell.reset();
        registry::deleteValue(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
        SetMessageBoxHook(nullptr);
    }
    void createFrame(const char* commandLine)
    {
        ProgramCommandLine() = commandLine;
        m_frame = new CMainWinEnhancedToolBar;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_window = m_frame->m_hWnd;
    }

    std::unique_ptr<ShellStandIn> m_shell;
    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
};

// The platform object is opened without the shell for a slot, and registers the windows of slots
// 0 to 26; any use leaves it no longer open.
TEST_F(FrameChainTest, ThePlatformIsUsedOnlyForItsSlotsAndWithoutTheShell)
{
    const struct {
        const char* commandLine;
        bool stillOpen;
        const char* reason;
    } cases[] = {
        { "SLOT:26", false, "the last slot registered" },
        { "SLOT:27", true, "beyond the slots registered" },
        { "SLOT:0", false, "the first slot registered" },
        { "", true, "no slot" },
        { "NOSHELL SLOT:27", false, "opened without the shell, though not registered" },
        { "NOSHELL", true, "without the shell but no slot: not opened" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ASSERT_NO_FATAL_FAILURE(createFrame(c.commandLine));
        EXPECT_EQ(m_frame->GetPlatform().IsOpen(), c.stillOpen) << c.commandLine;
        m_frame->DestroyWindow();
        m_frame = nullptr;
        pumpQueued();
    }
}

std::vector<std::string> g_loggedTexts;

LRESULT watchLogTexts(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code >= 0 && sent->message == shell::kLogTextMessage && sent->lParam)
        g_loggedTexts.emplace_back(reinterpret_cast<const char*>(sent->lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(FrameChainTest, APlatformEventReachesTheMainWindowAsALogText)
{
    CWinApp app("DuveFrameChain");
    ASSERT_NO_FATAL_FAILURE(createFrame("SLOT:1"));
    ASSERT_EQ(app.m_pMainWnd, m_frame) << "the frame is the main window from its creation";
    g_loggedTexts.clear();
    const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, watchLogTexts, nullptr, GetCurrentThreadId());
    m_frame->GetPlatform().OnPlatformEvent(12, "module", "module removed");
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(g_loggedTexts, std::vector<std::string> { "module removed" });
    m_frame->DestroyWindow();
    m_frame = nullptr;
    app.m_pMainWnd = nullptr;
}

// One colour (0xFF0000) over its whole length, no yellow or red band, drawn as rectangles with the
// percentage; a new gauge replaces the one before.
TEST_F(FrameChainTest, TheProgressGaugeIsOneColourUpToItsMaximum)
{
    ASSERT_NO_FATAL_FAILURE(createFrame("SLOT:1"));
    CStatusItemColorProgress* first = m_frame->CreateProgressItem(40);
    ASSERT_EQ(m_frame->GetProgressItem(), first);
    EXPECT_EQ(first->ReturnID(), 1u);
    EXPECT_EQ(first->GetStyle(), static_cast<UINT>(CStatusItemColorProgress::Rectangles | CStatusItemColorProgress::Percentage));
    for (int segment : { 0, 9 })
        EXPECT_EQ(first->bandColour(segment), static_cast<COLORREF>(0xFF0000)) << segment;
    first->ChangePos(10);
    EXPECT_EQ(first->ReturnPercentage(), 25u);
    CStatusItemColorProgress* second = m_frame->CreateProgressItem(8);
    EXPECT_EQ(m_frame->GetProgressItem(), second);
    second->ChangePos(2);
    EXPECT_EQ(second->ReturnPercentage(), 25u);
}

// "BIDIR" (as written) chooses the bidirectional frame, view and mode manager for the whole run.
TEST_F(FrameChainTest, TheTemplateMakesTheFrameViewAndModesOfTheCommandLine)
{
    const struct {
        const char* commandLine;
        const char* frame;
        const CRuntimeClass* view;
        bool bidirectionalModes;
    } cases[] = {
        { "SLOT:3 BIDIR NOSHELL", "CMainWinBidir", RUNTIME_CLASS(CMainViewBidir), true },
        { "SLOT:3 NOSHELL", "CMainWinEnhancedToolBar", RUNTIME_CLASS(CMainView), false },
        { "SLOT:3 bidir NOSHELL", "CMainWinEnhancedToolBar", RUNTIME_CLASS(CMainView), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.commandLine);
        ProgramCommandLine() = c.commandLine;
        CMainApp app;
        CDocTemplate* docTemplate = app.CreateDocTemplate();
        app.AddDocTemplate(docTemplate);
        EXPECT_EQ(dynamic_cast<CModeManagerBidir*>(app.GetModeManager()) != nullptr, c.bidirectionalModes);
        EXPECT_EQ(docTemplate->m_nIDResource, static_cast<UINT>(IDR_MAINFRAME));
        CDocument* document = app.OpenDocumentFile(nullptr);
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->IsKindOf(RUNTIME_CLASS(CMainDoc)));
        auto* frame = dynamic_cast<CMainWin*>(app.m_pMainWnd);
        ASSERT_TRUE(frame);
        EXPECT_STREQ(frame->GetRuntimeClass()->m_lpszClassName, c.frame);
        ASSERT_TRUE(frame->GetMainView());
        EXPECT_TRUE(frame->GetMainView()->GetRuntimeClass() == c.view);
        EXPECT_EQ(frame->GetMainView()->GetDocument(), document);
        // The idle update of the frame leaves the title the frame gave itself.
        const CString title = frame->GetWindowText();
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(frame->GetWindowText(), title);
        frame->DestroyWindow();
        pumpQueued();
    }
}

TEST(DuveHelpFile, TheHelpFileIsNamedByTheLanguageInTheProductsHelpFolder)
{
    constexpr const char* kProductKey = "SOFTWARE\\Rera\\PLATFORM\\1.0\\INSTALLED PRODUCTS\\PRODUCTS\\DUVE";
    registry::deleteValue(HKEY_LOCAL_MACHINE, kProductKey, "HELPPATH");
    EXPECT_EQ(CMainApp::HelpFilePath("00000409"), CString("C:\\PROGRAM FILES\\Rera\\HELP\\QvtOrcaDuve_1033.hlp"));
    EXPECT_EQ(registry::readString(HKEY_LOCAL_MACHINE, kProductKey, "HELPPATH"), std::nullopt) << "not written back";
    registry::writeString(HKEY_LOCAL_MACHINE, kProductKey, "HELPPATH", "D:\\Duve\\Help");
    EXPECT_EQ(CMainApp::HelpFilePath("0000040C"), CString("D:\\Duve\\Help\\QvtOrcaDuve_1036.hlp"));
    EXPECT_EQ(CMainApp::HelpFilePath("7"), CString("D:\\Duve\\Help\\QvtOrcaDuve_0007.hlp")) << "four digits at least";
    registry::deleteValue(HKEY_LOCAL_MACHINE, kProductKey, "HELPPATH");
}

} // namespace frame_chain_test
