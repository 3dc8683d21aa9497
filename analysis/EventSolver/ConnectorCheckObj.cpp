/*
 * Runs a connector check from two traces, each converted into engine form when it is set.
 * CalibrateLaunch hands the launch side to the engine and calibrates on it; Check hands over both
 * sides with the thresholds, returns the status and keeps the event found. The calibration lives
 * in the engine member and Check does not make one itself, so CalibrateLaunch belongs before it.
 * Engine result codes other than 0 are raised as errors, which ends the sequence at the first
 * failing step.
 */
#include "analysis/EventSolver/ConnectorCheckObj.h"

#include "analysis/EventSolver/DataObjects.h"
#include "analysis/EventSolver/EngineEventObjects.h"
#include "analysis/EventSolver/TraceConversion.h"

namespace event_solver {

namespace dsp = DuveSignalProcessing;

namespace {

// The engine's code is passed on unchanged as the HRESULT; any nonzero value counts as a failure,
// positive ones included.
void RaiseCheckResult(int result)
{
    if (result != 0)
        RaiseError(static_cast<HRESULT>(result));
}

} // namespace

// A trace that is not a single-pulse trace is held, but the records of the last one converted stay.
void CConnectorCheckObj::PutSide(Side& side, ITrace* trace)
{
    if (auto pulse = Query<ISinglePulseTrace>(trace)) {
        // Record and characteristics are prepared in locals, so a conversion that raises leaves
        // the whole side as it was. The characteristics begin as a copy of the side's present
        // list.
        dsp::CTraceRecord record;
        auto characteristics = side.characteristics;
        ConvertTraceToRecord(pulse.get(), record);
        ConvertFiberCharacteristics(
            get(pulse.get(), &ITrace::get_PhysicalFiberCharacteristics).get(), characteristics);
        // Works on the record and the characteristics together, so it has to follow both
        // conversions.
        CompleteForEngines(pulse.get(), record, characteristics);
        side.record = std::move(record);
        side.characteristics = std::move(characteristics);
    }
    // Set last, once the conversions have succeeded. CalibrateLaunch and Check look at this
    // pointer to decide whether a side is present.
    side.trace = trace;
}

HRESULT CConnectorCheckObj::get_LaunchCableTrace(ITrace** value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        m_Launch.trace.copyTo(value);
    });
}

HRESULT CConnectorCheckObj::put_LaunchCableTrace(ITrace* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] { PutSide(m_Launch, value); });
}

HRESULT CConnectorCheckObj::get_LaunchCableTrace(IDispatch** value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Launch.trace.get()).detach();
    });
}

HRESULT CConnectorCheckObj::put_LaunchCableTrace(IDispatch* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] { PutSide(m_Launch, Query<ITrace>(value).get()); });
}

HRESULT CConnectorCheckObj::get_CurrentTrace(ITrace** value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        m_Current.trace.copyTo(value);
    });
}

HRESULT CConnectorCheckObj::put_CurrentTrace(ITrace* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] { PutSide(m_Current, value); });
}

HRESULT CConnectorCheckObj::get_CurrentTrace(IDispatch** value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Current.trace.get()).detach();
    });
}

HRESULT CConnectorCheckObj::put_CurrentTrace(IDispatch* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] { PutSide(m_Current, Query<ITrace>(value).get()); });
}

// Needs only the launch trace; the current trace may still be unset. Without a launch trace it
// raises E_FAIL.
HRESULT CConnectorCheckObj::CalibrateLaunch()
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        if (!m_Launch.trace)
            RaiseError(E_FAIL);
        RaiseCheckResult(m_Engine.SetLaunchTrace(&m_Launch.record, &m_Launch.characteristics));
        RaiseCheckResult(m_Engine.Calibrate());
    });
}

void CConnectorCheckObj::CheckBothTraces() const
{
    if (!m_Launch.trace || !m_Current.trace)
        RaiseError(E_FAIL);
}

// Both traces must be set. The launch side is handed over again, so the engine gets the record of
// the latest launch trace put, even if that was after the calibration.
HRESULT CConnectorCheckObj::Check(EConnectorCheckStatus* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        CheckBothTraces();
        RaiseCheckResult(m_Engine.SetLaunchTrace(&m_Launch.record, &m_Launch.characteristics));
        RaiseCheckResult(m_Engine.SetCurrentTrace(&m_Current.record, &m_Current.characteristics));
        dsp::CPhysicalEvent event;
        int status = 0;
        // The thresholds go in with each call, so a change applies from the next check on. The
        // status number is cast straight to EConnectorCheckStatus, so the engine's codes and the
        // enum values must agree.
        RaiseCheckResult(m_Engine.Check(event, m_LossThreshold, m_ReflectanceThreshold, status));
        // Reached only when the engine succeeded; after a failed check m_Event still holds the
        // event of the earlier one.
        m_Event = ConvertEngineEvent(event);
        *value = static_cast<EConnectorCheckStatus>(status);
    });
}

// Gives the event of the last successful check. Setting another trace or threshold does not clear
// it.
HRESULT CConnectorCheckObj::get_Event(IPhysicalEvent** value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        m_Event.copyTo(value);
    });
}

HRESULT CConnectorCheckObj::get_Event(IDispatch** value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        *value = Query<IDispatch>(m_Event.get()).detach();
    });
}

HRESULT CConnectorCheckObj::get_LossThreshold(double* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        *value = m_LossThreshold;
    });
}

// Only stored here; the status already returned by a check is not worked out again.
HRESULT CConnectorCheckObj::put_LossThreshold(double value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] { m_LossThreshold = value; });
}

HRESULT CConnectorCheckObj::get_ReflectanceThreshold(double* value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] {
        CheckOut(value);
        *value = m_ReflectanceThreshold;
    });
}

HRESULT CConnectorCheckObj::put_ReflectanceThreshold(double value)
{
    return methodFrame(this, IID_IConnectorCheck, [&] { m_ReflectanceThreshold = value; });
}

} // namespace event_solver
