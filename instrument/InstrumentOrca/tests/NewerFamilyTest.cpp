// The instrument on a controller of the newer family: the later interfaces it hands out while the
// module has them, their members with their change events, cloning a trace with its events in
// order, and a settings refresh that fails part-way.

#include "FakeNewerModule.h"
#include "InstrumentTestSupport.h"
#include "platform/com/tests/ThreadError.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace instrument_orca::testing {
namespace {

class NewerFamily : public InstrumentTest {
protected:
    void SetUp() override
    {
        InstrumentTest::SetUp();
        ASSERT_EQ(FakeNewerModule::registerClass(), S_OK);
        FakeNewerModule::state().reset();
    }

    void TearDown() override
    {
        InstrumentTest::TearDown();
        FakeNewerModule::state().reset();
    }

    // Attaches the instrument to the newer-family controller and waits for the relay of InitDone.
    void attachNewer()
    {
        create();
        const auto& a = m_spec.address;
        Bstr controller(u"{6C1F3A52-0D5E-4B7A-9E21-3B8F1C2D4E60}");
        ASSERT_EQ(m_instrument->Initialize(a.card, a.link, a.unit, a.slot, controller.get(), nullptr), S_OK)
            << threadErrorDescription();
        ASSERT_TRUE(m_events.waitFor(0x02)) << "no InitDone";
        ASSERT_TRUE(m_events.waitForState(2));
        m_events.clear();
    }

    void failOn(const char* member, HRESULT code = E_FAIL)
    {
        auto& state = FakeNewerModule::state();
        std::lock_guard lock(state.mutex);
        state.failures[member] = code;
    }
};

TEST_F(NewerFamily, TheLaterInterfacesAreHandedOutWhileTheModuleHasThem)
{
    const IID* later[] = {&IAcquisitionConfig2::iid, &IAcquisitionConfig3::iid, &IAcquisitionConfig4::iid,
        &IAcquisitionConfig5::iid, &IAcquisitionControl2::iid, &IDuveAcquisitionOptions::iid,
        &IDuveAcquisitionOptions2::iid};
    create();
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
    EXPECT_EQ(static_cast<void*>(config2.get()), static_cast<void*>(static_cast<IAcquisitionConfig2*>(config5.get())))
        << "one interface answers the chain";
}

// Each write reaches the module, is stored, and fires its change event once, only on a change.
TEST_F(NewerFamily, LaterMembersReachTheModuleAndTellTheirChanges)
{
    attachNewer();
    auto& state = FakeNewerModule::state();
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionOffset(12.5), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_EndOfFiberDefinition(7.0), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_GainModeOption(CustomGainMode), S_OK) << threadErrorDescription();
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
    double offset = -1.0;
    ASSERT_EQ(m_instrument->get_AcquisitionOffset(&offset), S_OK);
    EXPECT_EQ(offset, 0.0);
    EXPECT_EQ(m_events.count(0x31), 0u);
}

TEST_F(NewerFamily, SettingsWithAFiberCodeGoToTheModuleAndTellBothSettingsEvents)
{
    attachNewer();
    ASSERT_EQ(m_instrument->SetSettings_2(1550e-9, 40000.0, 1e-6, FiberC), S_OK) << threadErrorDescription();
    // The analysis values the new settings reset follow the settings events.
    EXPECT_THAT(m_events.ids(), ::testing::ElementsAre(0x1B, 0x34, 0x1C, 0x1D));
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
    ASSERT_EQ(m_instrument->put_AcquisitionTime(30), S_OK);
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK);
    m_events.clear();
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
    EXPECT_EQ(m_events.last(0x17)[0].lVal, time);
}

TEST_F(NewerFamily, CloningATraceSetsTheModuleAndTellsTheChangesInOrder)
{
    attachNewer();
    ASSERT_EQ(m_instrument->SetSettings(1310e-9, 40000.0, 1e-6), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    ASSERT_EQ(m_instrument->Start(), S_OK) << threadErrorDescription();
    ASSERT_TRUE(m_events.waitFor(0x07)) << "no AcquisitionCompleted";
    ASSERT_EQ(m_instrument->WaitForReady(30), S_OK);
    ComPtr<IAcquisitionResults2> results;
    ASSERT_EQ(m_instrument->QueryInterface(IAcquisitionResults2::iid, results.putVoid()), S_OK);
    ComPtr<ITrace> trace;
    ASSERT_EQ(results->get_Trace(trace.put()), S_OK) << threadErrorDescription();

    // The instrument's settings now differ from the trace's in every group the clone sets.
    ASSERT_EQ(m_instrument->SetSettings_2(1550e-9, 40000.0, 1e-6, FiberB), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->put_HighResolution(VARIANT_TRUE), S_OK);
    ASSERT_EQ(m_instrument->put_EndOfFiberDefinition(9.5), S_OK);
    {
        auto& state = FakeNewerModule::state();
        std::lock_guard lock(state.mutex);
        state.acquisitionOffset = 4.0; // the module's own, read back by the clone
    }
    m_events.clear();
    ComPtr<IAcquisitionControl2> control;
    ASSERT_EQ(m_instrument->QueryInterface(IAcquisitionControl2::iid, control.putVoid()), S_OK);
    ASSERT_EQ(control->StartCloneAcquisition(trace.get()), S_OK) << threadErrorDescription();

    const std::vector<DISPID> order = {0x1B, 0x34, 0x1C, 0x1D, 0x31, 0x1A, 0x26, 0x32, 0x05};
    std::vector<DISPID> told;
    for (DISPID id : m_events.ids()) {
        if (std::find(order.begin(), order.end(), id) != order.end())
            told.push_back(id);
    }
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
    EXPECT_NEAR(wavelength, 1310e-9, 1e-15);
    auto& state = FakeNewerModule::state();
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.cloneStarts, 1);
    EXPECT_EQ(state.highResolution, VARIANT_FALSE) << "the trace's flag";
}

TEST_F(NewerFamily, CloningARefusedTraceTellsNothing)
{
    attachNewer();
    ComPtr<IAcquisitionControl2> control;
    ASSERT_EQ(m_instrument->QueryInterface(IAcquisitionControl2::iid, control.putVoid()), S_OK);
    EXPECT_EQ(control->StartCloneAcquisition(nullptr), E_INVALIDARG);
    EXPECT_TRUE(m_events.ids().empty());
    EXPECT_EQ(FakeNewerModule::state().cloneStarts, 0);
}

} // namespace
} // namespace instrument_orca::testing
