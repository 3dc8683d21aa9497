#include "analysis/EventSolver/AnalysisBridge.h"

#include "analysis/EventSolver/engine/EventTable.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"

#include <string>

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {
constexpr unsigned kFirstSignalProcessingModel = 155;
} // namespace

bool CAnalysisBridge::UsesSignalProcessing(int modelNumber)
{
    return (static_cast<unsigned>(modelNumber) & 0xFFFFu) >= kFirstSignalProcessingModel;
}

dsp::CSignalProcessing& CAnalysisBridge::Engine()
{
    if (!m_SignalProcessing)
        m_SignalProcessing = std::make_unique<dsp::CSignalProcessing>();
    return *m_SignalProcessing;
}

void CAnalysisBridge::Setup(dsp::CTraceRecord& record)
{
    m_Trace = &record;
    m_ModelNumber = static_cast<unsigned>(record.m_ModelNumber) & 0xFFFFu;
    Engine().SetTrace(&record);
}

void CAnalysisBridge::SetFiberCharacteristics(const dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    m_FiberCharacteristics = &list;
    Engine().SetFiberCharacteristics(&list);
}

void CAnalysisBridge::SetSpliceLossThreshold(double value)
{
    Engine().SetSpliceLossThreshold(value);
}

void CAnalysisBridge::SetReflectanceThreshold(double value)
{
    Engine().SetReflectanceThreshold(value);
}

void CAnalysisBridge::SetEndOfFiberThreshold(double value)
{
    Engine().SetEndOfFiberThreshold(value);
}

int CAnalysisBridge::SetEventList(dsp::CEventListMng& list)
{
    m_Events = &list;
    Engine().SetEvents(&list);
    return 0;
}

void CAnalysisBridge::SetVerifyMergedAfterEndOfFiber(bool value)
{
    if (m_SignalProcessing)
        m_SignalProcessing->SetVerifyMergedAfterEndOfFiber(value);
}

int CAnalysisBridge::Run()
{
    if (const int code = dsp::ValidateTraceRecord(*m_Trace); code != 0)
        return code;
    if (m_ModelNumber < kFirstSignalProcessingModel)
        RaiseLegacyAnalysisUnavailable(static_cast<int>(m_ModelNumber));
    dsp::CEventListMng previous;
    previous.CopyFrom(*m_Events);
    m_Events->RemoveAll();
    const int result = Engine().Run();
    dsp::RebuildFiberSections(*m_Trace, *m_FiberCharacteristics, *m_Events, nullptr, nullptr);
    dsp::UpdateEventPositions(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, *m_Events, false);
    dsp::CopyEventComments(previous, *m_Events);
    SetDefaultSpanFlags(*m_Events);
    return result;
}

void CAnalysisBridge::FixCursorB()
{
    Engine().SetEvents(m_Events);
    Engine().SetTrace(m_Trace);
    Engine().SetFiberCharacteristics(m_FiberCharacteristics);
    Engine().FixCursorB();
}

void SetDefaultSpanFlags(dsp::CEventListMng& list)
{
    for (int i = 0; i < list.Count(); ++i)
        if (dsp::CPhysicalEvent* event = list.PhysicalAt(i))
            event->m_Status &= ~(dsp::SpanStart | dsp::SpanEnd);
    if (dsp::CPhysicalEvent* end = list.FindEndOfFiber())
        end->m_Status |= dsp::SpanEnd;
    if (dsp::CPhysicalEvent* first = list.FindFirstPhysicalEvent())
        first->m_Status |= dsp::SpanStart;
}

void RaiseLegacyAnalysisUnavailable(int modelNumber)
{
    const std::string text = "The analysis of module model " + std::to_string(modelNumber) +
        " needs the legacy analysis, which this server does not provide yet.";
    throw ComError(E_NOTIMPL, makeErrorInfo(GUID_NULL, u"", utf8ToUtf16(text)));
}

} // namespace event_solver
