#pragma once
// Calls into calibration objects from the server's own code (the root's port assignment, the
// conversions): a failure is raised with the failing object's error object and the interface
// that declares the member; a missing child, list item or interface with E_POINTER.

#include "modules/ModuleOrcaD/ModuleOrcaDModule.h"
#include "platform/com/Unknown.h"
#include "platform/server/ObjectCalls.h"

namespace module_orcad {

using object_calls::call;
using object_calls::countOf;

template <class As>
ComPtr<As> requireInterface(IUnknown* object)
{
    auto answer = comQuery<As>(object);
    if (!answer)
        ThrowError(E_POINTER);
    return answer;
}

// A child that a get hands out, asked for the interface the caller uses.
template <class As, class O, class I, class C>
ComPtr<As> childOf(O* object, HRESULT (I::*get)(C**))
{
    return requireInterface<As>(object_calls::get(object, get).get());
}

} // namespace module_orcad
