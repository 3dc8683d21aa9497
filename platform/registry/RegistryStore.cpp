#include "platform/registry/RegistryStore.h"

#include <cstdlib>

namespace registry {
namespace {

enum HiveIndex { kMachine, kUser, kUsers };

// HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE and HKEY_USERS, in their handle order.
struct Predefined {
    HiveIndex hive;
    bool classes;
};
constexpr Predefined kPredefined[] = {{kMachine, true}, {kUser, false}, {kMachine, false}, {kUsers, false}};

std::optional<std::uintptr_t> predefinedIndex(HKEY key)
{
    auto value = reinterpret_cast<std::uintptr_t>(key);
    if (value < 0x80000000u || value > 0x80000003u)
        return std::nullopt;
    return value - 0x80000000u;
}

} // namespace

std::filesystem::path programFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::filesystem::path defaultRootFolder(const std::filesystem::path& programFolder)
{
    if (const char* dir = std::getenv("DUVE_REGISTRY_DIR"); dir && *dir)
        return dir;
    // A build's programs find the registry its main job registered their servers in.
    std::error_code error;
    if (!programFolder.empty() && std::filesystem::is_directory(programFolder.parent_path() / "registry", error))
        return programFolder.parent_path() / "registry";
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::filesystem::path(config) / "duve" / "registry";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".config" / "duve" / "registry";
}

RegistryStore& RegistryStore::instance()
{
    // Never destroyed: a hive is written when it changes, so an exit has nothing to save, and
    // freeing its keys one by one would cost a short tool more than its whole reading; code that
    // runs at exit still finds the registry.
    static RegistryStore& store = *new RegistryStore;
    return store;
}

RegistryStore::RegistryStore() = default;

void RegistryStore::ensureFolder()
{
    if (m_folderSet.load(std::memory_order_acquire))
        return;
    std::lock_guard lock(m_folderMutex);
    if (!m_folder)
        applyFolder(defaultRootFolder(programFolder()));
}

void RegistryStore::applyFolder(std::filesystem::path folder)
{
    m_folder = std::move(folder);
    for (auto& hive : m_hives)
        hive.setFolder(*m_folder);
    m_folderSet.store(true, std::memory_order_release);
}

std::filesystem::path RegistryStore::rootFolder()
{
    ensureFolder();
    std::lock_guard lock(m_folderMutex);
    return *m_folder;
}

void RegistryStore::setRootFolder(std::filesystem::path folder)
{
    std::lock_guard lock(m_folderMutex);
    applyFolder(std::move(folder));
}

std::optional<KeyRef> RegistryStore::resolve(HKEY key)
{
    ensureFolder();
    std::lock_guard lock(m_mutex);
    if (auto index = predefinedIndex(key)) {
        const Predefined& root = kPredefined[*index];
        if (root.classes)
            return KeyRef{&m_hives[root.hive], {u"SOFTWARE", u"Classes"}, 2, KEY_ALL_ACCESS};
        return KeyRef{&m_hives[root.hive], {}, 0, KEY_ALL_ACCESS};
    }
    auto it = m_handles.find(reinterpret_cast<std::uintptr_t>(key));
    if (it == m_handles.end())
        return std::nullopt;
    return it->second;
}

HKEY RegistryStore::open(KeyRef ref)
{
    std::lock_guard lock(m_mutex);
    std::uintptr_t id = m_nextHandle;
    m_nextHandle += 4;
    m_handles.emplace(id, std::move(ref));
    return reinterpret_cast<HKEY>(id);
}

bool RegistryStore::close(HKEY key)
{
    if (predefinedIndex(key))
        return true;
    std::lock_guard lock(m_mutex);
    return m_handles.erase(reinterpret_cast<std::uintptr_t>(key)) == 1;
}

} // namespace registry
