#include "platform/rapi/DeviceRegistry.h"
#include "platform/rapi/Rapi.h"
#include "platform/rapi/RapiServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::vector<std::uint8_t> wideBytes(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(std::uint8_t(unit));
        bytes.push_back(std::uint8_t(unit >> 8));
    }
    return bytes;
}

std::u16string registryDeviceForThisTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = "registry-" + std::to_string(::getpid()) + "-" + info->name();
    return std::u16string(name.begin(), name.end());
}

class DeviceRegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rapi::setDevice(m_device);
        // A text stored with its terminating zero, as the device keeps it.
        m_server.setRegistryValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\DUVE\\CpuPcb", u"Version", REG_SZ,
            wideBytes(std::u16string(u"1.2\0", 4)));
        m_server.setRegistryValue(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\DUVE\\CpuPcb", u"SerialNumber", REG_SZ,
            wideBytes(u"SN-77"));
    }

    void TearDown() override
    {
        m_server.stop();
        rapi::setDevice(rapi::kDefaultDevice);
    }

    std::u16string m_device = registryDeviceForThisTest();
    rapi::RapiServer m_server {m_device, u"DeviceAgent"};
};

TEST_F(DeviceRegistryTest, ReadsATextTheWayTheModuleDoes)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HKEY software = nullptr;
    ASSERT_EQ(CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DUVE", 0, KEY_READ, &software), ERROR_SUCCESS);
    HKEY board = nullptr;
    ASSERT_EQ(CeRegOpenKeyEx(software, u"cpupcb", 0, KEY_READ, &board), ERROR_SUCCESS) << "key names ignore case";
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(CeRegQueryValueEx(board, u"Version", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    ASSERT_EQ(size, 8u);
    std::u16string text(size / 2, u'x');
    ASSERT_EQ(CeRegQueryValueEx(board, u"Version", nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size),
        ERROR_SUCCESS);
    EXPECT_EQ(text, std::u16string(u"1.2\0", 4));
    EXPECT_EQ(CeRegCloseKey(board), ERROR_SUCCESS);
    EXPECT_EQ(CeRegCloseKey(software), ERROR_SUCCESS);
}

TEST_F(DeviceRegistryTest, MissingKeysValuesAndSmallBuffersAreReported)
{
    ASSERT_EQ(m_server.start(), S_OK);
    HKEY board = nullptr;
    ASSERT_EQ(CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DUVE\\CpuPcb", 0, KEY_READ, &board), ERROR_SUCCESS);

    HKEY missing = reinterpret_cast<HKEY>(&board);
    EXPECT_EQ(CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DUVE\\PowerMeter", 0, KEY_READ, &missing),
        ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DU", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND)
        << "a prefix of a key's name is not its parent";

    DWORD size = 0;
    EXPECT_EQ(CeRegQueryValueEx(board, u"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    BYTE small[4] = {};
    size = sizeof small;
    EXPECT_EQ(CeRegQueryValueEx(board, u"SerialNumber", nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(CeRegQueryValueEx(board, u"SerialNumber", nullptr, nullptr, small, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(CeRegCloseKey(board), ERROR_SUCCESS);
}

TEST_F(DeviceRegistryTest, WithoutAgentTheRegistryIsNotConnected)
{
    HKEY key = nullptr;
    EXPECT_EQ(CeRegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\DUVE", 0, KEY_READ, &key), ERROR_NOT_CONNECTED);
    EXPECT_EQ(key, nullptr);
}

} // namespace
