/*
 * Loads one language library for the module that contains the anchor address, makes it the source
 * of that module's resources, and looks texts up in it before the module itself. Load and Free
 * take the lock and then call FreeLocked, which expects it to be held already.
 */
#include "ruro/Ruro/ModuleLanguage.h"

#include "ruro/Ruro/RuroLanguage.h"

#include "platform/resources/ModuleTable.h"
#include "platform/resources/ResourceApi.h"

#include <QString>

#include <dlfcn.h>
#include <filesystem>
#include <utility>

namespace {

CString loadFrom(HMODULE module, UINT id)
{
    if (!module)
        return CString();
    char16_t buffer[1024] = {};
    const int length = LoadStringW(module, id, buffer, 1024);
    return length > 0 ? CString(QString::fromUtf16(buffer, length).toUtf8().constData()) : CString();
}

} // namespace

HMODULE ModuleLanguage::Owner() const { return ModuleTable::instance().findByAddress(m_anchor); }

void ModuleLanguage::FreeLocked()
{
    if (auto library = std::exchange(m_library, nullptr)) {
        // Detached before it is freed, so that the owner's resources never point at an unloaded
        // library.
        ModuleTable::instance().setLibraryResources(Owner(), nullptr);
        FreeLibrary(library);
    }
}

HMODULE ModuleLanguage::Load(const char* baseName, LCID language)
{
    std::lock_guard lock(m_lock);
    // The earlier library goes first, so a load that fails leaves the owner with its own texts,
    // not the earlier language.
    FreeLocked();
    const auto name = ruroLanguageLibraryName(baseName, language);
    Dl_info info {};
    if (name.empty() || !::dladdr(m_anchor, &info) || !info.dli_fname)
        return nullptr;
    // ".dll" names the same file as ".so".
    const auto path = std::filesystem::path(info.dli_fname).parent_path() / name;
    HMODULE library = LoadLibraryExW(QString::fromStdString(path.string()).toStdU16String().c_str(), nullptr, 0);
    if (!library)
        return nullptr;
    m_library = library;
    ModuleTable::instance().setLibraryResources(Owner(), library);
    return library;
}

void ModuleLanguage::Free()
{
    std::lock_guard lock(m_lock);
    FreeLocked();
}

HMODULE ModuleLanguage::Library() const
{
    std::lock_guard lock(m_lock);
    return m_library;
}

CString ModuleLanguage::String(UINT id) const
{
    CString text = loadFrom(Library(), id);
    return text.IsEmpty() ? loadFrom(Owner(), id) : text;
}
