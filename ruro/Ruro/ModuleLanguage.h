#pragma once
// The language library of one library with resources of its own: at most one resource-only
// library, its base name + the language suffix ("QvtPrintFr.dll" for 1036), loaded by full path
// from the owning library's folder, never searched for. While loaded it is the source of the
// owner's resources; texts missing from it come from the owner's own (English) resources.

#include "platform/framework/CString.h"
#include "platform/resources/ResourceTypes.h"

#include <mutex>

class ModuleLanguage {
public:
    // `anchor` is any address inside the owning library (one of its functions).
    explicit ModuleLanguage(const void* anchor) : m_anchor(anchor) { }
    ModuleLanguage(const ModuleLanguage&) = delete;
    ModuleLanguage& operator=(const ModuleLanguage&) = delete;

    HMODULE Owner() const;
    // Frees the library loaded before; null (English) for an identifier outside the language table
    // or a library that does not load.
    HMODULE Load(const char* baseName, LCID language);
    void Free();
    HMODULE Library() const;
    // A text of the owner's string table, in the loaded language when it has it.
    CString String(UINT id) const;

private:
    void FreeLocked();

    const void* m_anchor;
    mutable std::mutex m_lock;
    HMODULE m_library = nullptr;
};
