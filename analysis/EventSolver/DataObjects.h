#pragma once
// Calls onto the data objects of the trace model (platform/server/ObjectCalls.h).

#include "analysis/EventSolver/EventSolver.h"
#include "platform/server/ObjectCalls.h"

namespace event_solver {

inline VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

using object_calls::Create;
using object_calls::Deref;
using object_calls::forEachItem;
using object_calls::get;
using object_calls::put;
using object_calls::Query;
using object_calls::Require;

} // namespace event_solver
