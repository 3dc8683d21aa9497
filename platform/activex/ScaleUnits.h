#pragma once
// The units of control geometry: twips (1440 an inch) for design sizes and extender positions,
// HIMETRIC (2540 an inch) for picture sizes, pixels on the screen, and the scale modes in which a
// control's drawing surface takes its coordinates. Conversions use the screen's resolution at
// the moment of the call, horizontally for x and widths, vertically for y and heights.

#include "platform/vbrt/Rounding.h"

enum class ScaleMode : short {
    User = 0,
    Twips = 1,
    Points = 2,
    Pixels = 3,
    Characters = 4,
    Inches = 5,
    Millimeters = 6,
    Centimeters = 7,
    Himetric = 8,
};

enum class Axis { Horizontal, Vertical };

// Screen pixels an inch along the axis.
int ScreenPixelsPerInch(Axis axis);
double TwipsPerPixel(Axis axis);
inline double TwipsPerPixelX() { return TwipsPerPixel(Axis::Horizontal); }
inline double TwipsPerPixelY() { return TwipsPerPixel(Axis::Vertical); }

// Converts a length between scale modes (Characters: 120 twips across, 240 down; User counts as
// twips). ScaleX converts horizontally, ScaleY vertically.
double ScaleLength(double value, ScaleMode from, ScaleMode to, Axis axis);
inline double ScaleX(double value, ScaleMode from, ScaleMode to) { return ScaleLength(value, from, to, Axis::Horizontal); }
inline double ScaleY(double value, ScaleMode from, ScaleMode to) { return ScaleLength(value, from, to, Axis::Vertical); }

// Whole screen pixels of a length in twips or HIMETRIC, the nearest (ties to the even one).
int TwipsToPixels(double twips, Axis axis);
double PixelsToTwips(int pixels, Axis axis);
int HimetricToPixels(long himetric, Axis axis);
long PixelsToHimetric(int pixels, Axis axis);

// The nearest whole number, ties to the even one, as the controls' layout formulas round.
using vb::RoundHalfEven;
