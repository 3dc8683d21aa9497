#pragma once
// Inside the file manager: the current slot's document for the getters of the other instruments.

#include "platform/dockeeper/DocKeeperTypes.h"

#include <mutex>

namespace dockeeper {

// Held while a getter reads the document.
std::unique_lock<std::recursive_mutex> LockKeeper();
// Null when the current slot holds no file.
Document* CurrentDocument();
// The event (OSA channel) selected with data_SetEventIndex.
int CurrentEventIndex();
// That event of the current acquisition of a trace file; null when there is none.
const Event* CurrentTraceEvent();

} // namespace dockeeper
