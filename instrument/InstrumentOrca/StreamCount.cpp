/*
 * Discards stream data and reports success, with Write() as the one call that changes state. A
 * user passes the object wherever an IStream is expected and then reads the total through count().
 */
#include "instrument/InstrumentOrca/StreamCount.h"

namespace instrument_orca {

HRESULT CStreamCount::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid != IStream::iid && riid != IUnknown::iid) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IStream*>(this);
    // Follows the COM convention for a returned pointer, though AddRef() changes nothing here.
    AddRef();
    return S_OK;
}

HRESULT CStreamCount::Read(void*, ULONG, ULONG* read)
{
    if (read)
        *read = 0;
    return S_OK;
}

HRESULT CStreamCount::Write(const void*, ULONG size, ULONG* written)
{
    // Sizes add up over calls: writes of 10 and 20 bytes give 30, and a Seek() between them does
    // not lower the total.
    m_count += size;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT CStreamCount::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER* newPosition)
{
    // The position reads 0 even after writes, so the size comes from count() and not from here.
    if (newPosition)
        newPosition->QuadPart = 0;
    return S_OK;
}

HRESULT CStreamCount::SetSize(ULARGE_INTEGER)
{
    return S_OK;
}

HRESULT CStreamCount::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    return S_OK;
}

HRESULT CStreamCount::Commit(DWORD)
{
    return S_OK;
}

HRESULT CStreamCount::Revert()
{
    return S_OK;
}

HRESULT CStreamCount::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT CStreamCount::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return S_OK;
}

HRESULT CStreamCount::Stat(STATSTG* stat, DWORD)
{
    if (stat)
        *stat = STATSTG{};
    return S_OK;
}

HRESULT CStreamCount::Clone(IStream** clone)
{
    if (clone)
        *clone = nullptr;
    return S_OK;
}

} // namespace instrument_orca
