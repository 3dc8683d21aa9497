#pragma once
// The base of every standard control: the object behind one control window, reached through the
// window's first extra bytes, with what all controls share (font, colours from the parent,
// notifications, painting through GDI).

#include "platform/controls/ControlTypes.h"
#include "platform/gdi/GdiApi.h"

#include <string>

class ControlWindow {
public:
    explicit ControlWindow(HWND hwnd) : m_hwnd(hwnd) { }
    virtual ~ControlWindow() = default;
    ControlWindow(const ControlWindow&) = delete;
    ControlWindow& operator=(const ControlWindow&) = delete;

    HWND hwnd() const { return m_hwnd; }
    // One message; what the control does not handle goes to handleDefault.
    virtual LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    // The window procedure of a control class whose object is a T made on WM_NCCREATE.
    template<typename T>
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Registers a control class; its windows keep their object in the first extra bytes.
    static ATOM registerClass(LPCWSTR name, WNDPROC proc, UINT classStyle);

protected:
    LRESULT handleDefault(UINT message, WPARAM wParam, LPARAM lParam);
    // The modifier keys that extend a selection or move by words and items.
    static bool shiftDown() { return GetKeyState(VK_SHIFT) & 0x8000; }
    static bool controlDown() { return GetKeyState(VK_CONTROL) & 0x8000; }
    virtual void paint(HDC dc) = 0;

    DWORD style() const;
    void setStyle(DWORD style);
    int id() const;
    HWND parent() const;
    bool isEnabled() const;
    bool hasFocus() const;
    RECT clientRect() const;
    std::u16string text() const;
    HFONT font() const;
    // The height of a line of text in the control's font.
    int lineHeight() const;
    void invalidate() const;

    // WM_COMMAND to the parent with the control's id and a notification code.
    void notifyCommand(WORD code) const;
    // WM_NOTIFY to the parent; the header is filled in here.
    LRESULT notify(NMHDR& header, UINT code) const;
    // Asks the parent for the brush and colours (WM_CTLCOLOR*), setting them on the DC.
    HBRUSH controlColor(HDC dc, UINT message) const;

    HFONT m_font = nullptr;

private:
    void paintNow(HDC dc);

    HWND m_hwnd = nullptr;
};

template<typename T>
LRESULT ControlWindow::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(static_cast<ControlWindow*>(new T(hwnd))));
    auto* control = reinterpret_cast<ControlWindow*>(GetWindowLongPtrW(hwnd, 0));
    if (!control)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (message != WM_NCDESTROY)
        return control->handle(message, wParam, lParam);
    SetWindowLongPtrW(hwnd, 0, 0);
    delete control;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}
