#pragma once
// The names the tools print for the events of an event table: the data model's event type (which
// the instrument's event records number the same way), and what the event is in a technician's
// words, where its status says more than its type (a saturated reflection or fibre end says so).

#include <string>

namespace tool {

std::string eventTypeName(long type);

std::string eventKindName(long type, long status);

} // namespace tool
