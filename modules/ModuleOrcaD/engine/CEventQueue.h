#pragma once
// The engine's module events on their way to the sink: any thread posts into a ring of 20 slots
// (at most 19 events; what does not fit is dropped), and one notification thread delivers them in
// posting order, outside the lock, so that no poster ever waits for a client.
//
// Stop ends the notification thread after it drained what is left (undelivered when the sink is
// null): called on another thread it waits for the thread's end and deletes the queue; called by a
// delivery it leaves the thread to delete the queue as it ends. A delivery that throws is
// reported to the sink as an Error and ends delivery, but the thread keeps the queue alive until
// Stop, because the engine goes on posting to it until its teardown.

#include "modules/ModuleOrcaD/engine/IEngineEvents.h"

#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace module_orcad {

class CQueuedEvent {
public:
    explicit CQueuedEvent(int type) : m_type(type) { }
    virtual ~CQueuedEvent() = default;
    virtual void Deliver(IEngineEvents& sink) = 0;
    int GetType() const { return m_type; }

private:
    int m_type;
};

class CEventQueue {
public:
    static constexpr std::size_t kSlots = 20;

    CEventQueue() = default;
    // Only for a queue whose thread never started: a started queue is deleted by its thread.
    ~CEventQueue() = default;
    CEventQueue(const CEventQueue&) = delete;
    CEventQueue& operator=(const CEventQueue&) = delete;

    // Once it returns, a sink it replaced is no longer called, so that its owner may go (a
    // delivery in progress on another thread is waited for).
    void SetSink(IEngineEvents* sink);
    // Starts the notification thread; raises the thread creation's failure.
    void Start();
    // Tells the thread to close and, unless called on it, waits for its end; nothing may touch the
    // queue afterwards.
    void Stop();

    // Returns once every event posted before the call has been delivered (or dropped with no
    // sink); false after two minutes (a hang).
    bool WaitUntilDelivered();

    void PostErrorEvent(const char* additionalInfo, const char* source, LONG number, const char* description,
        const char* helpFile, LONG helpContext, const char* interfaceId);
    void PostInitDone();
    void PostFirstConnectorCheckStarted();
    void PostFirstConnectorCheckFailed();
    void PostFirstConnectorCheckPass();
    void PostAcquisitionStarted();
    // Coalescing: nothing is queued while an AcquisitionIsReady waits in the ring.
    void PostAcquisitionIsReady();
    void PostAcquisitionCompleted();
    void PostAutoSettingsStarted();
    void PostAutoSettingsCompleted(double range, double pulse, LONG time);
    void PostAutoSettingsAborted();
    void PostLiveFiberDetected();
    void PostEvent12();
    void PostEvent13();
    void PostSourceStopped();
    void PostVflStopped();
    void PostEvent16();
    void PostEvent17();
    void PostEvent18();

private:
    void PostSimple(int type, bool coalesce = false);
    void Enqueue(std::unique_ptr<CQueuedEvent> event, bool coalesce);
    std::unique_ptr<CQueuedEvent> Dequeue();
    static void ThreadNotify(CEventQueue* queue);
    void DeliveryLoop();
    void ReportDeliveryFailure(LONG number, const std::string& source, const std::string& description,
        const std::string& helpFile, LONG helpContext, const std::string& interfaceId);
    bool HasEvent() const { return m_read != m_write; }

    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_close = false;
    std::array<std::unique_ptr<CQueuedEvent>, kSlots> m_ring;
    std::size_t m_read = 0;
    std::size_t m_write = 0;
    IEngineEvents* m_sink = nullptr;
    bool m_delivering = false;
    std::thread::id m_notifier;
    std::thread m_thread;
    // Stop waits for the thread, so the thread leaves the queue to it.
    bool m_joined = false;
};

} // namespace module_orcad
