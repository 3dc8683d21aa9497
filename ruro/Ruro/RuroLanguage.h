#pragma once
// The language resource libraries of Ruro ("RuroFr.dll" for French, ...): chosen from the user's
// "Language" setting and loaded from the folder Ruro itself was loaded from.

#include "platform/resources/ResourceTypes.h"

#include <optional>
#include <string>

inline constexpr LCID kEnglishLcid = 1033;

// The library name for a language ("Ruro" + "Fr.dll"), or empty when it has none.
std::string ruroLanguageLibraryName(const char* moduleName, LCID lcid);
// The user's setting, read as hexadecimal (0 when it holds no number); nothing when it is missing.
std::optional<LCID> ruroUserLanguage();
// 1033 stands for the user's language. Loads the language library by its full path in Ruro's own
// folder and remembers it (the one remembered before stays loaded); none when the language has no
// library or it cannot be loaded.
HMODULE ruroLanguageStep(const char* moduleName, LCID lcid);
// The language library remembered, or none.
HMODULE ruroLanguageLibrary();
// Frees the remembered language library and forgets it.
void ruroFreeLanguageLibrary();
// Ruro's own module.
HMODULE ruroModule();

// Switches Ruro's resources to the library of that language; nothing changes when it has none.
void ruro_SetLanguage(LCID lcid);

#include "platform/framework/CString.h"

// A text of Ruro's string table through the framework's resource search (the language library
// first when one is the source of Ruro's resources).
CString ruroString(UINT id);
