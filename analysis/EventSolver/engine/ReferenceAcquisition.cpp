/*
 * Looks up gain modes in ascending order, so the loop order alone decides the preference.
 */
#include "analysis/EventSolver/engine/ReferenceAcquisition.h"

#include "analysis/EventSolver/engine/TraceRecord.h"

namespace DuveSignalProcessing {

const CAcquisitionRecord* GetReferenceAcquisition(const CTraceRecord& record)
{
    for (int gain = 0; gain <= 2; ++gain) {
        if (const CAcquisitionRecord* found = record.FindAcquisitionByGainMode(gain))
            return found;
    }
    // Null when the record yields nothing for modes 0 to 2.
    return nullptr;
}

} // namespace DuveSignalProcessing
