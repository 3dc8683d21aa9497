/*
 * Builds complete device modes from a printer's default page and the caller's optional wishes.
 */
#include "platform/gdi/Printer.h"

#include <algorithm>

PageFormat Printer::format(const DEVMODEW* mode) const
{
    auto page = defaultFormat();
    return mode ? page.with(*mode) : page;
}

DEVMODEW Printer::deviceMode(const DEVMODEW* mode) const
{
    DEVMODEW result;
    // One place stays free for the terminator, so a longer name is cut.
    auto count = std::min<std::size_t>(m_name.size(), CCHDEVICENAME - 1);
    std::copy_n(m_name.begin(), count, result.dmDeviceName);
    format(mode).describe(result);
    result.dmCopies = 1;
    result.dmFields |= DM_COPIES;
    // Zero, negative or unflagged copy counts leave the default of one.
    if (mode && (mode->dmFields & DM_COPIES) && mode->dmCopies > 0)
        result.dmCopies = mode->dmCopies;
    return result;
}
