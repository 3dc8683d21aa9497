/*
 * Converts optical quantities between units and turns numbers and durations into report text. The
 * functions keep no state, so calls may come in any order. AirIndex is the shared basis of both
 * conversions between vacuum and air, and FormatDecimals that of RoundFormatted, so a change in
 * either reaches those results too.
 */
#include "print/qvtpr16/ValueFormat.h"
#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qvtp {

// Positive when second is the shorter wavelength. The quotients are in THz and the factor 1000
// makes GHz: 1550 and 1549 nm give about +124.9.
double WavelengthSpacingToGHz(double first, double second)
{
    if (first == 0.0 || second == 0.0)
        return 0.0;
    return (physics::kTerahertzNanometres / second - physics::kTerahertzNanometres / first) * 1000.0;
}

double DbmToWatt(double dbm) { return std::pow(10.0, dbm * 0.1) * 0.001; }
double WattToDbm(double watts) { return 10.0 * std::log10(watts * 1000.0); }
// The excess over 1, not the plain power ratio: 0 dB gives 0, 3 dB about 0.995.
double DbToRatio(double db) { return std::pow(10.0, db * 0.1) - 1.0; }
double NmToTHz(double value) { return value == 0.0 ? 0.0 : physics::kTerahertzNanometres / value; }
double WavenumberFromNm(double nm) { return 1.0 / nm * 1e7; }

double AirIndex(double nm, double temperature, double pressure, double humidity)
{
    const double micrometres = nm * 0.001;
    const double sigma2 = 1.0 / (micrometres * micrometres);
    // The denominators reach zero near 88 nm and 160 nm, so results close to those wavelengths
    // blow up.
    const double standard = 1e-8 * (8343.05 + 2406294.0 / (130.0 - sigma2) + 15999.0 / (38.9 - sigma2));
    const double t = temperature;
    const double f = (1.0 + 1e-8 * (80.1253 - 1.29587 * t) * pressure) / (1.0 + 0.003661 * t);
    const double w = (0.029 * t * t + 6.68 - 0.037 * t) * humidity * (497.884 - 5.34613 * sigma2) * 1e-10;
    return standard * pressure * 0.0013873704889648551 * f + 1.0 - w;
}

double VacuumToAir(double nm, double temperature, double pressure, double humidity)
{
    return nm == 0.0 ? 0.0 : nm / AirIndex(nm, temperature, pressure, humidity);
}

// Takes the index at the air wavelength, where VacuumToAir takes it at the vacuum one, so a round
// trip comes back very nearly, not exactly.
double AirToVacuum(double nm, double temperature, double pressure, double humidity)
{
    return nm == 0.0 ? 0.0 : nm * AirIndex(nm, temperature, pressure, humidity);
}

std::string FormatDecimals(double value, int decimals)
{
    char text[512];
    char zero[512];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::snprintf(zero, sizeof zero, "-%.*f", decimals, 0.0);
    std::string result = text;
    // With 2 decimals -0.001 prints as "-0.00", matches and loses its sign; -0.01 does not match
    // and keeps it.
    if (result == zero)
        result.erase(std::remove(result.begin(), result.end(), '-'), result.end());
    return result;
}

double RoundFormatted(double value, int decimals) { return std::atof(FormatDecimals(value, decimals).c_str()); }

std::string FormatHoursMinutesSeconds(unsigned seconds, unsigned hourDigits)
{
    // Hours do not wrap at 24: 90000 seconds with two digits give "25:00:00".
    const unsigned hours = seconds / 3600;
    const unsigned minutes = (seconds % 3600) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%0*u:%02u:%02u", int(hourDigits), hours, minutes, seconds % 60);
    return text;
}

} // namespace qvtp
