/*
 * Holds a window's pixels in an image of at least one pixel each way and passes drawn areas to its
 * host. Areas drawn off the user-interface thread are gathered in a region until presentPending
 * shows their bounding rectangle in one go. The image and that region have separate mutexes.
 */
#include "platform/win/WindowSurface.h"

#include "platform/win/GuiThread.h"
#include "platform/win/HostWindow.h"

#include <QPainter>

WindowSurface::WindowSurface(QSize size)
    : m_image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    m_image.fill(Qt::white);
}

void WindowSurface::resize(QSize size)
{
    size = size.expandedTo(QSize(1, 1));
    std::lock_guard lock(m_mutex);
    if (size == m_image.size())
        return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::white);
    QPainter painter(&resized);
    painter.drawImage(0, 0, m_image);
    painter.end();
    m_image = std::move(resized);
}

void WindowSurface::drawn(const QRect& area)
{
    if (GuiThread::isCurrent()) {
        if (m_host)
            m_host->present(area);
        return;
    }
    {
        std::lock_guard lock(m_pendingMutex);
        m_pending += area;
    }
    // Raised after the region has grown. presentPending lowers the flag before it takes the
    // region, so an area added in between raises it again and isn't lost.
    m_hasPending.store(true);
    GuiThread::wake();
}

void WindowSurface::presentPending()
{
    if (!m_hasPending.exchange(false))
        return;
    QRegion pending;
    {
        std::lock_guard lock(m_pendingMutex);
        pending.swap(m_pending);
    }
    if (m_host)
        m_host->present(pending.boundingRect());
}
