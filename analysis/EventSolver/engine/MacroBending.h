#pragma once
// The macro-bend search over traces of one fibre at several wavelengths: events of the longest
// wavelength whose loss exceeds the loss of the same place at the second-longest wavelength.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/MacroBendingEvent.h"
#include "analysis/EventSolver/engine/MacroBendingTrc.h"

#include <limits>
#include <memory>
#include <vector>

namespace DuveSignalProcessing {

class CMacroBending {
public:
    virtual ~CMacroBending() = default;

    // Does nothing when a part is missing or the record has no reference acquisition.
    void AddTrace(CTraceRecord* record, CEventListMng* events, const CPhysicalFiberSectionCharacteristicsList* list);
    void FindMacroBends(double threshold, bool includeSpanStart, bool includeSpanEnd);

    const std::vector<std::unique_ptr<CMacroBendingEvent>>& Events() const { return m_Events; }
    const std::vector<std::unique_ptr<CMacroBendingTrc>>& Traces() const { return m_Traces; }
    double MatchTolerance() const { return m_MatchTolerance; }
    double SpanTolerance() const { return m_SpanTolerance; }
    bool IncludesSpanEnd() const { return m_IncludeSpanEnd; }

private:
    void UpdateTolerances();
    bool IsInSpan(const CPhysicalEvent& event) const;
    int FindMatchingEvent(const CPhysicalEvent& event) const;
    std::unique_ptr<CPhysicalEvent> SynthesizeEvent(const CPhysicalEvent& event) const;
    double DeltaLoss(const CPhysicalEvent& e, const CPhysicalEvent& f) const;

    double m_MaxSpanStart = std::numeric_limits<double>::min();
    double m_MinSpanEnd = std::numeric_limits<double>::max();
    double m_MaxSpanEnd = std::numeric_limits<double>::min();
    double m_Threshold = std::numeric_limits<double>::quiet_NaN();
    bool m_IncludeSpanStart = false;
    bool m_IncludeSpanEnd = false;
    double m_MatchTolerance = 0.0;
    double m_SpanTolerance = 0.0;
    std::vector<std::unique_ptr<CMacroBendingTrc>> m_Traces; // by decreasing wavelength
    std::vector<std::unique_ptr<CMacroBendingEvent>> m_Events;
};

} // namespace DuveSignalProcessing
