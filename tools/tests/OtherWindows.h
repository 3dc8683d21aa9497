#pragma once
// Another program's windows as the display tests read them from outside, through the window
// layer's description of another process's windows.

#include "platform/win/ProcessWindows.h"

#include <string>
#include <vector>

namespace other_windows {

using Facts = win::processes::OtherWindowFacts;

// The process's windows, top-level windows each followed by its tree; none when it does not answer.
std::vector<Facts> windowsOf(int process);
// A shown child window with that id.
const Facts* shownWithId(const std::vector<Facts>& windows, LONG_PTR id);
// The top-level window a shown control with that id lies in; null when none shows.
const Facts* topLevelWith(const std::vector<Facts>& windows, LONG_PTR id);
// One line per window, for a failure's message.
std::string described(const std::vector<Facts>& windows);

inline std::u16string toUtf16(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }
inline POINT middleOf(const RECT& area) { return {(area.left + area.right) / 2, (area.top + area.bottom) / 2}; }

} // namespace other_windows
