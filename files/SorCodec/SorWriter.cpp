/*
 * Appends each field to one growing byte vector, low byte first and without padding, so the order
 * of calls is the layout of the block.
 */
#include "files/SorCodec/SorWriter.h"

void SorWriter::u16(std::uint16_t value)
{
    m_bytes.push_back(static_cast<std::uint8_t>(value));
    m_bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void SorWriter::u32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        m_bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Always adds exactly `width` bytes; a longer text is cut without an error.
void SorWriter::text(std::string_view value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        m_bytes.push_back(i < value.size() ? static_cast<std::uint8_t>(value[i]) : 0);
}

void SorWriter::string(std::string_view value)
{
    // Without a NUL, find returns npos and substr keeps the whole text.
    value = value.substr(0, value.find('\0'));
    m_bytes.insert(m_bytes.end(), value.begin(), value.end());
    m_bytes.push_back(0);
}

void SorWriter::bytes(std::span<const std::uint8_t> values)
{
    m_bytes.insert(m_bytes.end(), values.begin(), values.end());
}

void SorWriter::u16Array(std::span<const std::uint16_t> values)
{
    auto at = m_bytes.size();
    // Grows once for all samples, then fills by index; `at` starts at the old end.
    m_bytes.resize(at + 2 * values.size());
    for (auto v : values) {
        m_bytes[at++] = static_cast<std::uint8_t>(v);
        m_bytes[at++] = static_cast<std::uint8_t>(v >> 8);
    }
}
