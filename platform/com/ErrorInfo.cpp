/*
 * Holds the details of an error behind two COM interfaces, one to fill them in and one to read
 * them, and keeps one current error object per thread. The object's fields are read and written
 * under its lock. Typically makeErrorInfo builds an object, SetErrorInfo stores it, and
 * GetErrorInfo on the same thread takes it out again.
 */
#include "platform/com/ErrorInfo.h"

HRESULT ErrorInfo::copyOut(const Bstr& value, BSTR* out)
{
    if (!out)
        return E_POINTER;
    // Getters pass the member by reference without locking, so its text must not be read before
    // this point.
    ObjectLock::Guard guard(objectLock());
    *out = value.copy();
    // A null result is a failure only if there was text to copy; an unset text answers S_OK.
    if (!value.isNull() && !*out)
        return E_OUTOFMEMORY;
    return S_OK;
}

HRESULT ErrorInfo::GetGUID(GUID* guid)
{
    if (!guid)
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    *guid = m_guid;
    return S_OK;
}

HRESULT ErrorInfo::GetSource(BSTR* source)
{
    return copyOut(m_source, source);
}

HRESULT ErrorInfo::GetDescription(BSTR* description)
{
    return copyOut(m_description, description);
}

HRESULT ErrorInfo::GetHelpFile(BSTR* helpFile)
{
    return copyOut(m_helpFile, helpFile);
}

HRESULT ErrorInfo::GetHelpContext(DWORD* helpContext)
{
    if (!helpContext)
        return E_POINTER;
    ObjectLock::Guard guard(objectLock());
    *helpContext = m_helpContext;
    return S_OK;
}

HRESULT ErrorInfo::SetGUID(REFGUID guid)
{
    ObjectLock::Guard guard(objectLock());
    m_guid = guid;
    return S_OK;
}

HRESULT ErrorInfo::SetSource(LPOLESTR source)
{
    ObjectLock::Guard guard(objectLock());
    m_source = Bstr(source);
    return S_OK;
}

HRESULT ErrorInfo::SetDescription(LPOLESTR description)
{
    ObjectLock::Guard guard(objectLock());
    m_description = Bstr(description);
    return S_OK;
}

HRESULT ErrorInfo::SetHelpFile(LPOLESTR helpFile)
{
    ObjectLock::Guard guard(objectLock());
    m_helpFile = Bstr(helpFile);
    return S_OK;
}

HRESULT ErrorInfo::SetHelpContext(DWORD helpContext)
{
    ObjectLock::Guard guard(objectLock());
    m_helpContext = helpContext;
    return S_OK;
}

namespace {

ComPtr<IErrorInfo>& currentErrorInfo()
{
    // One slot per thread, so setting and getting need no lock; the reference lets both work on
    // the same slot.
    thread_local ComPtr<IErrorInfo> current;
    return current;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo)
{
    if (!errorInfo)
        return E_POINTER;
    *errorInfo = nullptr;
    // The caller receives the writing interface and must query it for IErrorInfo before passing
    // the object to SetErrorInfo.
    return ComObject<ErrorInfo>::createInstance(nullptr, IID_ICreateErrorInfo, reinterpret_cast<void**>(errorInfo));
}

HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* errorInfo)
{
    if (reserved != 0)
        return E_INVALIDARG;
    // Replaces the object the thread held before; null empties the slot.
    currentErrorInfo() = errorInfo;
    return S_OK;
}

HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** errorInfo)
{
    if (!errorInfo)
        return E_POINTER;
    *errorInfo = nullptr;
    // A bad argument leaves the stored object in place.
    if (reserved != 0)
        return E_INVALIDARG;
    *errorInfo = currentErrorInfo().detach();
    return *errorInfo ? S_OK : S_FALSE;
}

// The new object does not become the thread's current one; that takes a call to SetErrorInfo.
ComPtr<IErrorInfo> makeErrorInfo(REFGUID guid, std::u16string_view source, std::u16string_view description)
{
    auto object = ComObject<ErrorInfo>::make();
    object->SetGUID(guid);
    if (!source.empty())
        object->SetSource(Bstr(source));
    if (!description.empty())
        object->SetDescription(Bstr(description));
    return ComPtr<IErrorInfo>(static_cast<IErrorInfo*>(object.get()));
}
