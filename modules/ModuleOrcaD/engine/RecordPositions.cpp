#include "modules/ModuleOrcaD/engine/RecordPositions.h"

#include "platform/physics/LevelRatio.h"

#include <cmath>

namespace module_orcad {

double SampleSpacing(const CAcquisitionData& record)
{
    return record.NumberOfAddedSamplesDecimation * record.BaseClockPeriod / record.NumberOfPhases;
}

double IndexToPosition(const CAcquisitionData& record, LONG index)
{
    return SampleSpacing(record) * index + record.PulseSamplingDelay - record.TimeToOutputConnector;
}

LONG PositionToIndex(const CAcquisitionData& record, double position)
{
    return static_cast<LONG>(std::floor((record.TimeToOutputConnector + position - record.PulseSamplingDelay) / SampleSpacing(record) + 0.49));
}

LONG OriginPositionToIndex(const CAcquisitionData& record, double position)
{
    return static_cast<LONG>(std::floor((position - record.RangeStart) / SampleSpacing(record) + 0.49));
}

// The analysis engine owns the level code, so that a trace the module makes reads as it analyses.
USHORT RatioToTraceLevelCode(double ratio) { return DuveSignalProcessing::TraceSampleOf(ratio); }

} // namespace module_orcad
