/*
 * Computes the strip's layout without touching a window: panel sizes come in as twips, the button
 * size is rounded in whole pixels, and the results go back as twips. Both arrangements take the
 * button size from ButtonSizePixels and place each part from the one before it.
 */
#include "controls/XMagnifier/ZoomStripGeometry.h"

#include "platform/activex/ScaleUnits.h"

namespace xmagnifier {

long ButtonSizePixels(double lengthPixels, bool normalShown)
{
    // Hidden, 32 is two ends of 6 and five gaps of 4. Shown, 42 also covers the separator and its
    // gaps: 333 pixels give 291 / 7 = 41.57, so 42.
    return normalShown ? RoundHalfEven((lengthPixels - 42) / 7) : RoundHalfEven((lengthPixels - 32) / 6);
}

Place MinimumSize(bool vertical, bool normalShown, TwipsPerPixel units)
{
    // The subtraction belongs to the hidden case only: at 15 twips per pixel that gives 4305 - 105
    // = 4200, while the shown case stays 4920.
    if (vertical)
        return Place{0, 0, 795, normalShown ? 4920 : 4305 - 7 * units.y};
    return Place{0, 0, normalShown ? 4995 : 4380 - 9 * units.x, 1050};
}

StripLayout ArrangeHorizontal(double panelWidth, double panelHeight, bool normalShown, TwipsPerPixel units)
{
    StripLayout layout;
    layout.headerWidth = panelWidth - 3 * units.x;
    const double size = static_cast<double>(RoundHalfEven(ButtonSizePixels(panelWidth / units.x, normalShown) * units.x));
    const double top = kHeaderTop + 5 * units.y;
    // As many pixels below the buttons as above them.
    const double height = static_cast<double>(RoundHalfEven(panelHeight - kHeaderTop - 10 * units.y));
    for (std::size_t i = 0; i < layout.modes.size(); ++i)
        layout.modes[i] = Place{6 * units.x + static_cast<double>(i) * (size + 4 * units.x), top, size, height};
    const Place& last = layout.modes.back();
    layout.separatorVertical = true;
    layout.separator = Place{last.left + last.width + 4 * units.x, top, units.x, height};
    // The 5 pixels are the separator's own 1 and a gap of 4.
    layout.normal = Place{layout.separator.left + 5 * units.x, top, size, height};
    return layout;
}

StripLayout ArrangeVertical(double panelWidth, double panelHeight, bool normalShown, double separatorHeight,
    TwipsPerPixel units)
{
    StripLayout layout;
    layout.headerWidth = panelWidth - 3 * units.x;
    // Only the length below the header line is shared out: 333 pixels less 22 leave 311, so each
    // button is 38 high.
    const double length = (panelHeight - kHeaderTop) / units.y;
    const double size = static_cast<double>(RoundHalfEven(ButtonSizePixels(length, normalShown) * units.y));
    const double width = static_cast<double>(RoundHalfEven(panelWidth - 12 * units.x));
    const double first = kHeaderTop + 5 * units.y;
    for (std::size_t i = 0; i < layout.modes.size(); ++i)
        layout.modes[i] = Place{6 * units.x, first + static_cast<double>(i) * (size + 4 * units.y), width, size};
    layout.separatorVertical = false;
    layout.separator = Place{6 * units.x, layout.modes.back().top + 4 * units.y + size, width, separatorHeight};
    layout.normal = Place{6 * units.x, layout.separator.top + 5 * units.y, width, size};
    return layout;
}

} // namespace xmagnifier
