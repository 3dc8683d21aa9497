/*
 * Turns measured numbers into display text. Each function first sorts out values that cannot be
 * shown, then formats the rest with the caller's number of decimals.
 */
#include "app/Duve/pages/MeasureTexts.h"

#include <cmath>
#include <cstdio>

namespace measure_text {

namespace {

std::string Printf(const char* format, int decimals, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, decimals, value);
    return buffer;
}

} // namespace

std::string Loss(double value, int decimals)
{
    // A loss the analysis could not compute must not print "nan".
    if (!std::isfinite(value))
        return kMissing;
    if (value > 100.0)
        return "> 100";
    if (value < -100.0)
        return "< -100";
    // Without this, -0.0004 at two decimals would print as "-0.00".
    if (value > -0.001 && value < 0.0)
        value = 0.0;
    return Printf("%-.*f", decimals, value);
}

std::string Reflectance(double value, int decimals, bool saturated)
{
    if (!std::isfinite(value))
        return kMissing;
    return Printf(saturated ? ">%-.*f" : "%-.*f", decimals, value);
}

std::string Attenuation(double dbPerKm, int decimals)
{
    if (!std::isfinite(dbPerKm))
        return kMissing;
    return Printf("%-.*f", decimals, dbPerKm);
}

std::string TwoPointAttenuation(double levelA, double levelB, double distanceKm, int decimals)
{
    // The negated comparison also catches NaN, which a plain "<= 0" test would let through; the
    // range test below works likewise.
    if (!(distanceKm > 0.0))
        return kMissing;
    // Levels of 20 and 19.6 dB over 2 km give 0.2 dB/km.
    const double value = (levelA - levelB) / distanceKm;
    if (!(value > -100.0 && value < 100.0))
        return kMissing;
    return Printf("%-.*f", decimals, value);
}

std::string Orl(double value, int decimals)
{
    if (!std::isfinite(value) || value == 0.0)
        return kMissing;
    if (value > 0.0)
        return Printf("%.*f", decimals, value);
    return Printf("<%.*f", decimals, -value);
}

} // namespace measure_text
