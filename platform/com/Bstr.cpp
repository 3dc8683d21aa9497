/*
 * Makes, measures and frees length-prefixed strings, held by a pointer to the first character,
 * just past the prefix. Every allocation ends in allocateBytes, and SysFreeString and
 * SysStringByteLen step back over the same four bytes, so they accept only null or the start of
 * such a string.
 */
#include "platform/com/Bstr.h"

#include <cstdlib>
#include <cstring>

namespace {

// Layout: u32 byte length, the characters, then a 16-bit NUL that the length does not count.
BSTR allocateBytes(const void* bytes, UINT byteLength)
{
    // The spare byte serves odd byte lengths: with 3 bytes of content, offsets 3 to 5 are zeroed,
    // so the 16-bit unit at offset 4 still reads as NUL.
    auto* block = static_cast<char*>(std::malloc(sizeof(std::uint32_t) + byteLength + sizeof(OLECHAR) + 1));
    if (!block)
        return nullptr;
    std::uint32_t length = byteLength;
    std::memcpy(block, &length, sizeof length);
    char* text = block + sizeof length;
    if (bytes)
        std::memcpy(text, bytes, byteLength);
    else
        std::memset(text, 0, byteLength);
    std::memset(text + byteLength, 0, sizeof(OLECHAR) + 1);
    return reinterpret_cast<BSTR>(text);
}

UINT lengthOf(LPCOLESTR text)
{
    UINT n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

BSTR SysAllocString(LPCOLESTR text)
{
    return text ? SysAllocStringLen(text, lengthOf(text)) : nullptr;
}

BSTR SysAllocStringLen(LPCOLESTR text, UINT length)
{
    return allocateBytes(text, length * sizeof(OLECHAR));
}

BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength)
{
    return allocateBytes(bytes, byteLength);
}

INT SysReAllocString(BSTR* target, LPCOLESTR text)
{
    return SysReAllocStringLen(target, text, text ? lengthOf(text) : 0);
}

INT SysReAllocStringLen(BSTR* target, LPCOLESTR text, UINT length)
{
    if (!target)
        return FALSE;
    // Allocated before the old string is freed: text may point into *target, and a failed
    // allocation leaves *target as it was.
    BSTR fresh = SysAllocStringLen(text, length);
    if (!fresh)
        return FALSE;
    SysFreeString(*target);
    *target = fresh;
    return TRUE;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(reinterpret_cast<char*>(text) - sizeof(std::uint32_t));
}

UINT SysStringByteLen(BSTR text)
{
    if (!text)
        return 0;
    std::uint32_t length;
    std::memcpy(&length, reinterpret_cast<char*>(text) - sizeof length, sizeof length);
    return length;
}

UINT SysStringLen(BSTR text)
{
    // An odd last byte is not counted: 3 bytes give length 1.
    return SysStringByteLen(text) / sizeof(OLECHAR);
}

HRESULT copyBstr(BSTR source, BSTR* target)
{
    *target = nullptr;
    if (!source)
        return S_OK;
    *target = SysAllocStringByteLen(reinterpret_cast<const char*>(source), SysStringByteLen(source));
    return *target ? S_OK : E_OUTOFMEMORY;
}
