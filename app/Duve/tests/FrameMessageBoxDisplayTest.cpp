// The frame's message box on a real display, as the user meets it: a question asked through the
// framework comes up as the program's multilingual box over the frame, its buttons worded from
// the language library of the language the user chose and written in the frame's font; the
// button tapped from outside (xdotool) is the answer the question gets.

#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/resources/ModuleTable.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/DisplayInput.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"
#include "ruro/Ruro/RuroLanguage.h"

#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;

constexpr const char* kUserKey = "SOFTWARE\\Rera\\Qvt";

struct BoxCase {
    const char* name;
    // The user's "Language" setting, hexadecimal.
    const char* language;
    UINT style;
    // The button tapped, from the first.
    int tapped;
    std::vector<std::string> words;
    int answer;
};

void PrintTo(const BoxCase& c, std::ostream* out)
{
    *out << c.name;
}

// What the user sees of the box before tapping it.
struct SeenBox {
    HWND frame = nullptr;
    int tap = 0;
    bool multilingual = false;
    std::vector<std::string> words;
    std::vector<HFONT> fonts;
    bool tapped = false;
};
SeenBox* g_seen = nullptr;

std::string textOf(HWND window)
{
    char16_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return utf16ToUtf8(text);
}

// Run from the box's own loop: once the box is on the screen, read it and tap one of its buttons.
// A box of another kind is ended, so that the case fails rather than hangs.
void readAndTap(HWND, UINT, UINT_PTR, DWORD)
{
    HWND box = ::GetActiveWindow();
    if (!g_seen || g_seen->tapped || !box || box == g_seen->frame)
        return;
    QWindow* shown = qtWindowOf(box);
    if (!shown || !shown->isExposed())
        return;
    g_seen->tapped = true;
    g_seen->multilingual = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box)) != nullptr;
    if (!g_seen->multilingual) {
        ::EndDialog(box, 0);
        return;
    }
    g_seen->fonts.push_back(reinterpret_cast<HFONT>(
        ::SendMessageW(::GetDlgItem(box, CMultlangMessageBox::kTextId), WM_GETFONT, 0, 0)));
    for (int id = CMultlangMessageBox::kFirstButtonId; HWND button = ::GetDlgItem(box, id); ++id) {
        g_seen->words.push_back(textOf(button));
        g_seen->fonts.push_back(reinterpret_cast<HFONT>(::SendMessageW(button, WM_GETFONT, 0, 0)));
    }
    HWND target = ::GetDlgItem(box, CMultlangMessageBox::kFirstButtonId + g_seen->tap);
    if (!target || !display::tap(target))
        ::EndDialog(box, 0);
}

class FrameMessageBoxOnDisplay : public ::testing::TestWithParam<BoxCase> {
protected:
    void SetUp() override
    {
        duve::testing::registerBuiltServers({"HiveFile"});
        // The questions are the real boxes, answered by the taps.
        SetMessageBoxHook(nullptr);
    }
    void TearDown() override
    {
        ModuleTable::instance().setLibraryResources(ruroModule(), nullptr);
        ruroFreeLanguageLibrary();
        registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", "409");
    }
};

TEST_P(FrameMessageBoxOnDisplay, TheTappedButtonOfTheFramesBoxInTheChosenLanguageIsTheAnswer)
{
    const BoxCase& c = GetParam();
    registry::writeString(HKEY_CURRENT_USER, kUserKey, "Language", c.language);
    ruro_SetLanguage(kEnglishLcid);
    CMainApp app;
    ProgramCommandLine() = "SLOT:1 NOSHELL";
    auto* frame = new CMainWinEnhancedToolBar;
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    ASSERT_TRUE(display::shown(frame->m_hWnd));

    SeenBox seen;
    seen.frame = frame->m_hWnd;
    seen.tap = c.tapped;
    g_seen = &seen;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, readAndTap);
    const int answer = AfxMessageBox("Save the trace?", c.style);
    ::KillTimer(nullptr, timer);
    g_seen = nullptr;

    EXPECT_TRUE(seen.multilingual) << "the frame's box is the program's own";
    EXPECT_EQ(seen.words, c.words);
    for (HFONT font : seen.fonts)
        EXPECT_EQ(font, frame->GetFrameFont()->GetSafeHandle()) << "the text and buttons in the frame's font";
    EXPECT_EQ(answer, c.answer);
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameMessageBoxOnDisplay,
    ::testing::Values(BoxCase{"FrenchNo", "40C", MB_YESNO | MB_ICONQUESTION, 1, {"Oui", "Non"}, IDNO},
        BoxCase{"FrenchYes", "40C", MB_YESNO, 0, {"Oui", "Non"}, IDYES},
        BoxCase{"FrenchRetry", "40C", MB_ABORTRETRYIGNORE, 1, {"Abandonner", "Réessayer", "Ignorer"}, IDRETRY},
        BoxCase{"EnglishCancel", "409", MB_YESNOCANCEL, 2, {"Yes", "No", "Cancel"}, IDCANCEL},
        BoxCase{"EnglishOk", "409", MB_OKCANCEL, 0, {"OK", "Cancel"}, IDOK}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

} // namespace
