// The shell's application registry between a program and the shell stand-in: the registration
// reaches the shell, the shell's end-of-session question and lockout modes reach the program's
// sink, and a released registry or a missing shell is told apart from an answer.

#include "platform/shell/CShellAppRegistry.h"
#include "platform/shell/LaunchTicketDispids.h"
#include "platform/shell/ShellStandIn.h"

#include "platform/com/ErrorInfo.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Empties the thread's queue and returns, where GetMessageW would wait for more. Posted lockout
// modes reach the sink only through this.
void pumpPosted()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
}

// Connects a recording sink to a fresh registry object for each test. Tests set m_answer to choose
// the program's reply and read m_questions and m_modes to see what arrived.
class LaunchTicket : public testing::Test {
protected:
    // Runs once, before the first SetUp, which needs the server registered to create the object by
    // its class identifier.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"LaunchTicket"}); }

    void SetUp() override
    {
        ASSERT_EQ(CoCreateInstance(CLSID_ShellAppRegistry, nullptr, CLSCTX_ALL, IShellAppRegistry::iid,
                      m_registry.putVoid()),
            S_OK);
        m_sink = DispatchSink<_ILaunchTicketEvents>::create();
        m_sink->on(dispid::_ILaunchTicketEvents::LockoutMode,
            [this](const EventArgs& args) { m_modes.push_back(args.toLong(0)); });
        m_sink->on(dispid::_ILaunchTicketEvents::QueryEndSession, [this](const EventArgs& args) {
            // Counted before the reply is chosen, so a question left unanswered is counted too.
            ++m_questions;
            ComPtr<IScaleShifter> answer;
            // With m_answer empty, SetAnswer is not called and the question goes back untouched.
            if (m_answer && args[0].vt == VT_DISPATCH
                && SUCCEEDED(args[0].pdispVal->QueryInterface(IScaleShifter::iid, answer.putVoid())))
                answer->SetAnswer(*m_answer ? VARIANT_TRUE : VARIANT_FALSE);
        });
        ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(m_registry->QueryInterface(IConnectionPointContainer::iid, container.putVoid()), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(_ILaunchTicketEvents::iid, m_point.put()), S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<IDispatch*>(m_sink.get()), &m_cookie), S_OK);
    }

    void TearDown() override
    {
        // Null when SetUp stopped early or when a test has already disconnected by itself.
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_point = nullptr;
        m_registry = nullptr;
        // ShellStandIn::create wrote this value. Removing it keeps a later test from finding the
        // class name of a shell that no longer runs.
        registry::deleteValue(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue);
    }

    ComPtr<IShellAppRegistry> m_registry;
    ComPtr<DispatchSink<_ILaunchTicketEvents>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    // Three states: yes, no, or no reply given.
    std::optional<bool> m_answer;
    int m_questions = 0;
    std::vector<LONG> m_modes;
};

TEST_F(LaunchTicket, TheShellKeepsTheIdentifierWithTheMainWindowAndTheLatestRegistrationWins)
{
    auto shellWindow = ShellStandIn::create();
    ASSERT_TRUE(shellWindow);
    // The window numbers are plain values here. The shell stores them without checking that they
    // name real windows.
    ASSERT_EQ(m_registry->RegisterApplication(17, 0x12344), S_OK);
    ASSERT_EQ(m_registry->RegisterApplication(17, 0x56788), S_OK);
    ASSERT_EQ(shellWindow->registrations().size(), 1u);
    const auto& registration = shellWindow->registrations()[0];
    EXPECT_EQ(registration.appId, 17);
    EXPECT_EQ(registration.window, reinterpret_cast<HWND>(0x56788));
    // The ticket is the window that sent the record, not the number passed in, and it must be live
    // for the shell's questions to arrive.
    EXPECT_TRUE(IsWindow(registration.ticket));
}

TEST_F(LaunchTicket, TheEndOfSessionQuestionCarriesTheProgramsAnswer)
{
    auto shellWindow = ShellStandIn::create();
    ASSERT_TRUE(shellWindow);
    ASSERT_EQ(m_registry->RegisterApplication(5, 0x10010), S_OK);
    const struct {
        std::optional<bool> given;
        // A program that gives no reply counts as a no, which differs from the empty result for an
        // unknown identifier.
        bool expected;
    } cases[] = {{true, true}, {false, false}, {std::nullopt, false}};
    for (const auto& answer : cases) {
        m_answer = answer.given;
        EXPECT_EQ(shellWindow->queryEndSession(5), std::optional<bool>(answer.expected));
    }
    // One question per case. Asking for 6 afterwards finds no registration and sends nothing.
    EXPECT_EQ(m_questions, 3);
    EXPECT_EQ(shellWindow->queryEndSession(6), std::nullopt) << "no program under that identifier";
}

TEST_F(LaunchTicket, LockoutModesArriveInOrderOnTheRegisteringThread)
{
    auto shellWindow = ShellStandIn::create();
    ASSERT_TRUE(shellWindow);
    ASSERT_EQ(m_registry->RegisterApplication(3, 0x10010), S_OK);
    // The -1 checks that the sign survives the trip through the unsigned wParam.
    for (LONG mode : {1, 0, 2, 3, -1})
        EXPECT_TRUE(shellWindow->sendLockoutMode(3, mode));
    EXPECT_TRUE(m_modes.empty()) << "posted: nothing before the program's loop runs";
    pumpPosted();
    EXPECT_EQ(m_modes, (std::vector<LONG>{1, 0, 2, 3, -1}));
}

TEST_F(LaunchTicket, AReleasedRegistryIsNoLongerAsked)
{
    auto shellWindow = ShellStandIn::create();
    ASSERT_TRUE(shellWindow);
    ASSERT_EQ(m_registry->RegisterApplication(9, 0x10010), S_OK);
    // Connection, point and registry are all let go, so no reference here keeps the object alive.
    // The shell still lists 9, but can no longer reach a program under it.
    m_point->Unadvise(m_cookie);
    m_point = nullptr;
    m_registry = nullptr;
    EXPECT_EQ(shellWindow->queryEndSession(9), std::nullopt);
    EXPECT_FALSE(shellWindow->sendLockoutMode(9, 1));
    EXPECT_EQ(m_questions, 0);
}

TEST_F(LaunchTicket, WithoutAShellTheRegistrationFailsWithAReason)
{
    EXPECT_EQ(m_registry->RegisterApplication(4, 0x10010), LAUNCHTICKET_E_NOSHELL);
    ComPtr<IErrorInfo> error;
    // Fetching the error information also clears it for the thread, so it is read once, right
    // after the failing call.
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    BSTR description = nullptr;
    ASSERT_EQ(error->GetDescription(&description), S_OK);
    EXPECT_EQ(std::u16string(description), u"No shell runs to register the application with.");
    // The caller owns the returned string and must free it.
    SysFreeString(description);
}

} // namespace
