#pragma once
// The eleven languages a caller or a language file may name, and the conversions between names
// and language identifiers (primary language in the low 10 bits, sub-language in the 6 above).

#include "platform/com/Variant.h"

#include <array>
#include <string>
#include <string_view>

namespace xlinguist {

inline constexpr LONG kEnglishUs = 1033;
inline constexpr LONG kPrimaryLanguageMask = 0x3FF;
inline constexpr LONG kPrimaryChinese = 4;
inline constexpr LONG kPrimaryEnglish = 9;
inline constexpr LONG kPrimaryRussian = 25;
inline constexpr LONG kPrimaryBulgarian = 2;

// In this order: a name matches the first entry it equals.
inline constexpr std::array<LONG, 11> kKnownLanguages{1033, 2052, 1028, 1036, 1031, 1034, 1042, 1041, 1049, 1026, 1029};

constexpr LONG primaryLanguage(LONG id) { return id & kPrimaryLanguageMask; }

// The English name of the language of an identifier; empty when there is none.
std::u16string LanguageNameFromID(LONG id);

// The identifier of the table entry whose English name equals the name without regard to case,
// else 0. The whole name must match: spaces around it or a country added make it unequal.
LONG LanguageIDFromName(std::u16string_view name);

// A language name (held directly or by reference) gives the identifier of the table entry whose
// English name it equals without regard to case, else 0. Any other value is converted to a 32-bit
// integer, which is the identifier whether the table holds it or not; a value that does not
// convert is refused with the conversion's error (a ComError).
LONG LanguageIDFromVariant(const VARIANT& value);

// Lower-cases as the classic narrow locale does: A to Z become a to z, and characters beyond the
// first 256 code points become one replacement character.
std::u16string lowerNarrow(std::u16string_view text);

} // namespace xlinguist
