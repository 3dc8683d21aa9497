#pragma once
// The language file and the dictionary: tab-separated text, one record per non-empty line.
//
// The language file lists the languages (field 0 the English name, field 1 the native name, at
// least seven fields) and one "native" line; the position of a line among the non-empty lines
// ties it to a dictionary field: the native line's position is the field of the source term, and
// the language on position p has its translation in field p + 2. Dictionary fields 1 and 2 hold
// the form and component contexts.

#include "platform/com/Types.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace xlinguist {

class CLanguages;

// Composed key (term, tab, form, tab, component) → translation of one language.
using Dictionary = std::map<std::u16string, std::u16string>;

// What a language file settles for one language identifier.
struct LanguageLines {
    LONG nativeLine = -1;   // the last "native" line; -1 none
    LONG languageLine = -1; // the last line of the language; -1 none
    LONG englishLine = 0;   // the first English line after position 0; 0 none
    LONG lineCount = 0;     // non-empty lines
};

// Each tab ends a field; a tab at the very end adds no empty field.
std::vector<std::u16string> SplitFields(std::u16string_view line);

std::u16string composeKey(std::u16string_view term, std::u16string_view form, std::u16string_view component);

// Fills the collection (emptied first) with the file's languages and finds the lines of
// `languageId`. Throws a ComError: E_INVALID_LANGUAGE_FILE for a line of fewer than seven fields
// (the collection keeps the lines before it), or the reader's error.
LanguageLines LoadLanguageFile(CLanguages& languages, LONG languageId, std::u16string_view fileName);

// The translations of the language on `languageLine` for the terms of `nativeLine` (both 0 or
// more). Rows without those fields or with an empty translation are skipped; a later row with
// the same key replaces an earlier one.
Dictionary LoadDictionary(LONG nativeLine, LONG languageLine, std::u16string_view fileName);

} // namespace xlinguist
