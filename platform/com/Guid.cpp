/*
 * Converts GUIDs to and from their registry text and makes new random ones. Both text outputs
 * start from guidToString, and both parsers go through parseGuid in the header, with
 * CLSIDFromString adding stricter rules of its own.
 */
#include "platform/com/Guid.h"

#include <cstdio>
#include <random>

std::string guidToString(REFGUID g)
{
    // 32 digits, 4 hyphens and 2 braces make 38 characters, plus the NUL.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
        g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

std::u16string guidToWide(REFGUID guid)
{
    std::string narrow = guidToString(guid);
    // The text is plain ASCII, so widening it character by character is exact.
    return std::u16string(narrow.begin(), narrow.end());
}

int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size)
{
    std::u16string text = guidToWide(guid);
    // size counts characters, not bytes, and must be at least 39. The test comes before the copy,
    // so a short buffer is left untouched.
    if (!buffer || size < static_cast<int>(text.size()) + 1)
        return 0;
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = 0;
    return static_cast<int>(text.size()) + 1;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    if (!text) {
        *clsid = CLSID_NULL;
        return S_OK;
    }
    std::string narrow;
    for (; *text; ++text) {
        // The cast to char would drop the high byte: U+0141 would become 'A' and pass as a hex
        // digit.
        if (*text > 0x7F)
            return CO_E_CLASSSTRING;
        narrow.push_back(static_cast<char>(*text));
    }
    auto parsed = parseGuid(narrow);
    // parseGuid also accepts 36 characters without braces; the length test allows only the braced
    // form. *clsid is not changed on failure.
    if (!parsed || narrow.size() != 38)
        return CO_E_CLASSSTRING;
    *clsid = *parsed;
    return S_OK;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid)
{
    HRESULT hr = CLSIDFromString(text, iid);
    // Only the malformed-text code is translated; a null text still succeeds with the null GUID.
    return hr == CO_E_CLASSSTRING ? E_INVALIDARG : hr;
}

HRESULT CoCreateGuid(GUID* guid)
{
    if (!guid)
        return E_INVALIDARG;
    // One engine per thread, so concurrent callers need no lock.
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    std::uint64_t a = engine(), b = engine();
    std::memcpy(static_cast<void*>(guid), &a, 8);
    std::memcpy(reinterpret_cast<char*>(static_cast<void*>(guid)) + 8, &b, 8);
    // Marks a version 4 (random) UUID: the top four bits of Data3 become 4, as in 0xABCD to
    // 0x4BCD, and the top two bits of Data4[0] become 10, as in 0xFF to 0xBF.
    guid->Data3 = static_cast<WORD>((guid->Data3 & 0x0FFF) | 0x4000);
    guid->Data4[0] = static_cast<BYTE>((guid->Data4[0] & 0x3F) | 0x80);
    return S_OK;
}
