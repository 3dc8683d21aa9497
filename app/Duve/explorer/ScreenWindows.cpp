/*
 * Works on a flat list of window records tied together by parent handles; trees, visibility and
 * names are worked out afresh on each call by walking those links. shownArea is the base: the
 * queries for top-level windows, trees, the modal window and the side bar all drop a window whose
 * shown area is empty. Pointers returned by the queries point into m_windows, so they last no
 * longer than that list. Its order matters too, since inFront, named and the rank in nameOf depend
 * on which window comes first.
 */
#include "app/Duve/explorer/ScreenWindows.h"

#include "app/Duve/frame/CXQvtButtonBar.h"

#include <QString>

#include <algorithm>

namespace {

// Right and bottom edges are exclusive. {0, 500, 680, 900} with {0, 0, 800, 600} gives {0, 500,
// 680, 600}; areas that merely touch give the all-zero RECT, never an inverted one.
RECT intersection(const RECT& a, const RECT& b)
{
    RECT common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (common.left >= common.right || common.top >= common.bottom)
        return {};
    return common;
}

bool isEmpty(const RECT& area)
{
    return area.left >= area.right || area.top >= area.bottom;
}

bool isSideBarId(LONG_PTR id)
{
    return id >= LONG_PTR(CXQvtButtonBar::kFirstCommand) && id < LONG_PTR(CXQvtButtonBar::kFirstCommand) + side_bar::kCount;
}

} // namespace

// An empty list still counts as answered; only a default-constructed object reports that the
// process did not answer.
ScreenWindows::ScreenWindows(std::vector<WindowFacts> windows, RECT screen)
    : m_windows(std::move(windows)), m_screen(screen), m_answered(true)
{
}

ScreenWindows ScreenWindows::ofProcess(int process, RECT screen)
{
    for (auto& other : win::processes::otherProcessWindows()) {
        if (other.process == process)
            return ScreenWindows(std::move(other.windows), screen);
    }
    return {};
}

std::string ScreenWindows::text(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

// A run of nine or more decimal digits becomes one "*", a shorter one stays:
// "Afx:4107:0:140234567" gives "Afx:4107:0:*", with 4107 and 0 kept.
std::string ScreenWindows::className(const WindowFacts& window)
{
    // Longer than any control id or style: an address.
    constexpr std::size_t kAddressDigits = 9;
    const std::string name = text(window.className);
    std::string kept;
    for (std::size_t at = 0; at < name.size();) {
        // Digits that reach the end of the name give npos, which min turns into the name's size.
        const auto end = std::min(name.find_first_not_of("0123456789", at), name.size());
        if (end == at) {
            kept += name[at++];
            continue;
        }
        kept += end - at >= kAddressDigits ? "*" : name.substr(at, end - at);
        at = end;
    }
    return kept;
}

const WindowFacts* ScreenWindows::find(HWND handle) const
{
    const auto found = std::find_if(
        m_windows.begin(), m_windows.end(), [handle](const WindowFacts& window) { return window.handle == handle; });
    return found == m_windows.end() ? nullptr : &*found;
}

// Null both for a top-level window and for a parent handle that is not in the list, so the walks
// up the tree end at either.
const WindowFacts* ScreenWindows::parentOf(const WindowFacts& window) const
{
    return window.parent ? find(window.parent) : nullptr;
}

const WindowFacts* ScreenWindows::topLevelOf(const WindowFacts& window) const
{
    const WindowFacts* current = &window;
    while (const WindowFacts* parent = parentOf(*current))
        current = parent;
    return current;
}

std::vector<const WindowFacts*> ScreenWindows::shownTopLevels() const
{
    std::vector<const WindowFacts*> shown;
    for (const auto& window : m_windows) {
        if (!window.parent && window.visible && !isEmpty(shownArea(window)))
            shown.push_back(&window);
    }
    return shown;
}

const WindowFacts* ScreenWindows::inFront() const
{
    for (const WindowFacts* window : shownTopLevels()) {
        if (takesInput(*window))
            return window;
    }
    return nullptr;
}

// Clips against the screen first, then each ancestor in turn, and stops early once nothing is
// left. One hidden ancestor empties the result. Other windows lying on top are not subtracted.
RECT ScreenWindows::shownArea(const WindowFacts& window) const
{
    if (!window.visible)
        return {};
    RECT area = intersection(window.screenRect, m_screen);
    for (const WindowFacts* parent = parentOf(window); parent && !isEmpty(area); parent = parentOf(*parent))
        area = parent->visible ? intersection(area, parent->screenRect) : RECT{};
    return area;
}

bool ScreenWindows::takesInput(const WindowFacts& window) const
{
    if (isEmpty(shownArea(window)))
        return false;
    for (const WindowFacts* current = &window; current; current = parentOf(*current)) {
        if (current->style & WS_DISABLED)
            return false;
    }
    return true;
}

// Compares addresses, not handles: topLevel must be an element of this object's own list, as a
// copy would match nothing.
std::vector<const WindowFacts*> ScreenWindows::shownTree(const WindowFacts& topLevel) const
{
    std::vector<const WindowFacts*> tree;
    for (const auto& window : m_windows) {
        if (topLevelOf(window) == &topLevel && !isEmpty(shownArea(window)))
            tree.push_back(&window);
    }
    return tree;
}

const WindowFacts* ScreenWindows::modalWindow() const
{
    for (const auto& window : m_windows) {
        if (window.modal && !isEmpty(shownArea(window)))
            return &window;
    }
    return nullptr;
}

std::vector<const WindowFacts*> ScreenWindows::sideBarButtons() const
{
    std::vector<const WindowFacts*> buttons;
    for (const auto& window : m_windows) {
        if (window.parent && isSideBarId(window.id) && !isEmpty(shownArea(window)))
            buttons.push_back(&window);
    }
    return buttons;
}

// The rank tells apart windows of one tree with the same class and id: of two shown "Button"
// windows with id 6, the first in the list gets 0, the second 1.
WindowName ScreenWindows::nameOf(const WindowFacts& window) const
{
    const WindowFacts* topLevel = topLevelOf(window);
    WindowName name;
    name.topClass = className(*topLevel);
    name.title = text(topLevel->text);
    if (topLevel == &window)
        return name;
    name.className = className(window);
    name.id = window.id;
    for (const WindowFacts* other : shownTree(*topLevel)) {
        if (other == &window)
            break;
        if (other->className == window.className && other->id == window.id)
            ++name.rank;
    }
    return name;
}

// The top-level window of the class with that title, else the top one of the class (titles carry
// file names and states that a replay may not meet again).
const WindowFacts* ScreenWindows::named(const WindowName& name) const
{
    const WindowFacts* topLevel = nullptr;
    for (const WindowFacts* window : shownTopLevels()) {
        if (className(*window) != name.topClass)
            continue;
        if (text(window->text) == name.title) {
            topLevel = window;
            break;
        }
        // Kept as the fallback, while the loop goes on looking for an exact title.
        if (!topLevel)
            topLevel = window;
    }
    if (!topLevel || name.isTopLevel())
        return topLevel;
    int rank = 0;
    for (const WindowFacts* window : shownTree(*topLevel)) {
        if (className(*window) != name.className || window->id != name.id)
            continue;
        if (rank++ == name.rank)
            return window;
    }
    return nullptr;
}
