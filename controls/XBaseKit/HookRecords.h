#pragma once
// The records behind a hook call's lParam, as the hook's typed views hand them out. A view copies
// only what the running hook call delivered: the caller names the record by the 32-bit value it
// was given, and an address the call did not deliver is never read.

#include "platform/com/Variant.h"
#include "platform/win/WinTypes.h"

#include <optional>

namespace hookrecords {

enum class Kind { CwpStruct, CwpRetStruct, CbtCreateWnd, CreateStruct, DebugStruct, EventMsg, Msg, MouseHookStruct, Rect };

// A hook call while it runs: the hook type and what the system passed.
struct HookCall {
    int hookType = 0;
    int code = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The record of that kind the call delivered at the address the caller was given (its lParam, or
// a record that one names); null when it delivered none there.
const void* DeliveredRecord(const HookCall& call, Kind kind, LONG address);

// A VT_RECORD copy of the record, its pointers and handles as the 32-bit values callers see.
HRESULT CopyRecord(Kind kind, const void* source, VARIANT* out);

} // namespace hookrecords
