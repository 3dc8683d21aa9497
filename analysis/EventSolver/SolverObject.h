#pragma once
// What every class of the server shares: the object frame, the server's object counter, and
// error reports whose source is the class's ProgID and whose texts come from the server's table.

#include "analysis/EventSolver/EventSolverModule.h"
#include "platform/com/MethodFrame.h"
#include "platform/com/ObjectRoot.h"

namespace event_solver {

template <class T>
class SolverObject : public ObjectRoot, public ReportsErrors<T> {
public:
    static ServerModule& serverModule() { return event_solver::serverModule(); }
    static const ErrorSource& errorSource()
    {
        static const ErrorSource source{T::kClsid, &messageTable()};
        return source;
    }
};

// A null out-pointer: E_POINTER with the system's text.
template <class P>
void CheckOut(P* pointer)
{
    if (!pointer)
        RaiseError(E_POINTER);
}

} // namespace event_solver
