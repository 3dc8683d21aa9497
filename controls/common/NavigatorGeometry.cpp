/*
 * Computes positions in fractions of a pixel and leaves the rounding to the caller.
 */
#include "controls/common/NavigatorGeometry.h"

namespace xyqnavbar {

double TabWidth(double innerWidth) { return innerWidth - 3; }

double LogoLeft(double innerWidth, double frameWidth, double imageWidth)
{
    // The middle of the space right of the frame, less half the image: 69 + 12 - 55 = 26 for 150,
    // 12 and 110.
    return (innerWidth - frameWidth) / 2 + frameWidth - imageWidth / 2;
}

ButtonRow ArrangeButtons(double innerWidth, double innerHeight, double frameWidth, double helpLeft, double buttonHeight)
{
    ButtonRow row;
    row.helpTop = innerHeight - buttonHeight - 5;
    // The 15 is three gaps of 5: before Help, between the buttons and after Exit.
    row.helpWidth = (innerWidth - frameWidth - 15) / 2;
    row.exitLeft = helpLeft + row.helpWidth + 5;
    return row;
}

bool ThemeColour(long theme, unsigned long& colour)
{
    static constexpr unsigned long kThemes[] = {
        0x00F0A675, 0x00B3AC77, 0x0070C06D, 0x00CF9CAF, 0x005A93D1, 0x009595D0, 0x0091BCBD};
    if (theme < 0 || theme > 6)
        return false;
    colour = kThemes[theme];
    return true;
}

} // namespace xyqnavbar
