#pragma once
// Physical defaults of a fibre the user has not characterised, with the limits a user may set,
// and the limits and defaults of the event-detection thresholds. Wavelengths in metres unless
// the name says nm; the fibre code is EFiberCode (0 and 5 single-mode, 1 FiberC, 2 to 4 FiberD-F).

namespace DuveSignalProcessing {

struct WavelengthValue {
    double wavelength; // m
    double value;
};

double InterpolateOnWavelength(const WavelengthValue* table, int count, double wavelength);

double GetDefaultIor(double wavelength, int fiberCode);
double GetNormalizedRbs(double wavelength, int fiberCode);
double GetMinimumNormalizedRbs(double wavelength, int fiberCode);
double GetMaximumNormalizedRbs(double wavelength, int fiberCode);
double GetMinimumFiberAttenuation(double wavelength, int fiberCode);
double GetMaximumFiberAttenuation(double wavelength, int fiberCode);
double GetDefaultFiberAttenuation(double wavelength, int fiberCode);
double GetNormalizedRbsNm(double wavelengthNm, int fiberCode);
double ComputeMinimumInjectionLevel(double normalizedRbs, double wavelengthNm, int fiberCode,
                                    double expectedInjection);
bool IsMultimodeFiberCode(int fiberCode);

inline constexpr double GetMinimumIor() { return 1.0; }
inline constexpr double GetMaximumIor() { return 2.0; }
inline constexpr double GetMinimumHelixFactor() { return 0.0; }
inline constexpr double GetMaximumHelixFactor() { return 10.0; }
inline constexpr double GetDefaultHelixFactor() { return GetMinimumHelixFactor(); }

// Event-detection thresholds, dB.
inline constexpr double kMinimumSpliceLoss = 0.01;
inline constexpr double kMaximumSpliceLoss = 5.0;
inline constexpr double kDefaultSpliceLoss = 0.02;
inline constexpr double kMinimumReflectance = -78.0;
inline constexpr double kMaximumReflectance = -14.0;
inline constexpr double kDefaultReflectance = -72.0;
inline constexpr double kMinimumEndOfFiber = 1.0;
inline constexpr double kMaximumEndOfFiber = 25.0;
inline constexpr double kDefaultEndOfFiber = 5.0;

} // namespace DuveSignalProcessing
