/*
 * Sets the Windows last error and returns it in one call.
 */
#include "files/TraceFileIO/SystemErrors.h"

#include "platform/win/WinApi.h"

std::uint32_t SetResult(std::uint32_t code)
{
    SetLastError(code);
    return code;
}
