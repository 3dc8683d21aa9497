#pragma once
// A stand-in for the platform's shell, for tests and for running module applications on this
// platform: a top-level window of a class it registers under the shell's registry key, titled as
// the shell's window, that answers the shell discovery messages, records what the applications
// send it (status records, slot answers, leaving notices) and can ask them for their slot, lock
// them out and close them.

#include "platform/shell/ShellProtocol.h"

#include <memory>
#include <optional>
#include <vector>

class ShellStandIn {
public:
    struct SlotAnswer {
        WPARAM slot = 0;
        LPARAM value = 0;
    };
    // A program registered through the application registry ("/RUNAPPID:").
    struct Registration {
        LONG appId = 0;
        HWND window = nullptr; // the program's main window
        HWND ticket = nullptr; // where the shell's questions go
    };

    // Registers the window class, writes its name under the shell's key and creates the window.
    // Null when the window cannot be made.
    static std::unique_ptr<ShellStandIn> create();
    ~ShellStandIn();
    ShellStandIn(const ShellStandIn&) = delete;
    ShellStandIn& operator=(const ShellStandIn&) = delete;

    HWND window() const { return m_window; }

    // Asks every top-level window whether it is an application (CHECK_FOR_APPLICATION); the
    // applications that answer are kept, in the order they answered.
    void discoverApplications();
    // Applications that announced themselves (CHECK_FOR_SHELL) or answered the discovery.
    const std::vector<HWND>& applications() const { return m_applications; }

    void askSlot(HWND application) const;
    void lockout(HWND application, bool lock) const;
    // The close request of the shell: GENERAL_COMMUNICATION_NOTIFY 100.
    void close(HWND application) const;
    // The shell's other close request: message 1474.
    void requestClose(HWND application) const;

    // The registrations, the latest of an identifier replacing the earlier one.
    const std::vector<Registration>& registrations() const { return m_registrations; }
    // Asks the program registered under the identifier whether the session may end; nothing when
    // no live program is registered under it or it does not answer.
    std::optional<bool> queryEndSession(LONG appId) const;
    // Tells the registered program the lockout mode (0 local, 1 and 2 remote, 3 local); false
    // when no live program is registered under the identifier.
    bool sendLockoutMode(LONG appId, LONG mode) const;
    // The shell's lockout mode, told to each program as it registers, before its registration
    // returns: a program learns the mode it starts in before anything else it does.
    void setStartingLockoutMode(LONG mode) { m_startingLockoutMode = mode; }

    const std::vector<shell::Status>& statuses() const { return m_statuses; }
    const std::vector<SlotAnswer>& slotAnswers() const { return m_slotAnswers; }
    const std::vector<SlotAnswer>& leavingNotices() const { return m_leaving; }
    // Applications that said GENERAL_COMMUNICATION_NOTIFY 101 (they are gone).
    const std::vector<HWND>& departed() const { return m_departed; }

private:
    ShellStandIn() = default;
    static LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void remember(HWND application);
    LRESULT receiveData(HWND sender, const COPYDATASTRUCT* data);
    const Registration* registrationOf(LONG appId) const;

    HWND m_window = nullptr;
    std::vector<HWND> m_applications;
    std::vector<Registration> m_registrations;
    std::vector<shell::Status> m_statuses;
    std::vector<SlotAnswer> m_slotAnswers;
    std::vector<SlotAnswer> m_leaving;
    std::vector<HWND> m_departed;
    std::optional<LONG> m_startingLockoutMode;
};
