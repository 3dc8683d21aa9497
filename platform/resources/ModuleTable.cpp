#include "platform/resources/ModuleTable.h"

#include <algorithm>
#include <cctype>
#include <dlfcn.h>
#include <utility>

namespace {

thread_local std::string t_loadError;
thread_local DWORD t_loadErrorCode = 0;

std::filesystem::path canonicalOrSame(const std::filesystem::path& path)
{
    std::error_code error;
    auto canonical = std::filesystem::canonical(path, error);
    return error ? path : canonical;
}

std::string lowered(std::string_view text)
{
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool hasExtension(const std::filesystem::path& path, std::string_view extension)
{
    return lowered(path.extension().string()) == extension;
}

// What a query names, without folder and without the Windows or Linux library extension.
std::string queryStem(std::string_view name)
{
    std::filesystem::path path(name);
    auto file = path.filename();
    if (hasExtension(file, ".dll") || hasExtension(file, ".exe") || hasExtension(file, ".so"))
        file.replace_extension();
    return lowered(file.string());
}

bool namesModule(std::string_view query, std::string_view moduleName, const std::filesystem::path& path)
{
    auto stem = lowered(path.stem().string());
    if (query == lowered(moduleName) || query == stem)
        return true;
    return stem.starts_with("lib") && query == stem.substr(3);
}

WORD numericName(LPCWSTR name, bool& numeric)
{
    numeric = IS_INTRESOURCE(name);
    if (numeric)
        return static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
    if (name[0] != u'#')
        return 0;
    unsigned value = 0;
    for (auto p = name + 1; *p; ++p) {
        if (*p < u'0' || *p > u'9' || value > 0xFFFF)
            return 0;
        value = value * 10 + (*p - u'0');
    }
    numeric = name[1] != 0 && value <= 0xFFFF;
    return static_cast<WORD>(value);
}

bool sameTextIgnoringCase(const char16_t* a, const char16_t* b)
{
    auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; };
    for (; *a && *b; ++a, ++b) {
        if (upper(*a) != upper(*b))
            return false;
    }
    return *a == *b;
}

bool matches(const ResourceEntry& entry, LPCWSTR name, WORD type)
{
    if (entry.type != type)
        return false;
    bool numeric = false;
    auto id = numericName(name, numeric);
    if (numeric)
        return !entry.name && entry.id == id;
    return entry.name && sameTextIgnoringCase(entry.name, name);
}

} // namespace

ModuleTable& ModuleTable::instance()
{
    // Never destroyed: libraries still loaded at exit unregister after the statics of this one go.
    static auto* table = new ModuleTable;
    return *table;
}

ModuleTable::ModuleTable()
{
    Module self;
    self.handle = program();
    self.path = canonicalOrSame("/proc/self/exe");
    self.name = self.path.stem().string();
    m_modules.push_back(std::move(self));
}

void ModuleTable::add(const ResourceRegistration& registration)
{
    std::lock_guard lock(m_mutex);
    if (registration.kind() == ResourceModuleKind::Program) {
        auto& module = m_modules.front();
        module.name = registration.moduleName();
        module.entries = registration.entries();
        module.registration = &registration;
        return;
    }
    Dl_info info {};
    std::filesystem::path path;
    if (::dladdr(&registration, &info) && info.dli_fname)
        path = canonicalOrSame(info.dli_fname);
    auto& module = addModule(registration.moduleName(), path);
    module.entries = registration.entries();
    module.registration = &registration;
}

// Handles are never reused, so that a handle kept after its module went is refused.
ModuleTable::Module& ModuleTable::addModule(std::string name, std::filesystem::path path)
{
    Module module;
    module.handle = reinterpret_cast<HMODULE>(m_nextHandle);
    module.name = std::move(name);
    module.path = std::move(path);
    m_nextHandle += 0x10000;
    return m_modules.emplace_back(std::move(module));
}

void ModuleTable::remove(const ResourceRegistration& registration)
{
    std::lock_guard lock(m_mutex);
    if (registration.kind() == ResourceModuleKind::Program) {
        m_modules.front().entries = {};
        m_modules.front().registration = nullptr;
        return;
    }
    std::erase_if(m_modules, [&](const Module& module) { return module.registration == &registration; });
}

ModuleTable::Module* ModuleTable::lookup(HMODULE module)
{
    auto found = std::ranges::find(m_modules, module ? module : program(), &Module::handle);
    return found == m_modules.end() ? nullptr : &*found;
}

const ModuleTable::Module* ModuleTable::lookup(HMODULE module) const
{
    return const_cast<ModuleTable*>(this)->lookup(module);
}

ModuleTable::Module* ModuleTable::lookupPath(const std::filesystem::path& path)
{
    auto found = std::ranges::find(m_modules, path, &Module::path);
    return found == m_modules.end() ? nullptr : &*found;
}

bool ModuleTable::isKnown(HMODULE module) const
{
    std::lock_guard lock(m_mutex);
    return module && lookup(module);
}

HMODULE ModuleTable::find(std::string_view name) const
{
    std::lock_guard lock(m_mutex);
    auto query = queryStem(name);
    for (const auto& module : m_modules) {
        if (namesModule(query, module.name, module.path))
            return module.handle;
    }
    return nullptr;
}

HMODULE ModuleTable::findByAddress(const void* address) const
{
    Dl_info info {};
    if (!::dladdr(address, &info) || !info.dli_fname)
        return nullptr;
    return findByPath(info.dli_fname);
}

HMODULE ModuleTable::findByPath(const std::filesystem::path& path) const
{
    auto canonical = canonicalOrSame(path);
    std::lock_guard lock(m_mutex);
    auto found = std::ranges::find(m_modules, canonical, &Module::path);
    return found == m_modules.end() ? nullptr : found->handle;
}

std::optional<std::filesystem::path> ModuleTable::path(HMODULE module) const
{
    std::lock_guard lock(m_mutex);
    const auto* found = lookup(module);
    if (!found)
        return std::nullopt;
    return found->path;
}

const ResourceEntry* ModuleTable::findResource(HMODULE module, LPCWSTR name, LPCWSTR type) const
{
    if (!name || !type)
        return nullptr;
    bool numericType = false;
    auto typeId = numericName(type, numericType);
    std::lock_guard lock(m_mutex);
    const auto* found = lookup(module);
    if (!found || !numericType)
        return nullptr;
    for (const auto& entry : found->entries) {
        if (matches(entry, name, typeId))
            return &entry;
    }
    return nullptr;
}

bool ModuleTable::owns(HMODULE module, const ResourceEntry* entry) const
{
    std::lock_guard lock(m_mutex);
    const auto* found = lookup(module);
    if (!found || !entry)
        return false;
    return std::ranges::any_of(found->entries, [entry](const ResourceEntry& own) { return &own == entry; });
}

std::filesystem::path ModuleTable::resolve(std::string_view fileName) const
{
    // Names from Windows installations ("DuveFr.dll") name our shared objects.
    std::filesystem::path file(fileName);
    if (hasExtension(file, ".dll"))
        file.replace_extension(".so");
    if (file.is_absolute())
        return file;
    std::lock_guard lock(m_mutex);
    auto folder = m_libraryFolder ? *m_libraryFolder : m_modules.front().path.parent_path();
    return folder / file;
}

HMODULE ModuleTable::load(std::string_view fileName)
{
    auto path = resolve(fileName);
    std::error_code error;
    if (fileName.empty() || !std::filesystem::is_regular_file(path, error)) {
        t_loadError = "cannot load \"" + path.string() + "\": the file is missing";
        t_loadErrorCode = ERROR_MOD_NOT_FOUND;
        return nullptr;
    }
    path = canonicalOrSame(path);
    {
        std::lock_guard lock(m_mutex);
        if (auto* module = lookupPath(path)) {
            ++module->loadCount;
            return module->handle;
        }
    }
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = ::dlerror();
        t_loadError = "cannot load \"" + path.string() + "\": " + (reason ? reason : "not a shared library");
        t_loadErrorCode = ERROR_BAD_EXE_FORMAT;
        return nullptr;
    }
    return adopt(path, library);
}

HMODULE ModuleTable::adopt(const std::filesystem::path& path, void* library)
{
    std::unique_lock lock(m_mutex);
    auto* module = lookupPath(path);
    if (!module) {
        // A library without resources of its own is still a module.
        module = &addModule(path.stem().string(), path);
    }
    ++module->loadCount;
    module->loadedByName = true;
    auto handle = module->handle;
    if (!module->library) {
        module->library = library;
        return handle;
    }
    lock.unlock();
    ::dlclose(library);  // another thread loaded it meanwhile
    return handle;
}

bool ModuleTable::unload(HMODULE module)
{
    void* library = nullptr;
    {
        std::lock_guard lock(m_mutex);
        auto* found = lookup(module);
        if (!module || !found || found->loadCount == 0)
            return false;
        if (--found->loadCount > 0 || !found->library)
            return true;
        library = std::exchange(found->library, nullptr);
    }
    ::dlclose(library);
    std::lock_guard lock(m_mutex);
    std::erase_if(m_modules, [module](const Module& m) { return m.handle == module && !m.registration && !m.library; });
    return true;
}

void ModuleTable::setLibraryFolder(std::optional<std::filesystem::path> folder)
{
    std::lock_guard lock(m_mutex);
    m_libraryFolder = std::move(folder);
}

const std::string& ModuleTable::lastLoadError()
{
    return t_loadError;
}

DWORD ModuleTable::lastLoadErrorCode()
{
    return t_loadErrorCode;
}

HMODULE ModuleTable::resourceHandle() const
{
    std::lock_guard lock(m_mutex);
    return m_resourceHandle ? m_resourceHandle : program();
}

void ModuleTable::setResourceHandle(HMODULE module)
{
    std::lock_guard lock(m_mutex);
    m_resourceHandle = module;
}

bool ModuleTable::setLibraryResources(HMODULE library, HMODULE source)
{
    std::lock_guard lock(m_mutex);
    auto* found = lookup(library);
    if (!library || !found || library == program())
        return false;
    found->resourceSource = source;
    return true;
}

std::vector<HMODULE> ModuleTable::chain() const
{
    std::lock_guard lock(m_mutex);
    std::vector<HMODULE> result;
    auto push = [&](HMODULE module) {
        if (module && lookup(module) && std::ranges::find(result, module) == result.end())
            result.push_back(module);
    };
    push(m_resourceHandle);
    push(program());
    for (const auto& module : m_modules) {
        if (module.loadedByName)
            continue;
        push(module.resourceSource);
        push(module.handle);
    }
    return result;
}
