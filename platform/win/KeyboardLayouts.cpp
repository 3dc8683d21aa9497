/*
 * Checks layout names against a fixed table and remembers which layout is active. There is one
 * active layout for the process, guarded by its own mutex, so the thread id given to
 * GetKeyboardLayout() makes no difference. Handles are computed from the language identifier
 * rather than allocated, so there is nothing to free and loading a layout twice gives the same
 * handle.
 */
#include "platform/win/KeyboardLayoutApi.h"

#include "platform/com/LastError.h"
#include "platform/win/WinApi.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <string>

namespace {

// The layouts an instrument is delivered with (language identifiers).
constexpr WORD kInstalledLayouts[] = {
    0x0407, // German
    0x0409, // US English
    0x040A, // Spanish
    0x040C, // French
    0x0410, // Italian
    0x0411, // Japanese
    0x0416, // Portuguese (Brazil)
    0x0804, // Chinese (Simplified)
    0x0809, // UK English
};

struct Layouts {
    std::mutex mutex;
    WORD active = 0x0409;
};
Layouts& layouts()
{
    static Layouts state;
    return state;
}

// The identifier fills both halves: 0x0409 gives 0x04090409.
HKL handleOf(WORD language)
{
    return reinterpret_cast<HKL>(static_cast<std::uintptr_t>(language) << 16 | language);
}

bool installed(WORD language)
{
    return std::find(std::begin(kInstalledLayouts), std::end(kInstalledLayouts), language) != std::end(kInstalledLayouts);
}

// Eight hexadecimal digits, of which the first four (the layout variant) must be 0 here.
bool parseName(LPCWSTR name, WORD& language)
{
    if (!name)
        return false;
    std::uint32_t value = 0;
    int digits = 0;
    for (; name[digits]; ++digits) {
        const char16_t c = name[digits];
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        // Stops at a ninth digit, before the value could overflow its 32 bits.
        if (digit < 0 || digits >= 8)
            return false;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    // "00000409" passes as 0x0409; "00010409" has a variant and fails.
    if (digits != 8 || value > 0xFFFF)
        return false;
    language = static_cast<WORD>(value);
    return true;
}

} // namespace

HKL LoadKeyboardLayoutW(LPCWSTR name, UINT flags)
{
    WORD language = 0;
    if (!parseName(name, language) || !installed(language)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Without the flag the layout is only checked and its handle returned.
    if (flags & KLF_ACTIVATE) {
        std::lock_guard lock(layouts().mutex);
        layouts().active = language;
    }
    return handleOf(language);
}

HKL ActivateKeyboardLayout(HKL layout, UINT)
{
    const auto value = reinterpret_cast<std::uintptr_t>(layout);
    const auto language = static_cast<WORD>(value & 0xFFFF);
    // Rebuilding the handle from its low half catches values not made by handleOf(): 0x04090407
    // would rebuild as 0x04070407. The lookup then refuses languages outside the table, null
    // included.
    if (value >> 32 || handleOf(language) != layout || !installed(language))
        return nullptr;
    // One lock spans the read and the write, so no other thread's change falls between them and
    // the layout returned is the one replaced.
    std::lock_guard lock(layouts().mutex);
    const HKL previous = handleOf(layouts().active);
    layouts().active = language;
    return previous;
}

HKL GetKeyboardLayout(DWORD)
{
    std::lock_guard lock(layouts().mutex);
    return handleOf(layouts().active);
}

BOOL GetKeyboardLayoutNameW(LPWSTR name)
{
    if (!name)
        return FALSE;
    WORD language = 0;
    {
        std::lock_guard lock(layouts().mutex);
        language = layouts().active;
    }
    static const char16_t digits[] = u"0123456789ABCDEF";
    // The variant digits are written as 0; the rest come from the top down, with shifts of 12, 8,
    // 4 and 0, so 0x0409 reads "00000409".
    for (int i = 0; i < 8; ++i)
        name[i] = i < 4 ? u'0' : digits[(language >> (4 * (7 - i))) & 0xF];
    name[8] = 0;
    return TRUE;
}
