/*
 * Reads the version resource of a module or file into a fixed block and a set of strings. The
 * module form finds the path and passes it to the file form, which loads the resource, copies the
 * fixed part, picks one translation and looks up each key under it. True means the resource was
 * loaded, not that every string was found: a missing one stays empty.
 */
#include "app/Duve/core/CFileVersionInfo.h"

#include "platform/com/Bstr.h"
#include "platform/resources/ResourceApi.h"

#include <cstdio>
#include <cstring>
#include <vector>

void CFileVersionInfo::Reset()
{
    m_fixed.fill(0);
    for (CString& text : m_strings)
        text = CString();
}

bool CFileVersionInfo::Create(HMODULE module, WORD userLanguage)
{
    // One element more than the length passed on, so there is room for a terminator after 260
    // characters.
    char16_t path[261] = {};
    const DWORD length = GetModuleFileNameW(module, path, 260);
    if (length == 0)
        return false;
    return Create(CString(std::u16string_view(path, length)), userLanguage);
}

// An entry holds the language in its low word and the code page in its high word. After the user's
// language come neutral (0) and English (9), then simply the first entry. For user language 0x0C0C
// and entries 0x04B00409 and 0x04B0040C there is no exact match, but the low byte 0x0C matches the
// second, which is returned ahead of English.
DWORD CFileVersionInfo::ChooseTranslation(const DWORD* entries, std::size_t count, WORD userLanguage)
{
    if (count == 0)
        return 0;
    auto language = [](DWORD entry) { return static_cast<WORD>(entry & 0xFFFF); };
    for (std::size_t i = 0; i < count; ++i)
        if (language(entries[i]) == userLanguage)
            return entries[i];
    // Each later choice takes an exact match of its language first, then one of its primary part.
    for (const WORD wanted : {userLanguage, WORD(0), WORD(9)}) {
        for (std::size_t i = 0; i < count; ++i)
            if (language(entries[i]) == wanted)
                return entries[i];
        for (std::size_t i = 0; i < count; ++i)
            if ((language(entries[i]) & 0xFF) == (wanted & 0xFF))
                return entries[i];
    }
    return entries[0];
}

bool CFileVersionInfo::Create(const CString& fileName, WORD userLanguage)
{
    // Clears first, so a failed call leaves empty values and not those of an earlier file.
    Reset();
    const std::u16string file = utf8ToUtf16(fileName.str());
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
    if (size == 0)
        return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(file.c_str(), handle, size, block.data()))
        return false;
    void* value = nullptr;
    UINT length = 0;
    // A block of another size is not copied and the fixed part stays zero; the check also keeps
    // the copy within m_fixed.
    if (VerQueryValueW(block.data(), u"\\", &value, &length) && length == kFixedSize)
        std::memcpy(m_fixed.data(), value, kFixedSize);
    // Without a translation list no string is read.
    if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || length < sizeof(DWORD))
        return true;
    // The division drops an incomplete entry at the end, and the copy below then takes whole
    // entries only.
    std::vector<DWORD> entries(length / sizeof(DWORD));
    std::memcpy(entries.data(), value, entries.size() * sizeof(DWORD));
    const DWORD chosen = ChooseTranslation(entries.data(), entries.size(), userLanguage);
    char prefix[64];
    // The key has the language before the code page, the reverse of their order in the number:
    // 0x04B00409 gives "\StringFileInfo\040904B0\".
    std::snprintf(prefix, sizeof prefix, "\\StringFileInfo\\%04X%04X\\", static_cast<unsigned>(chosen & 0xFFFF),
        static_cast<unsigned>(chosen >> 16));
    for (std::size_t i = 0; i < m_strings.size(); ++i) {
        const std::u16string key = utf8ToUtf16(std::string(prefix) + kKeys[i]);
        if (VerQueryValueW(block.data(), key.c_str(), &value, &length) && value) {
            const auto* text = static_cast<const char16_t*>(value);
            std::size_t n = 0;
            // Stops at the first null or at the reported length, so a value without a terminator
            // is not read past its end.
            while (n < length && text[n] != 0)
                ++n;
            m_strings[i] = CString(std::u16string_view(text, n));
        }
    }
    // Built anew rather than replaced in place: GCC 12 warns falsely on string::replace.
    const std::string written = m_strings[2].str();
    std::string version;
    for (std::size_t i = 0; i < written.size(); ++i) {
        const bool separator = written.compare(i, 2, ", ") == 0;
        version += separator ? '.' : written[i];
        i += separator ? 1 : 0;
    }
    m_strings[2] = CString(version);
    return true;
}
