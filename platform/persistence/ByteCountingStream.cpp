/*
 * Measures how many bytes a save would produce without keeping any of them: writes only add to a
 * running total, and the other stream operations report success without moving data.
 * DataObject::GetSizeMax runs its ordinary Save against a local instance and then takes the count,
 * so the measured size follows the same path as a real save.
 */
#include "platform/persistence/ByteCountingStream.h"

namespace persistence {

HRESULT ByteCountingStream::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    // No reference is added for the returned pointer. GetSizeMax holds the object as a local
    // variable, so its scope, not a count, sets its lifetime.
    if (riid != IID_IUnknown && riid != IID_IStream)
        return E_NOINTERFACE;
    *ppv = static_cast<IStream*>(this);
    return S_OK;
}

HRESULT ByteCountingStream::Read(void*, ULONG, ULONG* read)
{
    if (read)
        *read = 0;
    return S_OK;
}

HRESULT ByteCountingStream::Write(const void*, ULONG size, ULONG* written)
{
    m_count += size;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT ByteCountingStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*)
{
    return S_OK;
}

HRESULT ByteCountingStream::SetSize(ULARGE_INTEGER)
{
    return S_OK;
}

HRESULT ByteCountingStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*)
{
    return S_OK;
}

HRESULT ByteCountingStream::Commit(DWORD)
{
    return S_OK;
}

HRESULT ByteCountingStream::Revert()
{
    return S_OK;
}

HRESULT ByteCountingStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT ByteCountingStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT ByteCountingStream::Stat(STATSTG*, DWORD)
{
    return S_OK;
}

HRESULT ByteCountingStream::Clone(IStream**)
{
    return S_OK;
}

} // namespace persistence
