/*
 * Converts optical power between watts, dBm and display text, and rounds to whole numbers. The
 * functions do not call each other, but both dBm conversions share the value for no power.
 */
#include "ruro/Ruro/UtilPower.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr float kNoPowerDbm = -99.99F;
// Not 1000: the single-precision constant the stored readings were computed with.
constexpr float kMilliwattsPerWatt = 999.99994F;

} // namespace

float util_WattToDbm(float watts)
{
    if (watts <= 0.0F)
        return kNoPowerDbm;
    return 10.0F * std::log10(watts * kMilliwattsPerWatt);
}

float util_DbmToWatt(float dbm)
{
    if (dbm <= kNoPowerDbm)
        return 0.0F;
    // Thirty dBm makes the exponent 0, which gives 1 W; subtracting 3 turns milliwatts into watts.
    return std::pow(10.0F, dbm * 0.1F - 3.0F);
}

void util_DoubleToWattString(double watts, CString& text)
{
    // The limits for mW and uW lie just under the exact decades, so 0.001 W still shows as 1.00
    // mW. Zero and negative values stay in nW.
    double value = watts * 1e9;
    const char* unit = "nW";
    if (watts >= 1.0) {
        value = watts;
        unit = "W";
    } else if (watts > 0.000999999999) {
        value = watts * 1000.0;
        unit = "mW";
    } else if (watts > 9.99999e-07) {
        value = watts * 1e6;
        unit = "uW";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%6.2f %s", value, unit);
    text = CString(buffer);
}

double util_WattStringToDouble(CString text)
{
    const std::string& s = text.str();
    double value = std::strtod(s.c_str(), nullptr);
    if (s.find("mW") != std::string::npos)
        return value * 0.001;
    if (s.find("uW") != std::string::npos)
        return value * 1e-6;
    if (s.find("nW") != std::string::npos)
        return value * 1e-9;
    return value;
}

int util_RoundValue(double value)
{
    // Halves move away from zero: 2.5 gives 3 and -2.5 gives -3.
    return value > 0.0 ? static_cast<int>(value + 0.5) : static_cast<int>(value - 0.5);
}
