// The shared context-help hit test: in help mode the smallest visible child under the point
// shows its topic, nested children first, and the window's own topic when none has one.

#include "ruro/Ruro/CBasicDialog.h"
#include "ruro/Ruro/ContextHelp.h"

#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/win/ShellApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

std::vector<ShellRequest>& shownTopics()
{
    static std::vector<ShellRequest> requests;
    return requests;
}

bool recordTopic(const ShellRequest& request)
{
    shownTopics().push_back(request);
    return true;
}

class RuroContextHelpTest : public testing::Test {
protected:
    void SetUp() override
    {
        shownTopics().clear();
        m_previous = SetShellOpenHook(&recordTopic);
        m_app.m_strHelpFilePath = "/opt/duve/help/duve.html";
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, "help", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        m_window.SetWindowContextHelpId(1);
        child(CRect(10, 10, 110, 60), 2);
        child(CRect(10, 80, 110, 130), 0);
        // A group box with a button inside it, the button after it in z-order.
        child(CRect(200, 10, 380, 120), 3);
        child(CRect(220, 30, 280, 60), 4);
        // A panel with a child of its own.
        CWnd* panel = child(CRect(10, 150, 200, 280), 5);
        auto inner = std::make_unique<CWnd>();
        inner->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), panel, 60);
        inner->SetWindowContextHelpId(6);
        m_children.push_back(std::move(inner));
    }
    void TearDown() override
    {
        m_window.DestroyWindow();
        SetShellOpenHook(m_previous);
    }

    CWnd* child(const CRect& rect, DWORD topic)
    {
        auto window = std::make_unique<CWnd>();
        window->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rect, &m_window, static_cast<UINT>(50 + m_children.size()));
        window->SetWindowContextHelpId(topic);
        m_children.push_back(std::move(window));
        return m_children.back().get();
    }

    CWinApp m_app{"RuroHelp"};
    CWnd m_window;
    std::vector<std::unique_ptr<CWnd>> m_children;
    ShellOpenHook m_previous = nullptr;
};

TEST_F(RuroContextHelpTest, TopicOfTheWindowUnderThePoint)
{
    struct Case {
        POINT at;
        ULONG_PTR topic;
        const char* why;
    };
    const Case cases[] = {
        {{50, 30}, 2, "a child with its topic"},
        {{50, 100}, 1, "a child without topic: the window's own"},
        {{250, 45}, 4, "the button, smaller than the group box around it"},
        {{350, 100}, 3, "the group box where no button is"},
        {{40, 170}, 6, "the panel's own child first"},
        {{150, 250}, 5, "the panel where none of its children is"},
        {{390, 290}, 1, "no child at all"},
    };
    for (const auto& c : cases) {
        shownTopics().clear();
        m_app.m_bHelpMode = TRUE;
        EXPECT_EQ(ruroHelpHitTest(&m_window, MAKELPARAM(c.at.x, c.at.y)), 0);
        ASSERT_EQ(shownTopics().size(), 1u) << c.why;
        EXPECT_EQ(shownTopics()[0].m_helpData, c.topic) << c.why;
        EXPECT_EQ(shownTopics()[0].m_helpCommand, static_cast<UINT>(HELP_CONTEXTPOPUP)) << c.why;
        EXPECT_FALSE(m_app.m_bHelpMode) << c.why << ": help mode is left";
    }
}

TEST_F(RuroContextHelpTest, OutsideHelpModeNothingShows)
{
    m_app.m_bHelpMode = FALSE;
    EXPECT_EQ(ruroHelpHitTest(&m_window, MAKELPARAM(50, 30)), 0);
    EXPECT_TRUE(shownTopics().empty());
}

TEST_F(RuroContextHelpTest, HiddenChildIsPassedOver)
{
    m_children[0]->ShowWindow(SW_HIDE);
    m_app.m_bHelpMode = TRUE;
    ruroHelpHitTest(&m_window, MAKELPARAM(50, 30));
    ASSERT_EQ(shownTopics().size(), 1u);
    EXPECT_EQ(shownTopics()[0].m_helpData, 1u);
}

TEST_F(RuroContextHelpTest, DialogBaseAnswersTheHitTestMessage)
{
    CBasicDialog dialog;
    ASSERT_TRUE(dialog.Create(6234, &m_window));
    dialog.SetWindowContextHelpId(77);
    m_app.m_bHelpMode = TRUE;
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(dialog.SendMessage(WM_HELPHITTEST, 0, MAKELPARAM(client.right - 1, client.bottom - 1)), 0);
    ASSERT_EQ(shownTopics().size(), 1u);
    EXPECT_EQ(shownTopics()[0].m_helpData, 77u);
    dialog.DestroyWindow();
}

} // namespace
