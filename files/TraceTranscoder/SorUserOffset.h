#pragma once
// Another maker's key events count from its user offset (the user's distance origin, such as the
// end of a launch cable), where a document's events count from the front panel: the SOR load
// places them by it, and a SOR save that writes that offset back counts the events from it again,
// so that the file re-opened places every event where it was.

#include "files/SorCodec/SorCodec.h"
#include "model/TraceStore/TraceStore.h"

namespace transcoder {

// Re-counts the key events a SOR save wrote for the document's first trace (their times from the
// table's first event, their markers from the front panel) from the user offset given, in
// 100 ps. Nothing changes, and false is returned, when an event lies before it.
bool CountKeyEventsFromUserOffset(ISorCodecData* sor, ITrace* trace, LONG userOffset);

} // namespace transcoder
