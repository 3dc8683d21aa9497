/*
 * Looks up default backscatter, group index and attenuation by linear interpolation over small
 * wavelength tables. The fibre mode picks the table: 0 and 5 share one set, 1 has its own entries,
 * 2 to 4 share another, and other modes give zeros except for the group index. Attenuation is held
 * as parallel arrays that are paired into points first, so InterpolateTable serves them too.
 * Wavelengths must be in metres: 1550 instead of 1.55e-6 would lie above the tables and quietly
 * return their last value.
 */
#include "files/TraceTranscoder/FiberDefaults.h"

namespace transcoder {
namespace {

// InterpolateTable scans from the front and divides by the difference of neighbouring x values, so
// entries must stay in ascending x with none repeated.
constexpr TablePoint kSingleModeBackscatter[] = {
    { 1.25e-6, -78.802 }, { 1.31e-6, -79.445 }, { 1.383e-6, -80.205 }, { 1.41e-6, -80.48 },
    { 1.49e-6, -81.28 }, { 1.55e-6, -81.866 }, { 1.625e-6, -82.585 }, { 1.65e-6, -82.821 },
};
constexpr TablePoint kMode1Backscatter[] = { { 8.5e-7, -66.3 }, { 1.3e-6, -73.7 } };
constexpr TablePoint kMultiModeBackscatter[] = { { 8.5e-7, -63.1 }, { 1.3e-6, -70.3 } };

constexpr TablePoint kSingleModeGroupIndex[] = {
    { 1.25e-6, 1.467751 }, { 1.31e-6, 1.4677 }, { 1.383e-6, 1.467763 }, { 1.41e-6, 1.467816 },
    { 1.49e-6, 1.468063 }, { 1.55e-6, 1.468325 }, { 1.625e-6, 1.468734 }, { 1.65e-6, 1.46889 },
};
constexpr TablePoint kMode1GroupIndex[] = { { 8.5e-7, 1.49 }, { 1.3e-6, 1.486 } };
constexpr TablePoint kMultiModeGroupIndex[] = { { 8.5e-7, 1.49 }, { 1.3e-6, 1.487 } };

constexpr TablePoint kOldSingleModeBackscatter[] = {
    { 1.31e-6, -79.4692 }, { 1.41e-6, -80.511 }, { 1.55e-6, -81.9044 }, { 1.625e-6, -82.636 },
};
constexpr TablePoint kOldMode1Backscatter[] = { { 8.5e-7, -68 }, { 1.3e-6, -76 } };
constexpr TablePoint kNewMultiModeBackscatter[] = { { 8.5e-7, -67 }, { 1.3e-6, -74 } };

// Entry i of the minimum, maximum and typical arrays belongs to wavelength i here. At 1.34e-6,
// halfway between 1.31e-6 and 1.37e-6, the typical value is 0.000375, midway between 0.00035 and
// 0.0004.
constexpr double kSingleModeWavelengths[] = { 1.25e-6, 1.31e-6, 1.37e-6, 1.383e-6, 1.41e-6, 1.49e-6, 1.55e-6,
    1.625e-6, 1.65e-6 };
constexpr double kSingleModeMinimum[] = { 0.0003, 0.00025, 0.0002, 0.0002, 0.00015, 0.0001, 0.0001, 0.0001, 0.00015 };
constexpr double kSingleModeMaximum[] = { 0.001, 0.0007, 0.001, 0.01, 0.005, 0.00055, 0.0005, 0.0009, 0.0011 };
constexpr double kSingleModeTypical[] = { 0.0004, 0.00035, 0.0004, 0.0007, 0.00045, 0.00025, 0.0002, 0.0002, 0.00025 };
constexpr double kMultiModeWavelengths[] = { 8.5e-7, 1.3e-6 };
constexpr double kMode1Minimum[] = { 0.0015, 0.00025 };
constexpr double kMode1Maximum[] = { 0.004, 0.0012 };
constexpr double kMode1Typical[] = { 0.0024, 0.0007 };
constexpr double kMultiModeMinimum[] = { 0.0015, 0.00025 };
constexpr double kMultiModeMaximum[] = { 0.0045, 0.0012 };
constexpr double kMultiModeTypical[] = { 0.0027, 0.0007 };

bool isSingleMode(int mode)
{
    return mode == 0 || mode == 5;
}

// Mode 1 is left out because it has tables of its own; callers test for it separately.
bool isMultiMode(int mode)
{
    return mode >= 2 && mode <= 4;
}

double interpolatePairs(std::span<const double> xs, std::span<const double> ys, double x)
{
    // Nine points is the length of the longest wavelength array, so a tenth wavelength needs a
    // larger buffer. ys must be at least as long as xs.
    TablePoint points[9] {};
    for (size_t i = 0; i < xs.size(); ++i)
        points[i] = { xs[i], ys[i] };
    return InterpolateTable(std::span<const TablePoint>(points, xs.size()), x);
}

FiberAttenuation attenuationOf(std::span<const double> xs, std::span<const double> minimum,
    std::span<const double> maximum, std::span<const double> typical, double x)
{
    return { interpolatePairs(xs, minimum, x), interpolatePairs(xs, maximum, x), interpolatePairs(xs, typical, x) };
}

} // namespace

double InterpolateTable(std::span<const TablePoint> table, double x)
{
    if (table.empty())
        return 0.0;
    if (table.size() == 1)
        return table[0].y;
    size_t upper = 0;
    // The 1e-9 slack keeps an x that lies just past an entry on the line ending there: 1.3105e-6
    // in the single-mode table still uses the 1.25e-6 and 1.31e-6 entries. It also lets the last
    // line run on for up to 1e-9 beyond the table before the value goes flat.
    while (upper < table.size() && table[upper].x < x - 1e-9)
        ++upper;
    if (upper == table.size())
        return table.back().y;
    // Without this the entry before the first would be read. For single-mode backscatter at 8.5e-7
    // the slope of the first two entries is carried back, giving about -74.5.
    if (upper == 0)
        upper = 1;
    const TablePoint& a = table[upper - 1];
    const TablePoint& b = table[upper];
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

double DefaultBackscatter(double wavelength, int fiberMode)
{
    if (isSingleMode(fiberMode))
        return InterpolateTable(kSingleModeBackscatter, wavelength);
    if (fiberMode == 1)
        return InterpolateTable(kMode1Backscatter, wavelength);
    if (isMultiMode(fiberMode))
        return InterpolateTable(kMultiModeBackscatter, wavelength);
    return 0.0;
}

double DefaultGroupIndex(double wavelength, int fiberMode)
{
    if (fiberMode == 1)
        return InterpolateTable(kMode1GroupIndex, wavelength);
    if (isMultiMode(fiberMode))
        return InterpolateTable(kMultiModeGroupIndex, wavelength);
    return InterpolateTable(kSingleModeGroupIndex, wavelength);
}

FiberAttenuation DefaultAttenuation(double wavelength, int fiberMode)
{
    if (isSingleMode(fiberMode))
        return attenuationOf(kSingleModeWavelengths, kSingleModeMinimum, kSingleModeMaximum, kSingleModeTypical, wavelength);
    if (fiberMode == 1)
        return attenuationOf(kMultiModeWavelengths, kMode1Minimum, kMode1Maximum, kMode1Typical, wavelength);
    if (isMultiMode(fiberMode))
        return attenuationOf(kMultiModeWavelengths, kMultiModeMinimum, kMultiModeMaximum, kMultiModeTypical, wavelength);
    return { 0.0, 0.0, 0.0 };
}

double DefaultBackscatterFor(double wavelength, int fiberMode, int generation)
{
    // Generation 154 itself still takes the older values. At 1.3e-6 in mode 2, 154 gives -70.3 and
    // 155 gives -74.
    const bool newer = generation > 154;
    if (isSingleMode(fiberMode))
        return newer ? DefaultBackscatter(wavelength, 0) : InterpolateTable(kOldSingleModeBackscatter, wavelength);
    if (fiberMode == 1)
        return newer ? DefaultBackscatter(wavelength, 2) : InterpolateTable(kOldMode1Backscatter, wavelength);
    if (isMultiMode(fiberMode))
        return newer ? InterpolateTable(kNewMultiModeBackscatter, wavelength) : DefaultBackscatter(wavelength, 2);
    return 0.0;
}

} // namespace transcoder
