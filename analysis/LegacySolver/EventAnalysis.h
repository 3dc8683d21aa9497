#pragma once
// The event analysis of the oldest module models: reads a single-pulse trace, runs the legacy
// detection engine over it and replaces the trace's event table with the events found (types,
// status bits and sample cursors; the trace analysis measures them afterwards).

#include "analysis/LegacySolver/LegacySolver.h"
#include "analysis/LegacySolver/LegacySolverModule.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"

namespace legacy_solver {

struct ConvertedFaults;

class CEventAnalysis : public ObjectRoot,
                       public ReportsErrors<CEventAnalysis>,
                       public IEventAnalysis,
                       public SupportsErrorInfo<IEventAnalysis> {
public:
    static constexpr CLSID kClsid = CLSID_EventAnalysis;
    using Interfaces = InterfaceList<IEventAnalysis, ISupportErrorInfo>;
    static ServerModule& serverModule() { return legacy_solver::serverModule(); }
    // Errors name the class's ProgID; the texts are the system's.
    static const ErrorSource& errorSource();

    HRESULT get_Trace(ITrace** value) override;
    HRESULT put_Trace(ITrace* value) override;
    HRESULT Analyse() override;
    HRESULT get_KeepSpanStart(LONG* value) override;
    HRESULT put_KeepSpanStart(LONG value) override;
    HRESULT get_KeepSpanEnd(LONG* value) override;
    HRESULT put_KeepSpanEnd(LONG value) override;

private:
    HRESULT GetFlag(BYTE flag, LONG* value);
    HRESULT PutFlag(BYTE& flag, LONG value);
    void WriteResults(const ConvertedFaults& converted, double previousInjectionLevel);

    ComPtr<ITrace> m_Trace;
    // Stored and returned only: the legacy analysis keeps no spans.
    BYTE m_KeepSpanStart = 0;
    BYTE m_KeepSpanEnd = 0;
};

} // namespace legacy_solver
