#include "ruro/Ruro/RuroLibrary.h"

#include "ruro/Ruro/CBigList.h"
#include "ruro/Ruro/CSelButton.h"
#include "ruro/Ruro/CSelList.h"
#include "ruro/Ruro/RuroLanguage.h"

#include "platform/resources/ModuleTable.h"

namespace {

// The classes are unregistered under the handle they were registered with.
HINSTANCE g_classInstance = nullptr;

} // namespace

void ruroAttach()
{
    HMODULE library = ruroLanguageStep("Ruro", kEnglishLcid);
    if (library)
        ModuleTable::instance().setLibraryResources(ruroModule(), library);
    g_classInstance = library;
    // A class that cannot be registered only leaves that control out of dialog templates.
    CSelButton::RegisterWndClass(g_classInstance);
    CSelList::RegisterWndClass(g_classInstance);
    CBigList::RegisterWndClass(g_classInstance);
}

void ruroDetach()
{
    CSelButton::UnregisterWndClass(g_classInstance);
    CSelList::UnregisterWndClass(g_classInstance);
    CBigList::UnregisterWndClass(g_classInstance);
    ModuleTable::instance().setLibraryResources(ruroModule(), nullptr);
    ruroFreeLanguageLibrary();
    g_classInstance = nullptr;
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
