#pragma once
// The rules of the custom acquisition lists: ranges and times kept in ascending order (equal ones
// in their order), the range texts in the display unit, the limits the range editor allows.

#include <string>
#include <vector>

class CDistanceUnit;

namespace custom_acquisition {

// Values within this of one another are the same range or time.
inline constexpr double kSameValue = 0.00001;

// The values in ascending order; a value goes before the first that exceeds it by more than
// kSameValue, so equal values keep their order.
std::vector<double> Sorted(const std::vector<double>& values);
// The index of the last value within kSameValue of `wanted`, else 0.
int IndexToSelect(const std::vector<double>& values, double wanted);
// A range (m) as the list shows it: "%.1f" in kilometres, or in miles themselves; "0.0" reads "0.1".
std::string RangeText(double metres, const CDistanceUnit& unit);
// The range editor's limits in the display unit from the module's (m): the next tenth above the
// minimum and the tenth at or below the maximum.
double EditMinimum(double metres, const CDistanceUnit& unit);
double EditMaximum(double metres, const CDistanceUnit& unit);

} // namespace custom_acquisition
