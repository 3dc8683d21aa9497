#pragma once
// The dialog manager's state for one dialog window, and the default dialog procedure (DefDlgProcW):
// the dialog procedure first, then the default handling of focus, the default button, fonts and
// closing. A dialog of any window class whose procedure calls DefDlgProcW gets one.

#include "platform/controls/ControlTypes.h"
#include "platform/win/WinApi.h"

class DialogWindow {
public:
    explicit DialogWindow(HWND hwnd) : m_hwnd(hwnd) { }
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    static bool registerClass();
    // The state of a dialog; made on first use, dropped on WM_NCDESTROY.
    static DialogWindow* of(HWND hwnd);
    static DialogWindow* find(HWND hwnd);
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // The dialog procedure of the dialog this thread is creating: it takes the dialog's first
    // message (WM_NCCREATE), so that it hears WM_CREATE too. Returns the previous one.
    static DLGPROC exchangeCreationProc(DLGPROC proc);

    HWND hwnd() const { return m_hwnd; }
    bool isEnded() const { return m_ended; }
    INT_PTR result() const { return m_result; }
    void end(INT_PTR result);

    // The template's font; the dialog deletes it when it goes.
    void adoptFont(HFONT font);
    HFONT font() const { return m_font; }
    // Width and height of a dialog unit, times 4 and 8: the font's average character width and height.
    SIZE baseUnits() const;
    static SIZE baseUnitsOf(HFONT font);

    // Moves the focus as the keyboard interface does: an edit's text is selected, and the default
    // button's look follows the focus. Any window's children will do; a dialog's default button
    // follows the focus.
    static void moveFocus(HWND dialog, HWND control);
    void focusControl(HWND control);
    LRESULT defaultId() const;
    void setDefaultId(int id);
    // Takes the button made with BS_DEFPUSHBUTTON as the default, once the items exist.
    void rememberDefaultButton();
    // Where the template put the window, and whether it centred it (DS_CENTER).
    void rememberPlacement(bool centred);
    // The corner of a window of that size centred on its owner's top-level window, or the screen.
    static POINT centredOn(HWND owner, SIZE size);

private:
    static bool returnsValueDirectly(UINT message);
    LRESULT handleDefault(UINT message, WPARAM wParam, LPARAM lParam);
    void restoreFocus();
    void placeOnScreen();
    void saveFocus();
    void showDefaultOn(HWND button);
    HWND currentDefaultButton() const;

    HWND m_hwnd = nullptr;
    bool m_ended = false;
    INT_PTR m_result = 0;
    HFONT m_font = nullptr;
    HFONT m_ownedFont = nullptr;
    HWND m_savedFocus = nullptr;
    int m_defaultId = 0;
    RECT m_created{};
    bool m_centred = false;
    bool m_shown = false;
};
