#pragma once
// The older formats' model rebuilt from a document, before the frame writes it. The document is
// not changed.

#include "files/TraceTranscoder/FileModel/DataAccess.h"
#include "model/TraceStore/TraceStore.h"

#include <cstdint>
#include <string>
#include <vector>

namespace transcoder {

// What the older formats cannot hold of a document, each said in a few words.
using Reductions = std::vector<std::string>;

// Failures of the data objects are raised; the model is then left as far as it was built. The
// answer names what the model could not take of the document.
Reductions SaveDocument(CDataAccess& frame, ITraceStore* document);

// The sample index of a position (m) past an origin distance (m).
std::int64_t DistanceToIndex(double position, double origin, double samplingPeriod, double groupIndex,
    double helixFactor, double offset);

// Keeps every step-th sample so that at most `maximum` remain; the step (1 when nothing changed).
std::uint32_t DecimateSamples(std::vector<std::uint16_t>& samples, std::uint32_t maximum);

} // namespace transcoder
