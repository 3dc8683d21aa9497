#pragma once
// Dates between the older formats (local time) and the data objects (UTC), shifted by the
// time-zone offset in force when the conversion runs, and the manufacturing date's text.

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace transcoder {

DATE UtcFromLocal(DATE local);
DATE LocalFromUtc(DATE utc);

// "January 05, 2001" (the English month name, two-digit day, four-digit year); other forms the
// platform's date parser takes; 1 January 2001 when the text is no date.
DATE ParseManufacturingDate(std::string_view text);
std::string FormatManufacturingDate(DATE date);

} // namespace transcoder
