#pragma once
// The modules of the process that hold resources: the program, the shared libraries it links or
// loads, and language libraries loaded by LoadLibraryExW. A module is known by an HMODULE token;
// a token of a module that has gone is refused, never followed.

#include "platform/resources/ResourceRegistration.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ModuleTable {
public:
    static ModuleTable& instance();

    void add(const ResourceRegistration& registration);
    void remove(const ResourceRegistration& registration);

    // The program's handle is the classic image base, the value the window layer gives for the program.
    static HMODULE program() { return reinterpret_cast<HMODULE>(static_cast<ULONG_PTR>(0x400000)); }
    bool isKnown(HMODULE module) const;
    // By module name ("Duve") or file name ("DuveFr.so"; ".dll" and ".exe" stand for the same file).
    HMODULE find(std::string_view name) const;
    HMODULE findByAddress(const void* address) const;
    HMODULE findByPath(const std::filesystem::path& path) const;
    std::optional<std::filesystem::path> path(HMODULE module) const;

    const ResourceEntry* findResource(HMODULE module, LPCWSTR name, LPCWSTR type) const;
    bool owns(HMODULE module, const ResourceEntry* entry) const;

    // A bare file name is looked for in the installation folder only: the program's folder unless
    // another was set. The load fails with a message (lastLoadError) when the file is missing.
    HMODULE load(std::string_view fileName);
    bool unload(HMODULE module);
    void setLibraryFolder(std::optional<std::filesystem::path> folder);
    static const std::string& lastLoadError();
    static DWORD lastLoadErrorCode();

    // Where resources are looked for first, then the program, then each library (each after the
    // language library it was given, if any). Language libraries loaded by load() are not in it.
    HMODULE resourceHandle() const;
    void setResourceHandle(HMODULE module);
    bool setLibraryResources(HMODULE library, HMODULE source);
    std::vector<HMODULE> chain() const;

private:
    struct Module {
        HMODULE handle = nullptr;
        std::string name;
        std::filesystem::path path;
        std::span<const ResourceEntry> entries;
        const ResourceRegistration* registration = nullptr;
        void* library = nullptr;
        int loadCount = 0;
        bool loadedByName = false;
        HMODULE resourceSource = nullptr;
    };

    ModuleTable();
    Module& addModule(std::string name, std::filesystem::path path);
    Module* lookup(HMODULE module);
    const Module* lookup(HMODULE module) const;
    Module* lookupPath(const std::filesystem::path& path);
    std::filesystem::path resolve(std::string_view fileName) const;
    HMODULE adopt(const std::filesystem::path& path, void* library);

    mutable std::mutex m_mutex;
    std::vector<Module> m_modules;
    ULONG_PTR m_nextHandle = 0x10000000;
    HMODULE m_resourceHandle = nullptr;
    std::optional<std::filesystem::path> m_libraryFolder;
};
