#pragma once
// The older formats' model rebuilt from a document, before the frame writes it. The document is
// not changed.

#include "files/TraceTranscoder/FileModel/DataAccess.h"
#include "model/TraceStore/TraceStore.h"

#include <cstdint>

namespace transcoder {

// Failures of the data objects are raised; the model is then left as far as it was built.
void SaveDocument(CDataAccess& frame, ITraceStore* document);

// The sample index of a position (m) past an origin distance (m).
std::int64_t DistanceToIndex(double position, double origin, double samplingPeriod, double groupIndex,
    double helixFactor, double offset);

// Keeps every step-th sample so that at most `maximum` remain; the step (1 when nothing changed).
std::uint32_t DecimateSamples(std::vector<std::uint16_t>& samples, std::uint32_t maximum);

} // namespace transcoder
