/*
 * Forwards the library's language calls to one shared ModuleLanguage.
 */
#include "print/qvtpr16/QvtPrintLanguage.h"

#include "ruro/Ruro/ModuleLanguage.h"

namespace qvtp {
namespace {

ModuleLanguage& language()
{
    // Created on the first call and kept from then on; the address of QvtPrintModule, a function
    // of this library, is what it is given.
    static ModuleLanguage instance(reinterpret_cast<const void*>(&QvtPrintModule));
    return instance;
}

} // namespace

HMODULE QvtPrintModule() { return language().Owner(); }
HMODULE LoadLanguageLibrary(const char* baseName, LCID lcid) { return language().Load(baseName, lcid); }
void FreeLanguageLibrary() { language().Free(); }
HMODULE GetLanguageLibrary() { return language().Library(); }
CString QvtpString(UINT id) { return language().String(id); }

} // namespace qvtp
