#pragma once
// An event object for the waits of this layer: manual- or auto-reset, signalled or not. Every
// event shares one mutex, so that a wait for all of several events takes them at once.

#include <memory>
#include <mutex>
#include <vector>

class MessageQueue;

class KernelEvent {
public:
    KernelEvent(bool manualReset, bool signalled);

    static std::mutex& mutex();

    // The functions below expect mutex() held.
    bool isSignalled() const { return m_signalled; }
    // Takes the signal: an auto-reset event is reset by the wait it releases.
    void consume();
    void set(std::vector<std::shared_ptr<MessageQueue>>& toWake);
    void reset() { m_signalled = false; }
    void addWaiter(const std::shared_ptr<MessageQueue>& queue);
    void removeWaiter(const MessageQueue* queue);

private:
    bool m_manualReset;
    bool m_signalled;
    std::vector<std::weak_ptr<MessageQueue>> m_waiters;
};
