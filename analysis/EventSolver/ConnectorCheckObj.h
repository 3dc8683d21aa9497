/*
 * Declares an automation object that holds two converted traces, two thresholds, the engine and
 * the last event found. The traces are set first, then the launch is calibrated, then checks can
 * follow one another on the same engine with new current traces. Each object property comes in a
 * typed and an IDispatch form that share the same state.
 */
#pragma once
// Checks the connection at the far end of a launch cable: a calibration on a trace of the cable
// alone, then checks of traces taken with the fibre under test connected.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/ConnectorCheckEngine.h"
#include "analysis/EventSolver/engine/TraceRecord.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CConnectorCheckObj
    : public SolverObject<CConnectorCheckObj>,
      public IConnectorCheck,
      public DispatchImpl<_IConnectorCheck>,
      public SupportsErrorInfo<IConnectorCheck, _IConnectorCheck> {
public:
    static constexpr CLSID kClsid = CLSID_ConnectorCheck;
    using Interfaces =
        InterfaceList<_IConnectorCheck, Entry<IDispatch, _IConnectorCheck>, IConnectorCheck, ISupportErrorInfo>;

    HRESULT get_LaunchCableTrace(ITrace** value) override;
    HRESULT put_LaunchCableTrace(ITrace* value) override;
    HRESULT get_LaunchCableTrace(IDispatch** value) override;
    HRESULT put_LaunchCableTrace(IDispatch* value) override;
    HRESULT get_CurrentTrace(ITrace** value) override;
    HRESULT put_CurrentTrace(ITrace* value) override;
    HRESULT get_CurrentTrace(IDispatch** value) override;
    HRESULT put_CurrentTrace(IDispatch* value) override;
    HRESULT CalibrateLaunch() override;
    HRESULT Check(EConnectorCheckStatus* value) override;
    HRESULT get_Event(IPhysicalEvent** value) override;
    HRESULT get_Event(IDispatch** value) override;
    HRESULT get_LossThreshold(double* value) override;
    HRESULT put_LossThreshold(double value) override;
    HRESULT get_ReflectanceThreshold(double* value) override;
    HRESULT put_ReflectanceThreshold(double value) override;

private:
    // The converted forms sit beside the trace because the engine is given their addresses; they
    // must stay in place as long as the engine may use them.
    struct Side {
        ComPtr<ITrace> trace;
        DuveSignalProcessing::CTraceRecord record;
        DuveSignalProcessing::CPhysicalFiberSectionCharacteristicsList characteristics;
    };
    // Static because it touches nothing but the side it is given, which lets both trace properties
    // share it.
    static void PutSide(Side& side, ITrace* trace);
    void CheckBothTraces() const;

    Side m_Launch;
    Side m_Current;
    // Starting values of the two thresholds, in force until a setter replaces them.
    double m_LossThreshold = 0.5;
    double m_ReflectanceThreshold = -35.0;
    // Kept for the life of the object, since Check works on the same engine that CalibrateLaunch
    // calibrated.
    DuveSignalProcessing::CConnectorCheckEngine m_Engine;
    // Empty until a check has succeeded.
    ComPtr<IPhysicalEvent> m_Event;
};

} // namespace event_solver
