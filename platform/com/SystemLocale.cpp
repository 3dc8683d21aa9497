#include "platform/com/SystemLocale.h"

#include <unicode/uloc.h>

#include <cstdlib>
#include <initializer_list>
#include <string>

namespace {

const char* firstSet(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return nullptr;
}

} // namespace

LANGID LanguageOfLocaleName(std::string_view name)
{
    // The encoding and the modifier name no language.
    const std::string base(name.substr(0, name.find_first_of(".@")));
    if (base.empty() || base == "C" || base == "POSIX")
        return kUsEnglish;
    // A country the table does not know gives the language alone, without a sub-language.
    const auto id = static_cast<LANGID>(uloc_getLCID(base.c_str()) & 0xFFFF);
    if (id == 0)
        return kUsEnglish;
    return (id >> 10) == 0 ? static_cast<LANGID>(id | 0x0400) : id;
}

LANGID GetSystemDefaultLangID()
{
    const char* name = firstSet({"LC_ALL", "LC_MESSAGES", "LANG"});
    return LanguageOfLocaleName(name ? name : "C");
}
