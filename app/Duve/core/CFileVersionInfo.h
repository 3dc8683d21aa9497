#pragma once
// The version resource of a program file: its fixed block and its twelve strings, read in the
// translation closest to the user's language.

#include "platform/framework/CString.h"

#include <array>

class CFileVersionInfo {
public:
    static constexpr std::size_t kFixedSize = 52;
    static constexpr const char* kKeys[12] = {"CompanyName", "FileDescription", "FileVersion", "InternalName",
        "LegalCopyright", "OriginalFileName", "ProductName", "ProductVersion", "Comments", "LegalTrademarks",
        "PrivateBuild", "SpecialBuild"};

    CFileVersionInfo() { Reset(); }
    virtual ~CFileVersionInfo() = default;
    virtual void Reset();

    // The version of the module's file (the running program for a null module).
    bool Create(HMODULE module, WORD userLanguage = 0x0409);
    bool Create(const CString& fileName, WORD userLanguage = 0x0409);

    CString GetFileVersion() const { return m_strings[2]; }
    // A string by its key's position in kKeys.
    const CString& GetString(std::size_t index) const { return m_strings[index]; }
    const std::array<BYTE, kFixedSize>& GetFixedInfo() const { return m_fixed; }

    // The translation to read: the user's language exactly, then its primary language, then a
    // neutral one, then English, then the first. Entries: language in the low word.
    static DWORD ChooseTranslation(const DWORD* entries, std::size_t count, WORD userLanguage);

private:
    std::array<BYTE, kFixedSize> m_fixed{};
    std::array<CString, 12> m_strings;
};
