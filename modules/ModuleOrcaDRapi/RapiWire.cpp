#include "modules/ModuleOrcaDRapi/RapiWire.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace module_orcad::rapi {

static_assert(std::endian::native == std::endian::little, "the wire is little-endian, as both ends are");

std::int64_t asInteger(const WireValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    return static_cast<std::int64_t>(std::get<double>(value));
}

double asDouble(const WireValue& value)
{
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    return static_cast<double>(std::get<std::int64_t>(value));
}

namespace {

template <class T>
void putBytes(std::uint8_t* target, T value)
{
    std::memcpy(target, &value, sizeof value);
}

template <class T>
T takeBytes(const std::uint8_t* source)
{
    T value {};
    std::memcpy(&value, source, sizeof value);
    return value;
}

void writeField(std::uint8_t* target, WireType type, const WireValue& value)
{
    if (type == WireType::F64) {
        if (!std::holds_alternative<double>(value))
            throw std::invalid_argument("a double field takes a double");
        putBytes(target, std::get<double>(value));
        return;
    }
    if (!std::holds_alternative<std::int64_t>(value))
        throw std::invalid_argument("an integer field takes an integer");
    const auto integer = std::get<std::int64_t>(value);
    switch (type) {
    case WireType::U8:
        putBytes(target, static_cast<std::uint8_t>(integer));
        return;
    case WireType::Flag:
        putBytes(target, static_cast<std::uint8_t>(integer != 0 ? 1 : 0));
        return;
    case WireType::I16:
    case WireType::U16:
        putBytes(target, static_cast<std::uint16_t>(integer));
        return;
    case WireType::I32:
    case WireType::U32:
        putBytes(target, static_cast<std::uint32_t>(integer));
        return;
    case WireType::F64:
        return;
    }
}

WireValue readField(const std::uint8_t* source, WireType type)
{
    switch (type) {
    case WireType::U8:
        return std::int64_t {takeBytes<std::uint8_t>(source)};
    case WireType::Flag:
        return std::int64_t {takeBytes<std::uint8_t>(source) != 0 ? 1 : 0};
    case WireType::I16:
        return std::int64_t {takeBytes<std::int16_t>(source)};
    case WireType::U16:
        return std::int64_t {takeBytes<std::uint16_t>(source)};
    case WireType::I32:
        return std::int64_t {takeBytes<std::int32_t>(source)};
    case WireType::U32:
        return std::int64_t {takeBytes<std::uint32_t>(source)};
    case WireType::F64:
        return takeBytes<double>(source);
    }
    return std::int64_t {0};
}

std::span<const std::uint8_t> limited(const WireLayout& layout, std::span<const std::uint8_t> bytes)
{
    if (layout.size != 0 && bytes.size() > layout.size)
        return bytes.first(layout.size);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> bytesOf(WireType type, const WireValue& value)
{
    std::vector<std::uint8_t> bytes(wireSize(type));
    writeField(bytes.data(), type, value);
    return bytes;
}

std::vector<std::uint8_t> encode(const WireLayout& layout, const std::vector<WireValue>& values)
{
    if (layout.kind != LayoutKind::Fixed || values.size() != layout.fields.size())
        throw std::invalid_argument("the values do not match the record");
    std::vector<std::uint8_t> bytes(layout.size, 0);
    for (std::size_t i = 0; i < values.size(); ++i)
        writeField(bytes.data() + layout.fields[i].offset, layout.fields[i].type, values[i]);
    return bytes;
}

std::vector<WireValue> decode(const WireLayout& layout, std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> area(layout.size, 0);
    const auto count = std::min<std::size_t>(bytes.size(), area.size());
    std::copy_n(bytes.begin(), count, area.begin());
    std::vector<WireValue> values;
    values.reserve(layout.fields.size());
    for (const auto& field : layout.fields)
        values.push_back(readField(area.data() + field.offset, field.type));
    return values;
}

std::vector<std::uint8_t> encodeList(const WireLayout& layout, const std::vector<WireValue>& values)
{
    const auto type = layout.fields[0].type;
    std::vector<std::uint8_t> bytes(values.size() * wireSize(type));
    for (std::size_t i = 0; i < values.size(); ++i)
        writeField(bytes.data() + i * wireSize(type), type, values[i]);
    return bytes;
}

std::vector<WireValue> decodeList(const WireLayout& layout, std::span<const std::uint8_t> bytes)
{
    const auto type = layout.fields[0].type;
    const auto source = limited(layout, bytes);
    const auto count = source.size() / wireSize(type);
    std::vector<WireValue> values;
    values.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(readField(source.data() + i * wireSize(type), type));
    return values;
}

std::vector<std::uint8_t> encodeColumns(const WireLayout& layout, const std::vector<std::vector<WireValue>>& columns)
{
    if (columns.size() != layout.fields.size())
        throw std::invalid_argument("the columns do not match the reply");
    std::vector<std::uint8_t> bytes;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].size() != columns[0].size())
            throw std::invalid_argument("the columns differ in length");
        const auto column = encodeList(WireLayout {LayoutKind::List, 0, layout.fields.subspan(c, 1)}, columns[c]);
        bytes.insert(bytes.end(), column.begin(), column.end());
    }
    return bytes;
}

std::vector<std::vector<WireValue>> decodeColumns(const WireLayout& layout, std::span<const std::uint8_t> bytes)
{
    const auto count = bytes.size() / layout.entrySize();
    std::vector<std::vector<WireValue>> columns;
    std::size_t offset = 0;
    for (const auto& field : layout.fields) {
        std::vector<WireValue> column;
        column.reserve(count);
        for (std::size_t i = 0; i < count; ++i)
            column.push_back(readField(bytes.data() + offset + i * wireSize(field.type), field.type));
        offset += count * wireSize(field.type);
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<std::uint8_t> encodeText(std::string_view text)
{
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

std::string decodeText(const WireLayout& layout, std::span<const std::uint8_t> bytes)
{
    const auto source = limited(layout, bytes);
    const auto end = std::find(source.begin(), source.end(), std::uint8_t {0});
    return std::string(source.begin(), end);
}

} // namespace module_orcad::rapi
