/*
 * Turns status texts and tickets into fixed-size WM_COPYDATA records and back, and finds the
 * shell's window and the registered message numbers both sides must agree on. Each builder writes
 * its numbers at fixed offsets through one helper, and the matching reader checks data code,
 * length and pointer before it takes the same offsets apart. The shell's window is looked up
 * afresh on each call, while message numbers are registered once and then kept.
 */
#include "platform/shell/ShellProtocol.h"

#include "platform/com/Bstr.h"
#include "platform/com/LittleEndian.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cstring>

namespace shell {

namespace {

// Shifting instead of copying memory makes the byte order independent of the machine: 0x12344
// becomes 44 23 01 00.
void putLittleEndian(std::uint8_t* bytes, std::uint32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

StatusRecord BuildStatusRecord(std::string_view text, std::int32_t value)
{
    // Starts all zero, so a short text is followed by the zero ReadStatusRecord stops at. A text
    // of 50 characters has no such zero.
    StatusRecord record{};
    const auto length = std::min(text.size(), kStatusTextChars);
    std::memcpy(record.data(), text.data(), length);
    // A negative value keeps its bit pattern through the cast, so -1 is stored as FF FF FF FF and
    // read back as -1.
    putLittleEndian(record.data() + 52, static_cast<std::uint32_t>(value));
    return record;
}

std::string FitStatusText(std::string_view text)
{
    if (text.size() <= kStatusTextChars)
        return std::string(text);
    std::string fitted;
    for (const char c : text) {
        if (c != ' ' || fitted.empty() || fitted.back() != ' ')
            fitted += c;
    }
    // The tail to keep starts at the colon itself: in "... on disk: 7 of 9" it is ": 7 of 9", 8
    // characters.
    std::size_t cut = fitted.rfind(": ");
    if (cut == std::string::npos)
        cut = fitted.rfind(' ');
    // The last words before the end give way, whole, with a colon left hanging.
    const std::string tail = cut == std::string::npos ? std::string() : fitted.substr(cut);
    std::string head = fitted.substr(0, cut == std::string::npos ? fitted.size() : cut);
    // Drops one word per turn from the head's end. With that 8-character tail, "Copying the
    // selected pictures to the backup folder on disk" shrinks to "Copying the selected pictures to
    // the", 44 in all. A head without spaces ends the loop, and the final substr cuts at 50.
    for (std::size_t space;
        head.size() + tail.size() > kStatusTextChars && (space = head.rfind(' ')) != std::string::npos;)
        head.erase(space);
    if (head.ends_with(':') && tail.starts_with(':'))
        head.pop_back();
    return (head + tail).substr(0, kStatusTextChars);
}

bool ReadStatusRecord(const COPYDATASTRUCT& data, Status& status)
{
    if (data.dwData != kStatusDataCode || data.cbData != kStatusRecordSize || !data.lpData)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data.lpData);
    // Without a zero the search ends at byte 50, so an unterminated text is read whole and never
    // past its field.
    const auto* end = std::find(bytes, bytes + kStatusTextChars, std::uint8_t{0});
    status.text.assign(reinterpret_cast<const char*>(bytes), reinterpret_cast<const char*>(end));
    status.value = static_cast<std::int32_t>(readU32({bytes, kStatusRecordSize}, 52));
    return true;
}

const Messages& RegisteredMessages()
{
    // Windows gives every program that registers the same string the same number. The initialisers
    // are positional and must follow the field order of Messages.
    static const Messages messages{ RegisterWindowMessageW(kCheckForShell), RegisterWindowMessageW(kCheckForApplication),
        RegisterWindowMessageW(kGeneralCommunicationNotify) };
    return messages;
}

HWND FindRegisteredShellWindow()
{
    const auto className = registry::readString(HKEY_CURRENT_USER, kShellKey, kShellClassValue);
    if (!className || className->empty())
        return nullptr;
    const auto wideClass = utf8ToUtf16(*className);
    return FindWindowW(wideClass.c_str(), kShellWindowTitle);
}

bool IsRegisteredShellWindow(HWND window)
{
    return window && IsWindow(window) && FindRegisteredShellWindow() == window;
}

TicketRecord BuildTicketRecord(const Ticket& ticket)
{
    TicketRecord record{};
    putLittleEndian(record.data(), static_cast<std::uint32_t>(ticket.appId));
    putLittleEndian(record.data() + 4, ticket.window);
    return record;
}

bool ReadTicketRecord(const COPYDATASTRUCT& data, Ticket& ticket)
{
    if (data.dwData != kTicketDataCode || data.cbData != kTicketRecordSize || !data.lpData)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data.lpData);
    ticket.appId = static_cast<std::int32_t>(readU32({bytes, kTicketRecordSize}));
    ticket.window = readU32({bytes, kTicketRecordSize}, 4);
    return true;
}

const TicketMessages& RegisteredTicketMessages()
{
    static const TicketMessages messages{ RegisterWindowMessageW(kTicketQueryEndSession),
        RegisterWindowMessageW(kTicketLockoutMode) };
    return messages;
}

} // namespace shell
