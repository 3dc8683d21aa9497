#pragma once
// Calls onto the trace's data objects (platform/server/ObjectCalls.h).

#include "analysis/LegacySolver/LegacySolver.h"
#include "platform/server/ObjectCalls.h"

namespace legacy_solver {

using object_calls::Create;
using object_calls::Deref;
using object_calls::get;
using object_calls::put;
using object_calls::Query;

} // namespace legacy_solver
