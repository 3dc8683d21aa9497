#pragma once
// The process's registry: its folder, its three hives and the table of open key handles.
//
// A handle names its key by path, not by node, so that it survives another process rewriting
// the hive; when the key is gone the calls answer ERROR_KEY_DELETED.
//
// Lock order: the folder lock, then a hive's lock, then the handle table's. A transaction holds its
// hive's lock while its thread opens keys, so the handle table's lock is never held while a
// hive's is taken.

#include "platform/registry/Hive.h"
#include "platform/registry/Registry.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace registry {

struct KeyRef {
    Hive* hive = nullptr;
    std::vector<std::u16string> path;
    // The leading part of the path that a predefined root stands for (SOFTWARE\Classes for
    // HKEY_CLASSES_ROOT): it reads as an empty key while missing and is made on the first write.
    size_t implicitDepth = 0;
    REGSAM access = KEY_ALL_ACCESS;
};

class RegistryStore {
public:
    static RegistryStore& instance();

    std::filesystem::path rootFolder();
    void setRootFolder(std::filesystem::path folder);

    std::optional<KeyRef> resolve(HKEY key);
    HKEY open(KeyRef ref);
    bool close(HKEY key);

private:
    RegistryStore();
    void ensureFolder();
    // Under the folder lock.
    void applyFolder(std::filesystem::path folder);

    std::mutex m_folderMutex;
    std::optional<std::filesystem::path> m_folder;
    // Set once a folder is in place: a thread inside a transaction resolves keys without the folder lock.
    std::atomic<bool> m_folderSet{false};
    std::array<Hive, 3> m_hives{Hive("HKLM"), Hive("HKCU"), Hive("HKU")};
    std::mutex m_mutex;
    std::map<std::uintptr_t, KeyRef> m_handles;
    std::uintptr_t m_nextHandle = 0x1000;
};

// The folder holding the running program.
std::filesystem::path programFolder();

// The folder named by DUVE_REGISTRY_DIR, else the folder "registry" beside the program's folder
// (a build's bin/) when there is one, else $XDG_CONFIG_HOME/duve/registry, else
// ~/.config/duve/registry.
std::filesystem::path defaultRootFolder(const std::filesystem::path& programFolder);

} // namespace registry
