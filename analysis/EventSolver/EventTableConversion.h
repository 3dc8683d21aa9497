#pragma once
// Event tables of the data model to engine event lists and back.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/EventListMng.h"

#include <memory>

namespace event_solver {

std::unique_ptr<DuveSignalProcessing::CPhysicalEvent> ConvertEventToEngine(IPhysicalEvent* event);
std::unique_ptr<DuveSignalProcessing::CFiberSection> ConvertSectionToEngine(IFiberSection* section);

// Empties the list and fills it from the table (none: stays empty). A table without span flags
// gets them on its data objects: SpanStart on the launch level, SpanEnd on the fibre end.
void ConvertEventTableToList(IEventCollection* table, DuveSignalProcessing::CEventListMng& list);
// A new EventCollection, or none for an empty list.
ComPtr<IEventCollection> ConvertListToEventTable(const DuveSignalProcessing::CEventListMng& list);

} // namespace event_solver
