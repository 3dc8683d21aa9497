#pragma once
// The bridge between the engine's calibration and identification records and the calibration
// objects the module classes hand out and take back. Failures are raised as ComErrors for the
// calling method's frame.

#include "modules/ModuleOrcaD/CCalibration.h"
#include "modules/ModuleOrcaD/CIdentification.h"
#include "modules/ModuleOrcaD/ModuleOrcaD.h"

namespace module_orcad {

// Fills every field of `calibration` from the tree. A value its field cannot hold, or a list of
// more entries than the engine keeps, is refused with E_INVALIDARG; the record is then partly
// filled and for the caller to discard.
void FillCalibrationFromEepromObject(IEepromCalibration* tree, CCalibration& calibration);
// Fills a root that the caller has just created, and its children, from the record.
void CreateEepromCalibrationObject(const CCalibration& calibration, IEepromCalibration* tree);
// Puts the identification fields into an identification object the caller has just created.
HRESULT CreateEepromIdentificationObject(const CIdentification& identification, IEepromIdentification* target);

// What the module classes do around the conversions.
// The Calibration put: a tree that is not a calibration root is refused with E_INVALIDARG; the
// module's record is replaced only once the whole tree has converted.
void replaceCalibration(IUnknown* tree, CCalibration& moduleRecord);
// The Calibration get: a new, independent tree, clean throughout.
ComPtr<IEepromCalibration> calibrationTree(const CCalibration& record);
// The Identification get.
ComPtr<IEepromIdentification> identificationObject(const CIdentification& identification);

} // namespace module_orcad
