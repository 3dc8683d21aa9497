/*
 * Clones a list item by its run-time class: the two bidirectional classes go through their copy
 * constructors, which bring the per-direction copies along, and other items go to CloneEvent.
 */
#include "analysis/EventSolver/engine/BidirPhysicalEvent.h"

#include "analysis/EventSolver/engine/BidirFiberSection.h"
#include "analysis/EventSolver/engine/EventListMng.h"

namespace DuveSignalProcessing {

std::unique_ptr<CEvent> CloneBidirItem(const CEvent& item)
{
    if (const auto* physical = dynamic_cast<const CBidirPhysicalEvent*>(&item))
        return std::make_unique<CBidirPhysicalEvent>(*physical);
    if (const auto* section = dynamic_cast<const CBidirFiberSection*>(&item))
        return std::make_unique<CBidirFiberSection>(*section);
    return CloneEvent(item);
}

} // namespace DuveSignalProcessing
