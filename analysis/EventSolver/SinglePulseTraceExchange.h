#pragma once
// A single-pulse trace with every acquisition record it carries, into an engine trace record and
// back, for the trace generation.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

namespace event_solver {

// The trace needs IAcquisitionSettings and IRawSamples (else E_POINTER).
void ReadSinglePulseTrace(ISinglePulseTrace* trace, DuveSignalProcessing::CTraceRecord& record);
// rawArrays: the acquisitions' sample sums are written too.
void WriteSinglePulseTrace(const DuveSignalProcessing::CTraceRecord& record, ISinglePulseTrace* trace, bool rawArrays);

} // namespace event_solver
