/*
 * Implements a stream whose writes only add to a byte total, and uses it to run an object's save
 * for the side effect of clearing its modified state. Reads give no bytes, and seeks move nothing.
 */
#include "files/TraceTranscoder/StreamCount.h"

#include "platform/com/ComError.h"

HRESULT CStreamCount::QueryInterface(REFIID riid, void** ppv)
{
    if (riid != IID_IStream && riid != IID_IUnknown)
        return E_NOINTERFACE;
    if (!ppv)
        return E_POINTER;
    *ppv = static_cast<IStream*>(this);
    // No reference is added, since the count is fixed and the stack owns the object.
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
    m_count += size;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT CStreamCount::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER* newPosition)
{
    // Whatever move is asked for, the position reported is the total written so far.
    if (newPosition)
        newPosition->QuadPart = m_count;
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

HRESULT CStreamCount::Stat(STATSTG* stat, DWORD)
{
    if (stat) {
        *stat = STATSTG {};
        stat->cbSize.QuadPart = m_count;
    }
    return S_OK;
}

HRESULT CStreamCount::Clone(IStream** clone)
{
    if (clone)
        *clone = nullptr;
    return S_OK;
}

namespace transcoder {

void clearModified(IUnknown* object)
{
    auto persist = comQuery<IPersistStreamInit>(object);
    if (!persist)
        return;
    // The counter ends with this routine, so it serves this one save.
    CStreamCount counter;
    throwIfFailed(persist->Save(&counter, TRUE), persist.get());
}

} // namespace transcoder
