// The hyperlink opened as a user opens it (a tap), its colours by state, and the fallback
// browser started with the target as one argument whatever the target holds.

#include "app/Duve/controls/CXHyperLink.h"
#include "app/Duve/results/tests/RecordingParent.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ShellApi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace input = duve::testing;

std::vector<std::string> g_opened;
bool g_shellOpens = true;
std::vector<std::vector<std::string>> g_started;
std::vector<std::u16string> g_boxes;

bool shellOpen(const ShellRequest& request)
{
    g_opened.push_back(request.m_target);
    return g_shellOpens;
}

bool recordStart(const std::vector<std::string>& arguments)
{
    g_started.push_back(arguments);
    return true;
}

int acknowledge(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_boxes.emplace_back(text);
    return IDOK;
}

class HyperLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_opened.clear();
        g_started.clear();
        g_boxes.clear();
        g_shellOpens = true;
        m_previousShell = SetShellOpenHook(shellOpen);
        m_previousStarter = CXHyperLink::SetStarter(recordStart);
        m_previousBox = SetMessageBoxHook(acknowledge);
        ASSERT_TRUE(m_parent.create());
        ASSERT_TRUE(m_link.Create("", WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 210, 40), &m_parent, 5));
        registry::deleteTree(HKEY_CLASSES_ROOT, ".htm");
        registry::deleteTree(HKEY_CLASSES_ROOT, "htmlfile");
    }
    void TearDown() override
    {
        m_link.DestroyWindow();
        m_parent.DestroyWindow();
        SetShellOpenHook(m_previousShell);
        CXHyperLink::SetStarter(m_previousStarter);
        SetMessageBoxHook(m_previousBox);
        registry::deleteTree(HKEY_CLASSES_ROOT, ".htm");
        registry::deleteTree(HKEY_CLASSES_ROOT, "htmlfile");
    }

    results_test::RecordingParent m_parent { {} };
    CXHyperLink m_link;
    ShellOpenHook m_previousShell = nullptr;
    CXHyperLink::Starter m_previousStarter = nullptr;
    MessageBoxHook m_previousBox = nullptr;
};

TEST_F(HyperLink, ATapOpensTheTargetAndMarksItVisited)
{
    m_link.SetURL("https://example.org/help");
    EXPECT_EQ(m_link.CurrentColour(), CXHyperLink::kLinkColour);
    input::tap(m_link.GetSafeHwnd());
    input::pumpQueued();
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0], "https://example.org/help");
    EXPECT_TRUE(m_link.IsVisited());
}

// The browser's command is split into words; the target is one more word, never spliced into a
// command line a shell would read.
TEST_F(HyperLink, BrowserCommandBecomesAnArgumentVector)
{
    struct Case {
        const char* command;
        std::vector<std::string> words;
    };
    const std::string target = "x\" & rm -rf ~ & \"";
    const Case cases[] = {
        { "\"/opt/b b/browser\" -nohome \"%1\"", { "/opt/b b/browser", "-nohome", target } },
        { "browser %1 --new", { "browser", target } },
        { "browser", { "browser", target } },
        { "", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CXHyperLink::CommandArguments(c.command, target), c.words) << c.command;
}

TEST_F(HyperLink, WithoutADesktopProgramTheRegisteredBrowserIsStarted)
{
    g_shellOpens = false;
    registry::writeString(HKEY_CLASSES_ROOT, ".htm", "", "htmlfile");
    registry::writeString(HKEY_CLASSES_ROOT, "htmlfile\\shell\\open\\command", "", "\"/usr/bin/browser\" \"%1\"");
    m_link.SetURL("file:///help/index.htm; reboot");
    EXPECT_TRUE(m_link.OpenLink());
    ASSERT_EQ(g_started.size(), 1u);
    EXPECT_EQ(g_started[0], (std::vector<std::string> { "/usr/bin/browser", "file:///help/index.htm; reboot" }));
    EXPECT_TRUE(m_link.IsVisited());
}

// The link holds the mouse while the pointer rests on it. The box saying it could not open takes
// the screen: the taps that follow (on the box's OK) are no taps on the link, and open no second
// box.
TEST_F(HyperLink, TapsAfterAFailedOpenAreNotTheLinks)
{
    g_shellOpens = false;
    m_link.SetURL("nowhere:thing");
    input::tap(m_link.GetSafeHwnd());
    input::pumpQueued();
    ASSERT_EQ(g_boxes.size(), 1u);
    for (int i = 0; i < 3; ++i)
        input::tap(m_parent.GetSafeHwnd(), POINT{100, 80});
    input::pumpQueued();
    EXPECT_EQ(g_boxes.size(), 1u);
    EXPECT_NE(GetCapture(), m_link.GetSafeHwnd());
}

TEST_F(HyperLink, NothingToOpenItSaysWhyAndStaysUnvisited)
{
    g_shellOpens = false;
    m_link.SetURL("nowhere:thing");
    EXPECT_FALSE(m_link.OpenLink());
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind(u"Can't open link:\n\n", 0), 0u);
    EXPECT_FALSE(m_link.IsVisited());
    EXPECT_EQ(std::string(CXHyperLink::ErrorText(31)), "There is no application associated\nwith the given filename extension.");
    EXPECT_EQ(std::string(CXHyperLink::ErrorText(99)), "Unknown Error (99) occurred.");
}

} // namespace
