/*
 * Turns a text into a list of actions and plays them into a window as input. parse() splits the
 * text at whitespace and hands each item to the helper for its prefix, which checks it and fills
 * an Action. replay() walks the list from a given index: keys go through keybd_event, mouse work
 * through SendInput, a drop straight to Qt as events. It stops at a wait or a shot and returns an
 * index, so the caller keeps the position between calls. Points stay in client coordinates until
 * they are sent.
 */
#include "platform/win/InputScript.h"

#include "platform/com/Bstr.h"
#include "platform/win/GuiThread.h"
#include "platform/win/InputApi.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/win/WinApi.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWindow>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

struct KeyName {
    const char* m_name;
    int m_key;
};

constexpr KeyName kKeyNames[] = {
    {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN}, {"Home", VK_HOME},
    {"End", VK_END}, {"Return", VK_RETURN}, {"Escape", VK_ESCAPE}, {"Tab", VK_TAB}, {"Space", VK_SPACE},
    {"Prior", VK_PRIOR}, {"Next", VK_NEXT}, {"BackSpace", VK_BACK}, {"Delete", VK_DELETE},
};

// The table goes first, then a single letter or digit, then the function keys; 0 means no such
// key, which parseKey turns into a failure.
int keyOf(const std::string& name)
{
    for (const auto& k : kKeyNames) {
        if (name == k.m_name)
            return k.m_key;
    }
    // Key codes of letters and digits are their uppercase ASCII codes, so "a" and "A" both give
    // 0x41 and neither adds Shift.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    if (name.size() >= 2 && name[0] == 'F') {
        int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 12)
            return VK_F1 + number - 1;
    }
    return 0;
}

// Peels modifiers off the front, so "Ctrl+Shift+F5" stores control, then shift, and leaves "F5"
// for keyOf. The kind is not set here: it relies on a new Action starting as Kind::Key.
bool parseKey(std::string text, InputScript::Action& action)
{
    for (;;) {
        auto plus = text.find('+');
        if (plus == std::string::npos || plus + 1 == text.size())
            break;
        auto modifier = text.substr(0, plus);
        if (modifier == "Shift")
            action.m_modifiers.push_back(VK_SHIFT);
        else if (modifier == "Ctrl")
            action.m_modifiers.push_back(VK_CONTROL);
        else
            return false;
        text = text.substr(plus + 1);
    }
    action.m_key = keyOf(text);
    return action.m_key != 0;
}

// Whole numbers separated by commas, exactly `count` of them.
bool parseNumbers(const std::string& text, std::vector<int>& numbers, size_t count)
{
    std::istringstream in(text);
    numbers.clear();
    for (size_t i = 0; i < count; ++i) {
        int value = 0;
        if (!(in >> value))
            return false;
        numbers.push_back(value);
        char comma = 0;
        if (i + 1 < count && (!(in >> comma) || comma != ','))
            return false;
    }
    // Anything after the last number fails the item: "10,20" ends the stream with 20, while
    // "10,20,5" leaves ",5" unread.
    return in.eof() || (in >> std::ws).eof();
}

bool parsePoint(const std::string& text, InputScript::Action& action, InputScript::Kind kind)
{
    std::vector<int> numbers;
    if (!parseNumbers(text, numbers, 2))
        return false;
    action.m_kind = kind;
    action.m_point = {numbers[0], numbers[1]};
    return true;
}

bool parseDrag(const std::string& text, InputScript::Action& action)
{
    std::vector<int> numbers;
    if (!parseNumbers(text, numbers, 4))
        return false;
    action.m_kind = InputScript::Kind::Drag;
    action.m_point = {numbers[0], numbers[1]};
    action.m_to = {numbers[2], numbers[3]};
    return true;
}

bool parseControl(const std::string& text, InputScript::Action& action)
{
    char* end = nullptr;
    const long id = std::strtol(text.c_str(), &end, 10);
    // Ids run from 1 to 65535; *end is the first character not read, so "12x" fails on the "x".
    if (text.empty() || *end || id <= 0 || id > 0xFFFF)
        return false;
    action.m_kind = InputScript::Kind::Control;
    action.m_control = static_cast<int>(id);
    return true;
}

// The nearest visible descendant that is the one wanted, breadth first.
template <typename Wanted>
HWND findControl(HWND parent, Wanted wanted)
{
    std::vector<HWND> level{parent};
    while (!level.empty()) {
        std::vector<HWND> next;
        for (HWND window : level) {
            for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (IsWindowVisible(child) && wanted(child))
                    return child;
                // A hidden child cannot be the match, but its own children are still searched.
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return nullptr;
}

// A control's text as it reads on the screen: "&No" shows "No", "&&" one "&".
std::string shownText(HWND control)
{
    char16_t buffer[256] = {};
    GetWindowTextW(control, buffer, 256);
    const std::string text = utf16ToUtf8(buffer);
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        // An "&" is dropped and the character after it copied unchecked, which is how "&&" leaves
        // one; an "&" at the very end stays. Going byte by byte works because no multibyte UTF-8
        // character contains the byte of "&".
        if (text[i] == '&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The active window is preferred, so that a dialog opened by earlier input is searched instead of
// the given window. When nothing matches, no input is sent and replay goes on.
template <typename Wanted>
void clickControl(HWND window, Wanted wanted)
{
    HWND active = GetActiveWindow();
    HWND control = findControl(active ? active : window, wanted);
    if (!control)
        return;
    RECT area{};
    GetClientRect(control, &area);
    InputScript::click(control, {(area.left + area.right) / 2, (area.top + area.bottom) / 2});
}

// Splits at the first two commas only, so the path may hold commas itself: "5,6,a,b.txt" gives the
// point 5,6 and the path "a,b.txt". An empty path fails.
bool parseDrop(const std::string& text, InputScript::Action& action)
{
    const auto first = text.find(',');
    const auto second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || second + 1 == text.size()
        || !parsePoint(text.substr(0, second), action, InputScript::Kind::Drop))
        return false;
    action.m_path = text.substr(second + 1);
    return true;
}

// As the desktop drags a file over the top-level window and lets it go: Qt's enter, then its drop.
void sendDrop(HWND window, POINT client, const std::string& path)
{
    HWND top = GetAncestor(window, GA_ROOT);
    QWindow* qt = qtWindowOf(top ? top : window);
    if (!qt)
        return;
    // The point is given in the window's client area but the events go to the top-level window, so
    // it is mapped to that one first.
    MapWindowPoints(window, top ? top : window, &client, 1);
    // Both events point at this object; sendEvent returns only after delivery, so it can live on
    // the stack.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    const QPointF at(client.x, client.y);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(qt, &enter);
    // A target that does not accept the enter gets no drop.
    if (!enter.isAccepted())
        return;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(qt, &drop);
}

bool parseWheel(const std::string& text, InputScript::Action& action)
{
    std::vector<int> numbers;
    if (!parseNumbers(text, numbers, 1) || numbers[0] == 0)
        return false;
    action.m_kind = InputScript::Kind::Wheel;
    action.m_notches = numbers[0];
    return true;
}

// Absolute coordinates run over 65536 steps: rounded up, they land on the pixel itself.
INPUT mouseAt(HWND window, POINT client, DWORD flags)
{
    auto screen = GuiThread::screenSize();
    ClientToScreen(window, &client);
    INPUT input;
    input.type = INPUT_MOUSE;
    // On a screen 1920 wide, x = 100 gives (6553600 + 1919) / 1920 = 3414, and 3414 * 1920 / 65536
    // is 100 again; rounded down, 3413 would come back as 99. The product is taken in long long
    // because it leaves 32 bits from x = 32768 on.
    input.mi.dx = static_cast<LONG>((static_cast<long long>(client.x) * 65536 + screen.width() - 1) / screen.width());
    input.mi.dy = static_cast<LONG>((static_cast<long long>(client.y) * 65536 + screen.height() - 1) / screen.height());
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | flags;
    return input;
}

INPUT mouseHere(DWORD flags, DWORD data = 0)
{
    INPUT input;
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    return input;
}

void send(std::vector<INPUT> inputs)
{
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void sendDrag(HWND window, POINT from, POINT to)
{
    constexpr int kSteps = 8;
    std::vector<INPUT> inputs{mouseAt(window, from, MOUSEEVENTF_LEFTDOWN)};
    // Multiplying before dividing makes the last step land exactly on the end point: from 10 to 30
    // the values run 12, 15, 17 and so on to 30.
    for (int step = 1; step <= kSteps; ++step)
        inputs.push_back(mouseAt(window, {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps}, 0));
    inputs.push_back(mouseAt(window, to, MOUSEEVENTF_LEFTUP));
    send(std::move(inputs));
}

void sendKey(int key, bool down)
{
    keybd_event(static_cast<BYTE>(key), 0, down ? 0 : KEYEVENTF_KEYUP, 0);
}

} // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error)
{
    InputScript script;
    std::istringstream in(text);
    std::string item;
    while (in >> item) {
        Action action;
        bool ok = false;
        if (item.rfind("click:", 0) == 0)
            ok = parsePoint(item.substr(6), action, Kind::Click);
        else if (item.rfind("key:", 0) == 0)
            ok = parseKey(item.substr(4), action);
        else if (item.rfind("drag:", 0) == 0)
            ok = parseDrag(item.substr(5), action);
        else if (item.rfind("press:", 0) == 0)
            ok = parsePoint(item.substr(6), action, Kind::Press);
        else if (item.rfind("move:", 0) == 0)
            ok = parsePoint(item.substr(5), action, Kind::Move);
        else if (item.rfind("wheel:", 0) == 0)
            ok = parseWheel(item.substr(6), action);
        else if (item.rfind("control:", 0) == 0)
            ok = parseControl(item.substr(8), action);
        else if (item.rfind("button:", 0) == 0 && item.size() > 7) {
            action.m_kind = Kind::Button;
            action.m_text = item.substr(7);
            ok = true;
        }
        else if (item.rfind("drop:", 0) == 0)
            ok = parseDrop(item.substr(5), action);
        else if (item.rfind("shot:", 0) == 0 && item.size() > 5) {
            action.m_kind = Kind::Shot;
            action.m_path = item.substr(5);
            ok = true;
        }
        else if (item == "release" || item == "wait") {
            action.m_kind = item == "wait" ? Kind::Wait : Kind::Release;
            ok = true;
        }
        if (!ok) {
            // The first bad item ends the parse and the actions read before it are dropped. An
            // empty text is no error: it gives an empty script.
            error = item;
            return std::nullopt;
        }
        script.m_actions.push_back(std::move(action));
    }
    return script;
}

size_t InputScript::replay(HWND window, size_t from) const
{
    for (size_t i = from; i < m_actions.size(); ++i) {
        const auto& action = m_actions[i];
        switch (action.m_kind) {
        case Kind::Key:
            for (int modifier : action.m_modifiers)
                sendKey(modifier, true);
            sendKey(action.m_key, true);
            sendKey(action.m_key, false);
            // Released in reverse order, so the first modifier pressed is the last let go.
            for (auto it = action.m_modifiers.rbegin(); it != action.m_modifiers.rend(); ++it)
                sendKey(*it, false);
            break;
        case Kind::Click: click(window, action.m_point); break;
        case Kind::Drag: sendDrag(window, action.m_point, action.m_to); break;
        case Kind::Press: send({mouseAt(window, action.m_point, MOUSEEVENTF_LEFTDOWN)}); break;
        case Kind::Move: send({mouseAt(window, action.m_point, 0)}); break;
        case Kind::Release: send({mouseHere(MOUSEEVENTF_LEFTUP)}); break;
        case Kind::Wheel:
            // A negative count wraps in the cast and reads back as signed: -1 notch is -120,
            // stored as 0xFFFFFF88.
            send({mouseHere(MOUSEEVENTF_WHEEL, static_cast<DWORD>(action.m_notches * WHEEL_DELTA))});
            break;
        case Kind::Control:
            clickControl(window, [id = action.m_control](HWND child) { return GetDlgCtrlID(child) == id; });
            break;
        case Kind::Button:
            clickControl(window, [&text = action.m_text](HWND child) { return shownText(child) == text; });
            break;
        case Kind::Drop: sendDrop(window, action.m_point, action.m_path); break;
        case Kind::Wait: return i + 1;
        // Unlike a wait, a shot returns its own index: shotAt() on the result gives the path, and
        // the caller must go on from index + 1, since replaying from the same index returns at
        // once.
        case Kind::Shot: return i;
        }
    }
    return m_actions.size();
}

const std::string* InputScript::shotAt(size_t index) const
{
    // The range check lets replay()'s end result, the size, be passed in directly. The pointer
    // leads into the script and lasts only as long as its action list.
    return index < m_actions.size() && m_actions[index].m_kind == Kind::Shot ? &m_actions[index].m_path : nullptr;
}

std::vector<InputScript> InputScript::stages() const
{
    // Starting with one step means n waits give n + 1 steps, with empty ones where waits stand
    // first, last or side by side. Shots stay inside their step.
    std::vector<InputScript> cut(1);
    for (const auto& action : m_actions) {
        if (action.m_kind == Kind::Wait)
            cut.emplace_back();
        else
            cut.back().m_actions.push_back(action);
    }
    return cut;
}

void InputScript::click(HWND window, POINT client)
{
    auto screen = GuiThread::screenSize();
    auto point = client;
    ClientToScreen(window, &point);
    INPUT clicks[2];
    clicks[0].type = INPUT_MOUSE;
    // Absolute coordinates run over 65536 steps: rounded up, they land on the pixel itself.
    clicks[0].mi.dx = static_cast<LONG>((static_cast<long long>(point.x) * 65536 + screen.width() - 1) / screen.width());
    clicks[0].mi.dy = static_cast<LONG>((static_cast<long long>(point.y) * 65536 + screen.height() - 1) / screen.height());
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    // The release carries no position: it happens where the first input has put the pointer.
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}
