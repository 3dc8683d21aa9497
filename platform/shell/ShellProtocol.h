#pragma once
// What passes between the platform's shell and a module application: the three registered
// messages, the fixed private messages, the status record sent by WM_COPYDATA, and where the
// shell's window class is registered. Both sides (the shell stand-in and the applications)
// take the numbers and the record's layout from here.

#include "platform/win/WinTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace shell {

inline constexpr const char16_t* kCheckForShell = u"CHECK_FOR_SHELL";
inline constexpr const char16_t* kCheckForApplication = u"CHECK_FOR_APPLICATION";
inline constexpr const char16_t* kGeneralCommunicationNotify = u"GENERAL_COMMUNICATION_NOTIFY";

// wParam of GENERAL_COMMUNICATION_NOTIFY.
inline constexpr WPARAM kNotifyClose = 100;
inline constexpr WPARAM kNotifyLeaving = 101;

// Fixed private messages of the protocol.
inline constexpr UINT kActivateMessage = 1377;
inline constexpr UINT kLogCodeMessage = 1379;
inline constexpr UINT kLogTextMessage = 1382;
inline constexpr UINT kSlotQueryMessage = 1415;
inline constexpr UINT kLeavingMessage = 1420;
inline constexpr UINT kCloseMessage = 1421;
inline constexpr UINT kLockoutMessage = 1464;
inline constexpr UINT kShowLockoutMessage = 1465;
inline constexpr UINT kBatteryMessage = 1470;
inline constexpr UINT kFrameReadyMessage = 1471;
inline constexpr UINT kCloseRequestMessage = 1474;

// The status record: 52 bytes of text (at most 50 characters, zero-filled; bytes 50 and 51 mean
// nothing) and a 32-bit signed value, little-endian.
inline constexpr ULONG_PTR kStatusDataCode = 1472;
inline constexpr std::size_t kStatusRecordSize = 56;
inline constexpr std::size_t kStatusTextChars = 50;
using StatusRecord = std::array<std::uint8_t, kStatusRecordSize>;

struct Status {
    std::string text;
    std::int32_t value = 0;
};

// The text is taken as single-byte characters, cut after 50.
StatusRecord BuildStatusRecord(std::string_view text, std::int32_t value);
// A status text made to fit the record without losing its end, where the count or time stands:
// runs of spaces become one, then the words before the last ": " (or the last space) give way.
std::string FitStatusText(std::string_view text);
// Null-free text up to the first zero within the 50 bytes; false for a descriptor that is not a
// status record (another data code or length).
bool ReadStatusRecord(const COPYDATASTRUCT& data, Status& status);

// Per-user registry: the shell's window class name; and the shell's window title.
inline constexpr const char* kShellKey = "Software\\Rera\\Shell\\1.0\\";
inline constexpr const char* kShellClassValue = "ShellWindowClassName";
inline constexpr const char16_t* kShellWindowTitle = u"ReraMFCShellWindow";

// The three registered message numbers, registered on first use.
struct Messages {
    UINT checkForShell = 0;
    UINT checkForApplication = 0;
    UINT generalCommunicationNotify = 0;
};
const Messages& RegisteredMessages();

// The user's registered shell: the window of the class named under the shell's key with the
// shell's title; null when there is none.
HWND FindRegisteredShellWindow();
// Whether a window is the user's registered shell.
bool IsRegisteredShellWindow(HWND window);

// The application registry ("/RUNAPPID:"). The registry object of a program registers with the
// shell by WM_COPYDATA (wParam: the object's own message window) carrying the ticket record; the
// shell then sends that window its two questions, registered under these names.
inline constexpr const char16_t* kTicketQueryEndSession = u"LAUNCH_TICKET_QUERY_END_SESSION";
inline constexpr const char16_t* kTicketLockoutMode = u"LAUNCH_TICKET_LOCKOUT_MODE";

// The ticket record: the application identifier and the program's main window (32 bits each,
// little-endian).
inline constexpr ULONG_PTR kTicketDataCode = 1473;
inline constexpr std::size_t kTicketRecordSize = 8;
using TicketRecord = std::array<std::uint8_t, kTicketRecordSize>;

struct Ticket {
    std::int32_t appId = 0;
    std::uint32_t window = 0;
};

TicketRecord BuildTicketRecord(const Ticket& ticket);
// False for a descriptor that is not a ticket record.
bool ReadTicketRecord(const COPYDATASTRUCT& data, Ticket& ticket);

struct TicketMessages {
    UINT queryEndSession = 0;
    UINT lockoutMode = 0;
};
const TicketMessages& RegisteredTicketMessages();

} // namespace shell
