/*
 * Reads the two tab-separated files behind a translator. LoadLanguageFile fills the collection and
 * notes at which position the native marker, English and the chosen language stand; LoadDictionary
 * turns such positions into column numbers and builds the map from term and context to
 * translation. Both must use the same count of non-empty lines, as the order of the language file
 * fixes the columns of the dictionary.
 */
#include "services/XLinguist/LanguageFiles.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "services/XLinguist/CLanguages.h"
#include "services/XLinguist/KnownLanguages.h"
#include "services/XLinguist/TextFileReader.h"
#include "services/XLinguist/XLinguistModule.h"

namespace xlinguist {
namespace {

constexpr std::size_t kLanguageFields = 7;
constexpr std::u16string_view kNativeMarker = u"native";

} // namespace

std::vector<std::u16string> SplitFields(std::u16string_view line)
{
    std::vector<std::u16string> fields;
    std::size_t position = 0;
    // Empty fields in the middle are kept, but nothing is added after a final tab: "a, tab, tab,
    // b" gives three fields, "a, tab" gives one.
    while (position < line.size()) {
        auto tab = line.find(u'\t', position);
        if (tab == std::u16string_view::npos)
            tab = line.size();
        fields.emplace_back(line.substr(position, tab - position));
        position = tab + 1;
    }
    return fields;
}

std::u16string composeKey(std::u16string_view term, std::u16string_view form, std::u16string_view component)
{
    std::u16string key;
    key.reserve(term.size() + form.size() + component.size() + 2);
    // Fields split at tabs contain none, so the tab keeps the three parts apart. Loading and
    // lookup must both build keys here to meet.
    key.append(term).append(1, u'\t').append(form).append(1, u'\t').append(component);
    return key;
}

LanguageLines LoadLanguageFile(CLanguages& languages, LONG languageId, std::u16string_view fileName)
{
    languages.clear();
    LanguageLines lines;
    LONG position = 0;
    for (const auto& line : readTextLines(fileName)) {
        if (line.empty())
            continue;
        const auto fields = SplitFields(line);
        // Checked before the marker test, so the native line needs seven fields too. One short
        // line rejects the whole file.
        if (fields.size() < kLanguageFields)
            throwError(&messageTable(), E_INVALID_LANGUAGE_FILE, utf16ToUtf8(fileName));
        if (lowerNarrow(fields[0]) == kNativeMarker) {
            // If the marker or the chosen language appears more than once, the last line counts.
            lines.nativeLine = position;
        } else {
            const LONG id = LanguageIDFromName(fields[0]);
            languages.AddLanguage(id, fields[0], fields[1]);
            if (lines.englishLine == 0 && primaryLanguage(id) == kPrimaryEnglish)
                lines.englishLine = position;
            if (id == languageId)
                lines.languageLine = position;
        }
        // Empty lines were skipped above and do not count; the native line does, since it stands
        // for a column as well.
        ++position;
    }
    lines.lineCount = position;
    return lines;
}

Dictionary LoadDictionary(LONG nativeLine, LONG languageLine, std::u16string_view fileName)
{
    const auto termField = static_cast<std::size_t>(nativeLine);
    // Language columns start two further on, past the context fields: native at position 0 and
    // French at 3 read the term from field 0 and the translation from field 5. Both positions must
    // be zero or more, which Initialize ensures.
    const auto translationField = static_cast<std::size_t>(languageLine) + 2;
    Dictionary dictionary;
    for (const auto& line : readTextLines(fileName)) {
        if (line.empty())
            continue;
        const auto fields = SplitFields(line);
        // A missing or empty translation is left out, so Translate falls back to the term itself.
        // When a key is repeated, the later line wins.
        if (fields.size() <= translationField || fields.size() <= termField || fields[translationField].empty())
            continue;
        // The translation field is at least field 2, so both context fields are there.
        dictionary[composeKey(fields[termField], fields[1], fields[2])] = fields[translationField];
    }
    return dictionary;
}

} // namespace xlinguist
