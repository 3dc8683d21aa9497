#pragma once
// The base of the framework's synchronisation objects: a kernel handle to wait on, and the lock
// and unlock that CSingleLock calls.

#include "platform/framework/CObject.h"
#include "platform/win/WinApi.h"

class CSyncObject : public CObject {
    DECLARE_DYNAMIC(CSyncObject)

public:
    ~CSyncObject() override;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    operator HANDLE() const { return m_hObject; }
    // True when the object was taken within the time (milliseconds).
    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;
    virtual BOOL Unlock(LONG, LONG* = nullptr) { return TRUE; }

    HANDLE m_hObject = nullptr;

protected:
    CSyncObject() = default;
};
