#pragma once
// The 127-byte module-information record that the platform keeps for every module, and how the
// engine derives it from the calibration. Offsets 16-17 (model number) and 125-126 (non-standard
// product number) are big-endian; everything else is a byte or little-endian.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CIdentification.h"
#include "modules/ModuleOrcaD/engine/CByteStream.h"

namespace module_orcad {

inline constexpr ULONG kIdentificationRecordSize = 127;
// The model number of this module family, also the head value of its traces.
inline constexpr SHORT kFamilyModelNumber = 155;

// Writes the record at the stream position. Reading restores everything but the record flag and
// the model name, which keep the values the record holds.
void WriteIdentification(CByteStream& stream, const CIdentification& identification);
void ReadIdentification(CByteStream& stream, CIdentification& identification);

// At most 10 characters; null clears the number.
void SetSerialNumber(CIdentification& identification, const char* text);
// At most 50 characters; null clears the name.
void SetModelName(CIdentification& identification, const char* text);
// The 4-bit power codes of the embedded software at 3.3 V (high bits) and 5 V (low bits), from watts.
void SetPower3VoltCode(CIdentification& identification, double watts);
void SetPower5VoltCode(CIdentification& identification, double watts);
BYTE PowerCodeOfWatts(double watts);
double WattsOfPowerCode(BYTE code);

// The laser table's code of a nominal wavelength in nm, 0 for one it does not list.
BYTE WavelengthCodeOf(int nanometres);
// A fibre code's letter as its place in the alphabet (B = 2 ... A = 1).
ULONG FiberLetterOf(BYTE fiberCode);

// Fills a new record from the calibration; E_INVALIDARG when more than four lasers are listed.
void BuildIdentificationFromCalibration(const CCalibration& calibration, CIdentification& identification);

} // namespace module_orcad
