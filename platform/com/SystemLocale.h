#pragma once
// The system's default language, as GetSystemDefaultLangID gives it: the language of the process's
// locale (LC_ALL, else LC_MESSAGES, else LANG, as the C library chooses the messages' language)
// as a Windows language identifier, from ICU's table. The "C" and "POSIX" locales, and a language
// ICU does not know, give US English (0x0409).

#include "platform/com/Types.h"

#include <string_view>

using LANGID = std::uint16_t;

inline constexpr LANGID kUsEnglish = 0x0409;

LANGID GetSystemDefaultLangID();
// The identifier of a locale name such as "fr_FR.UTF-8" or "de_CH@euro"; a country ICU does not
// know with the language gives the language's first sub-language (0x040C for "fr_XX").
LANGID LanguageOfLocaleName(std::string_view name);
