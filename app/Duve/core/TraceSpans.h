#pragma once
// A trace's spans placed from its fibre end, as a first analysis does with the setup's span.

#include "analysis/EventSolver/EventSolver.h"

#include <functional>

// Sets the trace's spans to what `limits` gives for its fibre end; nothing without an event
// table, a fibre end, or when `limits` declines.
void SetSpansFromFiberEnd(ITrace* trace, const std::function<bool(double fiberEnd, double* start, double* end)>& limits);
