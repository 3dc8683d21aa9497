#pragma once
// The print library's language library: at most one resource-only library "QvtPrint" + suffix
// (QvtPrintFr.so for 1036), loaded by full path from the library's own folder, never searched
// for. Texts come from it first, then from the library's own English resources.

#include "platform/com/Types.h"
#include "platform/framework/CString.h"

namespace qvtp {

// Frees the library loaded before; null (English) for an identifier outside the language table or
// a library that does not load.
HMODULE LoadLanguageLibrary(const char* baseName, LCID language);
void FreeLanguageLibrary();
HMODULE GetLanguageLibrary();
HMODULE QvtPrintModule();
// A text of the string table, in the loaded language when it has it.
CString QvtpString(UINT id);

} // namespace qvtp
