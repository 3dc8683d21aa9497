#pragma once
// One face on the two detection engines, chosen by the module model number of the trace record:
// the legacy detection engine up to model 154, the signal-processing engine from 155 on (and for
// traces without a model, and for models up to 108 too long for the legacy analysis server, to
// which the event analysis hands the others).

#include "analysis/EventSolver/engine/Analysis.h"
#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/OTDRListMng.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <memory>
#include <string>

namespace event_solver {

class CAnalysisBridge {
public:
    virtual ~CAnalysisBridge() = default;

    void Setup(DuveSignalProcessing::CTraceRecord& record);
    void SetFiberCharacteristics(const DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList& list);
    void SetSpliceLossThreshold(double value);
    void SetReflectanceThreshold(double value);
    void SetEndOfFiberThreshold(double value);
    int SetEventList(DuveSignalProcessing::CEventListMng& list);
    void SetVerifyMergedAfterEndOfFiber(bool value);
    // 0, a validation code or an engine result. A legacy-model trace whose pulse width, sampling
    // period or range cannot be analysed, or that holds more samples than the legacy engine takes,
    // is refused with E_INVALIDARG.
    int Run();
    // Always the signal-processing engine, whatever the model.
    void FixCursorB();

private:
    DuveSignalProcessing::CSignalProcessing& Engine();
    int RunLegacyEngine();

    DuveSignalProcessing::CTraceRecord* m_Trace = nullptr;
    bool m_UsesLegacyEngine = false;
    // Declared before the legacy engine, which reads it for its whole life.
    std::unique_ptr<DuveLegacyAnalysis::AnalysisParameters> m_Parameters;
    std::unique_ptr<DuveLegacyAnalysis::CAnalysis> m_LegacyAnalysis;
    std::unique_ptr<DuveLegacyAnalysis::COTDRListMng> m_LegacyEvents;
    std::unique_ptr<DuveSignalProcessing::CSignalProcessing> m_SignalProcessing;
    DuveSignalProcessing::CEventListMng* m_Events = nullptr;
    const DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList* m_FiberCharacteristics = nullptr;
};

// Every physical event loses its span flags; the first gets SpanStart, the fibre end SpanEnd.
void SetDefaultSpanFlags(DuveSignalProcessing::CEventListMng& list);

// Refuses, with E_INVALIDARG and a description naming it, a value of the trace that an analysis
// cannot work with.
[[noreturn]] void RaiseInvalidTraceValue(const char* what);
// Refuses a trace an analysis cannot work with, saying why.
[[noreturn]] void RaiseInvalidTrace(const std::string& text);

} // namespace event_solver
