/*
 * Maps a language id to a library file name, loads that file from the folder of this code and
 * keeps its handle in one global. ruro_SetLanguage also makes the library the source of this
 * module's resources, which ruroLanguageStep alone does not do. The global holds just the last
 * library loaded, and that is the one ruroFreeLanguageLibrary frees.
 */
#include "ruro/Ruro/RuroLanguage.h"

#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <utility>

namespace {

struct LanguageSuffix {
    LCID lcid;
    const char* suffix;
};

// Searched first row first.
constexpr std::array<LanguageSuffix, 15> kSuffixes = {{
    {2052, "Zhcn.dll"}, {1028, "Zhtw.dll"}, {1029, "Cs.dll"}, {1036, "Fr.dll"}, {1031, "De.dll"},
    {1038, "Hu.dll"}, {1040, "It.dll"}, {1041, "Ja.dll"}, {1042, "Ko.dll"}, {1045, "Pl.dll"},
    {2070, "Pt.dll"}, {1049, "Ru.dll"}, {1034, "Es.dll"}, {1053, "Sv.dll"}, {1055, "Tr.dll"},
}};

HMODULE g_languageLibrary = nullptr;

// The folder of the file this code was loaded from: language libraries are never searched for.
std::filesystem::path ownFolder()
{
    Dl_info info{};
    if (!::dladdr(reinterpret_cast<const void*>(&ruroLanguageStep), &info) || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

} // namespace

std::string ruroLanguageLibraryName(const char* moduleName, LCID lcid)
{
    for (const auto& row : kSuffixes) {
        if (row.lcid == lcid)
            return std::string(moduleName ? moduleName : "") + row.suffix;
    }
    return {};
}

std::optional<LCID> ruroUserLanguage()
{
    auto setting = registry::readString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt", "Language");
    if (!setting)
        return std::nullopt;
    // Base 16: "40c" gives 1036, while "1036" would give 4150.
    return static_cast<LCID>(std::strtoul(setting->c_str(), nullptr, 16));
}

HMODULE ruroLanguageStep(const char* moduleName, LCID lcid)
{
    // A setting of "409" gives 1033 again, which has no row in kSuffixes, so the name stays empty
    // and nothing is loaded.
    if (lcid == kEnglishLcid)
        lcid = ruroUserLanguage().value_or(lcid);
    auto name = ruroLanguageLibraryName(moduleName, lcid);
    auto folder = ownFolder();
    if (name.empty() || folder.empty())
        return nullptr;
    auto path = (folder / name).string();
    HMODULE library = LoadLibraryExW(utf8ToUtf16(path).c_str(), nullptr, 0);
    // A failed load keeps the handle remembered before.
    if (library)
        g_languageLibrary = library;
    return library;
}

HMODULE ruroLanguageLibrary() { return g_languageLibrary; }

void ruroFreeLanguageLibrary()
{
    // The module's resource source is not reset here; ruroDetach clears it before calling this.
    if (auto library = std::exchange(g_languageLibrary, nullptr))
        FreeLibrary(library);
}

HMODULE ruroModule() { return ModuleTable::instance().findByAddress(reinterpret_cast<const void*>(&ruroModule)); }

void ruro_SetLanguage(LCID lcid)
{
    if (HMODULE library = ruroLanguageStep("Ruro", lcid))
        ModuleTable::instance().setLibraryResources(ruroModule(), library);
}

CString ruroString(UINT id)
{
    char16_t buffer[1024] = {};
    int length = AfxLoadString(id, buffer, 1024);
    // A negative length would convert to a huge size, so it counts as 0 and gives an empty text.
    return CString(std::u16string_view(buffer, static_cast<std::size_t>(std::max(length, 0))));
}
