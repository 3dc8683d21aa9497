#pragma once
// One run of the detection engine over a trace, in the order the engine requires.

#include "analysis/LegacySolver/engine/FaultList.h"
#include "analysis/LegacySolver/engine/TraceInput.h"

namespace legacy_solver {

// Analyses the record's trace and appends one fault per record of the engine's final table. The
// record must hold 1 to 32000 samples and a positive pulse width and sampling period.
void RunDetector(ft_TRACE_INPUT& input, ft_CL_FAULT_LIST& faults);

} // namespace legacy_solver
