#pragma once
// Where the navigation bar's parts go, in pixels, from its inner size: the tabs fill the width
// but for 3 pixels, the logo is centred right of the frame, and the Help and Exit buttons share
// the width right of the frame 5 pixels above the bottom edge.

namespace xyqnavbar {

struct ButtonRow {
    double helpTop = 0;
    double helpWidth = 0;
    double exitLeft = 0;
};

double TabWidth(double innerWidth);
double LogoLeft(double innerWidth, double frameWidth, double imageWidth);
ButtonRow ArrangeButtons(double innerWidth, double innerHeight, double frameWidth, double helpLeft, double buttonHeight);

// The background of each colour theme 0 to 6 (0x00BBGGRR); false for a value outside them.
bool ThemeColour(long theme, unsigned long& colour);

} // namespace xyqnavbar
