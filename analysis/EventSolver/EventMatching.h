#pragma once
// Whether two events of two traces are the same event, how far apart they are, and the
// tolerance that suits a trace. Stateless: no member takes the object lock.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/SolverObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace event_solver {

class CEventMatching : public SolverObject<CEventMatching>,
                       public IEventMatching,
                       public DispatchImpl<_IEventMatching>,
                       public SupportsErrorInfo<IEventMatching, _IEventMatching> {
public:
    static constexpr CLSID kClsid = CLSID_EventMatching;
    using Interfaces =
        InterfaceList<_IEventMatching, Entry<IDispatch, _IEventMatching>, IEventMatching, ISupportErrorInfo>;

    HRESULT MatchEvent(IUnknown* referenceTrace, IUnknown* referenceEvent, IUnknown* currentTrace,
        IUnknown* currentEvent, double tolerance, VARIANT_BOOL checkCursorAliasing, VARIANT_BOOL* value) override;
    HRESULT ComputeDistance(IUnknown* referenceTrace, IUnknown* referenceEvent, IUnknown* currentTrace,
        IUnknown* currentEvent, double* value) override;
    HRESULT get_DefaultTolerance(IUnknown* trace, double* value) override;

    HRESULT MatchEvent(IDispatch* referenceTrace, IDispatch* referenceEvent, IDispatch* currentTrace,
        IDispatch* currentEvent, double tolerance, VARIANT_BOOL checkCursorAliasing, VARIANT_BOOL* value) override;
    HRESULT ComputeDistance(IDispatch* referenceTrace, IDispatch* referenceEvent, IDispatch* currentTrace,
        IDispatch* currentEvent, double* value) override;
    HRESULT get_DefaultTolerance(IDispatch* trace, double* value) override;
};

} // namespace event_solver
