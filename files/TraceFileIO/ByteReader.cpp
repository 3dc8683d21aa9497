#include "files/TraceFileIO/ByteReader.h"

#include "platform/com/LittleEndian.h"

bool ByteReader::has(std::size_t offset, std::size_t count) const
{
    return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
}

std::span<const std::uint8_t> ByteReader::bytesAt(std::size_t offset, std::size_t count)
{
    if (!has(offset, count)) {
        m_overrun = true;
        return {};
    }
    return m_bytes.subspan(offset, count);
}

std::uint8_t ByteReader::u8At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 1);
    return bytes.empty() ? 0 : bytes[0];
}

std::uint16_t ByteReader::u16At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 2);
    return bytes.empty() ? 0 : readU16(bytes);
}

std::uint16_t ByteReader::u16BeAt(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 2);
    return bytes.empty() ? 0 : static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t ByteReader::u32At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 4);
    return bytes.empty() ? 0 : readU32(bytes);
}

float ByteReader::f32At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 4);
    return bytes.empty() ? 0.0f : readF32(bytes);
}

double ByteReader::f64At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 8);
    return bytes.empty() ? 0.0 : readF64(bytes);
}
