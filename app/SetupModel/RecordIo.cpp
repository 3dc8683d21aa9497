#include "app/SetupModel/RecordIo.h"

#include "platform/com/AnsiCodePage.h"

#include <cstring>

namespace {

std::string describe(const std::string& record, std::size_t offset, const std::string& reason)
{
    return record + " at byte " + std::to_string(offset) + ": " + reason;
}

} // namespace

RecordError::RecordError(std::string record, std::size_t offset, std::string reason)
    : std::runtime_error(describe(record, offset, reason)), m_record(std::move(record)), m_offset(offset),
      m_reason(std::move(reason))
{
}

void RecordReader::failAt(std::size_t offset, const std::string& reason) const
{
    throw RecordError(m_records.empty() ? std::string("record") : std::string(m_records.back()), offset, reason);
}

void RecordReader::fail(const std::string& reason) const { failAt(offset(), reason); }

void RecordReader::take(void* out, std::size_t size)
{
    if (shifted())
        failAt(m_shiftOffset, m_shift);
    if (size > left())
        fail("the file ends " + std::to_string(size - left()) + " byte(s) early");
    std::memcpy(out, m_bytes.data() + m_offset, size);
    m_offset += size;
}

BYTE RecordReader::u8()
{
    BYTE value = 0;
    take(&value, sizeof value);
    return value;
}

WORD RecordReader::u16()
{
    WORD value = 0;
    take(&value, sizeof value);
    return value;
}

UINT RecordReader::u32()
{
    UINT value = 0;
    take(&value, sizeof value);
    return value;
}

double RecordReader::f64()
{
    double value = 0;
    take(&value, sizeof value);
    return value;
}

LONG RecordReader::count(std::size_t entryBytes, LONG most)
{
    const auto at = offset();
    const LONG value = i32();
    if (value < 0 || value > most)
        failAt(at, "count " + std::to_string(value) + " outside 0 to " + std::to_string(most));
    if (entryBytes > 0 && static_cast<std::size_t>(value) > left() / entryBytes)
        failAt(at, "count " + std::to_string(value) + " larger than the bytes left can hold");
    return value;
}

// MFC's prefix: a byte below 0xFF, else 0xFF and a 16-bit length below 0xFFFF, else 0xFFFF and a
// 32-bit length; 0xFF 0xFFFE announces UTF-16 units, counted the same way.
CString RecordReader::text()
{
    const auto at = offset();
    bool wide = false;
    std::size_t length = u8();
    if (length == 0xFF) {
        length = u16();
        if (length == 0xFFFE) {
            wide = true;
            length = u8();
            if (length == 0xFF)
                length = u16();
        }
        if (length == 0xFFFF)
            length = u32();
    }
    const std::size_t size = wide ? length * 2 : length;
    if (length > left() || size > left())
        failAt(at, "text of " + std::to_string(length) + " characters longer than the bytes left");
    std::string bytes(size, '\0');
    take(bytes.data(), size);
    if (!wide)
        return FromCodePage(bytes);
    std::u16string units(length, u'\0');
    std::memcpy(units.data(), bytes.data(), size);
    // Converted to the code page, as the single-byte program kept it.
    return FromCodePage(toAnsiCodePage(units));
}

void RecordWriter::put(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + size);
}

void RecordWriter::text(const CString& value)
{
    const auto bytes = ToCodePage(value);
    const auto length = bytes.size();
    if (length < 0xFF) {
        u8(static_cast<BYTE>(length));
    } else if (length < 0xFFFE) {
        u8(0xFF);
        u16(static_cast<WORD>(length));
    } else {
        u8(0xFF);
        u16(0xFFFF);
        u32(static_cast<UINT>(length));
    }
    put(bytes.data(), length);
}

std::string ToCodePage(const CString& text) { return toAnsiCodePage(text.toUtf16()); }

CString FromCodePage(std::string_view bytes) { return CString(std::u16string_view(fromAnsiCodePage(bytes))); }
