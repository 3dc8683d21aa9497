#pragma once
// Positions and levels of one acquisition record's samples: connector-relative seconds to sample
// indexes and back, and linear values to 16-bit trace level codes (1/1024 DUVE dB).

#include "modules/ModuleOrcaD/CAcquisitionData.h"

namespace module_orcad {

double SampleSpacing(const CAcquisitionData& record);
double IndexToPosition(const CAcquisitionData& record, LONG index);
LONG PositionToIndex(const CAcquisitionData& record, double position);
LONG OriginPositionToIndex(const CAcquisitionData& record, double position);
USHORT RatioToTraceLevelCode(double ratio);

} // namespace module_orcad
