#include "platform/framework/CCriticalSection.h"

#include <chrono>
#include <thread>

IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

// A plain recursive mutex tried until the time is up: timed locks are not seen by the
// ThreadSanitizer run, which then reports their unlocks.
BOOL CCriticalSection::Lock(DWORD timeout)
{
    if (timeout == INFINITE)
        return Lock();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    while (!m_sect.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return FALSE;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return TRUE;
}
