// CToolTipCtrl as a view uses it: tools for child windows and for rectangles of its own window,
// their texts, the delays, and a tip shown when the mouse rests on a button (SendInput) with the
// view relaying its mouse messages.

#include "platform/framework/CButton.h"
#include "platform/framework/CToolTipCtrl.h"
#include "platform/testing/HangLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

class ToolTipCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "view", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_button.Create("Acquire", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 110, 40), &m_parent, 5));
        ASSERT_TRUE(m_tips.Create(&m_parent));
    }
    void TearDown() override
    {
        m_tips.DestroyWindow();
        m_parent.DestroyWindow();
    }

    CWnd m_parent;
    CButton m_button;
    CToolTipCtrl m_tips;
};

TEST_F(ToolTipCtrl, ToolsKeepTheirTextsUntilChangedOrDeleted)
{
    ASSERT_TRUE(m_tips.AddTool(&m_button, "Starts a measurement"));
    CRect graph(150, 50, 390, 290);
    ASSERT_TRUE(m_tips.AddTool(&m_parent, "Trace graph", &graph, 7));
    EXPECT_EQ(m_tips.GetToolCount(), 2);
    CString text;
    m_tips.GetText(text, &m_button);
    EXPECT_EQ(text, "Starts a measurement");
    m_tips.UpdateTipText("Stops the measurement", &m_button);
    m_tips.GetText(text, &m_button);
    EXPECT_EQ(text, "Stops the measurement");
    m_tips.GetText(text, &m_parent, 7);
    EXPECT_EQ(text, "Trace graph");
    m_tips.DelTool(&m_button);
    EXPECT_EQ(m_tips.GetToolCount(), 1);
    EXPECT_FALSE(m_tips.AddTool(&m_parent, "again", &graph, 7)) << "one tool per window and id";
}

TEST_F(ToolTipCtrl, TheInitialDelaySetsTheOthers)
{
    m_tips.SetDelayTime(250);
    EXPECT_EQ(m_tips.GetDelayTime(TTDT_INITIAL), 250);
    EXPECT_EQ(m_tips.GetDelayTime(TTDT_RESHOW), 50);
    EXPECT_EQ(m_tips.GetDelayTime(TTDT_AUTOPOP), 2500);
}

TEST_F(ToolTipCtrl, ATipShowsOverARelayingView)
{
    m_tips.AddTool(&m_button, "Starts a measurement");
    m_tips.SetDelayTime(TTDT_INITIAL, 20);
    POINT at{20, 20};
    m_button.ClientToScreen(&at);
    SetCursorPos(at.x, at.y);
    INPUT move;
    move.type = INPUT_MOUSE;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof(INPUT));
    // The tip waits for its initial delay's timer, which a loaded machine may give late.
    auto until = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (std::chrono::steady_clock::now() < until && !m_tips.IsWindowVisible()) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_MOUSEMOVE)
                m_tips.RelayEvent(&msg);
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(m_tips.IsWindowVisible());
    m_tips.Pop();
    EXPECT_FALSE(m_tips.IsWindowVisible());
}

} // namespace
