/*
 * Serves reads and writes from a byte vector with one shared position, which both move on. Seek
 * may put the position past the end: a read there gives 0 bytes, while a write first grows the
 * vector, leaving zeros in the gap.
 */
#include "ruro/Ruro/MemoryFile.h"

#include <algorithm>
#include <cstring>

UINT MemoryFile::Read(void* buffer, UINT count)
{
    auto available = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
    auto n = std::min<std::size_t>(count, available);
    if (n != 0)
        std::memcpy(buffer, m_bytes.data() + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void MemoryFile::Write(const void* buffer, UINT count)
{
    if (m_bytes.size() < m_position + count)
        m_bytes.resize(m_position + count);
    if (count != 0)
        std::memcpy(m_bytes.data() + m_position, buffer, count);
    m_position += count;
}

ULONGLONG MemoryFile::Seek(LONGLONG offset, UINT from)
{
    // An origin other than begin or current counts from the end.
    LONGLONG base = from == begin ? 0 : from == current ? static_cast<LONGLONG>(m_position) : static_cast<LONGLONG>(m_bytes.size());
    m_position = static_cast<std::size_t>(std::max<LONGLONG>(0, base + offset));
    return m_position;
}

void MemoryFile::SetLength(ULONGLONG newLength)
{
    m_bytes.resize(static_cast<std::size_t>(newLength));
    m_position = std::min(m_position, m_bytes.size());
}
