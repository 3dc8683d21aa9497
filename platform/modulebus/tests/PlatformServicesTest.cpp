/*
 * Exercises the platform's COM services the way a client does, creating each by class identifier
 * and calling it through its interface. The effects are then read from
 * SimulatedPlatform::instance(), the one object behind all the services. The module itself is
 * reached through the registers object of the BusTest fixture, and m_spec says what it should
 * report. The time scale tests work without that fixture: they set an environment variable,
 * configure the platform directly and have to put both back afterwards.
 */
#include "BusTestSupport.h"

#include "platform/com/ErrorInfo.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/modulebus/CalibrationImage.h"
#include "platform/modulebus/ManualClock.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace modulebus::testing {
namespace {

class PlatformServicesTest : public BusTest {
protected:
    // EXPECT is used because googletest's ASSERT macros work only in functions that return void. A
    // failed creation is thus recorded, but the test carries on.
    template <class I>
    ComPtr<I> create(REFCLSID clsid)
    {
        ComPtr<I> object;
        EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, I::iid, object.putVoid()), S_OK);
        return object;
    }

    // COM keeps one error object per thread, so this has to be called right after the failing
    // call, before another call replaces the error.
    static std::string errorDescription() { return com_testing::takeThreadError().description; }
};

TEST_F(PlatformServicesTest, UsageRecordsOpenAndCloseWithinThePowerBudget)
{
    auto log = create<IModuleUsageLog>(CLSID_PlatformServices);
    EXPECT_EQ(log->OpenRecord(5084, 0, 420, 185, 0), S_OK);
    EXPECT_EQ(log->OpenRecord(5084, 0, 130, 0, 0), S_OK);
    EXPECT_EQ(SimulatedPlatform::instance().openUsageRecords().size(), 2u);
    // A refused request must not leave a record behind; the history count at the end confirms it.
    EXPECT_EQ(log->OpenRecord(5084, 0, 60000, 0, 0), kNotEnoughPower);
    EXPECT_EQ(errorDescription(), "There is not enough power to perform the operation.");
    EXPECT_EQ(log->CloseRecord(5084, 0, 130, 0, 0), S_OK);
    // The record was opened with 420 and 185, so a close has to find it without equal amounts.
    EXPECT_EQ(log->CloseRecord(5084, 30, 218, 226, 0), S_OK) << "amounts changed while open";
    // Nothing is open any more. S_FALSE is still a success code, so a client that tests only for
    // failure does not notice.
    EXPECT_EQ(log->CloseRecord(5084, 0, 0, 0, 0), S_FALSE);
    EXPECT_TRUE(SimulatedPlatform::instance().openUsageRecords().empty());
    // Six calls were made, and four count: two granted openings and two closings that found a
    // record.
    EXPECT_EQ(SimulatedPlatform::instance().usageHistory().size(), 4u);
}

TEST_F(PlatformServicesTest, LaserEmissionIndicatorFollowsItsLastSetting)
{
    auto indicator = create<ILaserEmissionIndicator>(CLSID_PlatformServices);
    const ModuleAddress address{0, 0, 0, 1};
    EXPECT_EQ(indicator->Set(VARIANT_TRUE, 0, 0, 0, 1), S_OK);
    EXPECT_TRUE(SimulatedPlatform::instance().isLaserEmitting(address));
    EXPECT_EQ(indicator->Set(VARIANT_FALSE, 0, 0, 0, 1), S_OK);
    EXPECT_FALSE(SimulatedPlatform::instance().isLaserEmitting(address));
}

TEST_F(PlatformServicesTest, DefectiveModulesAreReported)
{
    auto report = create<IDefectiveModuleReport>(CLSID_PlatformServices);
    Bstr text = Bstr::fromUtf8("laser check found no signal");
    // The address travels as one packed number and must come back as the same four-part address.
    EXPECT_EQ(report->ReportDefective(m_spec.address.packed(), 3023, text.get()), S_OK);
    const auto reports = SimulatedPlatform::instance().defectReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].address, m_spec.address);
    EXPECT_EQ(reports[0].status, 3023);
    EXPECT_EQ(reports[0].description, "laser check found no signal");
}

TEST_F(PlatformServicesTest, LocatorTakesAPositionThroughItsFirstOwnSlot)
{
    auto locator = create<IModuleLocator>(CLSID_ModuleLocator);
    EXPECT_EQ(locator->Locate(0, 0, 0, 1), S_OK);
    EXPECT_EQ(SimulatedPlatform::instance().locatedModule(), (ModuleAddress{0, 0, 0, 1}));
    // Slot 300 does not fit the byte that an address has for it, so it must be refused rather than
    // cut down to 44.
    EXPECT_EQ(locator->Locate(0, 0, 0, 300), E_INVALIDARG);
    // GetIDsOfNames takes pointers to non-const text although it only reads the name, hence the
    // cast.
    LPOLESTR name = const_cast<LPOLESTR>(u"Locate");
    DISPID dispid = 0;
    EXPECT_EQ(locator->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK);
    EXPECT_EQ(dispid, 1);
}

TEST_F(PlatformServicesTest, BusControllerListsAndHandsOutModules)
{
    auto bus = create<IModuleBusController>(CLSID_ModuleBusController);
    LONG count = 0;
    EXPECT_EQ(bus->ModuleCount(&count), S_OK);
    EXPECT_EQ(count, 1);
    ULONG address = 0;
    EXPECT_EQ(bus->ModuleAddress(0, &address), S_OK);
    // Slot 1 in the high byte gives 1 << 24, which is 0x01000000, with card, link and unit all 0.
    EXPECT_EQ(address, 0x01000000u) << "card first, slot in the high byte";
    // Indexes start at 0, so with a single module index 1 is already past the end.
    EXPECT_EQ(bus->ModuleAddress(1, &address), E_INVALIDARG);
    ComPtr<IUnknown> missing;
    EXPECT_EQ(bus->GetModule(ModuleAddress{0, 0, 0, 7}.packed(), missing.put()), kNoModuleAtAddress);
    EXPECT_EQ(errorDescription(), "There is no module at card 0 link 0 unit 0 slot 7.");
    EXPECT_FALSE(missing);
}

TEST_F(PlatformServicesTest, ModuleObjectGivesItsIdentityCalibrationAndAddress)
{
    auto info = m_registers.as<IModuleInfoBlock>();
    ASSERT_TRUE(info);
    std::array<BYTE, 128> block{};
    // The filler makes untouched bytes visible: the 0 expected in byte 127 must have been written
    // by the call.
    block.fill(0xEE);
    ASSERT_EQ(info->ReadInfoBlock(block.data(), ULONG(block.size())), S_OK);
    // The identifier is stored low byte first: 5084 is 0x13DC, so byte 0 is 0xDC and byte 1 is
    // 0x13.
    EXPECT_EQ(block[0] | block[1] << 8, 5084);
    // The serial number takes ten bytes from offset 4 and is compared at full width, so the
    // fixture's serial must be ten characters long.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[4]), 10), m_spec.serialNumber);
    EXPECT_EQ(block[127], 0) << "a reader of 128 bytes finds the block closed";
    ULONG size = 0;
    ASSERT_EQ(info->CalibrationMemorySize(&size), S_OK);
    ASSERT_EQ(size, kCalibrationImageSize);
    CalibrationImage image{};
    ASSERT_EQ(info->ReadCalibrationMemory(image.data(), ULONG(image.size())), S_OK);
    EXPECT_EQ(image, encodeCalibration(m_spec.calibration, CalibrationLayout::A));
    auto where = m_registers.as<IModuleAddress>();
    // Starting at 9 keeps an output that was never written from passing as a valid 0.
    BYTE card = 9, link = 9, unit = 9, slot = 9;
    ASSERT_EQ(where->Address(&card, &link, &unit, &slot), S_OK);
    EXPECT_EQ((ModuleAddress{card, link, unit, slot}), m_spec.address);
}

// The test runs' time scale multiplies the configured speed; a value that is no speed is refused
// rather than running the modules at some other.
struct TimeScaleCase {
    const char* name;
    const char* scale; // null: unset
    double configuredSpeed;
    double expectedSpeed; // 0: refused
};

class PlatformTimeScaleTest : public ::testing::TestWithParam<TimeScaleCase> {
protected:
    // The variable has to go first: configure() reads it, and a value such as "fast" still in
    // place would make this call throw. The default configuration then undoes the speed for later
    // tests.
    void TearDown() override
    {
        ::unsetenv("DUVE_MODULEBUS_TIME_SCALE");
        SimulatedPlatform::instance().configure(PlatformConfig{});
    }
};

TEST_P(PlatformTimeScaleTest, MultipliesTheConfiguredSpeed)
{
    const TimeScaleCase& c = GetParam();
    if (c.scale)
        ::setenv("DUVE_MODULEBUS_TIME_SCALE", c.scale, 1);
    else
        ::unsetenv("DUVE_MODULEBUS_TIME_SCALE");
    PlatformConfig config;
    config.clockSpeed = c.configuredSpeed;
    // An expected speed of 0 can mark refusal because no accepted case has that speed.
    if (c.expectedSpeed == 0) {
        EXPECT_THROW(SimulatedPlatform::instance().configure(config), std::invalid_argument);
        return;
    }
    SimulatedPlatform::instance().configure(config);
    // The scale multiplies the configured speed: "4" with a configured 2 gives 8.
    EXPECT_DOUBLE_EQ(SimulatedPlatform::instance().clockSpeed(), c.expectedSpeed);
}

INSTANTIATE_TEST_SUITE_P(Scales, PlatformTimeScaleTest,
    ::testing::Values(TimeScaleCase{"Unset", nullptr, 2, 2}, TimeScaleCase{"Empty", "", 2, 2},
        TimeScaleCase{"Four", "4", 2, 8}, TimeScaleCase{"Fraction", "0.5", 1, 0.5},
        TimeScaleCase{"Zero", "0", 1, 0}, TimeScaleCase{"Negative", "-4", 1, 0},
        TimeScaleCase{"Text", "fast", 1, 0}, TimeScaleCase{"TrailingText", "4x", 1, 0}),
    [](const ::testing::TestParamInfo<TimeScaleCase>& info) { return std::string(info.param.name); });

TEST(PlatformClockSpeed, IsOneOnAManualClock)
{
    // Passing a clock replaces the platform's own timekeeping, and the speed must then read
    // exactly 1.
    SimulatedPlatform::instance().configure(PlatformConfig{}, std::make_shared<ManualClock>());
    EXPECT_EQ(SimulatedPlatform::instance().clockSpeed(), 1.0);
}

} // namespace
} // namespace modulebus::testing
