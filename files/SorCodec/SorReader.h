#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Little-endian cursor over the bytes of one block. Every read is checked against the bytes
// that are there; running past the end throws SorError naming the block and the file offset.
class SorReader {
public:
    SorReader(std::span<const std::uint8_t> bytes, std::string_view context, std::size_t fileOffset = 0);

    std::uint8_t u8();
    std::int16_t i16();
    std::uint16_t u16();
    std::int32_t i32();
    std::uint32_t u32();
    // A fixed-width text field: exactly `width` bytes, the text ending at the first NUL among them.
    std::string text(std::size_t width);
    // A NUL-terminated string; the cursor moves past the NUL.
    std::string string();
    std::vector<std::uint8_t> bytes(std::size_t count);
    std::vector<std::uint16_t> u16Array(std::size_t count);
    void skip(std::size_t count);

    bool startsWith(std::string_view prefix) const;
    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }
    std::size_t fileOffset() const { return m_fileOffset + m_position; }

    [[noreturn]] void fail(std::string_view what) const;

private:
    std::span<const std::uint8_t> take(std::size_t count, std::string_view what);

    std::span<const std::uint8_t> m_bytes;
    std::string m_context;
    std::size_t m_fileOffset = 0;
    std::size_t m_position = 0;
};
