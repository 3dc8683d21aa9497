#pragma once
// The list operations every analysis class uses after an engine run: distances from sample
// indexes, fibre sections rebuilt between events, comments carried over.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"

namespace DuveSignalProcessing {

class CTraceRecord;
class CEvent;
class CEventListMng;

// mirrored: the form of the bidirectional merge (positions of the reversed direction).
void UpdateEventPositions(const CPhysicalFiberSectionCharacteristicsList& list, double T, int b, double c,
                          CEventListMng& events, bool mirrored);
// Between from and to (the whole list when none): old sections removed, new ones measured.
void RebuildFiberSections(CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list,
                          CEventListMng& events, const CEvent* from, const CEvent* to);
// Beyond the fibre end there is no fibre: a section between the end and an echo after it keeps no
// loss or attenuation, and a section that no event closes is dropped.
void ClearFibreBeyondEnd(CEventListMng& events);
// Events whose two cursors did not move keep their comments.
void CopyEventComments(const CEventListMng& older, CEventListMng& newer);

} // namespace DuveSignalProcessing
