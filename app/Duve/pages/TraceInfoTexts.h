#pragma once
// The values of the trace information lists: acquisition time, ORL, average loss per display
// unit, the wavelength with its fibre kind, and the repair of settings outside their limits.

#include <optional>
#include <string>

namespace trace_info {

inline constexpr const char* kMissing = "- - -";

// " 2 min 5 s" without the leading blank; under a minute only seconds.
std::string Minutes(long seconds);
// Total ORL: "%.*f dB", or "<" and the magnitude below 0.
std::string Orl(double value, int decimals);
// Loss and span length (m) to dB per display unit ("km", "mi" or "kft"); metresPerBase is
// FromMeters(1.0) of the unit system. Nothing when the value does not exist.
std::optional<double> AverageLoss(double lossDb, double lengthMetres, const std::string& unitText,
    double metresToBase);
// "%.0f nm (SM-9µm)" by fibre code, "- - -" for an unknown code.
std::string Wavelength(double nanometres, long fiberCode);
// The IOR kept, or the default when it rounds (to 1e-6) outside its limits.
double RepairIor(double ior, double minimum, double maximum, double defaultIor);
// The RBS kept, or the default rounded to 0.01 dB when it rounds outside its limits.
double RepairRbs(double rbs, double minimum, double maximum, double defaultRbs);

} // namespace trace_info
