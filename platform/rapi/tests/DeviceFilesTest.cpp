#include "platform/rapi/DeviceFiles.h"
#include "platform/rapi/Rapi.h"
#include "platform/rapi/RapiServer.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::u16string fileDeviceForThisTest()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = "files-" + std::to_string(::getpid()) + "-" + info->name();
    return std::u16string(name.begin(), name.end());
}

void writeFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

class DeviceFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = duve::testing::makeScratchFolder("rapi-files");
        m_folder = m_root / "device";
        std::filesystem::create_directory(m_folder);
        writeFile(m_folder / "RapiPgrFile.tmp", m_content);
        writeFile(m_root / "outside.txt", "keep");
        rapi::setDevice(m_device);
        m_server.setFileFolder(m_folder);
        ASSERT_EQ(m_server.start(), S_OK);
    }

    void TearDown() override
    {
        m_server.stop();
        rapi::setDevice(rapi::kDefaultDevice);
        std::filesystem::remove_all(m_root);
    }

    const std::string m_content = std::string("PGR\0\x01\x02 trace bytes", 19);
    std::filesystem::path m_root;
    std::filesystem::path m_folder;
    std::u16string m_device = fileDeviceForThisTest();
    rapi::RapiServer m_server {m_device, u"DeviceAgent"};
};

TEST_F(DeviceFilesTest, FindReadAndDeleteATemporaryFile)
{
    CE_FIND_DATA entry {};
    HANDLE find = CeFindFirstFile(u"RapiPgrFile.tmp", &entry);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    EXPECT_EQ(CeFindClose(find), TRUE);
    EXPECT_EQ(entry.nFileSizeHigh, 0u);
    ASSERT_EQ(entry.nFileSizeLow, m_content.size());
    EXPECT_EQ(std::u16string(entry.cFileName), u"RapiPgrFile.tmp");

    HANDLE file = CeCreateFile(u"\\RapiPgrFile.tmp", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::string read(entry.nFileSizeLow + 5, 'x');
    DWORD got = 0;
    ASSERT_EQ(CeReadFile(file, read.data(), DWORD(read.size()), &got, nullptr), TRUE);
    EXPECT_EQ(got, m_content.size()) << "a read past the end brings what is there";
    EXPECT_EQ(read.substr(0, got), m_content);
    ASSERT_EQ(CeReadFile(file, read.data(), DWORD(read.size()), &got, nullptr), TRUE);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(CeCloseHandle(file), TRUE);

    EXPECT_EQ(CeDeleteFile(u"RapiPgrFile.tmp"), TRUE);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "RapiPgrFile.tmp"));
    CE_FIND_DATA gone {};
    EXPECT_EQ(CeFindFirstFile(u"RapiPgrFile.tmp", &gone), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CeGetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
}

TEST_F(DeviceFilesTest, NamesReachingOutOfTheDeviceFolderAreRefused)
{
    struct Case {
        const char* what;
        std::u16string name;
    };
    const Case cases[] = {
        {"parent folder", u"..\\outside.txt"},
        {"slash path", u"../outside.txt"},
        {"the parent itself", u".."},
        {"sub-folder path", u"device\\RapiPgrFile.tmp"},
        {"wildcard", u"*.tmp"},
        {"empty", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CeCreateFile(c.name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
        EXPECT_EQ(CeGetLastError(), DWORD(ERROR_INVALID_NAME));
        EXPECT_EQ(CeDeleteFile(c.name.c_str()), FALSE);
        EXPECT_EQ(CeGetLastError(), DWORD(ERROR_INVALID_NAME));
    }
    EXPECT_TRUE(std::filesystem::exists(m_root / "outside.txt"));
}

TEST_F(DeviceFilesTest, OnlyReadingAnExistingFileIsOffered)
{
    struct Case {
        const char* what;
        DWORD access;
        DWORD creation;
        DWORD error;
    };
    constexpr DWORD createAlways = 2;
    constexpr DWORD genericWrite = 0x40000000;
    const Case cases[] = {
        {"writing", genericWrite, OPEN_EXISTING, 50},
        {"creating", GENERIC_READ, createAlways, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CeCreateFile(u"RapiPgrFile.tmp", c.access, 0, nullptr, c.creation, 0, nullptr), INVALID_HANDLE_VALUE);
        EXPECT_EQ(CeGetLastError(), c.error);
    }
    EXPECT_EQ(CeCreateFile(u"Missing.tmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CeGetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CeCloseHandle(INVALID_HANDLE_VALUE), FALSE);
}

} // namespace
