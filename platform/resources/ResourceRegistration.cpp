/*
 * Keeps a module's resources in the module table for as long as its registration object lives.
 */
#include "platform/resources/ResourceRegistration.h"

#include "platform/resources/ModuleTable.h"

ResourceRegistration::ResourceRegistration(ResourceModuleKind kind, const char* moduleName,
                                           std::span<const ResourceEntry> entries)
    : m_kind(kind), m_moduleName(moduleName), m_entries(entries)
{
    // The members are already set here, so the table can read them.
    ModuleTable::instance().add(*this);
}

ResourceRegistration::~ResourceRegistration()
{
    ModuleTable::instance().remove(*this);
}
