/*
 * Converts lengths and times through a common base unit, metres or seconds, looked up by code in
 * one table. An unknown code throws from the lookup, so each public method refuses it the same
 * way.
 */
#include "app/ModuleMonitor/ScaleShifter.h"

#include <cmath>
#include <stdexcept>

namespace {

struct Unit {
    int code;
    int quantity;  // 0 length, 1 time
    double inBase; // metres or seconds
    const char* text;
};

constexpr Unit kUnits[] = {{0, 0, 1.0, "m"}, {9, 0, 1e-9, "nm"}, {1003, 0, 1e3, "km"}, {20000, 1, 1.0, "s"},
    {20003, 1, 1e-3, "ms"}, {20006, 1, 1e-6, "\xC2\xB5s"}, {20009, 1, 1e-9, "ns"}};

const Unit& unitOf(int code)
{
    for (const Unit& unit : kUnits) {
        if (unit.code == code)
            return unit;
    }
    throw std::invalid_argument("unknown unit code " + std::to_string(code));
}

} // namespace

double ScaleShifter::Convert(double value, int from, int to) const
{
    const Unit& source = unitOf(from);
    const Unit& target = unitOf(to);
    if (source.quantity != target.quantity)
        throw std::invalid_argument("units of different quantities");
    // For example, 2500 from metres (0) to kilometres (1003) gives 2500 * 1.0 / 1e3 = 2.5.
    return value * source.inBase / target.inBase;
}

double ScaleShifter::ConvertToBestUnit(double value, int from, int smallest, int& unit) const
{
    const Unit& source = unitOf(from);
    const Unit& last = unitOf(smallest);
    if (source.quantity != last.quantity || source.quantity != 1)
        throw std::invalid_argument("a best unit is chosen among times only");
    // Time codes are 3 apart for each factor of 1000. With smallest 20009, 0.000275 s reads
    // 0.000275, then 0.275, then 275, so 20006 is chosen.
    for (int code = 20000; code < smallest; code += 3) {
        const double converted = Convert(value, from, code);
        // The margin lets a value that rounding left just under 1 count as 1; zero never passes
        // and ends in the smallest unit.
        if (std::fabs(converted) >= 1.0 - 1e-9) {
            unit = code;
            return converted;
        }
    }
    unit = smallest;
    return Convert(value, from, smallest);
}

std::string ScaleShifter::UnitText(int unit) const
{
    return unitOf(unit).text;
}
