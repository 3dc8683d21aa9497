#pragma once
// What the module-class tests share: a simulated platform with one newer-family module on a manual
// clock, the server's classes served from this program, a module object with an event recorder
// connected, and the thread's error object.

#include "modules/ModuleInterfaces/ModuleInterfacesDispids.h"
#include "modules/ModuleOrca/testing/ModuleEventRecorder.h"
#include "modules/ModuleOrcaD/CModuleOrcaD.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/NewerModuleSetup.h"
#include "platform/modulebus/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace module_orcad::class_test {

namespace event = ::dispid::_IModuleOrcaEvents;

using module_orca::testing::EventRecorder;
using module_orca::testing::RecordedEvent;

class ModuleClassTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts m_setup's module on the simulated platform (again, after a test changed it).
    void configurePlatform();

    // Creates the module object and connects the recorder.
    void create();
    HRESULT initialize();
    // Creates, initialises and waits for InitDone.
    void bringUp();
    // Returns once the measurement under way has ended and its events have been delivered, so that
    // a test can assert that nothing more came.
    void deliverPendingEvents();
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
