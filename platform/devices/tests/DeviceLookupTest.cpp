// The setup library's lookup of device interfaces, as programs call it: a set of the present
// interfaces of a class, the size dance of the detail call, and opening the path it gives.

#include "platform/com/LastError.h"
#include "platform/devices/DeviceApi.h"
#include "platform/devices/SimulatedPciHelper.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using namespace devices;

// The helper is one shared instance and its tests reconfigure it midway, so the setup selects a
// known preset before each test and the teardown puts the default back for whatever runs next.
class DeviceLookup : public ::testing::Test {
protected:
    void SetUp() override { SimulatedPciHelper::instance()->configurePreset("qvt290"); }
    void TearDown() override { SimulatedPciHelper::instance()->configurePreset(kDefaultPciHelperPreset); }

    static SP_DEVICE_INTERFACE_DATA interfaceData()
    {
        // cbSize has to be filled in before the call, because the lookup compares it with the size
        // it expects and refuses a mismatch.
        SP_DEVICE_INTERFACE_DATA data{};
        data.cbSize = sizeof data;
        return data;
    }
};

TEST_F(DeviceLookup, FindsThePresentInterfaceAndItsPathThroughTheSizeDance)
{
    HDEVINFO set = SetupDiGetClassDevsA(&GUID_DEVINTERFACE_PCI_HELPER, nullptr, nullptr,
        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    ASSERT_NE(set, INVALID_HANDLE_VALUE);
    auto data = interfaceData();
    ASSERT_TRUE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_PCI_HELPER, 0, &data));
    EXPECT_EQ(data.Flags, SPINT_ACTIVE);

    DWORD required = 0;
    // The first call of the pair passes no buffer. It fails by design, yet still stores the needed
    // size in required.
    EXPECT_FALSE(SetupDiGetDeviceInterfaceDetailA(set, &data, nullptr, 0, &required, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    const std::string path = SimulatedPciHelper::interfacePath();
    // The size counts from where DevicePath starts, plus the path and its terminator. sizeof the
    // structure would be wrong here, as it includes the declared array and any padding.
    EXPECT_EQ(required, offsetof(SP_DEVICE_INTERFACE_DETAIL_DATA_A, DevicePath) + path.size() + 1);

    std::vector<std::byte> buffer(required);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_A*>(buffer.data());
    // cbSize takes the size of the fixed structure, not of the buffer. The buffer's real size goes
    // in as the separate argument required.
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_A);
    ASSERT_TRUE(SetupDiGetDeviceInterfaceDetailA(set, &data, detail, required, nullptr, nullptr));
    EXPECT_EQ(std::string(detail->DevicePath), path);

    HANDLE device = CreateFileA(detail->DevicePath, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(device, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(device));
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

TEST_F(DeviceLookup, AnEmptySetEndsTheEnumerationAtOnce)
{
    // This driver generation publishes no interface path, so the set comes back valid but with
    // nothing in it, and index 0 is already past the end.
    SimulatedPciHelper::instance()->configurePreset("legacy-driver");
    HDEVINFO set = SetupDiGetClassDevsA(&GUID_DEVINTERFACE_PCI_HELPER, nullptr, nullptr,
        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    ASSERT_NE(set, INVALID_HANDLE_VALUE) << "a set without devices is still a set";
    auto data = interfaceData();
    EXPECT_FALSE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_PCI_HELPER, 0, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
}

TEST_F(DeviceLookup, RefusesWrongSizesUnknownSetsAndClosedHandles)
{
    HDEVINFO set = SetupDiGetClassDevsA(&GUID_DEVINTERFACE_PCI_HELPER, nullptr, nullptr,
        DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    auto data = interfaceData();
    // With 8-byte pointers the structure measures 4 + 16 + 4 + 8 = 32 bytes, so 28 does not match
    // and the call is refused.
    data.cbSize = 28;
    EXPECT_FALSE(SetupDiEnumDeviceInterfaces(set, nullptr, &GUID_DEVINTERFACE_PCI_HELPER, 0, &data));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_USER_BUFFER);
    EXPECT_TRUE(SetupDiDestroyDeviceInfoList(set));
    EXPECT_FALSE(SetupDiDestroyDeviceInfoList(set)) << "a set destroyed once";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

    // Without DIGCF_DEVICEINTERFACE the GUID is taken as a setup class. The answer is then
    // INVALID_HANDLE_VALUE, not an empty set.
    EXPECT_EQ(SetupDiGetClassDevsA(&GUID_DEVINTERFACE_PCI_HELPER, nullptr, nullptr, DIGCF_PRESENT),
        INVALID_HANDLE_VALUE) << "setup classes of devices are not looked up";

    HANDLE device = CreateFileA(SimulatedPciHelper::interfacePath(), 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_TRUE(CloseHandle(device));
    // Nothing is opened after the first close, so the old value names no other device, and both
    // the second close and the request must fail.
    EXPECT_FALSE(CloseHandle(device));
    DWORD returned = 0;
    EXPECT_FALSE(DeviceIoControl(device, kPciDeviceCount, nullptr, 0, nullptr, 0, &returned, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// One attempt to open a path while a given preset is in force; why is printed when the outcome
// differs from opens.
struct OpenCase {
    const char* preset;
    const char* path;
    bool opens;
    const char* why;
};

TEST_F(DeviceLookup, EachGenerationAnswersUnderItsOwnNameOnly)
{
    const OpenCase cases[] = {
        {"qvt290", SimulatedPciHelper::interfacePath(), true, "the current driver's interface path"},
        {"qvt290", "\\\\.\\RERAPCI", false, "the current driver has no legacy name"},
        {"legacy-driver", "\\\\.\\RERAPCI", true, "the legacy name"},
        {"legacy-driver", "\\\\.\\rerapci", true, "device names ignore case"},
        {"legacy-driver", SimulatedPciHelper::interfacePath(), false, "the legacy driver has no interface"},
        {"pc", "\\\\.\\RERAPCI", false, "no driver at all"},
        {"qvt290", "/etc/passwd", false, "only devices open here"},
    };
    for (const auto& c : cases) {
        // The preset has to be set before the open, because a configuration counts for handles
        // opened after it.
        SimulatedPciHelper::instance()->configurePreset(c.preset);
        HANDLE device = CreateFileA(c.path, 0, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(device != INVALID_HANDLE_VALUE, c.opens) << c.why;
        if (device != INVALID_HANDLE_VALUE)
            CloseHandle(device);
        else
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << c.why;
    }
}

TEST(PciHelperPresets, AnUnknownNameIsRefusedWithTheKnownOnes)
{
    // The exception is caught by hand because its message is checked too: it must list a known
    // preset such as qvt290.
    try {
        SimulatedPciHelper::instance()->configurePreset("qvt999");
        FAIL() << "an unknown preset was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("qvt290"), std::string::npos) << error.what();
    }
}

} // namespace
