#include "modules/ModuleOrcaD/engine/CByteStream.h"

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace module_orcad {

static_assert(sizeof(USHORT) == 2 && sizeof(ULONG) == 4 && sizeof(double) == 8);

CByteStream::CByteStream(ULONG capacity)
{
    try {
        m_data.assign(capacity, 0);
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
}

void CByteStream::SetPosition(ULONG position)
{
    m_position = std::min(position, Capacity());
}

void CByteStream::SetEnd(ULONG end)
{
    m_end = std::min(end, Capacity());
}

void CByteStream::Read(void* buffer, ULONG count)
{
    if (m_position > m_end || m_end - m_position < count)
        ThrowError(STG_E_READFAULT);
    std::memcpy(buffer, m_data.data() + m_position, count);
    m_position += count;
}

void CByteStream::Write(const void* buffer, ULONG count)
{
    if (Capacity() - m_position < count)
        ThrowError(STG_E_MEDIUMFULL);
    if (count > 0)
        std::memcpy(m_data.data() + m_position, buffer, count);
    m_position += count;
    m_end = std::max(m_end, m_position);
}

BYTE CByteStream::ReadUInt8()
{
    BYTE value = 0;
    Read(&value, 1);
    return value;
}

USHORT CByteStream::ReadUInt16()
{
    USHORT value = 0;
    Read(&value, 2);
    return value;
}

ULONG CByteStream::ReadUInt32()
{
    ULONG value = 0;
    Read(&value, 4);
    return value;
}

double CByteStream::ReadDouble()
{
    double value = 0.0;
    Read(&value, 8);
    return value;
}

std::string CByteStream::ReadCountedText()
{
    const BYTE length = ReadUInt8();
    std::string text(length, '\0');
    Read(text.data(), length);
    return text;
}

void CByteStream::WriteCountedText(const std::string& text)
{
    const auto length = static_cast<BYTE>(std::min<std::size_t>(text.size(), 255));
    WriteUInt8(length);
    Write(text.data(), length);
}

ULONG Crc32Init()
{
    return 0xFFFFFFFFu;
}

ULONG Crc32Update(ULONG crc, const BYTE* bytes, ULONG count)
{
    // zlib's crc32 keeps the register inverted between calls; ours is kept as the table update leaves it.
    return static_cast<ULONG>(~::crc32(~crc & 0xFFFFFFFFu, bytes, count)) & 0xFFFFFFFFu;
}

ULONG Crc32Final(ULONG crc)
{
    return ~crc & 0xFFFFFFFFu;
}

ULONG Crc32(std::span<const BYTE> bytes)
{
    return Crc32Final(Crc32Update(Crc32Init(), bytes.data(), static_cast<ULONG>(bytes.size())));
}

} // namespace module_orcad
