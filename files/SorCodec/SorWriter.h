#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

// Little-endian output of one block or one file image.
class SorWriter {
public:
    void u8(std::uint8_t value) { m_bytes.push_back(value); }
    void i16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void u16(std::uint16_t value);
    void i32(std::int32_t value) { u32(static_cast<std::uint32_t>(value)); }
    void u32(std::uint32_t value);
    // The first `width` characters of the text, NUL bytes standing for missing ones.
    void text(std::string_view value, std::size_t width);
    // The text up to its first NUL, then one NUL: an embedded NUL would shift every later field.
    void string(std::string_view value);
    void bytes(std::span<const std::uint8_t> values);
    void u16Array(std::span<const std::uint16_t> values);

    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& data() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }

private:
    std::vector<std::uint8_t> m_bytes;
};
