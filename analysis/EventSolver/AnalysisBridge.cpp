/*
 * Runs one trace analysis on either of two engines and leaves the result in the caller's event
 * list. Setup picks the engine and has to come first, because the setters reach the legacy engine
 * only if Setup has created it; Run then validates the trace and dispatches. The trace,
 * characteristics and event list are kept as plain pointers, so the caller must keep them alive
 * until Run and FixCursorB are done. Whichever engine ran, the same tail follows: positions are
 * updated, comments come back from a copy of the previous list, and the span flags are set anew.
 */
#include "analysis/EventSolver/AnalysisBridge.h"

#include "analysis/EventSolver/AnalysisRoute.h"

#include "analysis/EventSolver/engine/EventTable.h"
#include "analysis/EventSolver/engine/LegacyListConversion.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"

#include <cmath>
#include <string>

namespace event_solver {

namespace dsp = DuveSignalProcessing;
namespace legacy = DuveLegacyAnalysis;

namespace {

// Guards divisors: NaN, infinities and zero fail, while a finite negative value passes.
bool IsUsable(double value) { return std::isfinite(value) && value != 0.0; }

} // namespace

dsp::CSignalProcessing& CAnalysisBridge::Engine()
{
    // Created on first use and then kept, so the thresholds set through one call are still there
    // for the next.
    if (!m_SignalProcessing)
        m_SignalProcessing = std::make_unique<dsp::CSignalProcessing>();
    return *m_SignalProcessing;
}

void CAnalysisBridge::Setup(dsp::CTraceRecord& record)
{
    m_Trace = &record;
    m_UsesLegacyEngine = UsesLegacyEngine(record.m_ModelNumber, record.SampleCount());
    // The signal-processing engine gets the trace on the legacy route too, because FixCursorB
    // works with it for either model range.
    Engine().SetTrace(&record);
    if (!m_UsesLegacyEngine)
        return;
    // On a repeated Setup this assignment destroys the old legacy engine before the next line
    // replaces the parameters it reads. Swapping the two lines would leave it with freed
    // parameters for a moment.
    m_LegacyAnalysis = std::make_unique<legacy::CAnalysis>();
    m_Parameters = std::make_unique<legacy::AnalysisParameters>();
    m_Parameters->InitAnalysisParameters();
    legacy::FillAnalysisParameters(*m_Parameters, record);
    m_LegacyAnalysis->Setup(*m_Parameters);
    if (record.SampleCount() > 0)
        m_LegacyAnalysis->Trace().SetSamples(record.m_Samples);
}

void CAnalysisBridge::SetFiberCharacteristics(const dsp::CPhysicalFiberSectionCharacteristicsList& list)
{
    m_FiberCharacteristics = &list;
    Engine().SetFiberCharacteristics(&list);
    // The legacy engine takes a single set of fibre values, so the first section stands for the
    // whole fibre. The empty test is needed because front() on an empty list is undefined.
    if (m_LegacyAnalysis && !list.empty())
        m_LegacyAnalysis->SetFiberSection(list.front().HelixFactor, list.front().Ior, list.front().Rbs);
}

void CAnalysisBridge::SetSpliceLossThreshold(double value)
{
    Engine().SetSpliceLossThreshold(value);
    if (m_LegacyAnalysis)
        m_LegacyAnalysis->SetSpliceThreshold(value);
}

void CAnalysisBridge::SetReflectanceThreshold(double value)
{
    Engine().SetReflectanceThreshold(value);
    if (m_LegacyAnalysis)
        m_LegacyAnalysis->SetReflectanceThreshold(value);
}

void CAnalysisBridge::SetEndOfFiberThreshold(double value)
{
    Engine().SetEndOfFiberThreshold(value);
    if (m_LegacyAnalysis)
        m_LegacyAnalysis->SetEndOfFiberThreshold(value);
}

int CAnalysisBridge::SetEventList(dsp::CEventListMng& list)
{
    m_Events = &list;
    Engine().SetEvents(&list);
    if (m_LegacyAnalysis) {
        m_LegacyEvents = std::make_unique<legacy::COTDRListMng>();
        m_LegacyAnalysis->AttachList(*m_LegacyEvents);
        dsp::ConvertListToLegacy(list, *m_LegacyEvents);
    }
    return 0;
}

void CAnalysisBridge::SetVerifyMergedAfterEndOfFiber(bool value)
{
    // Does not create the engine: the value takes effect only after Setup or one of the setters
    // has done so.
    if (m_SignalProcessing)
        m_SignalProcessing->SetVerifyMergedAfterEndOfFiber(value);
}

int CAnalysisBridge::Run()
{
    // Checked before the event list is touched, so a trace refused here leaves the caller's events
    // as they were.
    if (const int code = dsp::ValidateTraceRecord(*m_Trace); code != 0)
        return code;
    if (m_UsesLegacyEngine)
        return RunLegacyEngine();
    dsp::CEventListMng previous;
    // The copy has to be taken before RemoveAll, since the comments are later restored from it.
    previous.CopyFrom(*m_Events);
    m_Events->RemoveAll();
    const int result = Engine().Run();
    dsp::RebuildFiberSections(*m_Trace, *m_FiberCharacteristics, *m_Events, nullptr, nullptr);
    dsp::UpdateEventPositions(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, *m_Events, false);
    dsp::CopyEventComments(previous, *m_Events);
    SetDefaultSpanFlags(*m_Events);
    return result;
}

int CAnalysisBridge::RunLegacyEngine()
{
    // The legacy engine divides by its pulse and period and counts its samples in 16 bits.
    const dsp::CAcquisitionRecord* first = m_Trace->AcquisitionCount() > 0 ? &m_Trace->Acquisition(0) : nullptr;
    // The null test comes first, as the pulse width is read through the pointer. Writing the last
    // test as !(x > 0) also refuses a NaN, which x <= 0 would let through.
    if (!first || !IsUsable(first->NominalPulseWidth) || !(m_Parameters->PulseWidth > 0.0f))
        RaiseInvalidTraceValue("pulse width");
    if (!IsUsable(m_Trace->m_SamplingPeriod))
        RaiseInvalidTraceValue("sampling period");
    if (!IsUsable(first->RangeEnd))
        RaiseInvalidTraceValue("range");
    if (m_Trace->SampleCount() > legacy::kMaximumSampleCount)
        RaiseInvalidTraceValue("number of samples");
    // Replaces the list that SetEventList filled with an empty one and destroys the old one, so
    // AttachList must point the engine to the new list before it runs.
    m_LegacyEvents = std::make_unique<legacy::COTDRListMng>();
    dsp::CEventListMng previous;
    previous.CopyFrom(*m_Events);
    m_LegacyAnalysis->AttachList(*m_LegacyEvents);
    const int result = m_LegacyAnalysis->Run();
    // Done whatever the result code is, so the caller's list is converted even when the code
    // returned is not 0.
    dsp::ConvertLegacyList(*m_LegacyEvents, *m_Events);
    dsp::UpdateEventPositions(*m_FiberCharacteristics, m_Trace->m_SamplingPeriod, 0, 0.0, *m_Events, false);
    dsp::CopyEventComments(previous, *m_Events);
    SetDefaultSpanFlags(*m_Events);
    m_LegacyEvents.reset();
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
    // Flags are added with |=, so an event that is both the first and the fibre end carries
    // SpanStart and SpanEnd together.
    if (dsp::CPhysicalEvent* end = list.FindEndOfFiber())
        end->m_Status |= dsp::SpanEnd;
    if (dsp::CPhysicalEvent* first = list.FindFirstPhysicalEvent())
        first->m_Status |= dsp::SpanStart;
}

void RaiseInvalidTrace(const std::string& text)
{
    throw ComError(E_INVALIDARG, makeErrorInfo(GUID_NULL, u"", utf8ToUtf16(text)));
}

void RaiseInvalidTraceValue(const char* what)
{
    // For example, "sampling period" gives "The sampling period of the trace cannot be analysed."
    RaiseInvalidTrace(std::string("The ") + what + " of the trace cannot be analysed.");
}

} // namespace event_solver
