/*
 * Declares a control window that handles its own messages and painting and keeps one image handle
 * together with its type and an ownership flag.
 */
#pragma once
// STATIC: text (left, centred, right, simple), icons, bitmaps, rectangles, frames and etched lines.

#include "platform/controls/ControlWindow.h"

class Static : public ControlWindow {
public:
    using ControlWindow::ControlWindow;

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void paint(HDC dc) override;

private:
    // Masks off modifier bits such as SS_NOTIFY, so the result compares directly with a type
    // constant.
    DWORD kind() const { return style() & SS_TYPEMASK; }
    void loadImage(const CREATESTRUCTW* create);
    HANDLE setImage(UINT type, HANDLE image);
    void fitToImage();
    void paintText(HDC dc, const RECT& client);
    void paintImage(HDC dc, const RECT& client);

    HANDLE m_image = nullptr;
    UINT m_imageType = IMAGE_ICON;
    bool m_ownsImage = false;
};
