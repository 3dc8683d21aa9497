#pragma once
// The short texts of measurement values in lists, result pages and file browsers: pulse widths,
// durations, the local time, date and time-zone offset of a trace's date, and texts shortened to
// fit a width.

#include "app/Duve/core/LocalTimeTexts.h"
#include "platform/com/Types.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>
#include <string>

// The width of a text in pixels, in the font it will be shown in.
using TextMeasure = std::function<int(const std::string&)>;
// Measures in the window's current font on its device context (taken and given back per text).
TextMeasure WindowTextMeasure(HWND window);

// A pulse of ns nanoseconds as a time (mode other than 1) or as its length in the fibre (mode 1),
// into a buffer of `size` bytes; a text longer than the buffer is cut, never written past it.
void FormatScaledValue(char* buffer, std::size_t size, double ns, int mode);
std::string FormatScaledValue(double ns, int mode);
std::string FormatDuration(unsigned seconds);
// A value that rounded to zero ("-0", "-0.000") without its sign.
void DropNegativeZero(std::string& text);
// A path narrowed to `width` with "..." in place of its middle.
std::string CompactPath(const std::string& path, const TextMeasure& measure, int width);
// The text's end kept behind "..."; when even "..." is too wide, "..." alone.
void EllipsizeLeft(std::string& text, const TextMeasure& measure, int width);
