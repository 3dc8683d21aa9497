#pragma once
// The acquisition settings against the calibration: distance and round-trip time, the checks of
// a setting, the defaults, and the lists the client chooses from (wavelengths, fibre codes,
// ranges, pulses and range limits), each sorted ascending. Run under the engine lock.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/CModuleContext.h"

#include <vector>

namespace module_orcad {

class ITraceGenerator;

// Metres of fibre per second of round-trip time: 102109147.82 m/s with the context's constants.
double DistancePerSecond();
// Gives the generator the default attenuations of the fibre the settings name, per second of
// round-trip time; nothing when the fibre has no group index.
void SetDefaultFiberAttenuations(ITraceGenerator& generator, const CAcquisitionSettings& settings);
void SetRange(CAcquisitionSettings& settings, double metres);
void SetOffset(CAcquisitionSettings& settings, double metres);

bool IsMultimodeCode(LONG fiberCode);
// Whether a laser's code d belongs to the family of a requested code q.
bool SameFamily(LONG q, LONG d);
CPulsor& FindPulsor(const CCalibration& calibration, double wavelength, LONG fiberCode);
std::vector<double> GetCandidateRanges(const CCalibration& calibration, const CPulsor& pulsor, LONG fiberCode);

struct WavelengthEntry {
    double Wavelength;
    LONG FiberCode;
    LONG OutputPort;
};

std::vector<double> GetWavelengths(const CCalibration& calibration);
std::vector<WavelengthEntry> WavelengthsAndFiberCodes(const CCalibration& calibration);
std::vector<LONG> GetSupportedFiberCodes(const CCalibration& calibration);
std::vector<double> GetRanges(const CCalibration& calibration, double wavelength);
std::vector<double> GetRangesForFiberCode(const CCalibration& calibration, double wavelength, LONG fiberCode);
std::vector<double> GetPulses(const CCalibration& calibration);
std::vector<double> GetPulsesForFiberCode(const CCalibration& calibration, LONG fiberCode);
std::vector<double> ValidRanges(const CCalibration& calibration, double wavelength);
std::vector<double> ValidPulses(const CCalibration& calibration, double wavelength, double range);

struct RangeLimit {
    double Minimum = 0.0;
    double Maximum = 0.0;
};

RangeLimit RangeLimits(const CCalibration& calibration, double wavelength, double width);
RangeLimit RangeLimitsForWavelength(const CCalibration& calibration, double wavelength, LONG fiberCode);
RangeLimit ModuleRangeLimits(const CCalibration& calibration);
RangeLimit ModuleRangeLimitsForFiberCode(const CCalibration& calibration, LONG fiberCode);
LONG GetFiberCodeForWavelength(const CCalibration& calibration, double wavelength);

// Checks a wavelength, range, pulse and fibre code against the calibration and stores them.
void ApplySettings(const CCalibration& calibration, CAcquisitionSettings& settings, double wavelength, double range,
    double pulse, LONG fiberCode);
void RestoreDefaults(const CCalibration& calibration, CAcquisitionSettings& settings);

} // namespace module_orcad
