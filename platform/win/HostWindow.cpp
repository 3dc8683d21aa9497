#include "platform/win/HostWindow.h"

#include "platform/win/InputRouter.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowSurface.h"

#include <QMouseEvent>
#include <QPainter>

HostWindow::HostWindow(HWND hwnd, std::shared_ptr<WindowSurface> surface)
    : m_hwnd(hwnd), m_surface(std::move(surface)), m_store(this)
{
    setSurfaceType(QSurface::RasterSurface);
}

void HostWindow::present(const QRect& area)
{
    if (!isExposed())
        return;
    auto target = area.intersected(QRect(QPoint(0, 0), size()));
    if (target.isEmpty())
        return;
    if (m_store.size() != size())
        m_store.resize(size());
    m_store.beginPaint(target);
    {
        QPainter painter(m_store.paintDevice());
        std::lock_guard lock(m_surface->mutex());
        painter.drawImage(target, m_surface->image(), target);
    }
    m_store.endPaint();
    m_store.flush(target);
}

bool HostWindow::event(QEvent* event)
{
    if (event->type() == QEvent::Close) {
        // The application decides: WM_CLOSE reaches DefWindowProc, which destroys the window.
        event->ignore();
        PostMessageW(m_hwnd, WM_CLOSE, 0, 0);
        return true;
    }
    return QWindow::event(event);
}

void HostWindow::exposeEvent(QExposeEvent*)
{
    present(QRect(QPoint(0, 0), size()));
}

void HostWindow::resizeEvent(QResizeEvent*)
{
    win::hostGeometryChanged(m_hwnd, geometry());
    present(QRect(QPoint(0, 0), size()));
}

void HostWindow::moveEvent(QMoveEvent*)
{
    win::hostGeometryChanged(m_hwnd, geometry());
}

void HostWindow::mousePressEvent(QMouseEvent* event)
{
    InputRouter::mouseButton(m_hwnd, *event, false);
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event)
{
    InputRouter::mouseButton(m_hwnd, *event, false);
}

void HostWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    InputRouter::mouseButton(m_hwnd, *event, true);
}

void HostWindow::mouseMoveEvent(QMouseEvent* event)
{
    InputRouter::mouseMove(m_hwnd, *event);
}

void HostWindow::wheelEvent(QWheelEvent* event)
{
    InputRouter::wheel(m_hwnd, *event);
}

void HostWindow::keyPressEvent(QKeyEvent* event)
{
    InputRouter::key(m_hwnd, *event, true);
}

void HostWindow::keyReleaseEvent(QKeyEvent* event)
{
    InputRouter::key(m_hwnd, *event, false);
}

void HostWindow::focusInEvent(QFocusEvent*)
{
    if (GetActiveWindow() != m_hwnd)
        SetActiveWindow(m_hwnd);
}

void HostWindow::focusOutEvent(QFocusEvent*)
{
    if (GetActiveWindow() == m_hwnd)
        SetActiveWindow(nullptr);
}
