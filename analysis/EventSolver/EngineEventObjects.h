#pragma once
// Single engine events back into new data objects, for the analyses that hand out events one by
// one (macro-bends, the connector check, port identification).

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/FiberSection.h"
#include "analysis/EventSolver/engine/PhysicalEvent.h"

namespace event_solver {

// Values unchanged (NaN stays NaN); the cursor positions are not written.
ComPtr<IPhysicalEvent> ConvertEngineEvent(const DuveSignalProcessing::CPhysicalEvent& event);
ComPtr<IFiberSection> ConvertEngineFiberSection(const DuveSignalProcessing::CFiberSection& section);
// Whichever of the two the event is.
ComPtr<IEvent> ConvertEngineItem(const DuveSignalProcessing::CEvent& event);

} // namespace event_solver
