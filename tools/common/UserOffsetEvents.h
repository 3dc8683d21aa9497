#pragma once
// Another maker's SOR file counts its key events from its user offset (the user's distance
// origin, the end of a launch cable): the converter, which does not read the offset, places them
// as if they counted from the front panel, so that each stands the offset short of the feature it
// names. The print tools move them onto their samples, so that the graph's marks, the table's
// locations and the link values measured between the span's events share the samples' origin;
// the span totals the trace keeps are measured again between the moved events.

#include "model/TraceStore/TraceStore.h"

#include <filesystem>

namespace tool {

// Moves the events of the document's first trace by the user offset of the SOR file it was read
// from. Nothing changes for a file of another kind, without a user offset, or written by this
// system (its own event block, or its user offset given as the acquisition offset).
void MoveEventsByUserOffset(ITraceStore* document, const std::filesystem::path& file);

} // namespace tool
