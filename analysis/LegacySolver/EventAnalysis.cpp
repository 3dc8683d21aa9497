/*
 * Runs the legacy detection over the trace held from put_Trace and writes the outcome back into
 * that same trace. Analyse reads the trace into the engine's input, lets RunDetector fill a fault
 * list, converts the list to an event table and an optional launch level, and hands both to
 * WriteResults. Failures inside the bodies are thrown and leave through methodFrame as the
 * method's HRESULT.
 */
#include "analysis/LegacySolver/EventAnalysis.h"

#include "analysis/LegacySolver/DataModelCalls.h"
#include "analysis/LegacySolver/FaultConversion.h"
#include "analysis/LegacySolver/LegacyTraceReading.h"
#include "analysis/LegacySolver/engine/RunDetector.h"

namespace legacy_solver {

const ErrorSource& CEventAnalysis::errorSource()
{
    static const ErrorSource source{kClsid, nullptr};
    return source;
}

HRESULT CEventAnalysis::get_Trace(ITrace** value)
{
    return methodFrame(this, IID_IEventAnalysis, [&] {
        Deref(value);
        m_Trace.copyTo(value);
    });
}

HRESULT CEventAnalysis::put_Trace(ITrace* value)
{
    return methodFrame(this, IID_IEventAnalysis, [&] { m_Trace = value; });
}

HRESULT CEventAnalysis::GetFlag(BYTE flag, LONG* value)
{
    return methodFrame(this, IID_IEventAnalysis, [&] {
        Deref(value);
        *value = flag ? -1 : 0;
    });
}

// Only the low 16 bits of the BOOL count, as the callers of the original relied on.
HRESULT CEventAnalysis::PutFlag(BYTE& flag, LONG value)
{
    // For example, 0x10000 is non-zero but stores 0, while -1 stores 1.
    return methodFrame(this, IID_IEventAnalysis, [&] { flag = (value & 0xFFFF) != 0 ? 1 : 0; });
}

HRESULT CEventAnalysis::get_KeepSpanStart(LONG* value)
{
    return GetFlag(m_KeepSpanStart, value);
}

HRESULT CEventAnalysis::put_KeepSpanStart(LONG value)
{
    return PutFlag(m_KeepSpanStart, value);
}

HRESULT CEventAnalysis::get_KeepSpanEnd(LONG* value)
{
    return GetFlag(m_KeepSpanEnd, value);
}

HRESULT CEventAnalysis::put_KeepSpanEnd(LONG value)
{
    return PutFlag(m_KeepSpanEnd, value);
}

HRESULT CEventAnalysis::Analyse()
{
    return methodFrame(this, IID_IEventAnalysis, [&] {
        CLegacyTraceReading reading(m_Trace.get());
        // Without samples the trace keeps its present event table and injection level.
        if (!reading.HasSamples())
            return;
        ft_CL_FAULT_LIST faults;
        RunDetector(reading.Input(), faults);
        ConvertedFaults converted = ConvertFaults(faults);
        // The engine's level is in the reading's units, so it is converted before it is written to
        // the trace.
        if (converted.launchLevel)
            *converted.launchLevel = reading.TraceLevel(*converted.launchLevel);
        WriteResults(converted, reading.InjectionLevel());
    });
}

// The launch level and the event table change together: a table that cannot be written leaves
// the injection level as it was.
void CEventAnalysis::WriteResults(const ConvertedFaults& converted, double previousInjectionLevel)
{
    ITrace* trace = m_Trace.get();
    if (converted.launchLevel)
        put(trace, &ITrace::put_InjectionLevel, *converted.launchLevel);
    try {
        put(trace, &ITrace::put_EventTable, converted.table.get());
    } catch (...) {
        // Called directly, not through put, so that a failure here cannot replace the exception
        // being rethrown.
        if (converted.launchLevel)
            trace->put_InjectionLevel(previousInjectionLevel);
        throw;
    }
}

} // namespace legacy_solver
