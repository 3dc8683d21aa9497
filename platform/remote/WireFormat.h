#pragma once
// The bytes the cross-process table sends: little-endian numbers, UTF-16 texts with their
// length, and VARIANTs by value (numbers, texts, dates, errors and one-dimensional arrays of
// them). Interfaces and references do not cross: encoding one fails with DISP_E_BADVARTYPE.
// Reading checks every length against the bytes that are there.

#include "platform/com/Interfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace remote {

class WireWriter {
public:
    void u8(std::uint8_t value) { m_bytes.push_back(value); }
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void u64(std::uint64_t value);
    void i32(std::int32_t value) { u32(std::uint32_t(value)); }
    void f64(double value);
    void guid(const GUID& value);
    void text(std::u16string_view value);
    // A null BSTR stays null on the other side.
    void bstr(BSTR value);
    HRESULT variant(const VARIANT& value);
    void append(const WireWriter& other) { m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end()); }

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    HRESULT array(SAFEARRAY* value, VARTYPE elementType);
    HRESULT element(SAFEARRAY* value, VARTYPE elementType, LONG index);

    std::vector<std::uint8_t> m_bytes;
};

class WireReader {
public:
    explicit WireReader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) { }

    bool u8(std::uint8_t& value);
    bool u16(std::uint16_t& value);
    bool u32(std::uint32_t& value);
    bool u64(std::uint64_t& value);
    bool i32(std::int32_t& value);
    bool f64(double& value);
    bool guid(GUID& value);
    bool text(std::u16string& value);
    // A BSTR the caller frees.
    bool bstr(BSTR& value);
    // Into a VARIANT the caller clears; false on malformed bytes.
    bool variant(VARIANT& value);
    bool atEnd() const { return m_position == m_bytes.size(); }

private:
    bool take(void* out, std::size_t size);
    bool array(VARIANT& value, VARTYPE elementType);

    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_position = 0;
    int m_depth = 0;
};

} // namespace remote
