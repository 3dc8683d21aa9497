/*
 * Formats trace values for the information lists and replaces settings that lie outside their
 * limits. The text functions handle missing values themselves, except AverageLoss, which returns
 * an empty optional and leaves the text to its caller.
 */
#include "app/Duve/pages/TraceInfoTexts.h"

#include <cmath>
#include <cstdio>

namespace trace_info {

namespace {

double RoundTo(double value, double scale)
{
    return std::round(value * scale) / scale;
}

} // namespace

std::string Minutes(long seconds)
{
    char buffer[48] = "";
    int length = 0;
    if (seconds >= 60)
        length = std::snprintf(buffer, sizeof buffer, " %ld min", seconds / 60);
    // Each part starts with a blank that separates it from the one before, and the return skips
    // the first. 125 gives "2 min 5 s", and 3600 gives "60 min 0 s".
    std::snprintf(buffer + length, sizeof buffer - length, " %ld s", seconds % 60);
    return buffer + 1;
}

std::string Orl(double value, int decimals)
{
    if (!std::isfinite(value))
        return kMissing;
    char buffer[64];
    if (value >= 0.0)
        std::snprintf(buffer, sizeof buffer, "%.*f dB", decimals, value);
    else
        std::snprintf(buffer, sizeof buffer, "<%.*f dB", decimals, -value);
    return buffer;
}

std::optional<double> AverageLoss(double lossDb, double lengthMetres, const std::string& unitText,
    double metresToBase)
{
    // 5 dB over 25000 m is 0.2 dB/km. For "mi" this becomes 0.0002 dB/m, and dividing by 0.000621
    // miles per metre gives about 0.322 dB/mi. For "kft", 3.2808 feet per metre gives about 0.061.
    double a = lossDb / (lengthMetres * 0.001);
    if (unitText == "mi")
        a *= 0.001;
    a /= metresToBase;
    // A zero length ends here as infinity or NaN; a loss of exactly 0 also yields no value.
    if (a == 0.0 || !std::isfinite(a))
        return std::nullopt;
    return a;
}

std::string Wavelength(double nanometres, long fiberCode)
{
    const char* format = nullptr;
    switch (fiberCode) {
    case 0:
    case 5:
        format = "%.0f nm (SM-9\xC2\xB5m)";
        break;
    case 1:
        format = "%.0f nm (MM-50\xC2\xB5m)";
        break;
    case 2:
    case 3:
    case 4:
        format = "%.0f nm (MM-62.5\xC2\xB5m)";
        break;
    default:
        return kMissing;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, nanometres);
    return buffer;
}

double RepairIor(double ior, double minimum, double maximum, double defaultIor)
{
    const double r = RoundTo(ior, 1e6);
    return r < RoundTo(minimum, 1e6) || r > RoundTo(maximum, 1e6) ? defaultIor : ior;
}

double RepairRbs(double rbs, double minimum, double maximum, double defaultRbs)
{
    // The limits round inwards to whole hundredths, so a rounded value that passes does not exceed
    // the real limits by more than the small tolerance t.
    const double lo = std::ceil(minimum * 100.0) * 0.01;
    const double hi = std::floor(maximum * 100.0) * 0.01;
    const double def = std::round(defaultRbs * 100.0) * 0.01;
    const double cur = std::round(rbs * 100.0) * 0.01;
    // The tolerance scales with the value, 0.001 for -79.45, and absorbs floating-point error at a
    // limit. An infinite or NaN upper limit switches off the upper check only.
    const double t = cur == 0.0 ? 1e-4 : std::pow(10.0, std::floor(std::log10(std::fabs(cur))) - 4);
    const bool outside = !std::isfinite(cur) || !std::isfinite(lo) || cur < lo - t || (std::isfinite(hi) && cur > hi + t);
    return outside ? def : rbs;
}

} // namespace trace_info
