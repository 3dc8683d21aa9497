#include "ruro/Ruro/RuroLibrary.h"

#include "ruro/Ruro/RuroLanguage.h"

#include "platform/resources/ModuleTable.h"

void ruroAttach()
{
    if (HMODULE library = ruroLanguageStep("Ruro", kEnglishLcid))
        ModuleTable::instance().setLibraryResources(ruroModule(), library);
}

void ruroDetach()
{
    ModuleTable::instance().setLibraryResources(ruroModule(), nullptr);
    ruroFreeLanguageLibrary();
}

namespace {

// The library's resources register before this runs: their generated source comes first in the
// library (see CMakeLists.txt), and a shared object runs its initialisers in link order.
struct LibraryLifetime {
    LibraryLifetime() { ruroAttach(); }
    ~LibraryLifetime() { ruroDetach(); }
    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;
};

const LibraryLifetime g_lifetime;

} // namespace
