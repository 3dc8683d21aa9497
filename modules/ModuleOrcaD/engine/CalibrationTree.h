#pragma once
// The calibration object tree in the byte form of the calibration memory: every class as its
// version byte and the body of that version. Reading fills only what the version read holds
// (list elements and optional parts are made new) and records each version in the table;
// writing takes each class's version from the table and writes that version's own layout.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/engine/CByteStream.h"
#include "modules/ModuleOrcaD/engine/CEepromVersionTable.h"

namespace module_orcad {

// floor(x / step + 0.5) * step for x >= 0, ceil(x / step - 0.5) * step below: a stored single
// brought back to the precision of its field.
double RoundToStep(double value, double step);

// Raises 0xC0047027 for a version the reader does not know, 0xC004702F for one it cannot write,
// STG_E_READFAULT or STG_E_MEDIUMFULL at the stream's bounds.
void ReadCalibrationTree(CByteStream& stream, CEepromVersionTable& asRead, CCalibration& calibration);
void WriteCalibrationTree(CByteStream& stream, const CEepromVersionTable& table, const CCalibration& calibration);

// The parts of an image from before output ports existed that belong to the second optical
// section go to port 1.
void ApplyOptical2Ports(CCalibration& calibration);

} // namespace module_orcad
