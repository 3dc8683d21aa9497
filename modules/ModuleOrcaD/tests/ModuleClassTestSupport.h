#pragma once
// What the module-class tests share: a simulated platform with one newer-family module on a manual
// clock, the server's classes served from this program, a module object with an event recorder
// connected, and the thread's error object.

#include "modules/ModuleOrcaD/CModuleOrcaD.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace module_orcad::class_test {

namespace event {
inline constexpr DISPID kError = 1;
inline constexpr DISPID kInitDone = 2;
inline constexpr DISPID kAcquisitionStarted = 5;
inline constexpr DISPID kAcquisitionIsReady = 6;
inline constexpr DISPID kAcquisitionCompleted = 7;
inline constexpr DISPID kAutoSettingsCompleted = 11;
} // namespace event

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
    // Runs on the notification thread after an event with that id was recorded.
    void onEvent(DISPID dispid, std::function<void()> action);

    std::vector<RecordedEvent> events() const;
    std::vector<DISPID> ids() const;
    std::size_t count(DISPID dispid) const;
    // Waits (real time) until an event with that id has arrived; the event, or one with dispid 0.
    RecordedEvent waitFor(DISPID dispid, std::chrono::milliseconds timeout = std::chrono::seconds(60));

private:
    void record(DISPID dispid, const EventArgs& args);

    ComPtr<DispatchSink<_IModuleOrcaEvents>> m_sink;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<RecordedEvent> m_events;
    std::vector<std::pair<DISPID, std::function<void()>>> m_actions;
};

class ModuleClassTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the module object and connects the recorder.
    void create();
    HRESULT initialize();
    // Creates, initialises and waits for InitDone.
    void bringUp();
    modulebus::SimulatedNewerModule& simulated();

    template <class I>
    ComPtr<I> as()
    {
        return comQuery<I>(m_module.get());
    }

    modulebus::NewerModuleSetup m_setup;
    std::shared_ptr<modulebus::ManualClock> m_clock;
    std::filesystem::path m_folder;
    ComPtr<IPlatformModule> m_module;
    std::unique_ptr<EventRecorder> m_events;
    DWORD m_cookie = 0;
};

} // namespace module_orcad::class_test
