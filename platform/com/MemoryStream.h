#pragma once
// IStream over a growable block of memory. Clones share the bytes and keep their own position.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

class MemoryStream : public ObjectRoot, public IStream {
public:
    using Interfaces = InterfaceList<IStream, Entry<ISequentialStream, IStream>>;

    // The bytes and the lock that every clone of one stream shares.
    struct Storage {
        std::mutex mutex;
        std::vector<BYTE> bytes;
    };

    explicit MemoryStream(std::shared_ptr<Storage> storage, ULONGLONG position = 0);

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

    // The bytes of a memory stream; nothing for any other stream.
    static std::optional<std::vector<BYTE>> bytesOf(IStream* stream);

    // Like a block of global memory on 32-bit Windows, a memory stream stays below 2 GiB.
    static constexpr ULONGLONG kMaximumSize = 0x7FFFFFFF;

private:
    std::shared_ptr<Storage> m_storage;
    ULONGLONG m_position = 0; // guarded by the storage's mutex
};

ComPtr<IStream> createMemoryStream();
ComPtr<IStream> createMemoryStream(std::span<const BYTE> bytes);

// Only the form "a new block, freed with the stream" exists here: memory handles are not
// part of this platform, so a non-null block is refused with E_INVALIDARG.
using HGLOBAL = void*;
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
