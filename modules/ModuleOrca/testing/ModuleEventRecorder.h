#pragma once
// A recorder of the module events (_IModuleOrcaEvents) for the tests of both module families: its
// sink is advised on a module object, and the tests read and wait for what arrived.

#include "modules/ModuleInterfaces/ModuleInterfaces.h"
#include "platform/dispatch/DispatchSink.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace module_orca::testing {

struct RecordedEvent {
    DISPID dispid = 0;
    std::vector<VARTYPE> types;      // argument types in declaration order
    std::vector<double> numbers;     // numeric arguments in declaration order
    std::vector<std::string> texts;  // text arguments in declaration order
};

class EventRecorder {
public:
    EventRecorder();
    IDispatch* sink() { return m_sink.get(); }
    // Runs on the delivering thread after an event with that id was recorded.
    void onEvent(DISPID dispid, std::function<void()> action);

    std::vector<RecordedEvent> events() const;
    std::vector<DISPID> ids() const;
    std::size_t count(DISPID dispid) const;
    // Waits (real time) until an event with that id has arrived; the event, or one with dispid 0.
    RecordedEvent waitFor(DISPID dispid, std::chrono::milliseconds timeout = std::chrono::seconds(120));
    // Waits until the count of events with that id reaches `count`.
    bool waitForCount(DISPID dispid, std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(120));

private:
    void record(DISPID dispid, const EventArgs& args);

    ComPtr<DispatchSink<_IModuleOrcaEvents>> m_sink;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<RecordedEvent> m_events;
    std::vector<std::pair<DISPID, std::function<void()>>> m_actions;
};

} // namespace module_orca::testing
