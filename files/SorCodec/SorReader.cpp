/*
 * Decodes little-endian numbers, texts and arrays from one block by moving a single cursor,
 * m_position, forward over a borrowed span. Reads of a known length go through take(), which
 * checks before it advances, while string() searches for its own end. A failed read leaves the
 * cursor where the field starts, so the offset in the error is that of the field. The span owns
 * nothing, so the bytes must outlive the reader.
 */
#include "files/SorCodec/SorReader.h"

#include "files/SorCodec/SorError.h"
#include "platform/com/LittleEndian.h"

#include <algorithm>
#include <cstring>

SorReader::SorReader(std::span<const std::uint8_t> bytes, std::string_view context, std::size_t fileOffset)
    : m_bytes(bytes)
    , m_context(context)
    , m_fileOffset(fileOffset)
{
}

void SorReader::fail(std::string_view what) const
{
    throw SorError(m_context + ": " + std::string(what) + " at file offset " + std::to_string(fileOffset()));
}

std::span<const std::uint8_t> SorReader::take(std::size_t count, std::string_view what)
{
    if (count > remaining())
        fail(std::string(what) + " runs past the end of the block");
    auto taken = m_bytes.subspan(m_position, count);
    m_position += count;
    return taken;
}

std::uint8_t SorReader::u8()
{
    return take(1, "a byte")[0];
}

std::uint16_t SorReader::u16()
{
    return readU16(take(2, "a 16-bit number"));
}

std::int16_t SorReader::i16()
{
    return static_cast<std::int16_t>(u16());
}

std::uint32_t SorReader::u32()
{
    return readU32(take(4, "a 32-bit number"));
}

std::int32_t SorReader::i32()
{
    return static_cast<std::int32_t>(u32());
}

std::string SorReader::text(std::size_t width)
{
    auto b = take(width, "a text field");
    // The cursor has already passed the whole width, whatever the text length: with width 2, 45 00
    // gives "E" and 00 4E gives an empty text.
    auto end = std::find(b.begin(), b.end(), std::uint8_t { 0 });
    return std::string(b.begin(), end);
}

std::string SorReader::string()
{
    auto rest = m_bytes.subspan(m_position);
    auto nul = std::find(rest.begin(), rest.end(), std::uint8_t { 0 });
    if (nul == rest.end())
        fail("a string without its terminating NUL");
    std::string s(rest.begin(), nul);
    m_position += s.size() + 1;
    return s;
}

std::vector<std::uint8_t> SorReader::bytes(std::size_t count)
{
    auto b = take(count, "a byte run");
    return { b.begin(), b.end() };
}

std::vector<std::uint16_t> SorReader::u16Array(std::size_t count)
{
    // Dividing what is left, not doubling the count, keeps a huge count from wrapping, and it is
    // refused before the vector is allocated. With 5 bytes left, 2 samples pass and 3 fail.
    if (count > remaining() / 2)
        fail("declares " + std::to_string(count) + " points but holds " + std::to_string(remaining() / 2));
    const auto b = take(2 * count, "samples");
    std::vector<std::uint16_t> values(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = readU16(b, 2 * i);
    return values;
}

void SorReader::skip(std::size_t count)
{
    take(count, "a skipped field");
}

bool SorReader::startsWith(std::string_view prefix) const
{
    return prefix.size() <= remaining()
        && std::memcmp(m_bytes.data() + m_position, prefix.data(), prefix.size()) == 0;
}
