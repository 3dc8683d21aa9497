#pragma once
// The comparison of a current event list with a reference one: matched events stay, reference
// events the current trace lacks are added (measured on the current trace), current events the
// reference lacks are marked new or, inside the spans and on request, removed.

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"

#include <memory>

namespace DuveSignalProcessing {

class CTraceRecord;
class CEventManager;

inline constexpr int kReferenceTooFewEvents = 0xF10C;
inline constexpr int kCurrentTooFewEvents = 0xF10D;
inline constexpr int kIncompatiblePulses = 0xF104;

class CTemplateAnalysisDistance {
public:
    virtual ~CTemplateAnalysisDistance() = default;

    int SetReferenceEvents(CEventListMng* list);
    int SetCurrentEvents(CEventListMng* list);
    void SetTraces(CTraceRecord* reference, CTraceRecord* current);
    void SetCharacteristics(const CPhysicalFiberSectionCharacteristicsList* reference,
        const CPhysicalFiberSectionCharacteristicsList* current);
    void SetTolerance(double tolerance, int window);

    int MatchTemplate(bool removeUnmatched, bool* newEventsFound, bool validatePulse);
    int MergeAddedEvents();
    static std::unique_ptr<CPhysicalEvent> CopyFromReference(const CPhysicalEvent& reference);

    double Tolerance() const { return m_Tolerance; }
    int ToleranceWindow() const { return m_ToleranceWindow; }

private:
    // A current event the reference lacks: removed inside the spans on request, else marked.
    // Returns whether it was removed.
    bool HandleUnmatched(CEventManager& manager, int k, bool removeUnmatched, bool inSpan, bool* newEventsFound);
    const CPhysicalEvent* NextPhysical(const CEventListMng& list, int after, int& index) const;

    CEventListMng* m_ReferenceEvents = nullptr;
    CEventListMng* m_CurrentEvents = nullptr;
    CTraceRecord* m_ReferenceTrace = nullptr;
    CTraceRecord* m_CurrentTrace = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_ReferenceCharacteristics = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_CurrentCharacteristics = nullptr;
    CEventListMng m_AddedEvents;
    int m_ToleranceWindow = 0;
    double m_Tolerance = 0.0;
};

} // namespace DuveSignalProcessing
