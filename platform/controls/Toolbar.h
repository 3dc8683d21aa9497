#pragma once
// The tool bar ("ToolbarWindow32"): a row of flat buttons from the left, each a command sent to the
// parent as WM_COMMAND when a press is released on it. Check buttons stay down; a check group keeps
// one of its run of buttons down. It keeps the size its creator gives it (no parent alignment).

#include "platform/controls/ControlWindow.h"

#include <string>
#include <vector>

class Toolbar : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    struct Button {
        TBBUTTON data;
        std::u16string text;
    };

    bool insert(std::size_t at, const TBBUTTON* given);
    int indexOf(WPARAM command) const;
    LRESULT setState(WPARAM command, BYTE state);
    LRESULT changeState(WPARAM command, BYTE flag, bool on);
    RECT buttonRect(std::size_t index) const;
    int buttonWidth(const Button& button) const;
    int hitTest(LPARAM point) const;
    bool isUsable(std::size_t index) const;
    void check(std::size_t index);
    void onButtonDown(LPARAM point);
    void onButtonUp(LPARAM point);
    void paintButton(HDC dc, const Button& button, RECT rect, bool pushed);

    std::vector<Button> m_buttons;
    HIMAGELIST m_images = nullptr;
    // The button a press went down on, while the press lasts; -1 otherwise.
    int m_pressed = -1;
    bool m_pressInside = false;
};
