// The shell stand-in as applications meet it: found through the registry by class and title,
// answering discovery, recording status records and the applications' answers.

#include "platform/shell/ShellStandIn.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestFiles.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// A plain top-level window standing for an application.
HWND createPlainWindow(const char16_t* title)
{
    // A window class name can be registered only once in a process, so the static runs the lambda
    // on the first call and later calls reuse its result. Registering the name again would fail
    // and trip the check below.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcW;
        windowClass.lpszClassName = u"ShellTestWindow";
        return RegisterClassW(&windowClass) != 0;
    }();
    EXPECT_TRUE(registered);
    return CreateWindowExW(0, u"ShellTestWindow", title, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

class ShellStandInTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = duve::testing::makeScratchFolder("duve-shell");
        m_previous = registry::rootFolder();
        registry::setRootFolder(m_folder);
        m_shell = ShellStandIn::create();
        ASSERT_TRUE(m_shell);
    }
    void TearDown() override
    {
        // Set-up is undone in reverse: the shell goes while the scratch registry is still in
        // place, and the folder is removed only once the registry no longer points at it.
        m_shell.reset();
        registry::setRootFolder(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
    std::unique_ptr<ShellStandIn> m_shell;
};

TEST_F(ShellStandInTest, IsFoundByTheRegisteredClassAndTitle)
{
    const auto className = registry::readString(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
    ASSERT_TRUE(className);
    EXPECT_TRUE(shell::IsRegisteredShellWindow(m_shell->window()));
    // This window carries the shell's title but its own class, so only the class comparison can
    // turn it down.
    HWND other = createPlainWindow(shell::kShellWindowTitle);
    ASSERT_TRUE(other);
    EXPECT_FALSE(shell::IsRegisteredShellWindow(other)) << "the title alone does not make a shell";
    DestroyWindow(other);
    // The shell window is still alive here; removing the value alone makes the check fail, so the
    // answer depends on the registry at the time of the call.
    registry::deleteValue(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
    EXPECT_FALSE(shell::IsRegisteredShellWindow(m_shell->window())) << "no registered class, no shell";
}

TEST_F(ShellStandInTest, AnswersTheDiscoveryWithItsOwnWindowAndRemembersTheAsker)
{
    HWND application = createPlainWindow(u"app");
    ASSERT_TRUE(application);
    // The asker passes its own window in LPARAM and gets the shell's window back as the message
    // result, which is why both are cast.
    const auto answer = SendMessageW(m_shell->window(), shell::RegisteredMessages().checkForShell, 0,
        reinterpret_cast<LPARAM>(application));
    EXPECT_EQ(reinterpret_cast<HWND>(answer), m_shell->window());
    ASSERT_EQ(m_shell->applications().size(), 1u);
    EXPECT_EQ(m_shell->applications()[0], application);
    DestroyWindow(application);
}

TEST_F(ShellStandInTest, RecordsStatusRecordsAndRefusesOtherData)
{
    auto record = shell::BuildStatusRecord("Application ready.", 12);
    COPYDATASTRUCT data{ shell::kStatusDataCode, 56, record.data() };
    EXPECT_EQ(SendMessageW(m_shell->window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
    // The same 56 bytes under another data code: the result is 0 instead of 1, and the list
    // checked below still holds just the first record.
    COPYDATASTRUCT other{ 7, 56, record.data() };
    EXPECT_EQ(SendMessageW(m_shell->window(), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&other)), 0);
    ASSERT_EQ(m_shell->statuses().size(), 1u);
    EXPECT_EQ(m_shell->statuses()[0].text, "Application ready.");
    EXPECT_EQ(m_shell->statuses()[0].value, 12);
}

TEST_F(ShellStandInTest, RecordsSlotAnswersLeavingNoticesAndDepartures)
{
    // SendMessageW returns after the window has handled the message, so the lists can be read at
    // once. The slot travels in WPARAM; the leaving notice adds its value in LPARAM.
    SendMessageW(m_shell->window(), shell::kSlotQueryMessage, 3, 0);
    SendMessageW(m_shell->window(), shell::kLeavingMessage, 3, 1);
    // The departing window is the LPARAM. 42 need not be a real window, since the test only
    // compares the recorded handle with it.
    SendMessageW(m_shell->window(), shell::RegisteredMessages().generalCommunicationNotify, shell::kNotifyLeaving, 42);
    ASSERT_EQ(m_shell->slotAnswers().size(), 1u);
    EXPECT_EQ(m_shell->slotAnswers()[0].slot, 3u);
    ASSERT_EQ(m_shell->leavingNotices().size(), 1u);
    EXPECT_EQ(m_shell->leavingNotices()[0].value, 1);
    ASSERT_EQ(m_shell->departed().size(), 1u);
    EXPECT_EQ(m_shell->departed()[0], reinterpret_cast<HWND>(42));
}

} // namespace
