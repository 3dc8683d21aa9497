#pragma once
// The backing image of one top-level window. The window and all its child windows draw into
// it; a visible window on the user-interface thread shows it through its HostWindow.

#include <QImage>
#include <QRegion>

#include <atomic>
#include <mutex>

class HostWindow;

class WindowSurface {
public:
    explicit WindowSurface(QSize size);

    // Drawing holds the mutex while it touches the image.
    std::mutex& mutex() { return m_mutex; }
    QImage& image() { return m_image; }

    // Keeps what was drawn where the old and new sizes overlap; the rest is white.
    void resize(QSize size);
    // Shows the drawn area now when called on the user-interface thread, else at its next wake.
    void drawn(const QRect& area);
    // User-interface thread: shows what was drawn by other threads.
    void presentPending();

    void setHost(HostWindow* host) { m_host = host; }
    HostWindow* host() const { return m_host; }

private:
    std::mutex m_mutex;
    QImage m_image;
    HostWindow* m_host = nullptr;
    std::mutex m_pendingMutex;
    QRegion m_pending;
    std::atomic<bool> m_hasPending{false};
};
