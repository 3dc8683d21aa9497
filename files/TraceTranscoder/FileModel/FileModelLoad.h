#pragma once
// The document of a file read into the older formats' model: its fibres, traces, records,
// events and bidirectional pairs as data objects. The model is not changed.

#include "files/TraceTranscoder/FileModel/DataAccess.h"
#include "model/TraceStore/TraceStore.h"

namespace transcoder {

class DerivedValues;

// Failures of the data objects are raised; the analysis's measurements (null when the analysis
// cannot be created) give the span totals a file does not hold.
ComPtr<ITraceStore> LoadDocument(const CDataAccess& frame, DerivedValues* measurements);

} // namespace transcoder
