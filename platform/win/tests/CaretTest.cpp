// The caret: one per thread, its show count, its position, and the platform drawing it inverted
// over the window where and when it is shown.

#include "MessageLog.h"

#include "platform/testing/HangLimit.h"
#include "platform/win/Capture.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Gives each test a visible popup window without a frame. The caret and the blink time outlive a
// single test, so both are reset afterwards.
class Caret : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_blink = GetCaretBlinkTime();
        m_window = createLogged(nullptr, WS_POPUP | WS_VISIBLE, 10, 10, 80, 40);
        ASSERT_TRUE(m_window);
        drainMessages();
    }
    void TearDown() override
    {
        DestroyCaret();
        SetCaretBlinkTime(m_blink);
        DestroyWindow(m_window);
        drainMessages();
    }

    // Captures the window to a file and reads it back, so the tests see the caret as the platform
    // draws it, not just the state the calls report. Each call overwrites the same file.
    QImage shot()
    {
        auto path = m_folder.filePath("shot.png").toStdString();
        EXPECT_TRUE(captureWindowToPng(m_window, path));
        return QImage(QString::fromStdString(path));
    }

    HWND m_window = nullptr;
    UINT m_blink = 0;
    QTemporaryDir m_folder;
};

TEST_F(Caret, ItIsCreatedHiddenAndShownOnlyWhenEveryHideIsUndone)
{
    // Stops the blinking; otherwise a capture could fall in the dark half of a blink and the pixel
    // checks would depend on timing.
    SetCaretBlinkTime(INFINITE);
    ASSERT_TRUE(CreateCaret(m_window, nullptr, 2, 10));
    ASSERT_TRUE(SetCaretPos(20, 5));
    auto background = shot().pixel(20, 5);
    EXPECT_EQ(shot().pixel(20, 5), background) << "created hidden";
    ASSERT_TRUE(ShowCaret(m_window));
    EXPECT_NE(shot().pixel(20, 5), background) << "shown: the pixels under it inverted";
    // Inverting flips the 24 colour bits and leaves alpha alone: white 0xFFFFFFFF becomes
    // 0xFF000000.
    EXPECT_EQ(shot().pixel(20, 5), QColor(background).rgb() ^ 0x00FFFFFFu);
    // The caret covers columns 20 and 21 and rows 5 to 14, so x = 22 and y = 15 are the first
    // pixels outside it.
    EXPECT_EQ(shot().pixel(22, 5), background) << "two pixels wide";
    EXPECT_EQ(shot().pixel(20, 15), background) << "ten pixels high";
    // Hides add up. Two hides and one show leave one hide outstanding, and the next show brings
    // the caret back. A null window stands for whichever window holds the thread's caret.
    HideCaret(m_window);
    HideCaret(nullptr);
    ShowCaret(m_window);
    EXPECT_EQ(shot().pixel(20, 5), background) << "hidden twice, shown once";
    ShowCaret(nullptr);
    EXPECT_NE(shot().pixel(20, 5), background);
    SetCaretPos(40, 5);
    EXPECT_EQ(shot().pixel(20, 5), background) << "moved away";
    EXPECT_NE(shot().pixel(40, 5), background);
    DestroyCaret();
    EXPECT_EQ(shot().pixel(40, 5), background);
}

TEST_F(Caret, ItBlinksAtTheSystemRate)
{
    SetCaretBlinkTime(40);
    ASSERT_TRUE(CreateCaret(m_window, nullptr, 2, 10));
    ShowCaret(m_window);
    // The caret has not been moved, so it is looked for at (0, 0), where the empty window is
    // white.
    auto background = QColor(Qt::white).rgb();
    bool sawShown = false;
    bool sawHidden = false;
    // A time limit, so that a caret that never changes fails the two checks below and doesn't hang
    // the run.
    const auto giveUp = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (!(sawShown && sawHidden) && std::chrono::steady_clock::now() < giveUp) {
        auto pixel = shot().pixel(0, 0);
        (pixel == background ? sawHidden : sawShown) = true;
        // Much shorter than the 40 ms blink time, so each phase gets several chances to be
        // captured.
        std::this_thread::sleep_for(std::chrono::milliseconds(7));
    }
    EXPECT_TRUE(sawShown);
    EXPECT_TRUE(sawHidden);
}

// One call sequence and its expected answer. The lambdas capture nothing, which lets them convert
// to plain function pointers; both windows come in as arguments.
struct CaretCallCase {
    const char* m_what;
    BOOL (*m_call)(HWND window, HWND other);
    BOOL m_expected;
};

const CaretCallCase kCaretCalls[] = {
    {"showing with no caret", [](HWND window, HWND) { return ShowCaret(window); }, FALSE},
    {"hiding with no caret", [](HWND window, HWND) { return HideCaret(window); }, FALSE},
    {"moving with no caret", [](HWND, HWND) { return SetCaretPos(1, 1); }, FALSE},
    {"reading with no caret", [](HWND, HWND) { POINT p; return GetCaretPos(&p); }, FALSE},
    {"destroying with no caret", [](HWND, HWND) { return DestroyCaret(); }, FALSE},
    {"showing another window's caret",
     [](HWND window, HWND other) -> BOOL { return CreateCaret(window, nullptr, 1, 1) && ShowCaret(other); }, FALSE},
    {"a second caret replaces the first",
     [](HWND window, HWND other) -> BOOL {
         CreateCaret(window, nullptr, 1, 1);
         return CreateCaret(other, nullptr, 1, 1) && !ShowCaret(window) && ShowCaret(other);
     },
     TRUE},
    {"the caret goes with its window",
     [](HWND, HWND other) {
         CreateCaret(other, nullptr, 1, 1);
         DestroyWindow(other);
         POINT p;
         return GetCaretPos(&p);
     },
     FALSE},
};

TEST_F(Caret, CallsAnswerAsOnWindows)
{
    for (const auto& call : kCaretCalls) {
        // A new second window for each case, since one of them destroys it.
        auto other = createLogged(nullptr, WS_POPUP, 0, 0, 20, 20);
        EXPECT_EQ(call.m_call(m_window, other), call.m_expected) << call.m_what;
        DestroyCaret();
        DestroyWindow(other);
    }
}

TEST_F(Caret, PositionIsKeptInClientCoordinatesAndAWindowOfAnotherThreadIsRefused)
{
    // Bitmap handle 1 asks for the grey caret, and zero sizes for the system's default ones.
    ASSERT_TRUE(CreateCaret(m_window, reinterpret_cast<HBITMAP>(1), 0, 0));
    SetCaretPos(7, 9);
    POINT point{};
    ASSERT_TRUE(GetCaretPos(&point));
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 9);
    BOOL created = TRUE;
    DWORD error = 0;
    std::thread([&] {
        created = CreateCaret(m_window, nullptr, 1, 1);
        // Read inside the thread, because the last error is kept per thread and the test's own
        // thread would not see it.
        error = GetLastError();
    }).join();
    EXPECT_FALSE(created);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

} // namespace
