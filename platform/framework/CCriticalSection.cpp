#include "platform/framework/CCriticalSection.h"

IMPLEMENT_DYNAMIC(CCriticalSection, CSyncObject)

BOOL CCriticalSection::Lock(DWORD timeout)
{
    if (timeout == INFINITE)
        return Lock();
    return m_sect.try_lock_for(std::chrono::milliseconds(timeout));
}
