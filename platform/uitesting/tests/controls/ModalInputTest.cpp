// A modal box owns the screen: taps given while it opens (a quick second tap queued behind the
// one that opened it) and while it is up reach nothing of its owner's window, the side bar of
// buttons included; when it closes every button is as enabled as it was and takes taps again. A
// box asked from a pop-up of the window (a keyboard) keeps both the pop-up and the window from input.

#include "platform/controls/ControlsApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

namespace input = duve::testing;

constexpr int kStart = 1;
constexpr int kExit = 2;
constexpr int kHeld = 3;
constexpr int kAsk = 4;

// A main window with a side bar of buttons: Start asks a question, Exit counts.
class Frame {
public:
    Frame()
    {
        static ATOM frameClass = [] {
            WNDCLASSEXW description;
            description.lpfnWndProc = &Frame::procedure;
            description.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
            description.lpszClassName = u"DuveModalInputFrame";
            return RegisterClassExW(&description);
        }();
        (void)frameClass;
        m_window = CreateWindowExW(0, u"DuveModalInputFrame", u"Frame", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 500, 400,
                                   nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        m_bar = CreateWindowExW(0, u"DuveModalInputFrame", u"", WS_CHILD | WS_VISIBLE, 400, 0, 100, 400, m_window,
                                nullptr, nullptr, nullptr);
        SetWindowLongPtrW(m_bar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        button(u"Start", kStart, 10);
        button(u"Exit", kExit, 70);
        EnableWindow(button(u"Print", kHeld, 130), FALSE);
        m_popup = CreateWindowExW(0, u"DuveModalInputFrame", u"Keyboard", WS_POPUP | WS_VISIBLE, 50, 50, 200, 100,
                                  m_window, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(m_popup, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        CreateWindowExW(0, WC_BUTTONW, u"Ask", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 50, m_popup,
                        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kAsk)), nullptr, nullptr);
    }
    ~Frame()
    {
        DestroyWindow(m_popup);
        DestroyWindow(m_window);
    }

    HWND window() const { return m_window; }
    HWND popup() const { return m_popup; }
    HWND item(int id) const { return GetDlgItem(id == kAsk ? m_popup : m_bar, id); }

    int m_questions = 0;
    int m_exits = 0;
    int m_exitsWhileAsked = 0;
    bool m_frameEnabledWhileAsked = true;
    bool m_popupEnabledWhileAsked = true;

private:
    HWND button(LPCWSTR text, int id, int y)
    {
        return CreateWindowExW(0, WC_BUTTONW, text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, y, 80, 50, m_bar,
                               reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(id)), nullptr, nullptr);
    }
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* frame = reinterpret_cast<Frame*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (message != WM_COMMAND || !frame)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        if (LOWORD(wParam) == kExit)
            ++frame->m_exits;
        if (LOWORD(wParam) == kStart) {
            ++frame->m_questions;
            MessageBoxW(frame->m_window, u"Unsaved data. Would you like to save it?", u"Warning", MB_YESNOCANCEL);
        }
        if (LOWORD(wParam) == kAsk) {
            ++frame->m_questions;
            MessageBoxW(frame->m_popup, u"Keep the text?", u"Keyboard", MB_YESNO);
        }
        return 0;
    }

    HWND m_window = nullptr;
    HWND m_bar = nullptr;
    HWND m_popup = nullptr;
};

Frame* g_frame = nullptr;

// Answered once what was queued before the box came up has been handled by its loop.
int answerLater(HWND, std::u16string_view, std::u16string_view, UINT)
{
    g_frame->m_exitsWhileAsked = g_frame->m_exits;
    g_frame->m_frameEnabledWhileAsked = IsWindowEnabled(g_frame->window());
    g_frame->m_popupEnabledWhileAsked = IsWindowEnabled(g_frame->popup());
    return IDCANCEL;
}

TEST(ModalInput, TapsQueuedBehindTheOneThatOpensABoxReachNothingUnderIt)
{
    Frame frame;
    g_frame = &frame;
    auto old = SetMessageBoxHook(&answerLater);
    // A second quick tap on Start and one on Exit, given before the first tap is handled.
    input::tap(frame.item(kStart));
    input::tap(frame.item(kStart));
    input::tap(frame.item(kExit));
    input::pumpQueued();
    SetMessageBoxHook(old);
    EXPECT_EQ(frame.m_questions, 1) << "the second tap on Start asked again";
    EXPECT_FALSE(frame.m_frameEnabledWhileAsked) << "the box disables its owner's window";
    EXPECT_EQ(frame.m_exitsWhileAsked, 0) << "Exit ran under the box";
    EXPECT_EQ(frame.m_exits, 0);

    EXPECT_TRUE(IsWindowEnabled(frame.window()));
    EXPECT_TRUE(IsWindowEnabled(frame.item(kExit)));
    EXPECT_FALSE(IsWindowEnabled(frame.item(kHeld))) << "a button disabled before stays disabled";
    input::tap(frame.item(kExit));
    input::pumpQueued();
    EXPECT_EQ(frame.m_exits, 1) << "the side bar takes taps again once the box is gone";
    g_frame = nullptr;
}

TEST(ModalInput, ABoxAskedFromAPopUpKeepsThePopUpAndTheWindowUnderItFromInput)
{
    Frame frame;
    g_frame = &frame;
    auto old = SetMessageBoxHook(&answerLater);
    input::tap(frame.item(kAsk));
    input::tap(frame.item(kExit));
    input::pumpQueued();
    SetMessageBoxHook(old);
    EXPECT_EQ(frame.m_questions, 1);
    EXPECT_FALSE(frame.m_popupEnabledWhileAsked) << "the box disables its owner";
    EXPECT_FALSE(frame.m_frameEnabledWhileAsked) << "and the window its owner belongs to";
    EXPECT_EQ(frame.m_exits, 0) << "Exit ran under the box";
    EXPECT_TRUE(IsWindowEnabled(frame.window()));
    EXPECT_TRUE(IsWindowEnabled(frame.popup()));
    input::tap(frame.item(kExit));
    input::pumpQueued();
    EXPECT_EQ(frame.m_exits, 1) << "the side bar takes taps again once the box is gone";
    g_frame = nullptr;
}

} // namespace
