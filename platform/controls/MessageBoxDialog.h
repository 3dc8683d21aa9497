#pragma once
// The dialog behind MessageBoxW: its icon, text and buttons laid out from the text's size, the
// answer being the id of the button pressed.

#include "platform/controls/DialogApi.h"

#include <string>
#include <vector>

class MessageBoxDialog {
public:
    MessageBoxDialog(std::u16string text, std::u16string caption, UINT type);

    int run(HWND owner);

    static MessageBoxHook setHook(MessageBoxHook hook);

private:
    struct ButtonChoice {
        int id;
        std::u16string label;
    };

    static INT_PTR procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    std::vector<ButtonChoice> buttons() const;
    DialogTemplate layout() const;
    bool hasButton(int id) const;
    // The answer to Escape and to closing: Cancel, or OK when it is the only button.
    int escapeAnswer() const;
    void onCommand(HWND hwnd, int id) const;
    void askHook(HWND hwnd) const;
    // The button that gives a hook's answer; 0 when the box has none that means it.
    int buttonFor(int answer) const;
    void drawIcon(const DRAWITEMSTRUCT& item) const;

    std::u16string m_text;
    std::u16string m_caption;
    UINT m_type = MB_OK;
};
