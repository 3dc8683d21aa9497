/*
 * Converts between language names and identifiers for callers and for the language file.
 * LanguageNameFromID is the one source of names: LanguageIDFromName walks kKnownLanguages and
 * compares the name of each, and LanguageIDFromVariant chooses between that search and an integer
 * conversion.
 */
#include "services/XLinguist/KnownLanguages.h"

#include "platform/com/ComError.h"
#include "platform/com/VariantValue.h"
#include "services/XLinguist/XLinguistModule.h"

#include <optional>

namespace xlinguist {
namespace {

// The platform keeps no locale data: the English names of the table's other languages, as the
// language files spell them, stand in for it.
struct PrimaryName {
    LONG primary;
    const char16_t* name;
};

// An identifier in kKnownLanguages can be found by name only if its primary language has a row
// here or is Chinese.
constexpr PrimaryName kEnglishNames[] = {
    {9, u"English"}, {12, u"French"}, {7, u"German"}, {10, u"Spanish"}, {18, u"Korean"},
    {17, u"Japanese"}, {25, u"Russian"}, {2, u"Bulgarian"}, {5, u"Czech"},
};

constexpr LONG kSubLanguageTraditional = 1;
constexpr LONG kSubLanguageSimplified = 2;

// The view borrows the variant's own string, so the variant must outlive it. A reference to
// another variant is followed by recursion.
std::optional<std::u16string_view> textOf(const VARIANT& value)
{
    if (value.vt == VT_BSTR)
        return viewOf(value.bstrVal);
    if (value.vt == (VT_BYREF | VT_BSTR) && value.pbstrVal)
        return viewOf(*value.pbstrVal);
    if (value.vt == (VT_BYREF | VT_VARIANT) && value.pvarVal)
        return textOf(*value.pvarVal);
    return std::nullopt;
}

LONG integerOf(const VARIANT& value)
{
    Variant converted;
    // Copies through any reference first, so the conversion works on a private value and the
    // caller's variant is not changed.
    HRESULT hr = VariantCopyInd(converted.get(), &value);
    if (SUCCEEDED(hr))
        hr = converted.changeType(VT_I4);
    throwIfFailed(hr);
    return converted.int32Value();
}

} // namespace

std::u16string lowerNarrow(std::u16string_view text)
{
    std::u16string lowered;
    lowered.reserve(text.size());
    for (char16_t c : text) {
        // Only A to Z move: É (0xC9) stays as it is, and a Cyrillic letter becomes a question
        // mark.
        if (c > 0xFF)
            c = u'?';
        else if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        lowered += c;
    }
    return lowered;
}

std::u16string LanguageNameFromID(LONG id)
{
    const LONG primary = primaryLanguage(id);
    if (primary == kPrimaryChinese) {
        // The sub-language sits above the low 10 bits: 2052 >> 10 is 2, Simplified, and 1028 >> 10
        // is 1, Traditional. Other Chinese variants, such as 3076 with 3, have no name.
        const LONG subLanguage = (id & 0xFFFF) >> 10;
        if (subLanguage == kSubLanguageTraditional)
            return u"Chinese, Traditional";
        if (subLanguage == kSubLanguageSimplified)
            return u"Chinese, Simplified";
        return {};
    }
    for (const auto& entry : kEnglishNames)
        if (entry.primary == primary)
            return entry.name;
    return {};
}

LONG LanguageIDFromName(std::u16string_view name)
{
    const auto lowered = lowerNarrow(name);
    for (LONG id : kKnownLanguages)
        if (lowerNarrow(LanguageNameFromID(id)) == lowered)
            return id;
    return 0;
}

LONG LanguageIDFromVariant(const VARIANT& value)
{
    // Text is tried first, so the string "1036" is searched for as a name and gives 0, while the
    // number 1036 is returned as it is.
    if (auto text = textOf(value))
        return LanguageIDFromName(*text);
    return integerOf(value);
}

} // namespace xlinguist
