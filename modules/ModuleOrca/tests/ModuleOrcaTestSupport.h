#pragma once
// What the ModuleOrca tests share: a simulated platform on a manual clock that the controller's
// own sleeps move on, the ModuleOrca class served from this process, and a recorder of its events.

#include "modules/ModuleInterfaces/ModuleInterfacesDispids.h"
#include "modules/ModuleOrca/ModuleOrca.h"
#include "modules/ModuleOrca/testing/ManualEngineClock.h"
#include "modules/ModuleOrca/testing/ModuleEventRecorder.h"
#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace module_orca::testing {

namespace event = ::dispid::_IModuleOrcaEvents;

// A platform with one simulated module (the default one unless a test gives another) and a
// ModuleOrca object with an event recorder connected.
class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { configure(modulebus::defaultModuleSetup()); }
    void TearDown() override;

    void configure(modulebus::ModuleSetup spec);
    // Creates the module object and connects the recorder.
    void create();
    // Initialize at the module's position; the HRESULT.
    HRESULT initialize();
    // Creates, initialises and waits for InitDone.
    void bringUp();
    // Returns once every event of what the module was asked has been delivered, so that a test
    // can assert that nothing more came; `ended`: the operation asked for is over (else one that
    // goes on has taken what it was asked).
    void deliverPendingEvents(bool ended = true);

    modulebus::SimulatedModule& simulated();
    std::string errorDescription();

    template <class I>
    ComPtr<I> as()
    {
        return comQuery<I>(m_module.get());
    }

    modulebus::ModuleSetup m_spec;
    std::shared_ptr<modulebus::ManualClock> m_clock;
    ComPtr<IPlatformModule> m_module;
    std::unique_ptr<EventRecorder> m_events;
    DWORD m_cookie = 0;
};

std::vector<double> doubles(SAFEARRAY* array);
std::vector<std::uint16_t> ushorts(SAFEARRAY* array);
std::vector<std::uint8_t> bytes(SAFEARRAY* array);

} // namespace module_orca::testing
