// The timed notice: its button ends it with Cancel, its time with OK; a hidden button cannot be
// pressed; lines too long for their place keep their end behind "..."; over a parent it sits
// just above the parent's bottom edge.

#include "ModalScript.h"

#include "app/Duve/dialogs/CDlgCancelAnalyse.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/Duve/dialogs/TimedMatchNotice.h"
#include "platform/framework/CFrameWnd.h"
#include "platform/framework/CRect.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace dialogs_test;

struct Shown {
    std::string caption, first, second, button;
    bool buttonVisible = false;
    bool buttonEnabled = false;
};

Step look(Shown& shown)
{
    return [&shown](HWND dialog) {
        char16_t caption[128] = {};
        ::GetWindowTextW(dialog, caption, 128);
        shown.caption = utf16ToUtf8(caption);
        shown.first = controlText(dialog, IDC_NOTICE_FIRST_LINE);
        shown.second = controlText(dialog, IDC_NOTICE_SECOND_LINE);
        shown.button = controlText(dialog, IDCANCEL);
        shown.buttonVisible = ::IsWindowVisible(::GetDlgItem(dialog, IDCANCEL));
        shown.buttonEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDCANCEL));
    };
}

TEST(TimedNotice, ItsButtonEndsItWithCancel)
{
    CDlgCancelAnalyse notice(nullptr);
    notice.SetCaption("Template Trace : Info.");
    notice.SetFirstLine("fibre.trc (1310 nm) ");
    notice.SetSecondLine("OK, wavelength matches.");
    notice.SetButtonText("OK");
    Shown shown;
    EXPECT_EQ(runModal(notice, {look(shown), tapControl(IDCANCEL)}), IDCANCEL);
    EXPECT_EQ(shown.caption, "Template Trace : Info.");
    EXPECT_EQ(shown.first, "fibre.trc (1310 nm) ");
    EXPECT_EQ(shown.second, "OK, wavelength matches.");
    EXPECT_EQ(shown.button, "OK");
    EXPECT_TRUE(shown.buttonVisible);
}

// The notice is left to run out: it ends itself before the script would give up on it.
TEST(TimedNotice, ItsTimeRunningOutEndsItWithOk)
{
    CDlgCancelAnalyse notice(nullptr);
    notice.SetAutoCloseTime(1);
    EXPECT_EQ(runModal(notice, {}), IDOK);
}

TEST(TimedNotice, AHiddenButtonCannotBePressed)
{
    CDlgCancelAnalyse notice(nullptr);
    notice.ShowButton(false);
    Shown shown;
    // The tap finds nothing to press; the script then cancels the notice itself.
    EXPECT_EQ(runModal(notice, {look(shown), tapControl(IDCANCEL)}), -2);
    EXPECT_FALSE(shown.buttonVisible);
    EXPECT_FALSE(shown.buttonEnabled);
}

TEST(TimedNotice, ALongLineKeepsItsEndBehindDots)
{
    const std::string path = "/home/technician/measurements/2026/december/route-7/feeder-cable-12/"
                             "fibre-0042-from-the-central-office.trc (1550 nm) ";
    CDlgCancelAnalyse notice(nullptr);
    notice.SetFirstLine(path.c_str());
    Shown shown;
    runModal(notice, {look(shown), tapControl(IDCANCEL)});
    ASSERT_GT(shown.first.size(), 3u);
    EXPECT_EQ(shown.first.substr(0, 3), "...");
    EXPECT_LT(shown.first.size(), path.size());
    EXPECT_EQ(path.substr(path.size() - (shown.first.size() - 3)), shown.first.substr(3));
}

TEST(TimedNotice, OverItsParentItsBottomIsFortyPixelsAboveTheParents)
{
    // A frame deletes itself when destroyed.
    auto* parent = new CFrameWnd;
    ASSERT_TRUE(parent->Create(nullptr, "Parent", WS_OVERLAPPEDWINDOW, CRect(100, 100, 900, 700)));
    parent->ShowWindow(SW_SHOW);
    CDlgCancelAnalyse notice(parent);
    RECT placed{}, frame{};
    runModal(notice, {[&](HWND dialog) { ::GetWindowRect(dialog, &placed); }, tapControl(IDCANCEL)});
    parent->GetWindowRect(&frame);
    EXPECT_EQ(placed.bottom, frame.bottom - CDlgCancelAnalyse::kBottomMargin);
    EXPECT_NEAR((placed.left + placed.right) / 2, (frame.left + frame.right) / 2, 1) << "centred";
    parent->DestroyWindow();
}

// The template analysis's notice of a matched trace: its texts, an OK button that closes it.
TEST(TimedNotice, TheMatchNoticeShowsTheTemplatesTextsUntilItsButtonIsTapped)
{
    static Shown shown;
    static bool tapped;
    shown = Shown{};
    tapped = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 5, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND notice = topWindow();
        if (tapped || !notice || !::GetDlgItem(notice, IDC_NOTICE_FIRST_LINE)
            || ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
            return;
        look(shown)(notice);
        tapped = true;
        duve::testing::tap(::GetDlgItem(notice, IDCANCEL));
    });
    const win::ExpectedModalLoops answered;
    TimedMatchNotice(nullptr)("Template Trace : Info.", "current.trc (1550 nm) ", "OK, wavelength matches.");
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(tapped);
    EXPECT_EQ(shown.caption, "Template Trace : Info.");
    EXPECT_EQ(shown.first, "current.trc (1550 nm) ");
    EXPECT_EQ(shown.second, "OK, wavelength matches.");
    EXPECT_EQ(shown.button, "OK");
}

} // namespace
