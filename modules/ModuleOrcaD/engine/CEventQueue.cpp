/*
 * Hands engine events to a sink on a thread of its own, so that posters do not wait for the sink's
 * handlers. Post methods wrap each event in an object and put it into a ring; DeliveryLoop takes
 * the events out in order and calls the sink with the lock released. One mutex guards the ring,
 * the sink pointer and the flags, and one condition variable announces each change to them. The
 * queue must be created with new and started before Stop, which ends with the queue deleting
 * itself.
 */
#include "modules/ModuleOrcaD/engine/CEventQueue.h"

#include <chrono>
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "platform/com/Guid.h"
#include "platform/server/ComApi.h"

#include <new>
#include <system_error>
#include <thread>

namespace module_orcad {

namespace {

// The values index kOperations in CSimpleEvent, so a new or moved entry has to be matched there.
enum EventType {
    kError, kInitDone, kFirstConnectorCheckStarted, kFirstConnectorCheckFailed, kFirstConnectorCheckPass,
    kAcquisitionStarted, kAcquisitionIsReady, kAcquisitionCompleted, kAutoSettingsStarted, kAutoSettingsCompleted,
    kAutoSettingsAborted, kLiveFiberDetected, kEvent12, kEvent13, kSourceStopped, kVflStopped, kEvent16, kEvent17,
    kEvent18,
};

// The copy of a poster's text, or nothing for a null text.
std::optional<std::string> copyOf(const char* text)
{
    if (!text)
        return std::nullopt;
    try {
        return std::string(text);
    } catch (const std::bad_alloc&) {
        ThrowError(E_OUTOFMEMORY);
    }
}

// Gives a null text back as null, distinct from an empty one. The pointer lasts only as long as
// the event, so a sink must copy what it wants to keep.
const char* pointerOf(const std::optional<std::string>& text)
{
    return text ? text->c_str() : nullptr;
}

class CErrorEvent final : public CQueuedEvent {
public:
    CErrorEvent(const char* additionalInfo, const char* source, LONG number, const char* description,
        const char* helpFile, LONG helpContext, const char* interfaceId)
        : CQueuedEvent(kError), m_additionalInfo(copyOf(additionalInfo)), m_source(copyOf(source)), m_number(number),
          m_description(copyOf(description)), m_helpFile(copyOf(helpFile)), m_helpContext(helpContext),
          m_interface(copyOf(interfaceId))
    {
    }

    void Deliver(IEngineEvents& sink) override
    {
        sink.Error(pointerOf(m_additionalInfo), pointerOf(m_source), m_number, pointerOf(m_description),
            pointerOf(m_helpFile), m_helpContext, pointerOf(m_interface));
    }

private:
    std::optional<std::string> m_additionalInfo;
    std::optional<std::string> m_source;
    LONG m_number;
    std::optional<std::string> m_description;
    std::optional<std::string> m_helpFile;
    LONG m_helpContext;
    std::optional<std::string> m_interface;
};

class CAutoSettingsCompletedEvent final : public CQueuedEvent {
public:
    CAutoSettingsCompletedEvent(double range, double pulse, LONG time)
        : CQueuedEvent(kAutoSettingsCompleted), m_range(range), m_pulse(pulse), m_time(time)
    {
    }

    void Deliver(IEngineEvents& sink) override { sink.AutoSettingsCompleted(m_range, m_pulse, m_time); }

private:
    double m_range;
    double m_pulse;
    LONG m_time;
};

class CSimpleEvent final : public CQueuedEvent {
public:
    using CQueuedEvent::CQueuedEvent;

    void Deliver(IEngineEvents& sink) override
    {
        using Operation = void (IEngineEvents::*)();
        // Entries 0 and 9 are null because errors and completed auto settings carry data and have
        // their own event classes; posting either number as a simple event would call through a
        // null pointer.
        static constexpr Operation kOperations[] = {
            nullptr, &IEngineEvents::InitDone, &IEngineEvents::FirstConnectorCheckStarted,
            &IEngineEvents::FirstConnectorCheckFailed, &IEngineEvents::FirstConnectorCheckPass,
            &IEngineEvents::AcquisitionStarted, &IEngineEvents::AcquisitionIsReady,
            &IEngineEvents::AcquisitionCompleted, &IEngineEvents::AutoSettingsStarted, nullptr,
            &IEngineEvents::AutoSettingsAborted, &IEngineEvents::LiveFiberDetected, &IEngineEvents::Event12,
            &IEngineEvents::Event13, &IEngineEvents::SourceStopped, &IEngineEvents::VflStopped,
            &IEngineEvents::Event16, &IEngineEvents::Event17, &IEngineEvents::Event18,
        };
        (sink.*kOperations[GetType()])();
    }
};

std::string textOf(BSTR text)
{
    return toUtf8(text);
}

} // namespace

// Once this returns on another thread, no call into the old sink is running and its owner may
// destroy it. A handler that changes the sink must not wait, as m_delivering stays set until that
// same handler returns. Another caller must not hold a lock that the running handler needs.
void CEventQueue::SetSink(IEngineEvents* sink)
{
    std::unique_lock lock(m_lock);
    m_sink = sink;
    if (std::this_thread::get_id() != m_notifier)
        m_changed.wait(lock, [&] { return !m_delivering; });
}

// Returns false if events are still queued or in delivery after two minutes. Called from a handler
// it cannot succeed, since its own delivery counts as running.
bool CEventQueue::WaitUntilDelivered()
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::minutes(2), [&] { return !HasEvent() && !m_delivering; });
}

void CEventQueue::Start()
{
    try {
        m_thread = std::thread(&CEventQueue::ThreadNotify, this);
    } catch (const std::system_error&) {
        ThrowSystemFailure("CreateThread(_ThreadNotify)");
    }
}

// Events already queued are still delivered before the thread ends. The queue is gone or about to
// go when this returns, so the caller must not use it again.
void CEventQueue::Stop()
{
    bool join = false;
    {
        std::lock_guard lock(m_lock);
        m_close = true;
        join = std::this_thread::get_id() != m_notifier;
        // Tells ThreadNotify who deletes the queue: this method after a join, or the thread itself
        // when a handler called Stop.
        m_joined = join;
        m_changed.notify_all();
    }
    if (!join) {
        // Stopped by a delivery: the thread cannot wait for itself, it deletes the queue as it ends.
        m_thread.detach();
        return;
    }
    // The owner of what the sink points to may go once this returns: no delivery, not even the end
    // of the thread, outlives it.
    m_thread.join();
    delete this;
}

// The texts are copied while the event is built, so the caller's buffers may go afterwards. If the
// event itself cannot be allocated it is dropped, whereas a failed text copy throws E_OUTOFMEMORY.
void CEventQueue::PostErrorEvent(const char* additionalInfo, const char* source, LONG number,
    const char* description, const char* helpFile, LONG helpContext, const char* interfaceId)
{
    std::unique_ptr<CQueuedEvent> event(new (std::nothrow)
            CErrorEvent(additionalInfo, source, number, description, helpFile, helpContext, interfaceId));
    if (event)
        Enqueue(std::move(event), false);
}

void CEventQueue::PostAutoSettingsCompleted(double range, double pulse, LONG time)
{
    std::unique_ptr<CQueuedEvent> event(new (std::nothrow) CAutoSettingsCompletedEvent(range, pulse, time));
    if (event)
        Enqueue(std::move(event), false);
}

void CEventQueue::PostSimple(int type, bool coalesce)
{
    std::unique_ptr<CQueuedEvent> event(new (std::nothrow) CSimpleEvent(type));
    if (event)
        Enqueue(std::move(event), coalesce);
}

void CEventQueue::PostInitDone() { PostSimple(kInitDone); }
void CEventQueue::PostFirstConnectorCheckStarted() { PostSimple(kFirstConnectorCheckStarted); }
void CEventQueue::PostFirstConnectorCheckFailed() { PostSimple(kFirstConnectorCheckFailed); }
void CEventQueue::PostFirstConnectorCheckPass() { PostSimple(kFirstConnectorCheckPass); }
void CEventQueue::PostAcquisitionStarted() { PostSimple(kAcquisitionStarted); }
// Coalesced, so a sink slower than the measurement finds one notice waiting and not one for each
// analysis.
void CEventQueue::PostAcquisitionIsReady() { PostSimple(kAcquisitionIsReady, true); }
void CEventQueue::PostAcquisitionCompleted() { PostSimple(kAcquisitionCompleted); }
void CEventQueue::PostAutoSettingsStarted() { PostSimple(kAutoSettingsStarted); }
void CEventQueue::PostAutoSettingsAborted() { PostSimple(kAutoSettingsAborted); }
void CEventQueue::PostLiveFiberDetected() { PostSimple(kLiveFiberDetected); }
void CEventQueue::PostEvent12() { PostSimple(kEvent12); }
void CEventQueue::PostEvent13() { PostSimple(kEvent13); }
void CEventQueue::PostSourceStopped() { PostSimple(kSourceStopped); }
void CEventQueue::PostVflStopped() { PostSimple(kVflStopped); }
void CEventQueue::PostEvent16() { PostSimple(kEvent16); }
void CEventQueue::PostEvent17() { PostSimple(kEvent17); }
void CEventQueue::PostEvent18() { PostSimple(kEvent18); }

void CEventQueue::Enqueue(std::unique_ptr<CQueuedEvent> event, bool coalesce)
{
    std::lock_guard lock(m_lock);
    // One slot stays empty so that a full ring differs from an empty one: n slots hold n - 1
    // events. A new event that finds the ring full is dropped, and those queued earlier stay.
    if ((m_write + 1) % kSlots == m_read)
        return;
    if (coalesce) {
        // Dequeue leaves a null pointer behind, so only events still waiting can match. One
        // already being delivered does not, and a new notice posted meanwhile is queued.
        for (const auto& slot : m_ring) {
            if (slot && slot->GetType() == event->GetType())
                return;
        }
    }
    m_ring[m_write] = std::move(event);
    m_write = (m_write + 1) % kSlots;
    m_changed.notify_all();
}

// The caller must hold m_lock, as DeliveryLoop does.
std::unique_ptr<CQueuedEvent> CEventQueue::Dequeue()
{
    if (!HasEvent())
        return nullptr;
    auto event = std::move(m_ring[m_read]);
    m_read = (m_read + 1) % kSlots;
    return event;
}

void CEventQueue::ThreadNotify(CEventQueue* queue)
{
    {
        std::lock_guard lock(queue->m_lock);
        queue->m_notifier = std::this_thread::get_id();
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    queue->DeliveryLoop();
    CoUninitialize();
    bool joined = false;
    {
        std::lock_guard lock(queue->m_lock);
        // Read under the lock, in a block that closes before the delete, because the mutex is a
        // member of the queue being deleted.
        joined = queue->m_joined;
    }
    if (!joined)
        delete queue;
}

void CEventQueue::DeliveryLoop()
{
    bool delivering = true;
    for (;;) {
        std::unique_ptr<CQueuedEvent> event;
        IEngineEvents* sink = nullptr;
        {
            std::unique_lock lock(m_lock);
            // Queued events go before a close, as the lowest signalled event is the one seen.
            m_changed.wait(lock, [&] { return HasEvent() || m_close; });
            if (!HasEvent())
                return;
            event = Dequeue();
            // After a delivery has failed, events are still taken out but discarded for the rest
            // of the thread's life, even if SetSink provides another sink.
            sink = delivering ? m_sink : nullptr;
            // Set under the same lock as the sink is read, so SetSink either changes the pointer
            // before it is taken or sees the delivery and waits.
            m_delivering = sink != nullptr;
        }
        if (!sink)
            continue;
        try {
            event->Deliver(*sink);
        } catch (const ComError& error) {
            ComPtr<IErrorInfo> info(error.errorInfo());
            std::string source, description, helpFile;
            DWORD helpContext = 0;
            GUID iid = GUID_NULL;
            // Each detail is optional: a getter that fails leaves its text empty, and without
            // error info only the code is reported.
            if (info) {
                Bstr text;
                if (SUCCEEDED(info->GetSource(text.put())))
                    source = textOf(text.get());
                if (SUCCEEDED(info->GetDescription(text.put())))
                    description = textOf(text.get());
                if (SUCCEEDED(info->GetHelpFile(text.put())))
                    helpFile = textOf(text.get());
                info->GetHelpContext(&helpContext);
                info->GetGUID(&iid);
            }
            ReportDeliveryFailure(error.code(), source, description, helpFile, static_cast<LONG>(helpContext),
                guidToString(iid).substr(0, 100));
            delivering = false;
        } catch (...) {
            ReportDeliveryFailure(E_UNEXPECTED, {}, {}, {}, 0, {});
            delivering = false;
        }
        // Cleared only after a failure report has also finished, so SetSink waits for that call
        // into the sink too.
        std::lock_guard lock(m_lock);
        m_delivering = false;
        m_changed.notify_all();
    }
}

// Calls the sink directly, not through the ring, on the delivery thread. The pointer is read again
// because the sink may have been changed or removed during the failed delivery; with none set, the
// report is dropped.
void CEventQueue::ReportDeliveryFailure(LONG number, const std::string& source, const std::string& description,
    const std::string& helpFile, LONG helpContext, const std::string& interfaceId)
{
    IEngineEvents* sink = nullptr;
    {
        std::lock_guard lock(m_lock);
        sink = m_sink;
    }
    if (!sink)
        return;
    try {
        sink->Error("ModuleOrcaD: DuveStandardTraceSequence", source.c_str(), number, description.c_str(),
            helpFile.c_str(), helpContext, interfaceId.c_str());
    } catch (...) {
        // The sink failed on its own error report: nothing is left to tell it with.
    }
}

} // namespace module_orcad
