#include "platform/shell/ShellProtocol.h"

#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cstring>

namespace shell {

StatusRecord BuildStatusRecord(std::string_view text, std::int32_t value)
{
    StatusRecord record{};
    const auto length = std::min(text.size(), kStatusTextChars);
    std::memcpy(record.data(), text.data(), length);
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[52 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    return record;
}

bool ReadStatusRecord(const COPYDATASTRUCT& data, Status& status)
{
    if (data.dwData != kStatusDataCode || data.cbData != kStatusRecordSize || !data.lpData)
        return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data.lpData);
    const auto* end = std::find(bytes, bytes + kStatusTextChars, std::uint8_t{0});
    status.text.assign(reinterpret_cast<const char*>(bytes), reinterpret_cast<const char*>(end));
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes[52 + i]) << (8 * i);
    status.value = static_cast<std::int32_t>(bits);
    return true;
}

const Messages& RegisteredMessages()
{
    static const Messages messages{ RegisterWindowMessageW(kCheckForShell), RegisterWindowMessageW(kCheckForApplication),
        RegisterWindowMessageW(kGeneralCommunicationNotify) };
    return messages;
}

bool IsRegisteredShellWindow(HWND window)
{
    if (!window || !IsWindow(window))
        return false;
    const auto className = registry::readString(HKEY_CURRENT_USER, kShellKey, kShellClassValue);
    if (!className || className->empty())
        return false;
    const auto wideClass = utf8ToUtf16(*className);
    return FindWindowW(wideClass.c_str(), kShellWindowTitle) == window;
}

} // namespace shell
