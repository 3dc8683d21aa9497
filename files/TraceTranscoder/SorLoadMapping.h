#pragma once

#include "files/SorCodec/SorCodec.h"
#include "model/TraceStore/TraceStore.h"

namespace transcoder {

class DerivedValues;

// The document of a SOR file read by the codec: one fibre, one trace with its samples,
// acquisition records, fibre characteristics, events and job, module and software records.
// Null when the file lacks its general, fixed or suppliers parameters. Span totals come from
// the analysis's measurements and stay not set without them. Failures are raised.
ComPtr<ITraceStore> LoadSorDocument(ISorCodecData* source, DerivedValues* measurements);

} // namespace transcoder
