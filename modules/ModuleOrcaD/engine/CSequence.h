#pragma once
// A long-running measurement of the engine on a thread of its own: start, abort request, elapsed
// and remaining time and the name its failures are posted under. The owner (the engine) starts
// it, asks it to abort under the engine lock, and joins it outside that lock before deleting it;
// a derived sequence joins in its own destructor, before its members go.

#include "modules/ModuleOrcaD/engine/CEventQueue.h"

#include <atomic>
#include <future>
#include <thread>

namespace module_orcad {

class CSequence {
public:
    explicit CSequence(CEventQueue& queue) : m_queue(queue) { }
    virtual ~CSequence();
    CSequence(const CSequence&) = delete;
    CSequence& operator=(const CSequence&) = delete;

    virtual void Start();
    virtual void Abort(bool notify);
    virtual double GetTimeRemaining() { return 0.0; }
    virtual double GetTimeElapsed() { return 0.0; }
    // The name after "ModuleOrcaD: " in the Error events of the sequence.
    virtual const char* GetName() const = 0;
    // Waits for the thread without limit; a sequence never started returns at once.
    void Join();
    // Ready once the thread has posted all it will (at once for a sequence never started); a
    // waiter keeps it after the sequence goes.
    std::shared_future<void> Finished();

protected:
    virtual void Run() = 0;
    bool IsAborted() const { return m_abort.load(); }
    bool ShouldNotify() const { return m_notify.load(); }
    CEventQueue& Queue() { return m_queue; }

private:
    CEventQueue& m_queue;
    // Written under the engine lock by Abort, read by the thread between its steps.
    std::atomic<bool> m_abort{false};
    std::atomic<bool> m_notify{true};
    std::thread m_HandleThread;
    std::promise<void> m_ended;
    std::shared_future<void> m_finished = m_ended.get_future().share();
};

} // namespace module_orcad
