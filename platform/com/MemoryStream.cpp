/*
 * Implements a stream over a shared byte vector. Reads, writes, seeks and size changes take the
 * storage's mutex, which guards both the bytes and the position of this stream. A clone gets the
 * same storage and a copy of the position, so a write through one shows in the other while their
 * positions move apart. The free functions at the end build streams on fresh storage.
 */
#include "platform/com/MemoryStream.h"

#include "platform/com/StreamSupport.h"

#include <algorithm>
#include <cstring>

MemoryStream::MemoryStream(std::shared_ptr<Storage> storage, ULONGLONG position)
    : m_storage(std::move(storage)), m_position(position)
{
}

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read)
{
    if (read)
        *read = 0;
    if (!buffer && size > 0)
        return STG_E_INVALIDPOINTER;
    std::lock_guard lock(m_storage->mutex);
    const auto& bytes = m_storage->bytes;
    // The count stays zero when the position is at or past the end, which also keeps the
    // subtraction from wrapping. With 10 bytes, position 8 and size 4, two bytes are copied and
    // the result is S_FALSE.
    ULONG count = 0;
    if (m_position < bytes.size())
        count = static_cast<ULONG>(std::min<ULONGLONG>(size, bytes.size() - m_position));
    if (count > 0)
        std::memcpy(buffer, bytes.data() + m_position, count);
    m_position += count;
    if (read)
        *read = count;
    return count < size ? S_FALSE : S_OK;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buffer && size > 0)
        return STG_E_INVALIDPOINTER;
    // An empty write returns before the resize, so it does not extend the stream even when the
    // position lies past the end.
    if (size == 0)
        return S_OK;
    std::lock_guard lock(m_storage->mutex);
    auto& bytes = m_storage->bytes;
    // The position is tested first so that the subtraction cannot wrap.
    if (m_position > kMaximumSize || size > kMaximumSize - m_position)
        return STG_E_MEDIUMFULL;
    const ULONGLONG end = m_position + size;
    try {
        // Writing past the end fills the gap with zeros: 4 bytes at position 10 of a 6-byte stream
        // leave bytes 6 to 9 zero.
        if (end > bytes.size())
            bytes.resize(end);
    } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
    }
    std::memcpy(bytes.data() + m_position, buffer, size);
    m_position = end;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT MemoryStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    std::lock_guard lock(m_storage->mutex);
    auto target = seekTarget(m_position, m_storage->bytes.size(), move, origin);
    if (!target)
        return STG_E_INVALIDFUNCTION;
    // Reached only with a valid target; a refused seek leaves the position as it was.
    m_position = *target;
    if (newPosition)
        newPosition->QuadPart = m_position;
    return S_OK;
}

HRESULT MemoryStream::SetSize(ULARGE_INTEGER newSize)
{
    if (newSize.QuadPart > kMaximumSize)
        return STG_E_MEDIUMFULL;
    std::lock_guard lock(m_storage->mutex);
    try {
        // Growth adds zero bytes. The position is not moved, even when the stream shrinks below
        // it.
        m_storage->bytes.resize(newSize.QuadPart);
    } catch (const std::bad_alloc&) {
        return STG_E_MEDIUMFULL;
    }
    return S_OK;
}

HRESULT MemoryStream::CopyTo(IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    // The mutex is not held here, because Read and Write take it themselves and it is not
    // recursive.
    return copyStream(this, destination, size, read, written);
}

HRESULT MemoryStream::Commit(DWORD)
{
    return S_OK;
}

HRESULT MemoryStream::Revert()
{
    return S_OK;
}

HRESULT MemoryStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT MemoryStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT MemoryStream::Stat(STATSTG* stat, DWORD)
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    std::lock_guard lock(m_storage->mutex);
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize.QuadPart = m_storage->bytes.size();
    stat->grfMode = STGM_READWRITE;
    return S_OK;
}

HRESULT MemoryStream::Clone(IStream** clone)
{
    if (!clone)
        return STG_E_INVALIDPOINTER;
    *clone = nullptr;
    ULONGLONG position = 0;
    {
        // The lock covers just the position; the storage pointer is never reassigned here.
        std::lock_guard lock(m_storage->mutex);
        position = m_position;
    }
    try {
        *clone = ComObject<MemoryStream>::make(m_storage, position).detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

std::optional<std::vector<BYTE>> MemoryStream::bytesOf(IStream* stream)
{
    // A null stream fails the cast too and gives nothing.
    auto* memory = dynamic_cast<MemoryStream*>(stream);
    if (!memory)
        return std::nullopt;
    std::lock_guard lock(memory->m_storage->mutex);
    // The copy is made before the lock is released.
    return memory->m_storage->bytes;
}

ComPtr<IStream> createMemoryStream()
{
    return createMemoryStream({});
}

ComPtr<IStream> createMemoryStream(std::span<const BYTE> bytes)
{
    auto storage = std::make_shared<MemoryStream::Storage>();
    storage->bytes.assign(bytes.begin(), bytes.end());
    return ComPtr<IStream>(ComObject<MemoryStream>::make(std::move(storage)).get());
}

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL, IStream** stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    if (block)
        return E_INVALIDARG;
    try {
        *stream = createMemoryStream().detach();
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}
