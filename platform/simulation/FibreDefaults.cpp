#include "platform/simulation/FibreDefaults.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace simulation {

namespace {

struct Entry {
    double wavelength; // m
    double value;
};

constexpr Entry kGroupIndex[] = {
    {1.25e-6, 1.467751}, {1.31e-6, 1.4677},   {1.383e-6, 1.467763}, {1.41e-6, 1.467816}, {1.49e-6, 1.468063},
    {1.55e-6, 1.468325}, {1.625e-6, 1.468734}, {1.65e-6, 1.46889},
};

constexpr Entry kBackscatter[] = {
    {1.25e-6, -78.802}, {1.31e-6, -79.445},  {1.383e-6, -80.205}, {1.41e-6, -80.48},
    {1.49e-6, -81.28},  {1.55e-6, -81.866}, {1.625e-6, -82.585}, {1.65e-6, -82.821},
};

constexpr Entry kAttenuationDbPerKm[] = {
    {1.25e-6, 0.4},  {1.31e-6, 0.35}, {1.37e-6, 0.4},  {1.383e-6, 0.7}, {1.41e-6, 0.45},
    {1.49e-6, 0.25}, {1.55e-6, 0.2},  {1.625e-6, 0.2}, {1.65e-6, 0.25},
};

double interpolate(std::span<const Entry> table, double wavelength)
{
    if (wavelength <= table.front().wavelength)
        return table.front().value;
    if (wavelength >= table.back().wavelength)
        return table.back().value;
    const auto upper = std::upper_bound(table.begin(), table.end(), wavelength,
                                        [](double w, const Entry& e) { return w < e.wavelength; });
    const auto lower = std::prev(upper);
    const double share = (wavelength - lower->wavelength) / (upper->wavelength - lower->wavelength);
    return lower->value + share * (upper->value - lower->value);
}

} // namespace

FibreValues singleModeDefaults(double wavelength)
{
    return {interpolate(kGroupIndex, wavelength), interpolate(kBackscatter, wavelength),
            interpolate(kAttenuationDbPerKm, wavelength)};
}

} // namespace simulation
