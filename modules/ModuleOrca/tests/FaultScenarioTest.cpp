/*
 * Puts faults into the simulated module, either in its setup before it is created or while it is
 * running, and checks which events, codes and states the client sees. Faults met at initialisation
 * leave the module Defective, or Uninitialized if it cannot be bound, while those met in a run end
 * only the run and leave the module Ready. Events arrive on another thread, so a test waits for
 * the expected one before reading states, and delivers what is pending before it asserts that an
 * event did not come.
 */
#include "ModuleOrcaTestSupport.h"

#include "platform/modulebus/BusFault.h"

namespace module_orca::testing {
namespace {

using FaultScenario = ModuleTest;

// One row of the table below: the faults to set up, and the code and description expected in the
// Error event.
struct InitialisationFault {
    const char* name;
    modulebus::ModuleFaults faults;
    HRESULT code;
    const char* description;
};

TEST_F(FaultScenario, EachFaultFoundAtInitialisationEndsInItsErrorAndDefective)
{
    const InitialisationFault cases[] = {
        {"light in the fibre", {.lightInFibre = true}, kLightDetected, "Light has been detected in the fiber."},
        {"dead laser", {.deadLaser = true}, kApdDefective, "The module APD is defective."},
        {"offset stuck", {.offsetStuck = true}, kOffsetError, "A offset error occurred on the module."},
        // No data at all: the live-fibre test cannot pass a fibre it has not seen, nor claim light.
        {"never ready", {.neverReady = true}, kNoData, "The module did not return any data."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto spec = modulebus::defaultModuleSetup();
        spec.faults = c.faults;
        configure(spec);
        create();
        // The call succeeds even with a fault present, because the fault is found afterwards and
        // is reported only through the Error event.
        ASSERT_EQ(initialize(), S_OK);
        const auto error = m_events->waitFor(event::Error);
        // A wait that times out returns an event with dispid 0 and empty lists, so this check and
        // the next must come before any indexing.
        ASSERT_EQ(error.dispid, event::Error);
        ASSERT_EQ(error.texts.size(), 5u);
        EXPECT_EQ(error.texts[0], "ModuleOrca::Init");
        EXPECT_EQ(error.texts[1], "Rera.ModuleOrca.ModuleOrca.1");
        // The recorder keeps numeric arguments as doubles, which hold every 32-bit code exactly,
        // so the cast back loses nothing.
        EXPECT_EQ(HRESULT(LONG(error.numbers[0])), c.code);
        EXPECT_EQ(error.texts[2], c.description);
        EXPECT_EQ(error.texts[4], "{00000000-0000-0000-0000-000000000000}");
        LONG state = 0;
        m_module->GetModuleState(&state);
        EXPECT_EQ(state, Defective);
        EXPECT_EQ(m_events->count(event::InitDone), 0u);
        Bstr name;
        EXPECT_EQ(as<IModuleInfo>()->get_Name(name.put()), kDefective);
        // The fixture gives up its reference here, before the next case configures another setup.
        m_module = nullptr;
    }
}

TEST_F(FaultScenario, ADisconnectedModuleCannotBeBound)
{
    auto spec = modulebus::defaultModuleSetup();
    spec.faults.disconnected = true;
    configure(spec);
    create();
    // Unlike the faults above, a missing connection fails the call itself, and the module stays
    // Uninitialized instead of becoming Defective.
    EXPECT_EQ(initialize(), modulebus::kModuleDisconnected);
    LONG state = -1;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Uninitialized);
}

TEST_F(FaultScenario, ARegisterErrorDuringAnAcquisitionEndsItWithAnErrorEvent)
{
    bringUp();
    // A continuous run goes on until it is stopped, so it cannot complete by itself before the
    // fault is set.
    ASSERT_EQ(as<IAcquisitionConfig>()->put_Mode(ContinuousAveraging), S_OK);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    // Readiness shows that the run has passed its opening live-fibre check, so the fault meets the
    // averaging and not the start.
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionIsReady, 1));
    // The faults are read, changed and written back so that the other flags keep their values.
    auto faults = simulated().faults();
    faults.disconnected = true;
    simulated().setFaults(faults);
    const auto error = m_events->waitFor(event::Error);
    ASSERT_EQ(error.dispid, event::Error);
    EXPECT_EQ(error.texts[0], "ModuleOrca::OnComError");
    EXPECT_EQ(HRESULT(LONG(error.numbers[0])), modulebus::kModuleDisconnected);
    // The run still reports its usual completion after the error, unlike runs ended by light or by
    // missing data.
    ASSERT_TRUE(m_events->waitForCount(event::AcquisitionCompleted, 1));
    EAcquisitionState state = Duve;
    as<IStatus>()->get_AcquisitionState(&state);
    EXPECT_EQ(state, Idle);
    LONG moduleState = 0;
    m_module->GetModuleState(&moduleState);
    EXPECT_EQ(moduleState, Ready);
}

TEST_F(FaultScenario, LightAtTheStartOfAnAcquisitionEndsItAsALiveFibre)
{
    bringUp();
    auto faults = simulated().faults();
    // Light is switched on only after the module is up; present from the beginning, it would end
    // the initialisation as Defective.
    faults.lightInFibre = true;
    simulated().setFaults(faults);
    ASSERT_EQ(as<IAcquisitionControl>()->StartAcquisition(), S_OK);
    ASSERT_EQ(m_events->waitFor(event::LiveFiberDetected).dispid, event::LiveFiberDetected);
    // Without this delivery a completion still on its way would be missed and the zero count would
    // prove nothing.
    deliverPendingEvents();
    EXPECT_EQ(m_events->count(event::AcquisitionCompleted), 0u) << "the end that follows fires nothing";
    LONG state = 0;
    m_module->GetModuleState(&state);
    EXPECT_EQ(state, Ready);
}

// A module that stops giving data is not a live fibre: the run it was asked for ends with an
// error of its own, and neither the live fibre nor the run's usual end is reported.
TEST_F(FaultScenario, NoDataAtTheStartOfARunEndsItWithItsOwnError)
{
    struct Case {
        const char* run;
        HRESULT (IAcquisitionControl::*start)();
    };
    const Case cases[] = {
        {"acquisition", &IAcquisitionControl::StartAcquisition},
        {"automatic settings", &IAcquisitionControl::StartAutoSettings},
        {"first-connector check", &IAcquisitionControl::StartFirstConnectorCheck},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.run);
        // Each run needs a fresh setup, since a module that is still never ready would already
        // fail its initialisation with the same code.
        configure(modulebus::defaultModuleSetup());
        bringUp();
        auto faults = simulated().faults();
        faults.neverReady = true;
        simulated().setFaults(faults);
        // The temporary interface pointer lives until the end of the full expression, so the raw
        // pointer stays valid during the call.
        ASSERT_EQ((as<IAcquisitionControl>().get()->*c.start)(), S_OK);
        const auto error = m_events->waitFor(event::Error);
        ASSERT_EQ(error.dispid, event::Error);
        EXPECT_EQ(error.texts[0], "ModuleOrca::OnOperationFailed");
        EXPECT_EQ(HRESULT(LONG(error.numbers[0])), kNoData);
        EXPECT_EQ(error.texts[2], "The module did not return any data.");
        deliverPendingEvents();
        // The ends of all three kinds of run are checked for each one, so a run cannot report
        // another kind's end either.
        for (DISPID end : {event::LiveFiberDetected, event::AcquisitionCompleted, event::AutoSettingsAborted,
                 event::FirstConnectorCheckFailed, event::FirstConnectorCheckPass})
            EXPECT_EQ(m_events->count(end), 0u) << "event " << end;
        LONG state = 0;
        m_module->GetModuleState(&state);
        EXPECT_EQ(state, Ready);
        EAcquisitionState running = Duve;
        as<IStatus>()->get_AcquisitionState(&running);
        EXPECT_EQ(running, Idle);
        m_module = nullptr;
    }
}

} // namespace
} // namespace module_orca::testing
