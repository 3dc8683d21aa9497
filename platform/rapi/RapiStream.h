#pragma once
// The stream of an invocation in stream mode: the desktop and the device agent each hold one
// end, reading and writing bytes on the same connection. Releasing the last reference closes
// that end, which ends every read waiting at the other.

#include "platform/com/Interfaces.h"
#include "platform/win/WinConstants.h"

#include <atomic>

enum RAPISTREAMFLAG { STREAM_TIMEOUT_READ = 0 };

struct IRAPIStream : IStream {
    static constexpr IID iid = makeGuid("{6D4B7C4E-2F1A-4E8B-9A53-0C7D2E61B9A4}");
    // STREAM_TIMEOUT_READ: the longest a read waits for its first byte, in milliseconds (0: no
    // limit); a read that times out before any byte came answers ERROR_TIMEOUT and leaves the
    // stream usable.
    virtual HRESULT SetRapiStat(RAPISTREAMFLAG flag, DWORD value) = 0;
    virtual HRESULT GetRapiStat(RAPISTREAMFLAG flag, DWORD* value) = 0;
};

namespace rapi {

// One end of the connection; takes the socket over. A read ends only when it has all the bytes
// asked for: an end or error of the connection before that fails it (STG_E_READFAULT) with the
// bytes that did come, and every later read fails at once, so a reader never spins on an empty
// stream.
class SocketStream final : public IRAPIStream {
public:
    static IRAPIStream* create(int socket);

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override;
    ULONG Release() override;

    HRESULT Read(void* buffer, ULONG size, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) override;

    HRESULT Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition) override;
    HRESULT SetSize(ULARGE_INTEGER newSize) override;
    HRESULT CopyTo(IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written) override;
    HRESULT Commit(DWORD flags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) override;
    HRESULT UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD lockType) override;
    HRESULT Stat(STATSTG* stat, DWORD flags) override;
    HRESULT Clone(IStream** clone) override;

    HRESULT SetRapiStat(RAPISTREAMFLAG flag, DWORD value) override;
    HRESULT GetRapiStat(RAPISTREAMFLAG flag, DWORD* value) override;

private:
    explicit SocketStream(int socket) : m_socket(socket) { }
    ~SocketStream();
    // Waits for the next byte within the read time-out; false when the time ran out.
    bool waitReadable();

    const int m_socket;
    std::atomic<ULONG> m_references {1};
    std::atomic<bool> m_readFailed {false};
    std::atomic<DWORD> m_readTimeout {0};
};

} // namespace rapi
