#include "platform/framework/CMutex.h"

IMPLEMENT_DYNAMIC(CMutex, CSyncObject)

CMutex::CMutex(BOOL initiallyOwn, LPCTSTR name, SECURITY_ATTRIBUTES* attributes)
{
    m_hObject = ::CreateMutexA(attributes, initiallyOwn, name);
    m_dwCreationError = ::GetLastError();
}
