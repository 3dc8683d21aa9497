#pragma once
// What an older format cannot hold of a document beyond the internal model's own limits: the
// texts and numbers its records have no room for, and the module's model number and levels that
// choose and steer the trace's analysis, so that the save can say when a converted trace will not
// be analysed as the original was.

#include "files/TraceTranscoder/FileModel/FileModelSave.h"
#include "files/TraceTranscoder/TraceTranscoder.h"

namespace transcoder {

// For the older formats (Qvt290, Qvt250, Qvt270); nothing for any other.
Reductions OlderFormatLimits(ITraceStore* document, ESaveFormat format);

} // namespace transcoder
