#pragma once
// Numeric services of the spectrum and wavelength-meter reports: optical unit conversions, the
// refractive index of air, numbers and durations as report texts.

#include <string>

namespace qvtp {

// GHz between two wavelengths in nm; 0 when either is 0.
double WavelengthSpacingToGHz(double first, double second);
double DbmToWatt(double dbm);
double WattToDbm(double watts);
double DbToRatio(double db);
// nm to THz and back; 0 for 0.
double NmToTHz(double value);
// cm-1 of a wavelength in nm.
double WavenumberFromNm(double nm);
// The refractive index of air at a wavelength in nm, in the callers' units of pressure and
// humidity.
double AirIndex(double nm, double temperature, double pressure, double humidity);
double VacuumToAir(double nm, double temperature, double pressure, double humidity);
double AirToVacuum(double nm, double temperature, double pressure, double humidity);
// With that many decimals; a value that rounds to zero has no minus sign.
std::string FormatDecimals(double value, int decimals);
double RoundFormatted(double value, int decimals);
// "h:mm:ss", the hours zero-padded to hourDigits.
std::string FormatHoursMinutesSeconds(unsigned seconds, unsigned hourDigits);

} // namespace qvtp
