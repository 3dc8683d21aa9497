/*
 * Takes one process's windows as a flat list and searches or prints it; the pointers the searches
 * return point into the caller's vector, so they hold only until it is refilled.
 */
#include "tools/tests/OtherWindows.h"

#include <utility>

namespace other_windows {

std::vector<Facts> windowsOf(int process)
{
    for (auto& other : win::processes::otherProcessWindows()) {
        if (other.process == process)
            return std::move(other.windows);
    }
    // An unlisted process gives an empty list, in which both searches find null.
    return {};
}

const Facts* shownWithId(const std::vector<Facts>& windows, LONG_PTR id)
{
    for (const auto& window : windows) {
        if (window.parent && window.id == id && window.visible)
            return &window;
    }
    return nullptr;
}

const Facts* topLevelWith(const std::vector<Facts>& windows, LONG_PTR id)
{
    const Facts* topLevel = nullptr;
    for (const auto& window : windows) {
        // Relies on each top-level window preceding its tree: in A, child 5, B, child 7, a search
        // for 7 returns B, the last parentless entry passed.
        if (!window.parent)
            topLevel = &window;
        else if (window.id == id && window.visible)
            return topLevel;
    }
    return nullptr;
}

std::string described(const std::vector<Facts>& windows)
{
    std::string text;
    for (const auto& window : windows) {
        text += (window.parent ? "    " : "") + std::to_string(window.id) + " " + (window.visible ? "shown " : "hidden ");
        // Past ASCII, each UTF-16 unit becomes one '?', so a surrogate pair prints two.
        for (char16_t c : window.className + u" \"" + window.text + u"\"")
            text += c < 128 ? static_cast<char>(c) : '?';
        const RECT& at = window.screenRect;
        text += " " + std::to_string(at.left) + "," + std::to_string(at.top) + "-" + std::to_string(at.right) + ","
            + std::to_string(at.bottom) + "\n";
    }
    return text;
}

} // namespace other_windows
