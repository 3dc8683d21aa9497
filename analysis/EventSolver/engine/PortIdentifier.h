#pragma once
// Which port of a receive-fibres box a trace went through: the fibre end located in the trace,
// the reflective events before it compared with each port's box events, and the span end that
// follows (the box entry, one port length before the fibre end).

#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/PortEvent.h"
#include "analysis/EventSolver/engine/ReceiveFibersBox.h"

#include <memory>
#include <vector>

namespace DuveSignalProcessing {

class CEventManager;
class CEventListMng;
class CTraceRecord;

class CPortIdentifier {
public:
    virtual ~CPortIdentifier() = default;

    void SetBox(const ReceiveFibersBox::CBoxData* box) { m_Box = box; }
    // The port's identifier, or -1. A box without ports, a port without a record for the
    // trace's wavelength or without box events identifies nothing.
    int IdentifyPort(CEventManager& manager, CTraceRecord& record, CEventListMng& events,
        const CPhysicalFiberSectionCharacteristicsList& list);

    double m_EndOfFiberPosition = 0.0;
    double m_EndOfFiberCorrectedPosition = 0.0;
    double m_SpanEndPosition = 0.0;
    double m_SpanStartPosition = 0.0;
    bool m_Identified = false;
    int m_PortIndex = 0;
    bool m_AutomaticSetSpanEnd = false;
    double m_Wavelength = 0.0;
    double m_PulseWidth = 0.0;
    std::unique_ptr<CPhysicalEvent> m_EventToInsert;
    std::vector<std::unique_ptr<CPortEvent>> m_PortEvents;

    // The distance where the rise of a reflection crosses the backscatter before it; d(b)
    // when the rise cannot be fitted.
    double LeadingEdgePosition(int a, int b, int q) const;

private:
    void LocateFiberEnd();
    const CPhysicalEvent* FiberEndCandidate(const ReceiveFibersBox::CPort& port) const;
    bool MatchBoxEvent(const CPhysicalEvent& event, const ReceiveFibersBox::CPort& port,
        const ReceiveFibersBox::CIdentificationParameters& record, const ReceiveFibersBox::CBoxEvent& boxEvent);
    double EventCorrectedPosition(const CPhysicalEvent& event, int k) const;
    double ExpectedReflectionLevel(int index) const;
    void PrepareSpanEndEvent();
    void ApplySpanEnd();
    double D(double index) const;
    int Sample(int index) const;

    const ReceiveFibersBox::CBoxData* m_Box = nullptr;
    CEventManager* m_EventManager = nullptr;
    CTraceRecord* m_TraceRecord = nullptr;
    CEventListMng* m_Events = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_Characteristics = nullptr;
};

} // namespace DuveSignalProcessing
