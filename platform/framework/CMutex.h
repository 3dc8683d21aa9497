#pragma once
// A mutex; a named one is shared with other processes (see CreateMutexW).

#include "platform/framework/CSyncObject.h"

class CMutex : public CSyncObject {
    DECLARE_DYNAMIC(CMutex)

public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCTSTR name = nullptr, SECURITY_ATTRIBUTES* attributes = nullptr);

    BOOL Unlock() override { return ::ReleaseMutex(m_hObject); }
    // ERROR_ALREADY_EXISTS when the name was held already, as GetLastError told after creation.
    DWORD GetCreationError() const { return m_dwCreationError; }

private:
    DWORD m_dwCreationError = 0;
};
