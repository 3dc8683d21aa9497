#pragma once
// Date patterns and the named date formats (see Format.h).

#include "platform/com/Variant.h"

#include <string>
#include <string_view>

namespace vb {

// The named date format's text, or false when `name` names none.
bool NamedDateText(DATE date, std::u16string_view name, std::u16string& text);
std::u16string DatePatternText(DATE date, std::u16string_view pattern);

} // namespace vb
