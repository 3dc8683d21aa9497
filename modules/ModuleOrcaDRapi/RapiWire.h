#pragma once
// Layouts of the byte records that the remote module class and the device agent exchange: the
// requests of the "Rapi_" entry points and their replies. Both ends are little-endian; records of
// several fields keep natural alignment and their padding carries no meaning. Both sides encode
// and decode through the same layouts, so a request the desktop builds is the one the agent reads.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace module_orcad::rapi {

// Flag: one byte, sent as 1 for true and 0 for false, read as true when non-zero.
enum class WireType : std::uint8_t { U8, Flag, I16, U16, I32, U32, F64 };

constexpr std::uint32_t wireSize(WireType type)
{
    switch (type) {
    case WireType::U8:
    case WireType::Flag:
        return 1;
    case WireType::I16:
    case WireType::U16:
        return 2;
    case WireType::I32:
    case WireType::U32:
        return 4;
    case WireType::F64:
        return 8;
    }
    return 0;
}

struct WireField {
    std::string_view name;
    WireType type;
    std::uint32_t offset;
};

enum class LayoutKind : std::uint8_t {
    None,    // no bytes
    Fixed,   // one record of `size` bytes holding `fields`
    List,    // n entries of `fields[0]`; n = bytes / entry size, rounded down
    Columns, // n entries of every field, one column after another (n f64 then n i32 ...)
    Text,    // 8-bit text ending at its first zero byte, at most `size` bytes
    Image,   // an opaque image (calibration, identification, trace stream) of at most `size` bytes
};

struct WireLayout {
    LayoutKind kind = LayoutKind::None;
    // Fixed: the record's size, padding included. List: the most bytes read (0: no limit).
    // Text and Image: the most bytes.
    std::uint32_t size = 0;
    std::span<const WireField> fields;

    // One entry of every column: the divisor of a List or Columns reply.
    constexpr std::uint32_t entrySize() const
    {
        std::uint32_t total = 0;
        for (const auto& field : fields)
            total += wireSize(field.type);
        return total;
    }
};

// A field's value: integers of every width as int64_t, doubles as double.
using WireValue = std::variant<std::int64_t, double>;

std::int64_t asInteger(const WireValue& value);
double asDouble(const WireValue& value);

// A Fixed record of the layout from one value per field, in the order of its fields. Throws
// std::invalid_argument when the count or a value's kind does not match.
std::vector<std::uint8_t> encode(const WireLayout& layout, const std::vector<WireValue>& values);
// The fields of a Fixed record: the bytes are copied into a zeroed area of the record's size, so
// fields a short reply does not reach read as 0 and bytes beyond the record are ignored.
std::vector<WireValue> decode(const WireLayout& layout, std::span<const std::uint8_t> bytes);

// A List reply or request: every value of the entry's type, at most the layout's limit of bytes.
std::vector<std::uint8_t> encodeList(const WireLayout& layout, const std::vector<WireValue>& values);
std::vector<WireValue> decodeList(const WireLayout& layout, std::span<const std::uint8_t> bytes);

// A Columns reply: one vector per column, all of the same length.
std::vector<std::uint8_t> encodeColumns(const WireLayout& layout, const std::vector<std::vector<WireValue>>& columns);
std::vector<std::vector<WireValue>> decodeColumns(const WireLayout& layout, std::span<const std::uint8_t> bytes);

// A Text reply: the text and its ending zero byte; read up to the zero byte or the layout's size.
std::vector<std::uint8_t> encodeText(std::string_view text);
std::string decodeText(const WireLayout& layout, std::span<const std::uint8_t> bytes);

// Copies at most sizeof(T) bytes of the reply into the value, first byte into the lowest byte:
// the members whose reply goes "straight into the result" keep the caller's bytes beyond a short
// reply.
template <class T>
void copyInto(T& value, std::span<const std::uint8_t> bytes);

// The little-endian bytes of a value of the type.
std::vector<std::uint8_t> bytesOf(WireType type, const WireValue& value);

} // namespace module_orcad::rapi

#include <cstring>

namespace module_orcad::rapi {

template <class T>
void copyInto(T& value, std::span<const std::uint8_t> bytes)
{
    const auto count = bytes.size() < sizeof(T) ? bytes.size() : sizeof(T);
    if (count > 0)
        std::memcpy(&value, bytes.data(), count);
}

} // namespace module_orcad::rapi
