/*
 * Defines the GUID value type with its comparisons, its hash and a parser that works at compile
 * time as well as at run time. makeGuid wraps parseGuid for constants in the source, while
 * CLSIDFromString uses the same parser for text that arrives at run time. IID and CLSID are mere
 * aliases, so the compiler does not tell them apart.
 */
#pragma once
// GUID in its 16-byte in-memory order: Data1 32-bit and Data2/Data3 16-bit, each in the
// machine's (little-endian) order, then eight bytes as they are.

#include "platform/com/Types.h"

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    DWORD Data1 = 0;
    WORD Data2 = 0;
    WORD Data3 = 0;
    BYTE Data4[8] = {};

    friend constexpr bool operator==(const GUID& a, const GUID& b)
    {
        if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
            return false;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return false;
        return true;
    }
    // Gives a strict order for sorted containers, comparing the fields as numbers. On a
    // little-endian machine this differs from comparing the 16 bytes in memory order.
    friend constexpr bool operator<(const GUID& a, const GUID& b)
    {
        if (a.Data1 != b.Data1)
            return a.Data1 < b.Data1;
        if (a.Data2 != b.Data2)
            return a.Data2 < b.Data2;
        if (a.Data3 != b.Data3)
            return a.Data3 < b.Data3;
        for (int i = 0; i < 8; ++i)
            if (a.Data4[i] != b.Data4[i])
                return a.Data4[i] < b.Data4[i];
        return false;
    }
};
// CoCreateGuid and GuidHash copy a GUID as two 8-byte halves, which needs exactly 16 bytes and no
// padding.
static_assert(sizeof(GUID) == 16);

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

inline constexpr GUID GUID_NULL{};
inline constexpr GUID IID_NULL{};
inline constexpr GUID CLSID_NULL{};

constexpr bool IsEqualGUID(REFGUID a, REFGUID b) { return a == b; }
constexpr bool IsEqualIID(REFIID a, REFIID b) { return a == b; }
constexpr bool IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b; }

namespace guid_detail {
// Answers 0 to 15 for a hex digit of either case, and -1 for any other character.
constexpr int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
} // namespace guid_detail

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", braces optional; nothing on a malformed text.
constexpr std::optional<GUID> parseGuid(std::string_view text)
{
    // 38 characters can only be the braced form. Both braces must be there; a single one gives 37
    // characters and fails the length test below.
    if (text.size() == 38) {
        if (text.front() != '{' || text.back() != '}')
            return std::nullopt;
        text = text.substr(1, 36);
    }
    // The length is tested first, so the fixed indexes after it stay inside the text.
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    std::array<int, 32> nibbles{};
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            continue;
        int v = guid_detail::hexValue(text[i]);
        if (v < 0)
            return std::nullopt;
        // 36 characters less 4 hyphens leave exactly 32 digits, so n cannot run past the array.
        nibbles[n++] = v;
    }
    // Joins count digits, the first one highest: the digits 1, F give 0x1F. A count of 8 fills the
    // 32 bits.
    auto take = [&](int from, int count) {
        std::uint32_t value = 0;
        for (int i = from; i < from + count; ++i)
            value = (value << 4) | static_cast<std::uint32_t>(nibbles[i]);
        return value;
    };
    GUID g;
    g.Data1 = take(0, 8);
    g.Data2 = static_cast<WORD>(take(8, 4));
    g.Data3 = static_cast<WORD>(take(12, 4));
    for (int i = 0; i < 8; ++i)
        g.Data4[i] = static_cast<BYTE>(take(16 + 2 * i, 2));
    return g;
}

// A GUID literal for declarations: makeGuid("{...}") fails to compile on a malformed text.
consteval GUID makeGuid(const char* text)
{
    auto parsed = parseGuid(std::string_view(text));
    // Reaching a throw is not allowed in a constant expression, and that is what turns a bad
    // literal into a compile error.
    if (!parsed)
        throw "malformed GUID literal";
    return *parsed;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case, as the registry stores it.
std::string guidToString(REFGUID guid);
std::u16string guidToWide(REFGUID guid);

// Windows-style conversions: StringFromGUID2 answers the characters written including the NUL, 0 when too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int size);
// Needs the braces and answers CO_E_CLASSSTRING for malformed text; a null text gives CLSID_NULL
// and S_OK.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
// Same rules as CLSIDFromString, but malformed text answers E_INVALIDARG.
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
HRESULT CoCreateGuid(GUID* guid);

// Lets a GUID be the key of an unordered container. Equal GUIDs have equal bytes, so they hash
// alike.
struct GuidHash {
    size_t operator()(const GUID& g) const noexcept
    {
        std::uint64_t a, b;
        std::memcpy(&a, &g, 8);
        std::memcpy(&b, reinterpret_cast<const char*>(&g) + 8, 8);
        // The second half is multiplied before the XOR. With a plain XOR, swapping the halves
        // would give the same hash, and a GUID with two equal halves would always hash as 0. The
        // factor is odd, so different values of b stay different.
        return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
    }
};
