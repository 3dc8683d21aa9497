#pragma once
// What the balloon tip of an edit (EM_SHOWBALLOONTIP) shows on the screen: its text, or nothing
// when no balloon of that edit is shown.

#include "platform/win/WinTypes.h"

#include <optional>
#include <string>

namespace duve::testing {

std::optional<std::u16string> shownBalloonText(HWND edit);

} // namespace duve::testing
