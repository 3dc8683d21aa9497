#pragma once
// A waitable object of this layer (event, mutex, thread). Every object shares one mutex, so that
// a wait for all of several objects takes them at once; waiters are the queues of the threads
// that sleep on the object.

#include "platform/win/WinTypes.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class MessageQueue;

class KernelObject {
public:
    enum class Take { NotYet, Taken, TakenAbandoned };

    virtual ~KernelObject() = default;
    static std::mutex& mutex();

    // The functions below expect mutex() held.
    // Takes the object for the thread when it is signalled for it: an auto-reset event resets, a
    // mutex becomes the thread's.
    virtual Take take(DWORD thread) = 0;
    // Undoes take() for a wait for all objects that could not complete.
    virtual void giveBack(DWORD thread) = 0;
    // An object another process can signal wakes nobody here: its waits look again now and then.
    virtual bool needsPolling() const { return false; }
    void addWaiter(const std::shared_ptr<MessageQueue>& queue);
    void removeWaiter(const MessageQueue* queue);
    // The threads sleeping on the object now: a test sets it once they are all there.
    std::size_t waiterCount() const;

protected:
    // The queues to wake (outside the mutex) now that the object is signalled.
    void collectWaiters(std::vector<std::shared_ptr<MessageQueue>>& toWake);

private:
    std::vector<std::weak_ptr<MessageQueue>> m_waiters;
};
