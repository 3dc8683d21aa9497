/*
 * Declares the COM object that holds the client's box description, the engine's own copy of it and
 * the engine that identifies the port, side by side. A client sets the box, passes a trace to
 * GetPort and reads positions and port events through the getters.
 */
#pragma once
// Which port of a receive-fibres box an analysed trace went through, where the span under test
// ends, and, on request, the span end set in the trace's event table.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "analysis/EventSolver/engine/PortIdentifier.h"
#include "platform/dispatch/DispatchImpl.h"

#include <memory>

namespace event_solver {

class CPortIdentifierObj
    : public SolverObject<CPortIdentifierObj>,
      public IPortIdentifier,
      public DispatchImpl<_IPortIdentifier>,
      public SupportsErrorInfo<IPortIdentifier, _IPortIdentifier> {
public:
    static constexpr CLSID kClsid = CLSID_PortIdentifier;
    using Interfaces =
        InterfaceList<_IPortIdentifier, Entry<IDispatch, _IPortIdentifier>, IPortIdentifier, ISupportErrorInfo>;

    // Object-valued members come as two overloads, one with the typed interface and one with
    // IDispatch for automation clients.
    HRESULT get_ReceiveFibersBox(IReceiveFibersBoxData** value) override;
    HRESULT put_ReceiveFibersBox(IReceiveFibersBoxData* value) override;
    HRESULT get_ReceiveFibersBox(IDispatch** value) override;
    HRESULT put_ReceiveFibersBox(IDispatch* value) override;
    HRESULT GetPort(ITrace* trace, LONG* value) override;
    HRESULT GetPort(IDispatch* trace, LONG* value) override;
    HRESULT get_AutomaticSetSpanEnd(VARIANT_BOOL* value) override;
    HRESULT put_AutomaticSetSpanEnd(VARIANT_BOOL value) override;
    HRESULT get_SpanEndPosition(double* value) override;
    HRESULT get_EndOfFiberPosition(double* value) override;
    HRESULT get_EndOfFiberCorrectedPosition(double* value) override;
    HRESULT get_EventToInsertAtSpanEnd(IPhysicalEvent** value) override;
    HRESULT get_EventToInsertAtSpanEnd(IDispatch** value) override;
    HRESULT get_PortEvents(IPortEventCollection** value) override;
    HRESULT get_PortEvents(IDispatch** value) override;

private:
    template <class T>
    HRESULT Read(T* value, T result);
    ComPtr<IPhysicalEvent> EventToInsert() const;
    ComPtr<IPortEventCollection> PortEvents() const;

    ComPtr<IReceiveFibersBoxData> m_Description;
    // Sole owner of the converted model: replacing it frees the old one, so no pointer into it may
    // be kept across a change of box.
    std::unique_ptr<ReceiveFibersBox::CBoxData> m_Box;
    // Declared after the model, so it is destroyed first and does not outlive the box.
    DuveSignalProcessing::CPortIdentifier m_Engine;
};

} // namespace event_solver
