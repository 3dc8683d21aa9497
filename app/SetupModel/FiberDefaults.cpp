/*
 * Gives default group index and backscatter from small tables: the fibre code picks a family, the
 * family one of three tables, and InterpolateTable reads the value at the wavelength, in metres.
 * Rows have to ascend in wavelength without repeats, as the search stops at the first row reached
 * and the result is divided by the gap between two rows.
 */
#include "app/SetupModel/FiberDefaults.h"

namespace {

constexpr FiberTablePoint kSingleModeIndex[] = {{1250e-9, 1.467751}, {1310e-9, 1.4677}, {1383e-9, 1.467763},
    {1410e-9, 1.467816}, {1490e-9, 1.468063}, {1550e-9, 1.468325}, {1625e-9, 1.468734}, {1650e-9, 1.46889}};
constexpr FiberTablePoint kMultimodeAIndex[] = {{850e-9, 1.49}, {1300e-9, 1.486}};
constexpr FiberTablePoint kMultimodeBIndex[] = {{850e-9, 1.49}, {1300e-9, 1.487}};
constexpr FiberTablePoint kSingleModeBackscatter[] = {{1250e-9, -78.802}, {1310e-9, -79.445}, {1383e-9, -80.205},
    {1410e-9, -80.48}, {1490e-9, -81.28}, {1550e-9, -81.866}, {1625e-9, -82.585}, {1650e-9, -82.821}};
constexpr FiberTablePoint kMultimodeABackscatter[] = {{850e-9, -66.3}, {1300e-9, -73.7}};
constexpr FiberTablePoint kMultimodeBBackscatter[] = {{850e-9, -63.1}, {1300e-9, -70.3}};

enum class Family { None, SingleMode, MultimodeA, MultimodeB };

Family familyOf(UINT fiberCode)
{
    switch (fiberCode) {
    case 0:
    case 5: return Family::SingleMode;
    case 1: return Family::MultimodeA;
    case 2:
    case 3:
    case 4: return Family::MultimodeB;
    // A negative code cast to UINT lands here as well; lookUp then answers 0.0.
    default: return Family::None;
    }
}

double lookUp(double wavelength, UINT fiberCode, std::span<const FiberTablePoint> singleMode,
    std::span<const FiberTablePoint> multimodeA, std::span<const FiberTablePoint> multimodeB)
{
    switch (familyOf(fiberCode)) {
    case Family::SingleMode: return InterpolateTable(singleMode, wavelength);
    case Family::MultimodeA: return InterpolateTable(multimodeA, wavelength);
    case Family::MultimodeB: return InterpolateTable(multimodeB, wavelength);
    case Family::None: break;
    }
    return 0.0;
}

} // namespace

double InterpolateTable(std::span<const FiberTablePoint> table, double x)
{
    constexpr double kTolerance = 1e-9;
    if (table.empty())
        return 0.0;
    std::size_t i = 0;
    // The tolerance is 1 nm: a row up to that far below x still counts as reached.
    while (i < table.size() && table[i].wavelength < x - kTolerance)
        ++i;
    // Beyond either end the end value holds; the two tests also keep table[i] and table[i - 1]
    // inside the table.
    if (i == table.size())
        return table.back().value;
    if (i == 0)
        return table.front().value;
    // t is the weight of the lower row: 1520 nm between 1490 and 1550 nm gives 0.5, so the
    // single-mode index is 0.5 * 1.468325 + 0.5 * 1.468063 = 1.468194.
    const double t = (x - table[i].wavelength) / (table[i - 1].wavelength - table[i].wavelength);
    return (1 - t) * table[i].value + t * table[i - 1].value;
}

double DefaultGroupIndex(double wavelength, UINT fiberCode)
{
    return lookUp(wavelength, fiberCode, kSingleModeIndex, kMultimodeAIndex, kMultimodeBIndex);
}

double DefaultBackscatter(double wavelength, UINT fiberCode)
{
    return lookUp(wavelength, fiberCode, kSingleModeBackscatter, kMultimodeABackscatter, kMultimodeBBackscatter);
}
