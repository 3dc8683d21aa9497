#pragma once
// The engines' plain copy of a single-pulse trace and of its fibre-section characteristics.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

namespace event_solver {

// Module model of a trace without module information of the module family: the newer engine's.
inline constexpr int kDefaultModelNumber = 155;

// Fills the record from the trace; samples stay at the trace's scale factor. The trace must
// answer IAcquisitionSettings and every acquisition IAcquisitionData3 (else E_POINTER).
void ConvertTraceToRecord(ISinglePulseTrace* trace, DuveSignalProcessing::CTraceRecord& record);
// Without a collection the list is left as it was.
void ConvertFiberCharacteristics(IPhysicalFiberSectionCharacteristicsCollection* collection,
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList& list);

// The module model number the trace records: 155 without module-family information.
int ModelNumberOf(ITrace* trace);

// What the engines need beyond the stored values, for traces read from files that lack it:
// samples brought to 1024 per dB, one acquisition made from the trace's settings when it has
// none, and the default single-mode section of its wavelength when the list is empty.
void CompleteForEngines(ISinglePulseTrace* trace, DuveSignalProcessing::CTraceRecord& record,
    DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList& list);

} // namespace event_solver
