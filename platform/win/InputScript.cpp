#include "platform/win/InputScript.h"

#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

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

int keyOf(const std::string& name)
{
    for (const auto& k : kKeyNames) {
        if (name == k.m_name)
            return k.m_key;
    }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return std::toupper(static_cast<unsigned char>(name[0]));
    if (name.size() >= 2 && name[0] == 'F') {
        int number = std::atoi(name.c_str() + 1);
        if (number >= 1 && number <= 12)
            return VK_F1 + number - 1;
    }
    return 0;
}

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

bool parseClick(const std::string& text, InputScript::Action& action)
{
    int x = 0;
    int y = 0;
    char comma = 0;
    std::istringstream in(text);
    if (!(in >> x >> comma >> y) || comma != ',' || !in.eof())
        return false;
    action.m_click = true;
    action.m_point = {x, y};
    return true;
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
            ok = parseClick(item.substr(6), action);
        else if (item.rfind("key:", 0) == 0)
            ok = parseKey(item.substr(4), action);
        if (!ok) {
            error = item;
            return std::nullopt;
        }
        script.m_actions.push_back(std::move(action));
    }
    return script;
}

void InputScript::replay(HWND window) const
{
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        replay(window, i);
}

void InputScript::replay(HWND window, std::size_t index) const
{
    if (index >= m_actions.size())
        return;
    const auto& action = m_actions[index];
    if (action.m_click) {
        click(window, action.m_point);
        return;
    }
    for (int modifier : action.m_modifiers)
        sendKey(modifier, true);
    sendKey(action.m_key, true);
    sendKey(action.m_key, false);
    for (auto it = action.m_modifiers.rbegin(); it != action.m_modifiers.rend(); ++it)
        sendKey(*it, false);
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
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}
