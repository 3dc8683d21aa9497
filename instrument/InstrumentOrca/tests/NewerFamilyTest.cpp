// The instrument on a controller of the newer family: the later interfaces it hands out while the
// module has them, their members with their change events, cloning a trace with its events in
// order, a settings refresh that fails part-way, and the guards of the members in every module state.

#include "FakeNewerModule.h"
#include "InstrumentTestSupport.h"
#include "platform/com/tests/ThreadError.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <string>

namespace instrument_orca::testing {
namespace {

class NewerFamily : public InstrumentTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. A fatal failure in SetUp makes GoogleTest skip the test
        // body, so no test runs when the fake's class could not be registered.
        InstrumentTest::SetUp();
        ASSERT_EQ(FakeNewerModule::registerClass(), S_OK);
        FakeNewerModule::state().reset();
    }

    void TearDown() override
    {
        // The base is torn down before the reset, so its teardown still meets the module state and
        // failures the test had set.
        InstrumentTest::TearDown();
        FakeNewerModule::state().reset();
    }

    // Attaches the instrument to the newer-family controller and waits for the relay of InitDone.
    void attachNewer()
    {
        // The sinks are advised inside create, before Initialize, so an InitDone told during the
        // call is recorded too.
        create();
        const auto& a = m_spec.address;
        // The controller argument selects the module's class, here by a braced class id;
        // Initialize takes a ProgID in the same place.
        Bstr controller(u"{6C1F3A52-0D5E-4B7A-9E21-3B8F1C2D4E60}");
        ASSERT_EQ(m_instrument->Initialize(a.card, a.link, a.unit, a.slot, controller.get(), nullptr), S_OK)
            << threadErrorDescription();
        ASSERT_TRUE(m_events.waitFor(0x02)) << "no InitDone";
        // InitDone and the ready state (2) arrive through different event interfaces, so seeing
        // one does not prove the other has come.
        ASSERT_TRUE(m_events.waitForState(2));
        // Cleared only after both waits; any earlier and a late initialisation notice would be
        // counted among the test's own events.
        m_events.clear();
    }

    // The state the module reports from now on, whatever it is.
    void reportState(LONG moduleState)
    {
        auto& state = FakeNewerModule::state();
        std::lock_guard lock(state.mutex);
        // Only the stored value changes and no event is raised here. The guard test relies on the
        // instrument's next call seeing the new state.
        state.moduleState = moduleState;
    }

    // Makes the named member of the fake return the given code. Failures are keyed by the exact
    // name, such as "put_AcquisitionOffset", and a second call for the same name replaces the
    // code.
    void failOn(const char* member, HRESULT code = E_FAIL)
    {
        auto& state = FakeNewerModule::state();
        std::lock_guard lock(state.mutex);
        state.failures[member] = code;
    }
};

// A module that is initialised before Initialize returns: a listener sees "initialising" first
// and stays on "ready".
TEST_F(NewerFamily, InitDoneBeforeInitializeReturnsIsToldAfterInitialising)
{
    {
        // The inner block gives the mutex back before Initialize runs; fake code that takes it
        // during the call would otherwise block.
        auto& state = FakeNewerModule::state();
        std::lock_guard lock(state.mutex);
        state.initDoneWithinInitialize = true;
    }
    // The steps of attachNewer are repeated here because that helper clears the log, and with it
    // the state notifications this test examines.
    create();
    const auto& a = m_spec.address;
    Bstr controller(u"{6C1F3A52-0D5E-4B7A-9E21-3B8F1C2D4E60}");
    ASSERT_EQ(m_instrument->Initialize(a.card, a.link, a.unit, a.slot, controller.get(), nullptr), S_OK)
        << threadErrorDescription();
    // Read without a wait: both states must have been told by the time Initialize returns.
    const std::vector<LONG> told = m_events.states();
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told.front(), InitializeInProgress);
    EXPECT_EQ(told.back(), Ready);
    // The count catches what the first and last entries miss: initialising, ready, initialising,
    // ready would pass both checks above but has two of them.
    EXPECT_EQ(std::count(told.begin(), told.end(), InitializeInProgress), 1);
}

TEST_F(NewerFamily, TheLaterInterfacesAreHandedOutWhileTheModuleHasThem)
{
    const IID* later[] = {&IAcquisitionConfig2::iid, &IAcquisitionConfig3::iid, &IAcquisitionConfig4::iid,
        &IAcquisitionConfig5::iid, &IAcquisitionControl2::iid, &IDuveAcquisitionOptions::iid,
        &IDuveAcquisitionOptions2::iid};
    create();
    // What QueryInterface answers for these ids depends on the attached module, so the same object
    // refuses them now and grants them after the attach.
    for (const IID* iid : later) {
        ComPtr<IUnknown> face;
        EXPECT_EQ(m_instrument->QueryInterface(*iid, face.putVoid()), E_NOINTERFACE) << "before the attach";
    }
    attachNewer();
    for (const IID* iid : later) {
        ComPtr<IUnknown> face;
        EXPECT_EQ(m_instrument->QueryInterface(*iid, face.putVoid()), S_OK);
    }
    ComPtr<IAcquisitionConfig2> config2;
    ComPtr<IAcquisitionConfig5> config5;
    m_instrument->QueryInterface(IAcquisitionConfig2::iid, config2.putVoid());
    m_instrument->QueryInterface(IAcquisitionConfig5::iid, config5.putVoid());
    // The inner cast compiles because IAcquisitionConfig5 derives from IAcquisitionConfig2. Equal
    // addresses then show that both queries were answered with the same interface pointer, not
    // with separate implementations.
    EXPECT_EQ(static_cast<void*>(config2.get()), static_cast<void*>(static_cast<IAcquisitionConfig2*>(config5.get())))
        << "one interface answers the chain";
}

// Each guard in each module state: the instrument's own code, text, source and interface.
TEST_F(NewerFamily, GuardsRefuseTheModuleStatesTheyDoNotPass)
{
    attachNewer();
    struct Guarded {
        const char* guard;
        IID iid;
        std::function<HRESULT()> call;
    };
    // One member stands for each guard, with the interface its error must name. The order has to
    // match the expected array in the loop below: present, initialised, ready.
    const Guarded members[] = {
        {"present (Name)", IModuleInfo::iid, [&] { Bstr name; return m_instrument->get_Name(name.put()); }},
        {"initialised (LaserWavelengths)", ILaser::iid,
            [&] {
                // Starts null because a refused call may leave it untouched, and SafeArrayDestroy
                // accepts null.
                SAFEARRAY* wavelengths = nullptr;
                const HRESULT hr = m_instrument->get_LaserWavelengths(&wavelengths);
                SafeArrayDestroy(wavelengths);
                return hr;
            }},
        {"ready (AcquisitionMode)", IInstrumentOrcaDispatch::iid,
            [&] { return m_instrument->put_AcquisitionMode(DispatchAcquisition); }},
    };
    // Each row gives the result per guard. In state 3, for example, the name and the wavelengths
    // can still be read and only the write that needs a ready module is refused. The text is
    // compared only for failures, so rows that pass throughout leave it null.
    const struct {
        LONG state;
        HRESULT present, initialised, ready;
        const char* text;
    } states[] = {
        {0, kNotInitialized, kNotInitialized, kNotInitialized, "The module has not been initialized."},
        {1, S_OK, kInitializing, kInitializing, "The module is currently intializing."},
        {2, S_OK, S_OK, S_OK, nullptr},
        {3, S_OK, S_OK, kBusy, "The module is busy."},
        {4, kDisconnected, kDisconnected, kDisconnected, "The module has been disconnected."},
        {5, kDefective, kDefective, kDefective, "The module is defective."},
        {7, S_OK, S_OK, S_OK, nullptr}, // beyond the known states: passes
    };
    for (const auto& row : states) {
        reportState(row.state);
        const HRESULT expected[] = {row.present, row.initialised, row.ready};
        for (std::size_t i = 0; i < std::size(members); ++i) {
            SCOPED_TRACE(std::string(members[i].guard) + " in state " + std::to_string(row.state));
            EXPECT_EQ(members[i].call(), expected[i]);
            // Taken after successful calls as well, so that an error object left by one call is
            // not mistaken for that of the next.
            const auto error = com_testing::takeThreadError();
            if (SUCCEEDED(expected[i]))
                continue;
            EXPECT_EQ(error.description, row.text);
            EXPECT_EQ(error.source, "Rera.InstrumentOrca.InstrumentOrca.1");
            EXPECT_EQ(error.iid, members[i].iid);
        }
    }
}

// The instrument's other failures of the scripting face, with their texts; a module failure that
// comes without an error object gets one under the instrument's name.
TEST_F(NewerFamily, FailuresOfTheScriptingFaceCarryTheirTextsAndSources)
{
    attachNewer();
    // Nothing moves the fake out of busy during the wait, so WaitForReady can only run out.
    reportState(Busy);
    EXPECT_EQ(m_instrument->WaitForReady(1), kReadyTimeout);
    auto error = com_testing::takeThreadError();
    EXPECT_EQ(error.description, "Timeout occured while waiting for ready state.");
    EXPECT_EQ(error.source, "Rera.InstrumentOrca.InstrumentOrca.1");
    EXPECT_EQ(error.iid, IInstrumentOrcaDispatch::iid);
    // Back to ready, so that the failures below come from their own causes and not from the busy
    // state.
    reportState(Ready);

    LONG size = 0;
    // The instrument has just been attached and has neither measured nor loaded anything, so there
    // is no trace to size.
    EXPECT_EQ(m_instrument->get_TraceSizeResult(1, &size), kNoData);
    error = com_testing::takeThreadError();
    EXPECT_EQ(error.description, "Data not available. You must load a trace or perform an acquisition.");
    EXPECT_EQ(error.iid, IInstrumentOrcaDispatch::iid);

    // The module's code must reach the caller unchanged. The error names IAcquisitionConfig2, the
    // interface the member belongs to, unlike the two failures above, which name the scripting
    // interface.
    failOn("put_HighResolution", E_ACCESSDENIED);
    EXPECT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), E_ACCESSDENIED);
    error = com_testing::takeThreadError();
    EXPECT_EQ(error.source, "Rera.InstrumentOrca.InstrumentOrca.1") << "a module without an error object of its own";
    EXPECT_EQ(error.iid, IAcquisitionConfig2::iid);
}

// Each write reaches the module, is stored, and fires its change event once, only on a change.
TEST_F(NewerFamily, LaterMembersReachTheModuleAndTellTheirChanges)
{
    attachNewer();
    auto& state = FakeNewerModule::state();
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK) << threadErrorDescription();
    // The same value again succeeds but tells nothing: the list of ids below holds 0x26 once for
    // the two writes.
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionOffset(12.5), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_EndOfFiberDefinition(7.0), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_GainModeOption(CustomGainMode), S_OK) << threadErrorDescription();
    // The filter and the dithering are switched off because they start switched on; writing true
    // would be no change and their events, 0x2F and 0x33, would not come.
    ASSERT_EQ(m_instrument->put_NumericFilter(VARIANT_FALSE), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_LaserDithering(VARIANT_FALSE), S_OK) << threadErrorDescription();
    {
        std::lock_guard lock(state.mutex);
        EXPECT_EQ(state.highResolution, VARIANT_TRUE);
        EXPECT_EQ(state.acquisitionOffset, 12.5);
        EXPECT_EQ(state.endOfFiberDefinition, 7.0);
        EXPECT_EQ(state.gainModeOption, CustomGainMode);
        EXPECT_EQ(state.numericFilter, VARIANT_FALSE);
        EXPECT_EQ(state.laserDithering, VARIANT_FALSE);
    }
    // One id for each changed value, in the order of the writes. There is no wait, so each event
    // must be recorded before its write returns.
    EXPECT_THAT(m_events.ids(), ::testing::ElementsAre(0x26, 0x31, 0x32, 0x2B, 0x2F, 0x33));
    VARIANT_BOOL highResolution = 0;
    double offset = 0.0;
    ASSERT_EQ(m_instrument->get_HighResolution(&highResolution), S_OK);
    ASSERT_EQ(m_instrument->get_AcquisitionOffset(&offset), S_OK);
    EXPECT_EQ(highResolution, VARIANT_TRUE);
    EXPECT_EQ(offset, 12.5);
}

TEST_F(NewerFamily, AWriteTheModuleRefusesIsNeitherStoredNorTold)
{
    attachNewer();
    failOn("put_AcquisitionOffset", E_INVALIDARG);
    EXPECT_EQ(m_instrument->put_AcquisitionOffset(3.0), E_INVALIDARG);
    // The start value of -1 shows that the getter really wrote its result; reading 0 then means
    // the refused 3.0 was not kept.
    double offset = -1.0;
    ASSERT_EQ(m_instrument->get_AcquisitionOffset(&offset), S_OK);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(m_events.count(0x31), 0u);
}

TEST_F(NewerFamily, SettingsWithAFiberCodeGoToTheModuleAndTellBothSettingsEvents)
{
    attachNewer();
    // The ids expected below are 27, 52, 28 and 29 in decimal, the same sequence that SetSettings
    // gives without a fibre code.
    ASSERT_EQ(m_instrument->SetSettings_2(1550e-9, 40000.0, 1e-6, FiberC), S_OK) << threadErrorDescription();
    // The analysis values the new settings reset follow the settings events.
    EXPECT_THAT(m_events.ids(), ::testing::ElementsAre(0x1B, 0x34, 0x1C, 0x1D));
    // Starts as a different code from the one set, so a getter that wrote nothing would be
    // noticed.
    EFiberCode code = FiberB;
    ASSERT_EQ(m_instrument->get_AcquisitionFiberCode(&code), S_OK);
    EXPECT_EQ(code, FiberC);
    double minimum = 0.0;
    double maximum = 0.0;
    ASSERT_EQ(m_instrument->ModuleRangeLimits(&minimum, &maximum), S_OK);
    EXPECT_EQ(minimum, 100.0);
    EXPECT_EQ(maximum, 260000.0);
}

// The refresh of RestoreDefaultConfig stops at the module's failure; the fields it had already
// changed stay changed and are told, and the error reaches the caller.
TEST_F(NewerFamily, ARefreshFailingPartWayTellsTheFieldsAlreadyChanged)
{
    attachNewer();
    // Both values are moved away from their defaults so that the restore has something to change;
    // the log is cleared afterwards, so a 0x17 seen later comes from the refresh.
    ASSERT_EQ(m_instrument->put_AcquisitionTime(30), S_OK);
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK);
    m_events.clear();
    // The test fixes the order of the refresh: the time is read before the high resolution.
    // Reading them the other way round would stop before the time and lose its event.
    failOn("get_HighResolution", E_ACCESSDENIED);
    EXPECT_EQ(m_instrument->RestoreDefaultConfig(), E_ACCESSDENIED);
    const auto ids = m_events.ids();
    EXPECT_THAT(ids, ::testing::Contains(0x17)) << "the time, read before the failure";
    EXPECT_THAT(ids, ::testing::Not(::testing::Contains(0x26))) << "the high resolution was not read";
    EXPECT_THAT(ids, ::testing::Not(::testing::Contains(0x10))) << "no ConfigChanged for a failed restore";
    LONG time = 0;
    ASSERT_EQ(m_instrument->get_AcquisitionTime(&time), S_OK);
    EXPECT_NE(time, 30);
    ASSERT_EQ(m_events.last(0x17).size(), 1u);
    // The event's single argument must be the value the getter now returns, so listeners and
    // callers agree even though the restore failed.
    EXPECT_EQ(m_events.last(0x17)[0].lVal, time);
}

TEST_F(NewerFamily, CloningATraceSetsTheModuleAndTellsTheChangesInOrder)
{
    attachNewer();
    ASSERT_EQ(m_instrument->SetSettings(1310e-9, 40000.0, 1e-6), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(30), S_OK);
    ComPtr<IAcquisitionResults2> results;
    ASSERT_EQ(m_instrument->QueryInterface(IAcquisitionResults2::iid, results.putVoid()), S_OK);
    ComPtr<ITrace> trace;
    // The trace is taken before the settings are changed, so it still carries 1310 nm and no high
    // resolution.
    ASSERT_EQ(results->get_Trace(trace.put()), S_OK) << threadErrorDescription();

    // The instrument's settings now differ from the trace's in every group the clone sets.
    ASSERT_EQ(m_instrument->SetSettings_2(1550e-9, 40000.0, 1e-6, FiberB), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK);
    ASSERT_EQ(m_instrument->put_EndOfFiberDefinition(9.5), S_OK);
    {
        auto& state = FakeNewerModule::state();
        std::lock_guard lock(state.mutex);
        // Written straight into the fake, past the instrument, whose own offset is therefore out
        // of date. Event 0x31 comes only if the clone notices the module's value.
        state.acquisitionOffset = 4.0; // the module's own, read back by the clone
    }
    m_events.clear();
    ComPtr<IAcquisitionControl2> control;
    ASSERT_EQ(m_instrument->QueryInterface(IAcquisitionControl2::iid, control.putVoid()), S_OK);
    ASSERT_EQ(control->StartCloneAcquisition(trace.get()), S_OK) << threadErrorDescription();

    // Serves as a ranking, not as an exact list: ids outside it are dropped, and 0x1C, 0x1D and
    // 0x1A may be absent. For example 0x1B, 0x34, 0x31, 0x26, 0x32, 0x05 have places 0, 1, 4, 6, 7
    // and 8, which rise, so the order holds.
    const std::vector<DISPID> order = {0x1B, 0x34, 0x1C, 0x1D, 0x31, 0x1A, 0x26, 0x32, 0x05};
    std::vector<DISPID> told;
    for (DISPID id : m_events.ids()) {
        if (std::find(order.begin(), order.end(), id) != order.end())
            told.push_back(id);
    }
    // Compares places in the ranking, not the ids themselves. Each id was filtered against it, so
    // both searches find one, and a repeated id next to itself still counts as sorted.
    EXPECT_TRUE(std::is_sorted(told.begin(), told.end(), [&](DISPID a, DISPID b) {
        return std::find(order.begin(), order.end(), a) < std::find(order.begin(), order.end(), b);
    })) << ::testing::PrintToString(told);
    for (DISPID expected : {0x1B, 0x34, 0x31, 0x26, 0x32})
        EXPECT_THAT(told, ::testing::Contains(expected)) << expected;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 0x05) << "the start is told last";
    EXPECT_EQ(std::count(told.begin(), told.end(), 0x05), 1);

    double wavelength = 0.0;
    m_instrument->get_Wavelength(&wavelength);
    // The tolerance is a millionth of a nanometre, enough for rounding but far below the 240 nm
    // between the trace's wavelength and the one set before the clone.
    EXPECT_NEAR(wavelength, 1310e-9, 1e-15);
    auto& state = FakeNewerModule::state();
    // Held to the end of the test, so no call to the instrument may follow it.
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.cloneStarts, 1);
    // The module was switched to high resolution before the clone, so false shows that the trace's
    // flag was written over it.
    EXPECT_EQ(state.highResolution, VARIANT_FALSE) << "the trace's flag";
}

TEST_F(NewerFamily, CloningARefusedTraceTellsNothing)
{
    attachNewer();
    ComPtr<IAcquisitionControl2> control;
    ASSERT_EQ(m_instrument->QueryInterface(IAcquisitionControl2::iid, control.putVoid()), S_OK);
    // A null trace must be refused before anything is changed: the log, empty since the attach,
    // stays empty and the module's clone start is not reached.
    EXPECT_EQ(control->StartCloneAcquisition(nullptr), E_INVALIDARG);
    EXPECT_TRUE(m_events.ids().empty());
    EXPECT_EQ(FakeNewerModule::state().cloneStarts, 0);
}

} // namespace
} // namespace instrument_orca::testing
