#include "platform/win/WinApi.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace {

std::atomic<MessageBeepHook> g_beepHook{nullptr};

bool knownSound(UINT type)
{
    switch (type) {
    case 0xFFFFFFFF:
    case 0x00: // MB_OK
    case 0x10: // MB_ICONHAND
    case 0x20: // MB_ICONQUESTION
    case 0x30: // MB_ICONEXCLAMATION
    case 0x40: // MB_ICONASTERISK
        return true;
    default:
        return false;
    }
}

} // namespace

BOOL MessageBeep(UINT type)
{
    if (!knownSound(type)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (auto hook = g_beepHook.load()) {
        hook(type);
        return TRUE;
    }
    if (isatty(STDERR_FILENO)) {
        std::fputc('\a', stderr);
        std::fflush(stderr);
    }
    return TRUE;
}

MessageBeepHook SetMessageBeepHook(MessageBeepHook hook)
{
    return g_beepHook.exchange(hook);
}

BOOL Beep(DWORD frequency, DWORD duration)
{
    if (frequency < 37 || frequency > 32767) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Beep returns when the tone has ended.
    Sleep(duration);
    return MessageBeep(0xFFFFFFFF);
}
