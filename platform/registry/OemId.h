#pragma once
// The brand the machine is installed under: the string value "OemId" under "SOFTWARE\RERA" of the
// local machine, which only the installation writes. "0", or no value, is the maker's own brand.

#include <optional>
#include <string>

namespace registry {

// The value as stored; nothing when the machine has none.
std::optional<std::string> oemIdText();
// The value's leading decimal digits: 0 when absent or when the text does not begin with a number.
long oemIdNumber();
// Whether the text reads "0" or is absent: other brands do not offer the maker's own formats.
bool isMakersOwnBrand();

} // namespace registry
