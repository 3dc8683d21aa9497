#pragma once
// One face on the detection engines, chosen by the module model number of the trace record:
// the signal-processing engine from model 155 on (and for traces without a model). The legacy
// detection engine of the older models is not part of this server yet; their runs are refused.

#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/SignalProcessing.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <memory>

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
    // 0, a validation code or an engine result; a legacy model is raised as not available.
    int Run();
    // Always the signal-processing engine, whatever the model.
    void FixCursorB();

    // Only the low 16 bits of the model number count.
    static bool UsesSignalProcessing(int modelNumber);

private:
    DuveSignalProcessing::CSignalProcessing& Engine();

    DuveSignalProcessing::CTraceRecord* m_Trace = nullptr;
    unsigned m_ModelNumber = 0;
    std::unique_ptr<DuveSignalProcessing::CSignalProcessing> m_SignalProcessing;
    DuveSignalProcessing::CEventListMng* m_Events = nullptr;
    const DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList* m_FiberCharacteristics = nullptr;
};

// Every physical event loses its span flags; the first gets SpanStart, the fibre end SpanEnd.
void SetDefaultSpanFlags(DuveSignalProcessing::CEventListMng& list);

// The older models' analyses are not available in this server: a clear error naming the model.
[[noreturn]] void RaiseLegacyAnalysisUnavailable(int modelNumber);

} // namespace event_solver
