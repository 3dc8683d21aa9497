#include "print/qvtpr16/QvtPrintLanguage.h"

#include "ruro/Ruro/RuroLanguage.h"

#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"

#include <QString>

#include <dlfcn.h>
#include <filesystem>
#include <mutex>
#include <utility>

namespace qvtp {
namespace {

std::mutex g_lock;
HMODULE g_language = nullptr;

std::filesystem::path ownFolder()
{
    Dl_info info {};
    if (!::dladdr(reinterpret_cast<const void*>(&QvtPrintModule), &info) || !info.dli_fname)
        return {};
    return std::filesystem::path(info.dli_fname).parent_path();
}

void freeLocked()
{
    if (auto library = std::exchange(g_language, nullptr)) {
        ModuleTable::instance().setLibraryResources(QvtPrintModule(), nullptr);
        FreeLibrary(library);
    }
}

CString loadFrom(HMODULE module, UINT id)
{
    if (!module)
        return CString();
    char16_t buffer[1024] = {};
    const int length = LoadStringW(module, id, buffer, 1024);
    return length > 0 ? CString(QString::fromUtf16(buffer, length).toUtf8().constData()) : CString();
}

} // namespace

HMODULE QvtPrintModule() { return ModuleTable::instance().findByAddress(reinterpret_cast<const void*>(&QvtPrintModule)); }

HMODULE LoadLanguageLibrary(const char* baseName, LCID language)
{
    std::lock_guard lock(g_lock);
    freeLocked();
    const auto name = ruroLanguageLibraryName(baseName, language);
    const auto folder = ownFolder();
    if (name.empty() || folder.empty())
        return nullptr;
    // ".dll" names the same file as ".so".
    const auto path = folder / name;
    HMODULE library = LoadLibraryExW(QString::fromStdString(path.string()).toStdU16String().c_str(), nullptr, 0);
    if (!library)
        return nullptr;
    g_language = library;
    ModuleTable::instance().setLibraryResources(QvtPrintModule(), library);
    return library;
}

void FreeLanguageLibrary()
{
    std::lock_guard lock(g_lock);
    freeLocked();
}

HMODULE GetLanguageLibrary()
{
    std::lock_guard lock(g_lock);
    return g_language;
}

CString QvtpString(UINT id)
{
    CString text = loadFrom(GetLanguageLibrary(), id);
    return text.IsEmpty() ? loadFrom(QvtPrintModule(), id) : text;
}

} // namespace qvtp
