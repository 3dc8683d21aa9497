/*
 * Keeps one ModuleLanguage for the report's texts and sends loading, freeing and lookup through
 * it.
 */
#include "app/SheetPress/SheetPressLanguage.h"

#include "ruro/Ruro/ModuleLanguage.h"

namespace shp {
namespace {

ModuleLanguage& language()
{
    // Made on first use, with ShpString's address as a pointer into this module.
    static ModuleLanguage instance(reinterpret_cast<const void*>(&ShpString));
    return instance;
}

} // namespace

HMODULE LoadReportLanguage(LCID lcid) { return language().Load("SheetPress", lcid); }
void FreeReportLanguage() { language().Free(); }
HMODULE ReportLanguageLibrary() { return language().Library(); }
std::string ShpString(UINT id) { return language().String(id).GetString(); }

} // namespace shp
