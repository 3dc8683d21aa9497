// The user-mode side of the PCI helper driver: which device the link opens, the request codes it
// sends to each generation, and what its callers see when a request fails.

#include "BayScoutTestSupport.h"

#include "platform/devices/DeviceTable.h"
#include "services/BayScout/DeviceInterfaceFinder.h"
#include "services/BayScout/PciDriverLink.h"

#include <array>
#include <cstring>

namespace bayscout_test {
namespace {

using namespace bayscout;

// A driver that answers every request with a fixed status and records the codes it was sent.
class RecordingDriver : public devices::DeviceDriver {
public:
    // The braces hold the interface class identifier in lower case, the form in which an interface
    // path carries it. It is listed and opened only when the driver plays the current generation.
    static constexpr char kPath[] = "\\\\?\\recording#{be121748-329f-415d-8af7-58f0351e44c8}";

    explicit RecordingDriver(bool current) : m_current(current) { }

    std::vector<std::string> interfacePaths(const GUID& interfaceClass) const override
    {
        // An empty list is how the older generation looks to the link: no interface is registered,
        // so only the legacy name is left to try.
        if (!m_current || interfaceClass != devices::GUID_DEVINTERFACE_PCI_HELPER)
            return {};
        return {kPath};
    }

    std::unique_ptr<devices::OpenDevice> open(const std::string& path, DWORD* error) override
    {
        *error = static_cast<DWORD>(ERROR_FILE_NOT_FOUND);
        // Just one name opens per generation, so a link that is open has also proved which name it
        // chose.
        if (path != (m_current ? std::string(kPath) : std::string(devices::kPciHelperLegacyName)))
            return nullptr;
        // The device keeps a plain reference to the driver. The fixture's shared pointer holds the
        // driver until after the test body, where the link is a local, has ended.
        return std::make_unique<Device>(*this);
    }

    std::vector<DWORD> codes;
    DWORD status = 0;
    // Differs from the 128 that the tests pass in, so a size of 77 can only have come from the
    // driver's answer.
    DWORD returnedLength = 77;
    bool callsFail = false;

private:
    class Device : public devices::OpenDevice {
    public:
        explicit Device(RecordingDriver& driver) : m_driver(driver) { }
        DWORD ioControl(DWORD code, const void*, DWORD, void* output, DWORD, DWORD* returned) override
        {
            // Recorded before the failure check, so a refused request still leaves its code in the
            // list.
            m_driver.codes.push_back(code);
            // A failed call returns nonzero and touches neither the output buffer nor the returned
            // length, unlike a call that succeeds with a nonzero Status.
            if (m_driver.callsFail)
                return 31;
            devices::PciRequestOut out;
            // The block is copied out, changed and copied back, so fields other than Status and
            // DataLength keep what the caller put there. The buffer must hold at least a whole
            // PciRequestOut, as its length is not checked.
            std::memcpy(&out, output, sizeof out);
            out.Status = m_driver.status;
            out.DataLength = m_driver.returnedLength;
            std::memcpy(output, &out, sizeof out);
            *returned = sizeof out;
            return 0;
        }

    private:
        RecordingDriver& m_driver;
    };

    bool m_current;
};

class DriverLink : public ::testing::Test {
protected:
    // Call this before building a PciDriverLink: the tests read Current and IsOpen straight after
    // construction, so the driver must already be in the table.
    void install(bool current)
    {
        m_driver = std::make_shared<RecordingDriver>(current);
        devices::DeviceTable::instance().install(m_driver);
    }
    void TearDown() override { devices::DeviceTable::instance().remove(m_driver); }

    // Sends count, write, read in that order and ignores the results. The expected code lists
    // depend on this order.
    static void sendAll(PciDriverLink& link)
    {
        BYTE count = 0;
        BYTE level = 0;
        std::array<BYTE, 128> block{};
        DWORD size = block.size();
        link.QueryDeviceCount(count, level);
        link.WriteConfiguration({0, 0, 15}, 14, 1);
        link.ReadConfiguration({0, 0, 15}, block.data(), size);
    }

    std::shared_ptr<RecordingDriver> m_driver;
};

TEST_F(DriverLink, TheCurrentDriverGetsTheDeviceControlCodes)
{
    install(true);
    PciDriverLink link;
    EXPECT_TRUE(link.Current());
    sendAll(link);
    EXPECT_EQ(m_driver->codes, (std::vector<DWORD>{0x222009, 0x222055, 0x2220A1}));
}

TEST_F(DriverLink, WithoutTheInterfaceTheLinkOpensTheLegacyNameAndItsCodes)
{
    useHardware("pc");
    install(false);
    PciDriverLink link;
    EXPECT_FALSE(link.Current());
    EXPECT_TRUE(link.IsOpen());
    sendAll(link);
    // The two generations number the same requests: each current code is 0x222001 plus four times
    // the legacy one, so 0x15 gives 0x222001 + 0x54 = 0x222055.
    EXPECT_EQ(m_driver->codes, (std::vector<DWORD>{0x02, 0x15, 0x28}));
}

TEST_F(DriverLink, AFailedRequestIs4000AndLeavesTheOutputsAlone)
{
    install(true);
    m_driver->callsFail = true;
    PciDriverLink link;
    // Nonzero start values make an output that was cleared on failure show up as well as one that
    // was filled.
    BYTE count = 9;
    BYTE level = 9;
    EXPECT_EQ(link.QueryDeviceCount(count, level), kPciRequestFailed);
    EXPECT_EQ(count, 9);
    EXPECT_EQ(level, 9);
    std::array<BYTE, 128> block{};
    DWORD size = 128;
    EXPECT_EQ(link.ReadConfiguration({0, 0, 15}, block.data(), size), kPciRequestFailed);
    EXPECT_EQ(size, 128u);
    EXPECT_EQ(link.WriteConfiguration({0, 0, 15}, 14, 1), kPciRequestFailed);
}

TEST_F(DriverLink, ADriverStatusStillBringsTheReturnedLength)
{
    install(true);
    // Here the call itself succeeds and the driver reports 6 inside the block; the link must pass
    // that 6 on instead of kPciRequestFailed.
    m_driver->status = 6;
    PciDriverLink link;
    std::array<BYTE, 128> block{};
    DWORD size = 128;
    EXPECT_EQ(link.ReadConfiguration({0, 0, 15}, block.data(), size), 6u);
    EXPECT_EQ(size, 77u);
}

TEST_F(DriverLink, ALinkWithoutAnyDeviceFailsEveryRequest)
{
    useHardware("pc");
    PciDriverLink link;
    EXPECT_FALSE(link.IsOpen());
    BYTE count = 0;
    BYTE level = 0;
    EXPECT_EQ(link.QueryDeviceCount(count, level), kPciRequestFailed);
}

TEST(DeviceInterfaceFinder, ReportsTheMissingInterfaceAndFindsAPresentOne)
{
    useHardware("pc");
    DeviceInterfaceFinder none(devices::GUID_DEVINTERFACE_PCI_HELPER);
    EXPECT_EQ(none.Error(), 0u) << "an empty set is still a set";
    EXPECT_EQ(none.FindInterface(0), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    EXPECT_EQ(none.DevicePath(), nullptr);

    useHardware("qvt290");
    DeviceInterfaceFinder present(devices::GUID_DEVINTERFACE_PCI_HELPER);
    ASSERT_EQ(present.FindInterface(0), 0u);
    ASSERT_NE(present.DevicePath(), nullptr);
    EXPECT_NE(std::string(present.DevicePath()).find("be121748"), std::string::npos);
    // Index 0 was the only match, so index 1 ends the enumeration with the same code that an empty
    // set gives at index 0.
    EXPECT_EQ(present.FindInterface(1), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
}

} // namespace
} // namespace bayscout_test
