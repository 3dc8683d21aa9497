#pragma once
// The tooltip of hosted controls: the extender's ToolTipText of the control under the mouse, in a
// small popup below the cursor. Each control window relays its mouse messages; the popup checks on
// a timer, every half second, whether the mouse still rests on that control: it shows the text at
// the first check and hides it once the mouse is elsewhere. A click hides it at once.

#include "platform/win/WinTypes.h"

#include <string>

namespace ControlToolTip {

// The control window saw a mouse message.
void RelayMouse(HWND control, UINT message);
// The popup window (null before the first control relayed a message) and its timer.
HWND Window();
inline constexpr UINT_PTR kCheckTimer = 1;
// Whether the popup shows, and what.
bool IsShown();
std::u16string ShownText();

} // namespace ControlToolTip
