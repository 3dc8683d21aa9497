/*
 * Copies a peak onto the heap; a subclass not overriding Clone gets sliced.
 */
#include "analysis/EventSolver/engine/ReflectiveBaseEvent.h"

namespace DuveLegacyAnalysis {

std::unique_ptr<CReflectiveBaseEvent> CReflectiveBaseEvent::Clone() const
{
    return std::make_unique<CReflectiveBaseEvent>(*this);
}

} // namespace DuveLegacyAnalysis
