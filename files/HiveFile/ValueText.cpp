/*
 * Converts values between what COM callers pass and the bytes or text a tree stores. Texts, dates
 * and byte arrays each have a pair of directions or a helper here, and failure comes back as an
 * empty optional or a null array.
 */
#include "files/HiveFile/ValueText.h"

#include "platform/com/SafeArrayView.h"

#include <cstdio>
#include <cstring>

std::u16string_view upToNul(std::u16string_view text)
{
    // Without a NUL, find gives npos and substr then keeps the whole text.
    return text.substr(0, text.find(u'\0'));
}

// "ab" becomes 61 00 62 00 00 00. A NUL inside the text is copied like any other character;
// cutting there is left to upToNul.
std::vector<std::uint8_t> textBytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 * (text.size() + 1));
    for (char16_t c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return bytes;
}

std::optional<std::u16string> formatDateText(DATE date)
{
    SYSTEMTIME time {};
    if (!VariantTimeToSystemTime(date, &time))
        return std::nullopt;
    char text[1024];
    std::snprintf(text, sizeof text, "%d-%02d-%02dT%02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour,
        time.wMinute, time.wSecond);
    return utf8ToUtf16(text);
}

std::optional<DATE> parseDateText(std::u16string_view text)
{
    std::string narrow;
    // A non-ASCII character becomes '?', which matches no part of the format, so scanning stops
    // there and the later fields stay 0.
    for (char16_t c : upToNul(text))
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    short fields[6] = {};
    std::sscanf(narrow.c_str(), "%hd-%2hd-%2hdT%2hd:%2hd:%2hd", &fields[0], &fields[1], &fields[2], &fields[3],
        &fields[4], &fields[5]);
    // Checked before the casts to WORD, which would turn -1 into 65535.
    for (short field : fields) {
        if (field < 0)
            return std::nullopt;
    }
    SYSTEMTIME time {};
    time.wYear = static_cast<WORD>(fields[0]);
    time.wMonth = static_cast<WORD>(fields[1]);
    time.wDay = static_cast<WORD>(fields[2]);
    time.wHour = static_cast<WORD>(fields[3]);
    time.wMinute = static_cast<WORD>(fields[4]);
    time.wSecond = static_cast<WORD>(fields[5]);
    DATE date = 0;
    if (!SystemTimeToVariantTime(&time, &date))
        return std::nullopt;
    return date;
}

std::optional<std::vector<std::uint8_t>> arrayBytes(SAFEARRAY* array)
{
    if (!array)
        return std::vector<std::uint8_t>();
    // Only vectors: the bytes of a matrix have no one order that both sides would agree on.
    const SafeArrayView<std::uint8_t> bytes(array, UntypedArrays::ByElementSize);
    if (!bytes)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.values().begin(), bytes.values().end());
}

// The caller owns the returned array and must destroy it.
SAFEARRAY* byteVector(std::span<const std::uint8_t> bytes)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(bytes.size()));
    // An empty vector is returned as it is, so an empty input differs from a failure, and memcpy
    // never sees the null pointer an empty span may hold.
    if (!array || bytes.empty())
        return array;
    void* data = nullptr;
    if (FAILED(SafeArrayAccessData(array, &data))) {
        SafeArrayDestroy(array);
        return nullptr;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    // The array stays locked until this call, and a locked array cannot be destroyed by its owner.
    SafeArrayUnaccessData(array);
    return array;
}
