#pragma once
// A simulated platform with one newer-family module on a manual clock, an engine bound to it, and
// a sink that records the engine's events.

#include "modules/ModuleOrcaD/engine/CDuveModule.h"
#include "platform/com/TemporaryFolder.h"
#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace module_orcad::engine_test {

struct RecordedEvent {
    std::string name;
    std::string additionalInfo;
    LONG number = 0;
    bool textsNull = false;
};

class RecordingSink : public IEngineEvents {
public:
    static RecordedEvent named(const char* name)
    {
        RecordedEvent event;
        event.name = name;
        return event;
    }

    void Error(const char* info, const char* source, LONG number, const char* description, const char* helpFile,
        LONG, const char* interfaceId) override
    {
        record({"Error", info ? info : "", number, !info && !source && !description && !helpFile && !interfaceId});
    }
    void InitDone() override { record(named("InitDone")); }
    void FirstConnectorCheckStarted() override { record(named("FirstConnectorCheckStarted")); }
    void FirstConnectorCheckFailed() override { record(named("FirstConnectorCheckFailed")); }
    void FirstConnectorCheckPass() override { record(named("FirstConnectorCheckPass")); }
    void AcquisitionStarted() override { record(named("AcquisitionStarted")); }
    void AcquisitionIsReady() override { record(named("AcquisitionIsReady")); }
    void AcquisitionCompleted() override { record(named("AcquisitionCompleted")); }
    void AutoSettingsStarted() override { record(named("AutoSettingsStarted")); }
    void AutoSettingsCompleted(double, double, LONG) override { record(named("AutoSettingsCompleted")); }
    void AutoSettingsAborted() override { record(named("AutoSettingsAborted")); }
    void LiveFiberDetected() override { record(named("LiveFiberDetected")); }
    void Event12() override { record(named("Event12")); }
    void Event13() override { record(named("Event13")); }
    void SourceStopped() override { record(named("SourceStopped")); }
    void VflStopped() override { record(named("VflStopped")); }
    void Event16() override { record(named("Event16")); }
    void Event17() override { record(named("Event17")); }
    void Event18() override { record(named("Event18")); }

    // Waits (for real, as events come from the notification thread) until `count` events arrived.
    std::vector<RecordedEvent> waitFor(size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_events.size() >= count; });
        return m_events;
    }
    // Waits (for real) until the events so far satisfy `done`, at most 60 s; returns them.
    template <class Done>
    std::vector<RecordedEvent> waitUntil(Done done)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return done(m_events); });
        return m_events;
    }
    // Waits (for real) until an event named one of `names` arrived; false after 60 s. A run's state
    // turns idle before the notification thread has delivered its last events.
    bool waitForAnyOf(std::initializer_list<std::string_view> names)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(60), [&] {
            return std::any_of(m_events.begin(), m_events.end(), [&](const RecordedEvent& e) {
                return std::find(names.begin(), names.end(), e.name) != names.end();
            });
        });
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }
    std::vector<RecordedEvent> events()
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

protected:
    virtual void record(RecordedEvent event)
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<RecordedEvent> m_events;
};

inline size_t countOf(const std::vector<RecordedEvent>& events, const std::string& name)
{
    return static_cast<size_t>(
        std::count_if(events.begin(), events.end(), [&](const RecordedEvent& e) { return e.name == name; }));
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { configure(modulebus::defaultNewerModuleSetup()); }
    void TearDown() override
    {
        m_engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }

    void configure(modulebus::NewerModuleSetup setup)
    {
        m_engine.reset();
        m_sink.clear();
        m_setup = setup;
        m_clock = std::make_shared<modulebus::ManualClock>();
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
        m_folder = makeTemporaryFolder("orcad-engine");
        modulebus::PlatformConfig config;
        config.newerModules.push_back(std::move(setup));
        config.diagnosticsFolder = m_folder;
        modulebus::SimulatedPlatform::instance().configure(config, m_clock);
        ASSERT_EQ(modulebus::registerPlatformClasses(), S_OK);
        m_engine = std::make_unique<CDuveModule>(m_clock);
    }

    modulebus::SimulatedNewerModule& module()
    {
        return *modulebus::SimulatedPlatform::instance().newerModule(m_setup.address);
    }

    void initialize(bool powerManagement = false)
    {
        m_engine->SetPowerManagement(powerManagement);
        const auto& a = m_setup.address;
        m_engine->Initialize(a.card, a.link, a.unit, a.slot, &m_sink);
    }

    // Initialises and waits for the end of start-up; true when InitDone came.
    bool initializeToIdle(bool powerManagement = false)
    {
        initialize(powerManagement);
        const auto events = m_sink.waitFor(1);
        return !events.empty() && events.front().name == "InitDone";
    }

    // Waits (for real) until the module is idle again; false after 60 s.
    bool becomesIdle()
    {
        for (int i = 0; i < 12000; ++i) {
            if (m_engine->GetModuleState() == kStateIdle)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // Every event the engine sends for what it ran so far, once the sink has them all: the
    // sequence thread is joined (a quiet stop sends nothing), then the locator is switched on and
    // off, and its VflStopped, queued behind everything the sequence posted, is waited for. The
    // locator's events are left out.
    std::vector<RecordedEvent> everyEventSoFar(RecordingSink& sink)
    {
        m_engine->Stop(false);
        const size_t markers = countOf(sink.events(), "VflStopped");
        m_engine->StartVfl(false);
        m_engine->StopVfl();
        std::vector<RecordedEvent> events = sink.waitUntil(
            [&](const std::vector<RecordedEvent>& so) { return countOf(so, "VflStopped") > markers; });
        std::erase_if(events, [](const RecordedEvent& e) { return e.name == "VflStopped"; });
        return events;
    }

    static HRESULT codeOf(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const ComError& error) {
            return error.code();
        }
        return S_OK;
    }

    modulebus::NewerModuleSetup m_setup;
    std::shared_ptr<modulebus::ManualClock> m_clock;
    std::filesystem::path m_folder;
    RecordingSink m_sink;
    std::unique_ptr<CDuveModule> m_engine;
};

} // namespace module_orcad::engine_test
