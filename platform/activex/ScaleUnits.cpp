/*
 * Converts lengths by way of twips: a value is multiplied by the twips in one unit of its own mode
 * and divided by those of the target mode. Only the pixel factor is read from the screen; the
 * others are fixed. The whole-number functions round once, at the end.
 */
#include "platform/activex/ScaleUnits.h"

#include "platform/gdi/GdiApi.h"

#include <cmath>

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Twips in one unit of the mode along the axis.
double twipsPerUnit(ScaleMode mode, Axis axis)
{
    switch (mode) {
    case ScaleMode::Points:
        return 20.0;
    case ScaleMode::Pixels:
        return TwipsPerPixel(axis);
    case ScaleMode::Characters:
        return axis == Axis::Horizontal ? 120.0 : 240.0;
    case ScaleMode::Inches:
        return kTwipsPerInch;
    case ScaleMode::Millimeters:
        return kTwipsPerInch / 25.4;
    case ScaleMode::Centimeters:
        return kTwipsPerInch / 2.54;
    case ScaleMode::Himetric:
        return kTwipsPerInch / 2540.0;
    case ScaleMode::User:
    case ScaleMode::Twips:
        break;
    }
    return 1.0;
}

} // namespace

int ScreenPixelsPerInch(Axis axis)
{
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, axis == Axis::Horizontal ? LOGPIXELSX : LOGPIXELSY) : 0;
    if (screen)
        ReleaseDC(nullptr, screen);
    // Without a usable reading 96 stands in, so that TwipsPerPixel never divides by zero.
    return dpi > 0 ? dpi : 96;
}

double TwipsPerPixel(Axis axis) { return kTwipsPerInch / ScreenPixelsPerInch(axis); }

double ScaleLength(double value, ScaleMode from, ScaleMode to, Axis axis)
{
    if (from == to)
        return value;
    // At 96 pixels an inch, 2540 HIMETRIC gives 2540 * (1440 / 2540) / 15 = 96 pixels.
    return value * twipsPerUnit(from, axis) / twipsPerUnit(to, axis);
}

// At 15 twips a pixel, 37.5 twips is 2.5 pixels and gives 2; 52.5 is 3.5 and gives 4.
int TwipsToPixels(double twips, Axis axis) { return static_cast<int>(RoundHalfEven(twips / TwipsPerPixel(axis))); }

double PixelsToTwips(int pixels, Axis axis) { return pixels * TwipsPerPixel(axis); }

int HimetricToPixels(long himetric, Axis axis)
{
    return static_cast<int>(RoundHalfEven(ScaleLength(static_cast<double>(himetric), ScaleMode::Himetric,
        ScaleMode::Pixels, axis)));
}

long PixelsToHimetric(int pixels, Axis axis)
{
    return RoundHalfEven(ScaleLength(pixels, ScaleMode::Pixels, ScaleMode::Himetric, axis));
}
