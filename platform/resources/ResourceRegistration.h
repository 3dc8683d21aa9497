#pragma once
// What a generated resource source holds: its module's resources as data, and one static object
// that registers them with the module table while the module is loaded.

#include "platform/resources/ResourceTypes.h"

#include <span>

// One compiled resource. Types and most names are numbers; a name given as text is upper case.
struct ResourceEntry {
    WORD type = 0;
    WORD id = 0;
    const char16_t* name = nullptr;
    const void* data = nullptr;
    DWORD size = 0;
};

enum class ResourceModuleKind { Program, Library };

class ResourceRegistration {
public:
    ResourceRegistration(ResourceModuleKind kind, const char* moduleName, std::span<const ResourceEntry> entries);
    ~ResourceRegistration();
    ResourceRegistration(const ResourceRegistration&) = delete;
    ResourceRegistration& operator=(const ResourceRegistration&) = delete;

    ResourceModuleKind kind() const { return m_kind; }
    const char* moduleName() const { return m_moduleName; }
    std::span<const ResourceEntry> entries() const { return m_entries; }

private:
    ResourceModuleKind m_kind;
    const char* m_moduleName;
    std::span<const ResourceEntry> m_entries;
};
