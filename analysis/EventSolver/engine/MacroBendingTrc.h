#pragma once
// One trace of a macro-bend search: its event list under an event manager, its span limits, the
// length of its pulse and its wavelength.

#include "analysis/EventSolver/engine/EventManager.h"

namespace DuveSignalProcessing {

class CEventListMng;
class CTraceRecord;

class CMacroBendingTrc : public CEventManager {
public:
    CMacroBendingTrc(CTraceRecord& record, CEventListMng& events, const CPhysicalFiberSectionCharacteristicsList& list);
    ~CMacroBendingTrc() override = default;

    double Distance(int index) const;
    int Index(double distance) const;
    CEventListMng& Events() const { return *m_EventList; }
    CTraceRecord& Record() const { return *m_Record; }
    const CPhysicalFiberSectionCharacteristicsList& Characteristics() const { return *m_List; }

    double m_SpanStart = 0.0;
    double m_SpanEnd = 0.0;
    double m_PulseLength = 0.0;
    double m_Wavelength = 0.0;

private:
    CTraceRecord* m_Record;
    CEventListMng* m_EventList;
    const CPhysicalFiberSectionCharacteristicsList* m_List;
};

} // namespace DuveSignalProcessing
