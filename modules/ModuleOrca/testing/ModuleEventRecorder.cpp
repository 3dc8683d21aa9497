/*
 * Subscribes to the module's events, stores each with its arguments, wakes waiting tests and then
 * runs the actions registered for it. One mutex guards the events and the actions, as events may
 * arrive on another thread than the one that waits.
 */
#include "modules/ModuleOrca/testing/ModuleEventRecorder.h"

#include "platform/com/Bstr.h"

namespace module_orca::testing {

EventRecorder::EventRecorder() : m_sink(DispatchSink<_IModuleOrcaEvents>::create())
{
    // Only these identifiers are recorded. The handlers hold a bare this, so the recorder must
    // outlive any event delivery.
    for (DISPID dispid = 1; dispid <= 15; ++dispid)
        m_sink->on(dispid, [this, dispid](const EventArgs& args) { record(dispid, args); });
}

void EventRecorder::onEvent(DISPID dispid, std::function<void()> action)
{
    std::lock_guard lock(m_mutex);
    m_actions.emplace_back(dispid, std::move(action));
}

void EventRecorder::record(DISPID dispid, const EventArgs& args)
{
    RecordedEvent event;
    event.dispid = dispid;
    for (UINT i = 0; i < args.count(); ++i) {
        event.types.push_back(args[i].vt);
        // Texts and numbers go to separate lists, so their indexes are not argument positions: a
        // string followed by 5 gives numbers[0] = 5. types keeps the full order.
        if (args[i].vt == VT_BSTR)
            event.texts.push_back(toUtf8(args[i].bstrVal));
        else
            event.numbers.push_back(args.toDouble(i));
    }
    // Copied under the lock and run after it is released, so an action may call back into the
    // recorder without deadlock. A waiter can wake before the actions finish.
    std::vector<std::function<void()>> actions;
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        for (auto& [id, action] : m_actions)
            if (id == dispid)
                actions.push_back(action);
        m_arrived.notify_all();
    }
    for (auto& action : actions)
        action();
}

std::vector<RecordedEvent> EventRecorder::events() const
{
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<DISPID> EventRecorder::ids() const
{
    std::lock_guard lock(m_mutex);
    std::vector<DISPID> ids;
    for (const auto& event : m_events)
        ids.push_back(event.dispid);
    return ids;
}

std::size_t EventRecorder::count(DISPID dispid) const
{
    std::lock_guard lock(m_mutex);
    std::size_t count = 0;
    for (const auto& event : m_events)
        count += event.dispid == dispid;
    return count;
}

// Returns the earliest match, even one recorded before the call; a timeout gives a
// default-constructed event.
RecordedEvent EventRecorder::waitFor(DISPID dispid, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    RecordedEvent found;
    m_arrived.wait_for(lock, timeout, [&] {
        for (const auto& event : m_events) {
            if (event.dispid == dispid) {
                found = event;
                return true;
            }
        }
        return false;
    });
    return found;
}

// Earlier events count too, so a count already reached returns true at once.
bool EventRecorder::waitForCount(DISPID dispid, std::size_t count, std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_arrived.wait_for(lock, timeout, [&] {
        std::size_t seen = 0;
        for (const auto& event : m_events)
            seen += event.dispid == dispid;
        return seen >= count;
    });
}

} // namespace module_orca::testing
