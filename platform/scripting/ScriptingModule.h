#pragma once
// The scripting runtime's server: its object counter, its errors (the runtime's numbers and
// texts, as facility-control HRESULTs) and the helpers its classes share.

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/MessageTable.h"
#include "platform/com/ServerModule.h"

#include <string>
#include <string_view>

namespace scripting {

inline constexpr HRESULT E_INVALID_CALL = hresultOf(0x800A0005);   // 5 Invalid procedure call or argument
inline constexpr HRESULT E_FILE_NOT_FOUND = hresultOf(0x800A0035); // 53 File not found
inline constexpr HRESULT E_DEVICE_UNAVAILABLE = hresultOf(0x800A0044); // 68 Device unavailable
inline constexpr HRESULT E_DISK_NOT_READY = hresultOf(0x800A0047); // 71 Disk not ready
inline constexpr HRESULT E_PATH_NOT_FOUND = hresultOf(0x800A004C); // 76 Path not found

const MessageTable& messageTable();

struct ScriptingObject {
    static ServerModule& serverModule();
};

inline std::u16string_view viewOf(BSTR text)
{
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

// A copy of a text for an out parameter (throws E_POINTER or E_OUTOFMEMORY).
void putText(std::u16string_view text, BSTR* out);

} // namespace scripting
