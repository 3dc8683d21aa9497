/*
 * Declares a record that only stores what it is given: it derives no property from another, so
 * whoever fills it must keep the positions, the sub-event index and the two events consistent.
 * Setters can be called in any order.
 */
#pragma once
// A match of a port identification: the trace event, the box event it matched and the port.
// Properties are stored without checks.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CPortEventObj : public SolverObject<CPortEventObj>,
                      public IPortEvent,
                      public DispatchImpl<_IPortEvent>,
                      public SupportsErrorInfo<IPortEvent, _IPortEvent> {
public:
    static constexpr CLSID kClsid = CLSID_PortEvent;
    using Interfaces = InterfaceList<_IPortEvent, Entry<IDispatch, _IPortEvent>, IPortEvent, ISupportErrorInfo>;

    HRESULT get_PhysicalEvent(IPhysicalEvent** value) override;
    HRESULT put_PhysicalEvent(IPhysicalEvent* value) override;
    HRESULT get_PhysicalEvent(IDispatch** value) override;
    HRESULT put_PhysicalEvent(IDispatch* value) override;
    HRESULT get_IndexSubEvent(LONG* value) override;
    HRESULT put_IndexSubEvent(LONG value) override;
    HRESULT get_OriginalPosition(double* value) override;
    HRESULT put_OriginalPosition(double value) override;
    HRESULT get_CorrectedPosition(double* value) override;
    HRESULT put_CorrectedPosition(double value) override;
    HRESULT get_BoxEvent(IReceiveFibersBoxEvent** value) override;
    HRESULT put_BoxEvent(IReceiveFibersBoxEvent* value) override;
    HRESULT get_BoxEvent(IDispatch** value) override;
    HRESULT put_BoxEvent(IDispatch* value) override;
    HRESULT get_PortIdentifier(LONG* value) override;
    HRESULT put_PortIdentifier(LONG value) override;

private:
    // Private and defined in the source file, so both templates can be used only there.
    template <class T>
    HRESULT Read(T* value, const T& held);
    template <class T>
    HRESULT Store(T& held, T value);

    // Held by reference, not copied: a change made to the event through another pointer shows here
    // too.
    ComPtr<IPhysicalEvent> m_PhysicalEvent;
    // Numbers start at zero, so a property that was never set cannot be told from one set to 0.
    LONG m_IndexSubEvent = 0;
    double m_OriginalPosition = 0.0;
    double m_CorrectedPosition = 0.0;
    // Empty until set, and independent of the physical event: setting one leaves the other as it
    // was.
    ComPtr<IReceiveFibersBoxEvent> m_BoxEvent;
    LONG m_PortIdentifier = 0;
};

} // namespace event_solver
