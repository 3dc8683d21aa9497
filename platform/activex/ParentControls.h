#pragma once
// The controls of a container window as a control sees them through its container: position 0
// is the asking control itself, then every other hosted control in the order of the windows.
// Each item answers the names of its extender (Name, Index, Visible, Left, ...) and, for any other
// name, the control's own members, so that a caller can set any property by name.

#include "platform/com/Interfaces.h"
#include "platform/win/WinTypes.h"

#include <vector>

namespace parent_controls {

// Item(position) from 0 and Count, for late-bound callers.
ComPtr<IDispatch> Collect(HWND container, HWND self);
// The items as a list, position 0 first.
std::vector<ComPtr<IDispatch>> Items(HWND container, HWND self);

} // namespace parent_controls
