/*
 * Holds what the runtime's classes share: one module object, one table from error codes to texts,
 * and the copying of text to callers.
 */
#include "platform/scripting/ScriptingModule.h"

namespace scripting {

ServerModule& ScriptingObject::serverModule()
{
    // Made on first use and shared by all classes deriving from ScriptingObject.
    static ServerModule module;
    return module;
}

const MessageTable& messageTable()
{
    static const MessageTable table{
        {static_cast<DWORD>(E_INVALID_CALL), "Invalid procedure call or argument"},
        {static_cast<DWORD>(E_FILE_NOT_FOUND), "File not found"},
        {static_cast<DWORD>(E_DEVICE_UNAVAILABLE), "Device unavailable"},
        {static_cast<DWORD>(E_DISK_NOT_READY), "Disk not ready"},
        {static_cast<DWORD>(E_PATH_NOT_FOUND), "Path not found"},
    };
    return table;
}

// The caller owns the new BSTR. Empty text still gives a non-null, zero-length string, so null
// after the allocation means it failed.
void putText(std::u16string_view text, BSTR* out)
{
    if (!out)
        throwError(nullptr, E_POINTER);
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!*out)
        throwError(nullptr, E_OUTOFMEMORY);
}

} // namespace scripting
