#pragma once
// Calls onto the trace's data objects (platform/server/ObjectCalls.h).

#include "analysis/LegacySolver/LegacySolver.h"
#include "platform/server/ObjectCalls.h"

namespace legacy_solver {

using object_calls::Create;
using object_calls::Deref;
using object_calls::Get;
using object_calls::GetItem;
using object_calls::GetObject;
using object_calls::Put;
using object_calls::Query;

} // namespace legacy_solver
