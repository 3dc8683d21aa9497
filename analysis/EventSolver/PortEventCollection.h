/*
 * Declares a growing list of port events that can be read, extended and emptied but has no way to
 * remove or replace a single item.
 */
#pragma once
// The matches of a port identification, in the order found.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

#include <vector>

namespace event_solver {

class CPortEventCollection
    : public SolverObject<CPortEventCollection>,
      public IPortEventCollection,
      public DispatchImpl<_IPortEventCollection>,
      public SupportsErrorInfo<IPortEventCollection, _IPortEventCollection> {
public:
    static constexpr CLSID kClsid = CLSID_PortEventCollection;
    using Interfaces = InterfaceList<_IPortEventCollection, Entry<IDispatch, _IPortEventCollection>,
        IPortEventCollection, ISupportErrorInfo>;

    HRESULT get_Item(LONG index, IPortEvent** value) override;
    HRESULT get_Item(LONG index, IDispatch** value) override;
    HRESULT get__NewEnum(IUnknown** value) override;
    HRESULT get_Count(LONG* value) override;
    HRESULT Add(IPortEvent* item) override;
    HRESULT Add(IDispatch* item) override;
    HRESULT Clear() override;

private:
    // Raises an error for an index out of range, so it has to be called inside a method frame, as
    // both get_Item forms do.
    ComPtr<IPortEvent> At(LONG index) const;

    // Entries can be empty, so code that walks the items must not assume an object behind each
    // one.
    std::vector<ComPtr<IPortEvent>> m_Items;
};

} // namespace event_solver
