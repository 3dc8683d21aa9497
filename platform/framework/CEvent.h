#pragma once
// An event: auto-reset unless asked for manual reset. Lock waits for it.

#include "platform/framework/CSyncObject.h"

class CEvent : public CSyncObject {
    DECLARE_DYNAMIC(CEvent)

public:
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCTSTR name = nullptr,
        SECURITY_ATTRIBUTES* attributes = nullptr);

    BOOL SetEvent() { return ::SetEvent(m_hObject); }
    BOOL ResetEvent() { return ::ResetEvent(m_hObject); }
    // Releases the waiters of the moment and leaves the event reset.
    BOOL PulseEvent();
    BOOL Unlock() override { return TRUE; }
};
