#pragma once
// TOOLTIPS_CLASS: a pop-up that shows the text of the tool the mouse rests on. It follows the
// mouse from the messages relayed to it, waits out the initial delay on a timer, then checks on
// the same timer that the mouse is still on the tool. A tracked tool ignores the mouse: its
// program shows it at a point and ends it.

#include "platform/controls/ControlWindow.h"
#include "platform/controls/ToolTipApi.h"

#include <optional>
#include <string>
#include <vector>

class ToolTip : public ControlWindow {
public:
    using ControlWindow::ControlWindow;
    ~ToolTip() override;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Tool {
        TOOLINFOW m_info;
        std::u16string m_text;
        bool m_callback = false;
    };
    enum class Phase { Idle, Waiting, Shown, Clicked, Tracking };

    Tool* find(const TOOLINFOW* key);
    const Tool* toolAt(HWND hwnd, POINT client) const;
    bool isOver(const Tool& tool) const;
    LRESULT addTool(const TOOLINFOW* info);
    void deleteTool(const TOOLINFOW* key);
    void relay(const MSG& msg);
    void onTimer();
    void show();
    void showAt(POINT where);
    void hide();
    void track(bool activate, const TOOLINFOW* key);
    std::u16string textOf(const Tool& tool) const;
    void setDelay(WPARAM which, int milliseconds);
    int delay(WPARAM which) const;
    UINT textFormat() const;
    void updateSubclassHook();
    static LRESULT subclassHook(int code, WPARAM wParam, LPARAM lParam);

    std::vector<Tool> m_tools;
    bool m_active = true;
    Phase m_phase = Phase::Idle;
    // The tool the mouse is on (by index into m_tools), and the one shown last.
    std::optional<std::size_t> m_current;
    std::u16string m_shownText;
    std::u16string m_title;
    POINT m_trackPosition{};
    int m_initial = 500;
    std::optional<int> m_reshow;
    std::optional<int> m_autoPop;
    int m_maxWidth = -1;
    DWORD m_shownAt = 0;
    DWORD m_hiddenAt = 0;
};
