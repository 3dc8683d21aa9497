/*
 * Plays the shell's side of the protocol with one real top-level window. Messages reach the static
 * window procedure, which finds the object through the window's user data and passes them to
 * handle, where they are recorded or answered. Programs get into the application list by
 * announcing themselves or by answering the discovery, and into the registrations by sending a
 * ticket record. Posted replies arrive only while the thread that created the window dispatches
 * messages.
 */
#include "platform/shell/ShellStandIn.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/win/WinApi.h"

#include <algorithm>

namespace {

constexpr const char16_t* kClassName = u"ReraShellStandIn";
// Must spell the same name as kClassName: this one goes into the registry, and
// FindRegisteredShellWindow looks for a window class of that name.
constexpr const char* kClassNameUtf8 = "ReraShellStandIn";

struct Discovery {
    HWND shell = nullptr;
    std::vector<HWND> answered;
};

// Returns TRUE in every case, because FALSE would end the enumeration before the remaining windows
// are asked.
BOOL askApplication(HWND candidate, LPARAM context)
{
    auto& discovery = *reinterpret_cast<Discovery*>(context);
    if (candidate == discovery.shell)
        return TRUE;
    DWORD_PTR answer = 0;
    const auto& messages = shell::RegisteredMessages();
    // The time limit of 5000 ms and the hung check keep one stuck window from blocking the whole
    // discovery.
    const auto asked = SendMessageTimeoutW(candidate, messages.checkForApplication, 0,
        reinterpret_cast<LPARAM>(discovery.shell), SMTO_ABORTIFHUNG, 5000, &answer);
    // Only a window that answers with its own handle counts. The usual 0 from an unrelated window,
    // or some other non-zero value, does not.
    if (asked && reinterpret_cast<HWND>(answer) == candidate)
        discovery.answered.push_back(candidate);
    return TRUE;
}

} // namespace

std::unique_ptr<ShellStandIn> ShellStandIn::create()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &ShellStandIn::windowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClassW(&windowClass);
    registry::writeString(HKEY_CURRENT_USER, shell::kShellKey, shell::kShellClassValue, kClassNameUtf8);
    std::unique_ptr<ShellStandIn> standIn(new ShellStandIn);
    shell::RegisteredMessages();
    shell::RegisteredTicketMessages();
    standIn->m_window = CreateWindowExW(0, kClassName, shell::kShellWindowTitle, WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
        nullptr, nullptr, nullptr);
    if (!standIn->m_window)
        return nullptr;
    // Until this is set, windowProc finds no object and leaves messages to DefWindowProcW,
    // including those sent during creation.
    SetWindowLongPtrW(standIn->m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(standIn.get()));
    return standIn;
}

ShellStandIn::~ShellStandIn()
{
    if (m_window && IsWindow(m_window)) {
        // Cleared first, so the messages DestroyWindow sends no longer reach an object that is
        // being destroyed.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

void ShellStandIn::discoverApplications()
{
    Discovery discovery{ m_window, {} };
    EnumWindows(&askApplication, reinterpret_cast<LPARAM>(&discovery));
    for (auto application : discovery.answered)
        remember(application);
}

void ShellStandIn::askSlot(HWND application) const
{
    // Posted, so this returns at once. The program's reply comes back as the same message number
    // and is kept in m_slotAnswers.
    PostMessageW(application, shell::kSlotQueryMessage, 0, 0);
}

void ShellStandIn::lockout(HWND application, bool lock) const
{
    PostMessageW(application, shell::kLockoutMessage, lock ? 1 : 0, 0);
}

void ShellStandIn::close(HWND application) const
{
    // Sent, so the program's window procedure has handled the request when this returns, though
    // its window may still exist.
    SendMessageW(application, shell::RegisteredMessages().generalCommunicationNotify, shell::kNotifyClose, 0);
}

void ShellStandIn::requestClose(HWND application) const
{
    SendMessageW(application, shell::kCloseRequestMessage, 0, 0);
}

LRESULT ShellStandIn::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<ShellStandIn*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT ShellStandIn::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto& messages = shell::RegisteredMessages();
    // Registered numbers are known only at run time and cannot be case labels, hence the
    // comparisons before the switch.
    if (message == messages.checkForShell) {
        remember(reinterpret_cast<HWND>(lParam));
        return reinterpret_cast<LRESULT>(m_window);
    }
    // The shell is not an application, so it answers 0 and another shell's discovery passes over
    // it.
    if (message == messages.checkForApplication)
        return 0;
    if (message == messages.generalCommunicationNotify) {
        if (wParam == shell::kNotifyLeaving)
            m_departed.push_back(reinterpret_cast<HWND>(lParam));
        return 1;
    }
    switch (message) {
    case WM_COPYDATA:
        return receiveData(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    case shell::kSlotQueryMessage:
        m_slotAnswers.push_back({ wParam, lParam });
        return 1;
    case shell::kLeavingMessage:
        m_leaving.push_back({ wParam, lParam });
        return 1;
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

LRESULT ShellStandIn::receiveData(HWND sender, const COPYDATASTRUCT* data)
{
    if (!data)
        return 0;
    shell::Status status;
    // The two records have different data codes, so a descriptor matches one at most. The status
    // text is copied, since the sender's data is valid only during this call.
    if (shell::ReadStatusRecord(*data, status)) {
        m_statuses.push_back(status);
        return 1;
    }
    shell::Ticket ticket;
    if (!shell::ReadTicketRecord(*data, ticket) || !sender || !IsWindow(sender))
        return 0;
    // Registering 17 twice leaves one entry, at the end of the list, with the second window and
    // ticket.
    std::erase_if(m_registrations, [&](const Registration& old) { return old.appId == ticket.appId; });
    m_registrations.push_back({ ticket.appId, reinterpret_cast<HWND>(static_cast<ULONG_PTR>(ticket.window)), sender });
    // Must come after the push_back, because sendLockoutMode looks the registration up. The mode
    // is already queued when the sender gets its 1.
    if (m_startingLockoutMode)
        sendLockoutMode(ticket.appId, *m_startingLockoutMode);
    return 1;
}

const ShellStandIn::Registration* ShellStandIn::registrationOf(LONG appId) const
{
    const auto found = std::find_if(m_registrations.begin(), m_registrations.end(),
        [&](const Registration& registration) { return registration.appId == appId; });
    // An entry whose ticket window is gone stays in the list but counts as absent. The pointer
    // holds only until m_registrations next changes.
    return found != m_registrations.end() && IsWindow(found->ticket) ? &*found : nullptr;
}

std::optional<bool> ShellStandIn::queryEndSession(LONG appId) const
{
    const auto* registration = registrationOf(appId);
    DWORD_PTR answer = 0;
    if (!registration
        || !SendMessageTimeoutW(registration->ticket, shell::RegisteredTicketMessages().queryEndSession, 0, 0,
            SMTO_ABORTIFHUNG, 5000, &answer))
        return std::nullopt;
    // An answer other than 1 means no. An empty result is kept for a missing program or a failed
    // or timed-out send.
    return answer == 1;
}

bool ShellStandIn::sendLockoutMode(LONG appId, LONG mode) const
{
    const auto* registration = registrationOf(appId);
    // True means the mode was queued, not that the program has seen it.
    return registration
        && PostMessageW(registration->ticket, shell::RegisteredTicketMessages().lockoutMode,
            static_cast<WPARAM>(mode), 0);
}

void ShellStandIn::remember(HWND application)
{
    // A program may both announce itself and answer the discovery, so duplicates are dropped here
    // along with null handles.
    if (application && std::find(m_applications.begin(), m_applications.end(), application) == m_applications.end())
        m_applications.push_back(application);
}
