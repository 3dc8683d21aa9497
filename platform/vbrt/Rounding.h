#pragma once
// Rounding as the Basic runtime does it: conversions to whole numbers (CInt, CLng) and Round take
// halves to the even neighbour; Format's patterns take them away from zero (see Format.h).

namespace vb {

// The nearest whole number, ties to the even one.
long RoundHalfEven(double value);
// Round(value, decimals): to `decimals` places (0 to 22), ties to the even neighbour of the
// decimal value as written with 15 significant digits, so 2.675 is a tie and gives 2.68.
double Round(double value, int decimals = 0);

} // namespace vb
