#pragma once
// The frame's failures, raised as ComErrors with the server's message texts.

#include "platform/com/ComError.h"
#include "platform/persistence/ServerRules.h"

#include <utility>

namespace persistence {

template <class... Inserts>
[[noreturn]] void raise(const ServerRules& rules, HRESULT code, Inserts&&... inserts)
{
    throwError(rules.messages, code, std::forward<Inserts>(inserts)...);
}

// A failed code of the runtime (arrays, strings), with its text.
inline void raiseIfFailed(const ServerRules& rules, HRESULT hr)
{
    if (FAILED(hr))
        raise(rules, hr);
}

} // namespace persistence
