#include "platform/rapi/RapiStream.h"

#include <cerrno>
#include <new>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rapi {

IRAPIStream* SocketStream::create(int socket)
{
    return new (std::nothrow) SocketStream(socket);
}

SocketStream::~SocketStream()
{
    ::close(m_socket);
}

HRESULT SocketStream::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (riid != IUnknown::iid && riid != ISequentialStream::iid && riid != IStream::iid && riid != IRAPIStream::iid) {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    *ppv = static_cast<IRAPIStream*>(this);
    AddRef();
    return S_OK;
}

ULONG SocketStream::AddRef()
{
    return ++m_references;
}

ULONG SocketStream::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

bool SocketStream::waitReadable()
{
    const DWORD timeout = m_readTimeout;
    if (timeout == 0)
        return true;
    pollfd wanted {m_socket, POLLIN, 0};
    int ready = 0;
    do
        ready = ::poll(&wanted, 1, int(timeout));
    while (ready < 0 && errno == EINTR);
    return ready != 0;
}

HRESULT SocketStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (read)
        *read = 0;
    if (size > 0 && !buffer)
        return STG_E_INVALIDPOINTER;
    if (m_readFailed)
        return STG_E_READFAULT;
    if (size > 0 && !waitReadable())
        return HRESULT_FROM_WIN32(ERROR_TIMEOUT);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    ULONG done = 0;
    while (done < size) {
        const ssize_t got = ::recv(m_socket, bytes + done, size - done, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            m_readFailed = true;
            break;
        }
        done += ULONG(got);
    }
    if (read)
        *read = done;
    return done == size ? S_OK : STG_E_READFAULT;
}

HRESULT SocketStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    if (written)
        *written = 0;
    if (size > 0 && !buffer)
        return STG_E_INVALIDPOINTER;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    ULONG done = 0;
    while (done < size) {
        const ssize_t sent = ::send(m_socket, bytes + done, size - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            break;
        done += ULONG(sent);
    }
    if (written)
        *written = done;
    return done == size ? S_OK : STG_E_WRITEFAULT;
}

HRESULT SocketStream::SetRapiStat(RAPISTREAMFLAG flag, DWORD value)
{
    if (flag != STREAM_TIMEOUT_READ || value > DWORD(INT32_MAX))
        return E_INVALIDARG;
    m_readTimeout = value;
    return S_OK;
}

HRESULT SocketStream::GetRapiStat(RAPISTREAMFLAG flag, DWORD* value)
{
    if (!value)
        return E_POINTER;
    if (flag != STREAM_TIMEOUT_READ)
        return E_INVALIDARG;
    *value = m_readTimeout;
    return S_OK;
}

// A connection has no position, size or storage behind it.
HRESULT SocketStream::Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) { return E_NOTIMPL; }
HRESULT SocketStream::SetSize(ULARGE_INTEGER) { return E_NOTIMPL; }
HRESULT SocketStream::CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) { return E_NOTIMPL; }
HRESULT SocketStream::Commit(DWORD) { return S_OK; }
HRESULT SocketStream::Revert() { return E_NOTIMPL; }
HRESULT SocketStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT SocketStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) { return E_NOTIMPL; }
HRESULT SocketStream::Stat(STATSTG*, DWORD) { return E_NOTIMPL; }
HRESULT SocketStream::Clone(IStream**) { return E_NOTIMPL; }

} // namespace rapi
