#include "platform/win/HostWindow.h"

#include "platform/win/InputRouter.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowInternals.h"
#include "platform/win/WindowSurface.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

HostWindow::HostWindow(HWND hwnd, std::shared_ptr<WindowSurface> surface)
    : m_hwnd(hwnd), m_surface(std::move(surface)), m_store(this)
{
    setSurfaceType(QSurface::RasterSurface);
}

bool HostWindow::takesNoFocus(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_NOACTIVATE) != 0; }

namespace {

// The window that takes the activation a disabled window is given: the active window when it takes
// input, else the enabled pop-up the disabled one owns (its modal box).
HWND enabledPopupOf(HWND disabled)
{
    HWND active = GetActiveWindow();
    if (active && IsWindowEnabled(active))
        return active;
    HWND popup = GetWindow(disabled, GW_ENABLEDPOPUP);
    return popup != disabled ? popup : nullptr;
}

} // namespace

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
    {
        QPainter painter(m_store.paintDevice());
        painter.setClipRect(target);
        win::drawCarets(m_hwnd, painter, QPoint(0, 0));
    }
    m_store.endPaint();
    m_store.flush(target);
}

// The window under the point that takes dropped files: itself or its nearest ancestor with
// WS_EX_ACCEPTFILES.
HWND HostWindow::dropTarget(const QPointF& position) const
{
    POINT point{static_cast<LONG>(position.x()), static_cast<LONG>(position.y())};
    for (auto hwnd = win::hitTest(m_hwnd, point); hwnd; hwnd = GetAncestor(hwnd, GA_PARENT)) {
        if (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            return hwnd;
        if (hwnd == m_hwnd)
            break;
    }
    return nullptr;
}

bool HostWindow::dragEvent(QDropEvent& drop, bool dropped)
{
    auto target = dropTarget(drop.position());
    std::vector<std::u16string> files;
    for (const auto& url : drop.mimeData()->urls()) {
        if (url.isLocalFile())
            files.push_back(url.toLocalFile().toStdU16String());
    }
    if (!target || files.empty()) {
        drop.ignore();
        return true;
    }
    drop.acceptProposedAction();
    if (!dropped)
        return true;
    RECT window{};
    GetWindowRect(m_hwnd, &window);
    POINT point{window.left + static_cast<LONG>(drop.position().x()), window.top + static_cast<LONG>(drop.position().y())};
    ScreenToClient(target, &point);
    PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(win::makeDrop(files, point)), 0);
    return true;
}

bool HostWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return dragEvent(static_cast<QDropEvent&>(*event), false);
    case QEvent::Drop:
        return dragEvent(static_cast<QDropEvent&>(*event), true);
    default:
        break;
    }
    if (event->type() == QEvent::Close) {
        // The application decides: as the close button on Windows, a system command that
        // DefWindowProc turns into WM_CLOSE unless the system menu has Close disabled.
        event->ignore();
        PostMessageW(m_hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    return QWindow::event(event);
}

void HostWindow::exposeEvent(QExposeEvent*)
{
    present(QRect(QPoint(0, 0), size()));
    // The picture of a window drawn before it showed reaches the X server now, not with the next
    // drawing: a window with nothing more to draw stayed black.
    QGuiApplication::sync();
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
    InputRouter::mouseButton(m_hwnd, *event);
}

void HostWindow::mouseReleaseEvent(QMouseEvent* event)
{
    InputRouter::mouseButton(m_hwnd, *event);
}

// Qt's double click follows its press of the same click, which the router has already made one.
void HostWindow::mouseDoubleClickEvent(QMouseEvent*) { }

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
    // Qt may give the focus to every window it shows; a window that must not take it keeps the
    // active window as it was.
    if (takesNoFocus(m_hwnd))
        return;
    // The display may hand the focus to a window after a modal box has disabled it (its request
    // for the focus was still on the way when the box opened): the box keeps the activation, as
    // Windows gives it to a disabled window's enabled pop-up.
    HWND target = IsWindowEnabled(m_hwnd) ? m_hwnd : enabledPopupOf(m_hwnd);
    if (target && GetActiveWindow() != target)
        SetActiveWindow(target);
}

void HostWindow::focusOutEvent(QFocusEvent*)
{
    auto* next = dynamic_cast<HostWindow*>(QGuiApplication::focusWindow());
    if (next && takesNoFocus(next->m_hwnd))
        return;
    if (GetActiveWindow() == m_hwnd)
        SetActiveWindow(nullptr);
}
