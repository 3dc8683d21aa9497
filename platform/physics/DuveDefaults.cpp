/*
 * Answers each default or limit by picking a table for the fibre code and interpolating it
 * linearly at the wanted wavelength. The public functions differ mainly in which set of tables
 * they pass to the shared lookup; the backscatter limits and the injection level are then offsets
 * from the looked-up backscatter. A fibre code without a table gives an empty one, which reads as
 * 0. Everything is constant data, so calls may come in any order.
 */
#include "platform/physics/DuveDefaults.h"

#include <span>

namespace DuveSignalProcessing {

namespace {

using Table = std::span<const WavelengthValue>;

// Entries in this and the following tables must rise strictly in wavelength: the search stops at
// the first one high enough, and the interpolation divides by the distance between neighbours.
constexpr WavelengthValue kSingleModeIor[] = {{1.25e-6, 1.467751}, {1.31e-6, 1.4677},   {1.383e-6, 1.467763},
                                              {1.41e-6, 1.467816}, {1.49e-6, 1.468063}, {1.55e-6, 1.468325},
                                              {1.625e-6, 1.468734}, {1.65e-6, 1.46889}};
constexpr WavelengthValue kFiberCIor[] = {{8.5e-7, 1.49}, {1.3e-6, 1.486}};
constexpr WavelengthValue kFiberDFIor[] = {{8.5e-7, 1.49}, {1.3e-6, 1.487}};

constexpr WavelengthValue kSingleModeRbs[] = {{1.25e-6, -78.802}, {1.31e-6, -79.445}, {1.383e-6, -80.205},
                                              {1.41e-6, -80.48},  {1.49e-6, -81.28},  {1.55e-6, -81.866},
                                              {1.625e-6, -82.585}, {1.65e-6, -82.821}};
constexpr WavelengthValue kFiberCRbs[] = {{8.5e-7, -66.3}, {1.3e-6, -73.7}};
constexpr WavelengthValue kFiberDFRbs[] = {{8.5e-7, -63.1}, {1.3e-6, -70.3}};

constexpr WavelengthValue kSingleModeMinAtt[] = {{1.25e-6, 0.0003},  {1.31e-6, 0.00025}, {1.37e-6, 0.0002},
                                                 {1.383e-6, 0.0002}, {1.41e-6, 0.00015}, {1.49e-6, 0.0001},
                                                 {1.55e-6, 0.0001},  {1.625e-6, 0.0001}, {1.65e-6, 0.00015}};
// The limit jumps from 0.001 at 1.37e-6 to 0.01 at 1.383e-6. The attenuation tables have the
// 1.37e-6 entry, which the index and backscatter tables lack, so that this peak does not spread
// down towards 1.31e-6.
constexpr WavelengthValue kSingleModeMaxAtt[] = {{1.25e-6, 0.001},  {1.31e-6, 0.0007},   {1.37e-6, 0.001},
                                                 {1.383e-6, 0.01},  {1.41e-6, 0.005},    {1.49e-6, 0.00055},
                                                 {1.55e-6, 0.0005}, {1.625e-6, 0.0009},  {1.65e-6, 0.0011}};
constexpr WavelengthValue kSingleModeDefAtt[] = {{1.25e-6, 0.0004},  {1.31e-6, 0.00035}, {1.37e-6, 0.0004},
                                                 {1.383e-6, 0.0007}, {1.41e-6, 0.00045}, {1.49e-6, 0.00025},
                                                 {1.55e-6, 0.0002},  {1.625e-6, 0.0002}, {1.65e-6, 0.00025}};
constexpr WavelengthValue kFiberCMinAtt[] = {{8.5e-7, 0.0015}, {1.3e-6, 0.00025}};
constexpr WavelengthValue kFiberCMaxAtt[] = {{8.5e-7, 0.004}, {1.3e-6, 0.0012}};
constexpr WavelengthValue kFiberCDefAtt[] = {{8.5e-7, 0.0024}, {1.3e-6, 0.0007}};
constexpr WavelengthValue kFiberDFMinAtt[] = {{8.5e-7, 0.0015}, {1.3e-6, 0.00025}};
constexpr WavelengthValue kFiberDFMaxAtt[] = {{8.5e-7, 0.0045}, {1.3e-6, 0.0012}};
constexpr WavelengthValue kFiberDFDefAtt[] = {{8.5e-7, 0.0027}, {1.3e-6, 0.0007}};

// One quantity's tables, one for each fibre family. The spans only point at the constant arrays
// above, which live as long as the program.
struct TableSet {
    Table singleMode;
    Table fiberC;
    Table fiberDF;
};

Table Select(const TableSet& set, int fiberCode)
{
    switch (fiberCode) {
    case 0:
    case 5:
        return set.singleMode;
    case 1:
        return set.fiberC;
    case 2:
    case 3:
    case 4:
        return set.fiberDF;
    default:
        return {};
    }
}

double Lookup(const TableSet& set, double wavelength, int fiberCode)
{
    const Table table = Select(set, fiberCode);
    return InterpolateOnWavelength(table.data(), static_cast<int>(table.size()), wavelength);
}

constexpr TableSet kIor{kSingleModeIor, kFiberCIor, kFiberDFIor};
constexpr TableSet kRbs{kSingleModeRbs, kFiberCRbs, kFiberDFRbs};
constexpr TableSet kMinAtt{kSingleModeMinAtt, kFiberCMinAtt, kFiberDFMinAtt};
constexpr TableSet kMaxAtt{kSingleModeMaxAtt, kFiberCMaxAtt, kFiberDFMaxAtt};
constexpr TableSet kDefAtt{kSingleModeDefAtt, kFiberCDefAtt, kFiberDFDefAtt};

// A wavelength up to 1 nm past an entry still selects that entry, so rounding in the nanometre
// conversion does not push it on to the next segment or off the table's end.
constexpr double kMatchTolerance = 1e-9; // m

} // namespace

double InterpolateOnWavelength(const WavelengthValue* table, int count, double x)
{
    if (count < 1)
        return 0.0;
    int i = 0;
    // Written as a negation so that a wavelength that is not a number runs past every entry and
    // gets the last value, as one beyond the table does.
    while (i < count && !(table[i].wavelength >= x - kMatchTolerance))
        ++i;
    if (i == count)
        return table[count - 1].value;
    // Below the first entry the line through the first two is extended.
    if (i == 0) {
        if (count == 1)
            return table[0].value;
        // For FiberC's index at 7.6e-7, a becomes 1.2 and the result 1.486 · (-0.2) + 1.49 · 1.2 =
        // 1.4908.
        i = 1;
    }
    // The weight of the earlier entry: 1 at its wavelength, 0 at entry i. The single-mode index at
    // 1.28e-6 lies midway between 1.25e-6 and 1.31e-6, so a is 0.5 and the result 1.4677255.
    const double a = (x - table[i].wavelength) / (table[i - 1].wavelength - table[i].wavelength);
    return table[i].value * (1.0 - a) + table[i - 1].value * a;
}

double GetDefaultIor(double wavelength, int code) { return Lookup(kIor, wavelength, code); }
double GetNormalizedRbs(double wavelength, int code) { return Lookup(kRbs, wavelength, code); }
double GetMinimumNormalizedRbs(double wavelength, int code) { return GetNormalizedRbs(wavelength, code) - 10.0; }
double GetMaximumNormalizedRbs(double wavelength, int code) { return GetNormalizedRbs(wavelength, code) + 10.0; }
double GetMinimumFiberAttenuation(double wavelength, int code) { return Lookup(kMinAtt, wavelength, code); }
double GetMaximumFiberAttenuation(double wavelength, int code) { return Lookup(kMaxAtt, wavelength, code); }
double GetDefaultFiberAttenuation(double wavelength, int code) { return Lookup(kDefAtt, wavelength, code); }
double GetNormalizedRbsNm(double wavelengthNm, int code) { return GetNormalizedRbs(wavelengthNm * 1e-9, code); }

double ComputeMinimumInjectionLevel(double normalizedRbs, double wavelengthNm, int code, double expectedInjection)
{
    // Backscatter above the default raises the level by half the difference. At 1550 nm, code 0, a
    // value of -79.866 is 2 above the default, so an expected 10 gives 10 + 1 - 2.5 = 8.5.
    return expectedInjection + (normalizedRbs - GetNormalizedRbsNm(wavelengthNm, code)) * 0.5 - 2.5;
}

// Must agree with Select: these are the codes given the FiberC and FiberD-F tables. Code 5 is
// single-mode although it lies above them.
bool IsMultimodeFiberCode(int code) { return code >= 1 && code <= 4; }

} // namespace DuveSignalProcessing
