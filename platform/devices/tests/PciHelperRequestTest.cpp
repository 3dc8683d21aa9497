// The simulated PCI helper's three requests: the records they carry, the codes of each
// generation, the bridge that a write enables for its handle, and the refusals.

#include "platform/com/LastError.h"
#include "platform/devices/DeviceApi.h"
#include "platform/devices/SimulatedPciHelper.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

using namespace devices;

// The request records carry buffer addresses as 64-bit integers. Going through uintptr_t widens a
// shorter pointer with zeros.
std::uint64_t addressOf(void* data)
{
    return reinterpret_cast<std::uintptr_t>(data);
}

// An open device of the configured driver and its requests, as the detection library sends them.
class PciDevice {
public:
    // A failed open does not throw; it leaves INVALID_HANDLE_VALUE, which valid() reports and the
    // destructor skips.
    explicit PciDevice(bool current = true)
        : m_current(current),
          m_handle(CreateFileA(current ? SimulatedPciHelper::interfacePath() : kPciHelperLegacyName, 0, 0, nullptr,
              OPEN_EXISTING, 0, nullptr))
    {
    }
    ~PciDevice()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }

    bool valid() const { return m_handle != INVALID_HANDLE_VALUE; }

    // Callers name a request by its legacy code, and it is translated here for the current driver.
    // Only the two fixed records pass through the call itself; the data lies in buffers whose
    // addresses they hold.
    BOOL send(DWORD legacyCode, PciRequestIn& in, PciRequestOut& out)
    {
        DWORD returned = 0;
        const DWORD code = m_current ? pciCurrentCode(legacyCode) : legacyCode;
        return DeviceIoControl(m_handle, code, &in, sizeof in, &out, sizeof out, &returned, nullptr);
    }

    DWORD count(std::array<BYTE, 2>& reply)
    {
        PciRequestIn in{};
        PciRequestOut out{addressOf(reply.data()), 2, 0};
        // 4000 is this class's own mark for a call that failed outright, as opposed to a call that
        // went through and reported a status in the record.
        return send(kPciLegacyDeviceCount, in, out) ? out.Status : 4000;
    }

    DWORD write(PciAddress address, BYTE offset, BYTE value)
    {
        // The two bytes to send are the offset and the value, so they hang on the input record and
        // the output record names no buffer.
        std::array<BYTE, 2> payload{offset, value};
        PciRequestIn in{address, addressOf(payload.data()), 2};
        PciRequestOut out{};
        return send(kPciLegacyWriteConfiguration, in, out) ? out.Status : 4000;
    }

    // size is the room in the block on entry and the driver's DataLength afterwards, also when the
    // status is a refusal. A call that fails outright leaves it as it was.
    DWORD read(PciAddress address, PciBlock& block, DWORD& size)
    {
        PciRequestIn in{address, 0, 0};
        PciRequestOut out{addressOf(block.data()), size, 0};
        if (!send(kPciLegacyReadConfiguration, in, out))
            return 4000;
        size = out.DataLength;
        return out.Status;
    }

private:
    bool m_current;
    HANDLE m_handle;
};

WORD wordOf(const PciBlock& block)
{
    // The low byte comes first: the bytes 0x40, 0x60 give 0x6040.
    return static_cast<WORD>(block[0] | (block[1] << 8));
}

TEST(PciHelperRequests, CountReportsTheUnitsAndTheLevel)
{
    // These tests have no fixture and share one helper, which keeps the last configuration. Each
    // test therefore configures it before opening a device.
    SimulatedPciHelper::instance()->configurePreset("two-units");
    PciDevice device;
    std::array<BYTE, 2> reply{};
    EXPECT_EQ(device.count(reply), kPciStatusSuccess);
    EXPECT_EQ(reply[0], 2);
    EXPECT_EQ(reply[1], 2);
}

TEST(PciHelperRequests, TheBridgeWriteShowsTheBridgedBlocksThroughItsHandleOnly)
{
    SimulatedPciHelper::instance()->configurePreset("qvt295");
    // Both handles are opened under the same configuration, so any later difference between them
    // comes from the write.
    PciDevice bridged;
    PciDevice other;
    PciBlock block{};
    DWORD size = kPciBlockSize;
    ASSERT_EQ(bridged.read({0, 0, 15}, block, size), kPciStatusSuccess);
    EXPECT_EQ(wordOf(block), 0x6040);
    // Writing 1 at offset 14 turns the bridge on. Bank 0 then reads 0x6001, and the 0x6040 block
    // that was there answers at bank 1.
    ASSERT_EQ(bridged.write({0, 0, 15}, 14, 1), kPciStatusSuccess);
    ASSERT_EQ(bridged.read({0, 0, 15}, block, size), kPciStatusSuccess);
    EXPECT_EQ(wordOf(block), 0x6001);
    ASSERT_EQ(bridged.read({0, 1, 15}, block, size), kPciStatusSuccess);
    EXPECT_EQ(wordOf(block), 0x6040);
    ASSERT_EQ(other.read({0, 0, 15}, block, size), kPciStatusSuccess);
    EXPECT_EQ(wordOf(block), 0x6040) << "another handle still sees the plain blocks";
}

TEST(PciHelperRequests, TheLegacyGenerationTakesItsOwnCodes)
{
    SimulatedPciHelper::instance()->configurePreset("legacy-driver");
    PciDevice legacy(false);
    ASSERT_TRUE(legacy.valid());
    std::array<BYTE, 2> reply{};
    EXPECT_EQ(legacy.count(reply), kPciStatusSuccess);
    EXPECT_EQ(reply[0], 1);

    PciRequestIn in{};
    PciRequestOut out{addressOf(reply.data()), 2, 0};
    DWORD returned = 0;
    // A raw handle is needed because PciDevice(false) would send the legacy code, while this check
    // sends the current code to the legacy driver.
    HANDLE handle = CreateFileA(kPciHelperLegacyName, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_FALSE(DeviceIoControl(handle, kPciDeviceCount, &in, sizeof in, &out, sizeof out, &returned, nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION) << "the current code sent to the legacy driver";
    CloseHandle(handle);
}

// One read: the room offered in size, and the status and length expected back.
struct ReadCase {
    PciAddress address;
    DWORD size;
    DWORD status;
    DWORD sizeAfter;
    const char* why;
};

TEST(PciHelperRequests, ReadsCopyWhatFitsAndRefuseWhatIsNotThere)
{
    SimulatedPciHelper::instance()->configurePreset("qvt290");
    // The configured unit is number 0, so unit 1 is already past the count. Refusals also set the
    // length to 0, whereas a 4-byte buffer succeeds with 4.
    const ReadCase cases[] = {
        {{0, 0, 15}, kPciBlockSize, kPciStatusSuccess, kPciBlockSize, "a whole block"},
        {{0, 0, 15}, 4, kPciStatusSuccess, 4, "a short buffer gets what fits"},
        {{1, 0, 15}, kPciBlockSize, kPciStatusNoSuchUnit, 0, "a unit past the count"},
        {{0, 2, 15}, kPciBlockSize, kPciStatusNoSuchBank, 0, "a bank the unit lacks"},
        {{0, 0, 3}, kPciBlockSize, kPciStatusNoSuchSelector, 0, "another selector"},
    };
    for (const auto& c : cases) {
        PciDevice device;
        PciBlock block{};
        // read() overwrites the size, so it works on a copy and the table row stays intact.
        DWORD size = c.size;
        EXPECT_EQ(device.read(c.address, block, size), c.status) << c.why;
        EXPECT_EQ(size, c.sizeAfter) << c.why;
    }
}

TEST(PciHelperRequests, MisshapenRequestsAndAStoppedDriverFailAsCalls)
{
    SimulatedPciHelper::instance()->configurePreset("qvt290");
    HANDLE handle = CreateFileA(SimulatedPciHelper::interfacePath(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Eleven bytes do not match the input record, so the call itself fails with a last error and
    // no status is looked at.
    std::array<BYTE, 11> shortIn{};
    PciRequestOut out{};
    DWORD returned = 0;
    EXPECT_FALSE(DeviceIoControl(handle, kPciDeviceCount, shortIn.data(), 11, &out, sizeof out, &returned, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "the 32-bit record";
    CloseHandle(handle);

    // The preset is copied and only the copy is changed, so the named preset stays as it is.
    // Dereferencing relies on the name being a known one.
    auto config = *pciHelperPreset("qvt290");
    config.requestsFail = true;
    SimulatedPciHelper::instance()->configure(config);
    PciDevice stopped;
    // The reply starts at 7 so that a write by the failed call would show. The 4000 comes from
    // count(), not from the driver.
    std::array<BYTE, 2> reply{7, 7};
    EXPECT_EQ(stopped.count(reply), 4000u);
    EXPECT_EQ(reply[0], 7) << "a failed call writes nothing";
}

TEST(PciHelperRequests, CountStatusAndRepliesFollowTheConfiguration)
{
    auto config = *pciHelperPreset("qvt290");
    // No units is a valid answer: the status is still success and the first reply byte is 0.
    config.count = 0;
    config.level = 3;
    SimulatedPciHelper::instance()->configure(config);
    std::array<BYTE, 2> reply{};
    // The temporary device lives until the end of the full expression, so its handle stays open
    // for the request and closes right after.
    EXPECT_EQ(PciDevice().count(reply), kPciStatusSuccess);
    EXPECT_EQ(reply[0], 0);
    EXPECT_EQ(reply[1], 3);
    SimulatedPciHelper::instance()->configurePreset("probe-fails");
    // Here the call goes through and the fault arrives as a status, unlike the stopped driver
    // above.
    EXPECT_EQ(PciDevice().count(reply), kPciStatusDeviceFault);
}

} // namespace
