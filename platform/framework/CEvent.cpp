#include "platform/framework/CEvent.h"

#include "platform/framework/CString.h"

IMPLEMENT_DYNAMIC(CEvent, CSyncObject)

CEvent::CEvent(BOOL initiallyOwn, BOOL manualReset, LPCTSTR name, SECURITY_ATTRIBUTES* attributes)
{
    auto wide = name ? CString(name).toUtf16() : std::u16string();
    m_hObject = ::CreateEventW(attributes, manualReset, initiallyOwn, name ? wide.c_str() : nullptr);
}

// As on Windows this is unreliable for waiters that are not asleep yet: a waiter that has not
// reached its wait misses the pulse.
BOOL CEvent::PulseEvent()
{
    if (!::SetEvent(m_hObject))
        return FALSE;
    ::Sleep(0);
    return ::ResetEvent(m_hObject);
}
