#pragma once
// The report printer's texts: its own (English) string table, or the language library
// "SheetPress" + suffix beside it while one is loaded.

#include "platform/framework/CString.h"
#include "platform/resources/ResourceTypes.h"

#include <string>

namespace shp {

// 1033 and identifiers outside the language table free the loaded library (English texts).
HMODULE LoadReportLanguage(LCID language);
void FreeReportLanguage();
HMODULE ReportLanguageLibrary();
std::string ShpString(UINT id);

} // namespace shp
