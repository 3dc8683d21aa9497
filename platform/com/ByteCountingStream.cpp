/*
 * Write adds each size to one running total and drops the bytes; Seek and Stat report that total
 * as position and size, while Read and CopyTo succeed with zero bytes moved.
 */
#include "platform/com/ByteCountingStream.h"

HRESULT ByteCountingStream::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    // The interface is checked before the pointer, so an unknown interface answers E_NOINTERFACE
    // even when ppv is null.
    if (riid != IID_IStream && riid != IID_IUnknown)
        return E_NOINTERFACE;
    if (!ppv)
        return E_POINTER;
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

HRESULT ByteCountingStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER* newPosition)
{
    // The requested move is ignored: after writes of 10 and 6 bytes, any seek answers 16.
    if (newPosition)
        newPosition->QuadPart = m_count;
    return S_OK;
}

HRESULT ByteCountingStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    if (read)
        read->QuadPart = 0;
    if (written)
        written->QuadPart = 0;
    return S_OK;
}

HRESULT ByteCountingStream::Stat(STATSTG* stat, DWORD)
{
    if (!stat)
        return S_OK;
    *stat = STATSTG {};
    stat->cbSize.QuadPart = m_count;
    return S_OK;
}

HRESULT ByteCountingStream::Clone(IStream** clone)
{
    if (clone)
        *clone = nullptr;
    return S_OK;
}
