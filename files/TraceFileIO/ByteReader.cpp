#include "files/TraceFileIO/ByteReader.h"

#include <bit>
#include <cstring>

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
    return bytes.empty() ? 0 : static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::uint16_t ByteReader::u16BeAt(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 2);
    return bytes.empty() ? 0 : static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
}

std::uint32_t ByteReader::u32At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 4);
    if (bytes.empty())
        return 0;
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
        | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

float ByteReader::f32At(std::size_t offset)
{
    return std::bit_cast<float>(u32At(offset));
}

double ByteReader::f64At(std::size_t offset)
{
    const auto bytes = bytesAt(offset, 8);
    double value = 0.0;
    if (!bytes.empty())
        std::memcpy(&value, bytes.data(), sizeof value);
    return value;
}
