#pragma once
// The ModuleOrcaD server: its object counter, its message table and its own status codes, the
// error routine of its classes, and the rules its calibration classes follow in the shared
// persistence frame.

#include "platform/com/ComError.h"
#include "platform/com/MessageTable.h"
#include "platform/com/ServerModule.h"
#include "platform/persistence/ServerRules.h"

#include <utility>

namespace module_orcad {

inline constexpr HRESULT kInvalidStreamFormat = hresultOf(0xC0040408);
inline constexpr HRESULT kInvalidStreamVersion = hresultOf(0xC0040409);

ServerModule& serverModule();
const MessageTable& messageTable();
const persistence::ServerRules& calibrationRules();

// Raises a code with the server's message text and the inserts.
template <class... Inserts>
[[noreturn]] void ThrowError(HRESULT code, Inserts&&... inserts)
{
    throwError(&messageTable(), code, std::forward<Inserts>(inserts)...);
}

} // namespace module_orcad
