#pragma once
// The Qt window that shows a visible top-level window on the user-interface thread, and turns
// Qt's input into our messages. Child windows are ours, not Qt's: they live in the surface.

#include "platform/win/WinTypes.h"

#include <QBackingStore>
#include <QWindow>

#include <memory>

class QDropEvent;

class WindowSurface;

class HostWindow : public QWindow {
public:
    HostWindow(HWND hwnd, std::shared_ptr<WindowSurface> surface);

    void present(const QRect& area);

protected:
    bool event(QEvent* event) override;
    void exposeEvent(QExposeEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The window has WS_EX_NOACTIVATE: it never becomes the active window.
    static bool takesNoFocus(HWND hwnd);
    HWND dropTarget(const QPointF& position) const;
    bool dragEvent(QDropEvent& drop, bool dropped);

    HWND m_hwnd;
    std::shared_ptr<WindowSurface> m_surface;
    QBackingStore m_store;
};
