/*
 * Declares a control that serves all button kinds in one class: its style bits, read afresh by
 * kind(), select the behaviour, and handle() drives the private methods that change and paint the
 * state.
 */
#pragma once
// BUTTON: push buttons (default or not, push-like, owner-drawn), check boxes, radio buttons and
// group boxes.

#include "platform/controls/ControlWindow.h"

class Button : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    DWORD kind() const { return style() & BS_TYPEMASK; }
    bool isPushButton() const;
    bool isCheckable() const;
    bool isRadio() const;
    LRESULT dialogCode() const;
    void setCheck(UINT state);
    void setPushed(bool pushed);
    void click();
    void uncheckGroupSiblings();
    void onButtonDown();
    void onButtonUp();
    void onMouseMove(LPARAM lParam);
    void onFocus(bool gained);

    void paintPush(HDC dc, const RECT& client);
    void paintCheck(HDC dc, const RECT& client);
    void paintGroupBox(HDC dc, const RECT& client);
    void paintOwnerDraw(HDC dc, const RECT& client);
    void paintLabel(HDC dc, RECT rect, UINT format);

    UINT m_check = BST_UNCHECKED;
    // Whether the button looks pressed. During a mouse press it follows the pointer, while
    // m_tracking stays true until release or loss of the capture.
    bool m_pushed = false;
    bool m_tracking = false;
    // Borrowed from the sender of BM_SETIMAGE; m_imageType tells what kind of handle it is.
    HANDLE m_image = nullptr;
    UINT m_imageType = IMAGE_BITMAP;
};
