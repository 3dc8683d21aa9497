#pragma once
// Calls onto another object through its IDispatch by member name, the way a container or a
// composite control talks to a control it only knows at run time. A missing member is the
// ordinary failure of the call (DISP_E_UNKNOWNNAME); the callee's own error object stays the
// thread's error object for the caller to pass on.

#include "platform/com/Interfaces.h"

#include <initializer_list>
#include <string_view>

namespace late_bound {

// The property's value in *result (initialised by the call).
HRESULT Get(IDispatch* target, std::u16string_view name, VARIANT* result);
// A property put (not a put by reference) of the value.
HRESULT Put(IDispatch* target, std::u16string_view name, const VARIANT& value);
// A put of the property by its dispatch id: by reference for an object (VT_DISPATCH), else by
// value. The callee's HRESULT as it returned it.
HRESULT PutById(IDispatch* target, DISPID dispid, VARIANT value);
// A method with its arguments in call order; the result, when asked for, in *result.
HRESULT Call(IDispatch* target, std::u16string_view name, std::initializer_list<VARIANT> args = {},
    VARIANT* result = nullptr);

} // namespace late_bound
