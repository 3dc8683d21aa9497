#pragma once
// How every engine part finds its calibration entries: a laser by wavelength, a pulse by width, a
// gain-mode entry, an APD by position and its gain, a Tz or amplifier stage by code and a Fresnel
// correction, each raising the calibration error of what it did not find.

#include "modules/ModuleOrcaD/CCalibration.h"

namespace module_orcad {

CPulsor& FindPulsorByWavelength(const CCalibration& calibration, double wavelength);
CPulse& FindPulse(const CLaser& laser, double width);
CRxGainMode& FindGainMode(const CPulse& pulse, LONG gainMode);
// The entry of the highest gain mode (the later one on a tie), 0xC0047003 with -1 without entries.
CRxGainMode& FindHighestGainMode(const CPulse& pulse);
CApd& FindApd(const CCalibration& calibration, BYTE position);
CApdGain& FindApdGain(const CApd& apd, double gain);
CTz* FindTz(const CCalibration& calibration, BYTE code, bool optional);
CVamp& FindVamp(const CCalibration& calibration, BYTE code);
CFresnelCorrection* FindFresnelCorrection(const CLaser& laser, BYTE tzCode, BYTE vampCode, bool optional);
CPulsor& FindPulsorByPosition(const CCalibration& calibration, BYTE position);

} // namespace module_orcad
