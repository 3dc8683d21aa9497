#pragma once
// Merged bidirectional engine lists to the data model's bidirectional event collections and back.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

namespace event_solver {

// A new collection with one bidirectional object per merged item, each holding its two events.
ComPtr<IBidirectionalEventCollection> ToBidirectionalEventCollection(const DuveSignalProcessing::CEventListMng& list);

// The engine list of a collection: merged cursors from the mean positions on the characteristics
// at the sampling period T. A missing collection or a direction's event raises E_POINTER.
void ToEngineBidirEventList(IBidirectionalEventCollection* collection,
    const DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList& list, double T,
    DuveSignalProcessing::CEventListMng& target);

} // namespace event_solver
