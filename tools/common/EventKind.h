#pragma once
// The names the tools print for the kinds of event of an event table (the data model's event
// types, which the instrument's event records number the same way).

#include <string>

namespace tool {

std::string eventKindName(long type);

} // namespace tool
