#pragma once
// A critical section: a recursive lock of one process, cheaper than a mutex. It has no kernel
// handle, so it cannot be waited on with others.

#include "platform/framework/CSyncObject.h"

#include <mutex>

class CCriticalSection : public CSyncObject {
    DECLARE_DYNAMIC(CCriticalSection)

public:
    CCriticalSection() = default;

    BOOL Lock() { m_sect.lock(); return TRUE; }
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override
    {
        m_sect.unlock();
        return TRUE;
    }

private:
    std::recursive_mutex m_sect;
};
