/*
 * Turns values into bytes and back. The writer appends to a growing buffer, building wide numbers
 * from narrow ones and arrays from elements; the reader walks the same layout with a position that
 * only take() and the rewind in bstr() move. It refers to the caller's buffer without copying it,
 * so the buffer must outlive it. After a failed read the position may lie inside a value, so the
 * rest of the frame must not be read.
 */
#include "platform/remote/WireFormat.h"

#include "platform/com/Bstr.h"
#include "platform/com/LittleEndian.h"
#include "platform/com/Variant.h"

#include <cstring>

namespace remote {

namespace {

constexpr std::uint32_t kNullText = 0xFFFFFFFF;
// Arrays of VARIANTs holding arrays: deep enough for any result, shallow enough for the stack.
constexpr int kMaxDepth = 4;

// The scalar types that cross, with their size on the wire.
std::size_t scalarSize(VARTYPE vt)
{
    // Writer and reader both rely on these sizes, so a changed entry alters the format on both
    // sides. Zero means that the type is no scalar, which the callers treat as a refusal unless
    // they handle the type themselves.
    switch (vt) {
    case VT_UI1:
    case VT_I1:
        return 1;
    case VT_I2:
    case VT_UI2:
    case VT_BOOL:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
    case VT_R4:
        return 4;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_I8:
    case VT_UI8:
        return 8;
    default:
        return 0;
    }
}

bool isArrayElement(VARTYPE vt)
{
    return scalarSize(vt) != 0 || vt == VT_BSTR || vt == VT_VARIANT;
}

} // namespace

void WireWriter::u16(std::uint16_t value)
{
    u8(std::uint8_t(value));
    u8(std::uint8_t(value >> 8));
}

// Low half first: 0x12345678 goes out as 78 56 34 12.
void WireWriter::u32(std::uint32_t value)
{
    u16(std::uint16_t(value));
    u16(std::uint16_t(value >> 16));
}

void WireWriter::u64(std::uint64_t value)
{
    u32(std::uint32_t(value));
    u32(std::uint32_t(value >> 32));
}

void WireWriter::f64(double value)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    u64(bits);
}

void WireWriter::guid(const GUID& value)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    m_bytes.insert(m_bytes.end(), bytes, bytes + sizeof value);
}

// The length counts UTF-16 units, not bytes: "ab" is written as the number 2 and then four bytes.
void WireWriter::text(std::u16string_view value)
{
    u32(std::uint32_t(value.size()));
    for (char16_t c : value)
        u16(c);
}

void WireWriter::bstr(BSTR value)
{
    if (!value) {
        u32(kNullText);
        return;
    }
    // SysStringLen rather than a search for the terminator, so zero characters inside the text
    // survive. An empty text has length 0 and stays distinct from a null one.
    text(std::u16string_view(value, SysStringLen(value)));
}

// References are refused first, because VT_BYREF can be combined with any other type, arrays
// included. After a failure inside an array the type and some elements are already in the buffer,
// so the caller has to discard it.
HRESULT WireWriter::variant(const VARIANT& value)
{
    const VARTYPE vt = value.vt;
    if (vt & VT_BYREF)
        return DISP_E_BADVARTYPE;
    if (vt & VT_ARRAY) {
        u16(vt);
        return array(value.parray, VARTYPE(vt & VT_TYPEMASK));
    }
    if (vt == VT_EMPTY || vt == VT_NULL) {
        u16(vt);
        return S_OK;
    }
    if (vt == VT_BSTR) {
        u16(vt);
        bstr(value.bstrVal);
        return S_OK;
    }
    const std::size_t size = scalarSize(vt);
    if (size == 0)
        return DISP_E_BADVARTYPE;
    u16(vt);
    std::uint64_t bits = 0;
    // Copies just the bytes the type uses from the start of the union and leaves the rest zero. A
    // VT_I4 of -2 gives bits 0xFFFFFFFE, sent as FE FF FF FF.
    std::memcpy(&bits, &value.llVal, size);
    for (std::size_t i = 0; i < size; ++i)
        u8(std::uint8_t(bits >> (8 * i)));
    return S_OK;
}

HRESULT WireWriter::array(SAFEARRAY* value, VARTYPE elementType)
{
    if (!isArrayElement(elementType))
        return DISP_E_BADVARTYPE;
    if (!value) {
        u8(0);
        return S_OK;
    }
    if (SafeArrayGetDim(value) != 1)
        return DISP_E_BADVARTYPE;
    LONG lower = 0;
    LONG upper = -1;
    SafeArrayGetLBound(value, 1, &lower);
    SafeArrayGetUBound(value, 1, &upper);
    u8(1);
    i32(lower);
    // The bounds are inclusive: 1 to 3 gives 3 elements, and an empty array with bounds 0 to -1
    // gives 0.
    u32(std::uint32_t(upper - lower + 1));
    for (LONG index = lower; index <= upper; ++index) {
        const HRESULT hr = element(value, elementType, index);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT WireWriter::element(SAFEARRAY* value, VARTYPE elementType, LONG index)
{
    void* address = nullptr;
    const HRESULT hr = SafeArrayPtrOfIndex(value, &index, &address);
    if (FAILED(hr))
        return hr;
    if (elementType == VT_VARIANT)
        return variant(*static_cast<const VARIANT*>(address));
    if (elementType == VT_BSTR) {
        bstr(*static_cast<BSTR*>(address));
        return S_OK;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(address);
    m_bytes.insert(m_bytes.end(), bytes, bytes + scalarSize(elementType));
    return S_OK;
}

bool WireReader::take(void* out, std::size_t size)
{
    // The position does not pass the end, so the subtraction cannot wrap, whereas adding a huge
    // size to the position could. On failure neither the output nor the position changes.
    if (m_bytes.size() - m_position < size)
        return false;
    std::memcpy(out, m_bytes.data() + m_position, size);
    m_position += size;
    return true;
}

bool WireReader::u8(std::uint8_t& value)
{
    return take(&value, 1);
}

bool WireReader::u16(std::uint16_t& value)
{
    std::uint8_t bytes[2];
    if (!take(bytes, 2))
        return false;
    value = readU16(bytes);
    return true;
}

bool WireReader::u32(std::uint32_t& value)
{
    std::uint16_t low = 0;
    std::uint16_t high = 0;
    if (!u16(low) || !u16(high))
        return false;
    value = std::uint32_t(low) | std::uint32_t(high) << 16;
    return true;
}

bool WireReader::u64(std::uint64_t& value)
{
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (!u32(low) || !u32(high))
        return false;
    value = std::uint64_t(low) | std::uint64_t(high) << 32;
    return true;
}

bool WireReader::i32(std::int32_t& value)
{
    std::uint32_t bits = 0;
    if (!u32(bits))
        return false;
    value = std::int32_t(bits);
    return true;
}

bool WireReader::f64(double& value)
{
    std::uint64_t bits = 0;
    if (!u64(bits))
        return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

bool WireReader::guid(GUID& value)
{
    return take(&value, sizeof value);
}

bool WireReader::text(std::u16string& value)
{
    std::uint32_t length = 0;
    // Halves the remaining bytes instead of doubling the length, which could overflow where size_t
    // has 32 bits. Once this check passes, the reads in the loop cannot fail.
    if (!u32(length) || length == kNullText || (m_bytes.size() - m_position) / 2 < length)
        return false;
    value.resize(length);
    for (char16_t& c : value) {
        std::uint16_t unit = 0;
        u16(unit);
        c = char16_t(unit);
    }
    return true;
}

bool WireReader::bstr(BSTR& value)
{
    value = nullptr;
    std::uint32_t length = 0;
    const std::size_t start = m_position;
    if (!u32(length))
        return false;
    if (length == kNullText)
        return true;
    // The length was read only to recognise a null text; text() reads it again.
    m_position = start;
    std::u16string content;
    if (!text(content))
        return false;
    value = SysAllocStringLen(content.data(), UINT(content.size()));
    return value != nullptr;
}

// Overwrites the VARIANT without clearing it, so it must not own anything on entry. The type is
// set only after the payload has been read, so a failed scalar or text leaves VT_EMPTY, which is
// harmless to clear.
bool WireReader::variant(VARIANT& value)
{
    VariantInit(&value);
    std::uint16_t vt = 0;
    if (!u16(vt))
        return false;
    if (vt & VT_ARRAY)
        return (vt & ~(VT_ARRAY | VT_TYPEMASK)) == 0 && array(value, VARTYPE(vt & VT_TYPEMASK));
    if (vt == VT_EMPTY || vt == VT_NULL) {
        value.vt = vt;
        return true;
    }
    if (vt == VT_BSTR) {
        if (!bstr(value.bstrVal))
            return false;
        value.vt = VT_BSTR;
        return true;
    }
    const std::size_t size = scalarSize(vt);
    if (size == 0 || !take(&value.llVal, size))
        return false;
    value.vt = vt;
    return true;
}

bool WireReader::array(VARIANT& value, VARTYPE elementType)
{
    std::uint8_t present = 0;
    if (!isArrayElement(elementType) || !u8(present) || present > 1)
        return false;
    if (!present) {
        value.vt = VARTYPE(VT_ARRAY | elementType);
        value.parray = nullptr;
        return true;
    }
    std::int32_t lower = 0;
    std::uint32_t count = 0;
    // Each element takes at least two bytes, so the count cannot outgrow what was sent.
    if (!i32(lower) || !u32(count) || count > (m_bytes.size() - m_position) / 2 || m_depth >= kMaxDepth)
        return false;
    SAFEARRAY* items = SafeArrayCreateVector(elementType, lower, count);
    if (!items)
        return false;
    value.vt = VARTYPE(VT_ARRAY | elementType);
    value.parray = items;
    // The VARIANT owns the array before its elements are read, so the caller's clear also releases
    // a partly filled one. The depth counts the arrays being read: with a limit of 4, a fifth one
    // nested inside them is refused.
    ++m_depth;
    bool good = true;
    for (std::uint32_t i = 0; good && i < count; ++i) {
        LONG index = LONG(std::int64_t(lower) + i);
        void* address = nullptr;
        SafeArrayPtrOfIndex(items, &index, &address);
        if (elementType == VT_VARIANT)
            good = variant(*static_cast<VARIANT*>(address));
        else if (elementType == VT_BSTR)
            good = bstr(*static_cast<BSTR*>(address));
        else
            good = take(address, scalarSize(elementType));
    }
    --m_depth;
    return good;
}

} // namespace remote
