#pragma once
// What the four keyboard dialogs share: a modal dialog of a given client size in twips, centred,
// whose children the dialog makes when it opens, and the OK and Cancel outcome.

#include "platform/controls/ControlTypes.h"
#include "platform/win/WinTypes.h"

#include <string>

class KeyboardDialog {
public:
    virtual ~KeyboardDialog() = default;

    // Runs until OK or Cancel; the owner is disabled meanwhile.
    void showModal(HWND owner);
    bool cancelClose() const { return m_cancelClose; }
    void setCaption(const std::u16string& caption) { m_caption = caption; }
    HWND window() const { return m_dialog; }

    // A child at a place given in twips.
    HWND makeChild(const char16_t* windowClass, const std::u16string& text, DWORD style, int id, int left, int top,
        int width, int height, HWND parent = nullptr);

protected:
    KeyboardDialog(std::u16string caption, int clientWidth, int clientHeight);

    virtual void onCreate() = 0;
    virtual void onCommand(int id, WORD code, HWND control) = 0;
    // OK (false) or Cancel (true): the dialog closes.
    void finish(bool cancel);

    static int pixelsX(int twips);
    static int pixelsY(int twips);

private:
    static INT_PTR procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    std::u16string m_caption;
    int m_clientWidth;
    int m_clientHeight;
    HWND m_dialog = nullptr;
    bool m_cancelClose = true;
};
