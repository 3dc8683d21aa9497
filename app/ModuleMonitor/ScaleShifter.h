#pragma once
// The unit conversions the monitor shows values with. Codes: 0 metre, 9 nanometre, 1003
// kilometre; 20000 second, 20003 millisecond, 20006 microsecond, 20009 nanosecond.

#include <string>

class ScaleShifter {
public:
    // Throws std::invalid_argument for codes of different quantities or unknown codes.
    double Convert(double value, int from, int to) const;
    // The value in the largest unit from `from` down to `smallest` in which it reads 1 or more
    // (else in `smallest`); unit receives that unit's code.
    double ConvertToBestUnit(double value, int from, int smallest, int& unit) const;
    std::string UnitText(int unit) const;
};
