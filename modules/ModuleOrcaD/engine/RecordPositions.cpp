#include "modules/ModuleOrcaD/engine/RecordPositions.h"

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

USHORT RatioToTraceLevelCode(double ratio)
{
    if (!(ratio > 1.0))
        return 0;
    const double code = std::trunc(5.0 * std::log10(ratio) * 1024.0 + 0.5);
    return code > 65535.0 ? USHORT(65535) : static_cast<USHORT>(code);
}

} // namespace module_orcad
