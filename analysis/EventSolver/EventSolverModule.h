#pragma once
// The EventSolver server: its object counter, its message table, its status codes and the
// helpers every class raises errors with.

#include "platform/com/ComError.h"
#include "platform/com/MessageTable.h"
#include "platform/com/ServerModule.h"

#include <string>
#include <utility>

namespace event_solver {

inline constexpr HRESULT E_NO_TRACE = hresultOf(0xC0040400);
inline constexpr HRESULT E_NO_EVENT_TABLE = hresultOf(0xC0040401);
inline constexpr HRESULT E_UNKNOWN_ANALYSIS_ERROR = hresultOf(0xC0040402);
inline constexpr HRESULT E_CANNOT_INSERT_EVENT = hresultOf(0xC0040403);
inline constexpr HRESULT E_CANNOT_DELETE_EVENT = hresultOf(0xC0040404);
inline constexpr HRESULT E_NOT_ENOUGH_EVENTS = hresultOf(0xC0040405);
inline constexpr HRESULT E_NO_REFERENCE_TRACE = hresultOf(0xC0040406);
inline constexpr HRESULT E_NO_CURRENT_TRACE = hresultOf(0xC0040407);
inline constexpr HRESULT E_NO_TRACE_AB = hresultOf(0xC0040408);
inline constexpr HRESULT E_NO_TRACE_BA = hresultOf(0xC0040409);
inline constexpr HRESULT E_DIFFERENT_RANGE = hresultOf(0xC004040A);
inline constexpr HRESULT E_INCOMPATIBLE_PULSE = hresultOf(0xC004040B);
inline constexpr HRESULT E_DIFFERENT_WAVELENGTH = hresultOf(0xC004040C);
inline constexpr HRESULT E_NO_ACQUISITION_OFFSET = hresultOf(0xC004040D);
inline constexpr HRESULT E_INVALID_CURSORS = hresultOf(0xC0040410);
inline constexpr HRESULT E_SPANS_NOT_FOUND = hresultOf(0xC0040411);
inline constexpr HRESULT E_NO_BIDIRECTIONAL_TRACE = hresultOf(0xC0040416);
inline constexpr HRESULT E_NOT_SINGLE_MODE = hresultOf(0xC0040417);
inline constexpr HRESULT E_REFERENCE_NOT_ANALYSED = hresultOf(0xC0040418);
inline constexpr HRESULT E_INVALID_REFERENCE_TRACE = hresultOf(0xC0040419);
inline constexpr HRESULT E_INVALID_REFERENCE_EVENT = hresultOf(0xC004041A);
inline constexpr HRESULT E_INVALID_CURRENT_TRACE = hresultOf(0xC004041B);
inline constexpr HRESULT E_INVALID_CURRENT_EVENT = hresultOf(0xC004041C);
inline constexpr HRESULT E_REFERENCE_NEEDS_PHYSICAL_EVENT = hresultOf(0xC004041D);
inline constexpr HRESULT E_REFERENCE_NEEDS_BIDIR_EVENT = hresultOf(0xC004041E);
inline constexpr HRESULT E_CURRENT_NEEDS_PHYSICAL_EVENT = hresultOf(0xC004041F);
inline constexpr HRESULT E_CURRENT_NEEDS_BIDIR_EVENT = hresultOf(0xC0040420);
inline constexpr HRESULT E_NO_EVENT_ARGUMENT = hresultOf(0xC0040421);
inline constexpr HRESULT E_EVENT_BEYOND_TRACE = hresultOf(0xC0040422);
inline constexpr HRESULT E_MIXED_FIBER_MODES = hresultOf(0xC0040423);

ServerModule& serverModule();
const MessageTable& messageTable();

// Raises the code with the server's text (inserts filled in) as the error object's description.
template <class... Inserts>
[[noreturn]] void RaiseError(HRESULT code, Inserts&&... inserts)
{
    throwError(&messageTable(), code, std::forward<Inserts>(inserts)...);
}

// The server code under which a non-zero engine result is raised (with the result as insert).
HRESULT TranslateEngineResult(int engineResult);
// Raises TranslateEngineResult of a non-zero result; does nothing for 0.
void RaiseEngineResult(int engineResult);

// "libEventSolver.so 1.0.0.1": the module's file name and its file version; empty without a
// version resource. Raises the system error when the module cannot be read.
std::u16string GetSoftwareStamp();

} // namespace event_solver
