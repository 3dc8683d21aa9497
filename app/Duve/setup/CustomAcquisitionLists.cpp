/*
 * Orders values, picks the entry to select and converts metres to display values. Sorted and
 * IndexToSelect share one tolerance, so values that count as equal when placed also match when
 * selected.
 */
#include "app/Duve/setup/CustomAcquisitionLists.h"

#include "app/Duve/core/CDistanceUnit.h"

#include <cmath>
#include <cstdio>

namespace custom_acquisition {

std::vector<double> Sorted(const std::vector<double>& values)
{
    std::vector<double> sorted;
    for (double value : values) {
        auto at = sorted.begin();
        // Passes equal values too: for 5, 10, 5 the second 5 lands behind the first and before 10.
        while (at != sorted.end() && !(*at - value > kSameValue))
            ++at;
        sorted.insert(at, value);
    }
    return sorted;
}

int IndexToSelect(const std::vector<double>& values, double wanted)
{
    int index = 0;
    for (int i = 0; i < static_cast<int>(values.size()); ++i) {
        if (std::abs(values[static_cast<size_t>(i)] - wanted) <= kSameValue)
            index = i;
    }
    // 0 also stands for no match and for an empty list, so check the size before indexing.
    return index;
}

namespace {

bool inMiles(const CDistanceUnit& unit)
{
    std::string text;
    unit.GetUnitText(text);
    return text == "mi";
}

// A distance (m) in the unit the range list shows: kilometres, or miles.
double shown(double metres, const CDistanceUnit& unit)
{
    const double value = unit.FromMeters(metres);
    return inMiles(unit) ? value : value * 0.001;
}

} // namespace

std::string RangeText(double metres, const CDistanceUnit& unit)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", shown(metres, unit));
    // A range shorter than 50 m is still a range.
    return std::string(text) == "0.0" ? "0.1" : text;
}

double EditMinimum(double metres, const CDistanceUnit& unit)
{
    // Truncating and adding one always moves up: 0.12 gives 0.2, and an exact 0.5 gives 0.6.
    return (1.0 + std::trunc(10.0 * unit.MetersToDisplay(static_cast<float>(metres)))) * 0.1;
}

double EditMaximum(double metres, const CDistanceUnit& unit)
{
    // Truncation keeps the limit within the maximum: 12.37 gives 12.3.
    return std::trunc(10.0 * unit.MetersToDisplay(static_cast<float>(metres))) * 0.1;
}

} // namespace custom_acquisition
