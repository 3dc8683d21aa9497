// The drive list on a mount table of the test's own, with media that exist as folders of a
// temporary tree and some that do not.

#include "platform/drives/DriveApi.h"
#include "platform/drives/DriveTable.h"

#include "platform/com/LastError.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using namespace drives;
namespace fs = std::filesystem;

// Gives each test its own home folder and mount table through HOME and SetMountTablePath. Both are
// settings of the whole process, so they are saved first and put back afterwards.
class Drives : public testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs that go on at the same time out of each other's folders.
        m_folder = fs::temp_directory_path() / ("duve-drives-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "home");
        const char* home = std::getenv("HOME");
        // The value is copied before setenv below, which may invalidate the pointer that getenv
        // returned.
        m_savedHome = home ? home : "";
        ::setenv("HOME", (m_folder / "home").c_str(), 1);
        // The file does not exist until writeTable is called, and until then the table reads as
        // empty.
        m_savedTable = SetMountTablePath((m_folder / "mounts").string());
    }

    void TearDown() override
    {
        // The path goes back before the folder is removed. A HOME that was unset comes back as an
        // empty string, which the drive list treats the same way.
        SetMountTablePath(m_savedTable);
        ::setenv("HOME", m_savedHome.c_str(), 1);
        fs::remove_all(m_folder);
    }

    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // test lists the drives.
    void writeTable(const std::string& text) { std::ofstream(m_folder / "mounts") << text; }

    fs::path m_folder;
    std::string m_savedHome;
    std::string m_savedTable;
};

TEST(MountLine, ReadsTheFirstThreeFieldsAndUndoesTheEscapes)
{
    const auto entry = ParseMountLine("/dev/sdb1 /media/ann/MY\\040STICK vfat rw,nosuid 0 0");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->device, "/dev/sdb1");
    EXPECT_EQ(entry->mountPoint, "/media/ann/MY STICK");
    EXPECT_EQ(entry->type, "vfat");
    EXPECT_FALSE(ParseMountLine("")) << "empty";
    EXPECT_FALSE(ParseMountLine("/dev/sdb1 /media")) << "no type";
    EXPECT_FALSE(ParseMountLine("none relative tmpfs rw 0 0")) << "a mount point that is not absolute";
    // Only the backslash is left in the second field once the line is split at the space, so there
    // are no digits to decode.
    EXPECT_EQ(ParseMountLine("a /b\\ c")->mountPoint, "/b\\") << "an incomplete escape stays as it is";
}

TEST_F(Drives, RootHomeAndEachRemovableMediumInTableOrder)
{
    fs::create_directories(m_folder / "stick");
    // The lines that must give no drive are the system mounts, the one-word line, the second mount
    // of the stick and /media itself. None of them may use up a letter, which the unbroken run
    // from E: to H: shows.
    writeTable("/dev/sda1 / ext4 rw 0 0\n"
               "proc /proc proc rw 0 0\n"
               "/dev/sda2 /boot ext4 rw 0 0\n"
               "/dev/sdb1 /media/ann/MY\\040STICK vfat rw 0 0\n"
               "garbage\n"
               "/dev/sr0 /media/ann/DISC iso9660 ro 0 0\n"
               "server:/x /mnt/share nfs4 rw 0 0\n"
               "/dev/sdc1 /run/media/ann/Camera exfat rw 0 0\n"
               "/dev/sdb1 /media/ann/MY\\040STICK vfat rw 0 0\n"
               "tmpfs /media tmpfs rw 0 0\n");
    const auto list = ListDrives();
    struct Expected {
        char16_t letter;
        DriveKind kind;
        std::string root;
        std::u16string volume;
    };
    // These mount points need not exist, because listing the drives does not touch them.
    const Expected expected[] = {
        {u'C', DriveKind::Fixed, "/", u""},
        {u'D', DriveKind::Fixed, (m_folder / "home").string(), u"Home"},
        {u'E', DriveKind::Removable, "/media/ann/MY STICK", u"MY STICK"},
        {u'F', DriveKind::CdRom, "/media/ann/DISC", u"DISC"},
        {u'G', DriveKind::Network, "/mnt/share", u"share"},
        {u'H', DriveKind::Removable, "/run/media/ann/Camera", u"Camera"},
    };
    ASSERT_EQ(list.size(), std::size(expected)) << "a medium mounted twice is one drive; /media itself is none";
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].letter, expected[i].letter) << i;
        EXPECT_EQ(list[i].kind, expected[i].kind) << i;
        EXPECT_EQ(list[i].root, expected[i].root) << i;
        EXPECT_EQ(list[i].volumeName, expected[i].volume) << i;
    }
    // The type comes from the table's line for "/", not from the machine's real root.
    EXPECT_EQ(list[0].fileSystem, "ext4");
    // Bits 2 to 7 are set: 4 + 8 + 16 + 32 + 64 + 128 = 252, or 0xFC.
    EXPECT_EQ(GetLogicalDrives(), 0xFCu) << "C: to H:";
    EXPECT_EQ(GetDriveTypeW(u"C:\\"), DRIVE_FIXED);
    // A small letter without a backslash names the same drive as "E:\".
    EXPECT_EQ(GetDriveTypeW(u"e:"), DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveTypeW(u"F:\\"), DRIVE_CDROM);
    EXPECT_EQ(GetDriveTypeW(u"G:\\"), DRIVE_REMOTE);
    EXPECT_EQ(GetDriveTypeW(u"Q:\\"), DRIVE_NO_ROOT_DIR);
    EXPECT_EQ(GetDriveTypeW(nullptr), DRIVE_NO_ROOT_DIR);
}

TEST_F(Drives, WithoutATableOnlyTheRootAndTheHome)
{
    // The returned path is dropped on purpose: TearDown restores the one that SetUp saved.
    SetMountTablePath((m_folder / "missing").string());
    const auto list = ListDrives();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].root, (m_folder / "home").string());
}

TEST_F(Drives, LettersEndAtZ)
{
    std::string table;
    // E: to Z: are 22 letters, so the last 8 of the 30 media are left out; with C: and D: that
    // makes 24 drives.
    for (int i = 0; i < 30; ++i)
        table += "/dev/x /media/m" + std::to_string(i) + " vfat rw 0 0\n";
    writeTable(table);
    const auto list = ListDrives();
    EXPECT_EQ(list.size(), 24u) << "C: to Z:";
    EXPECT_EQ(list.back().letter, u'Z');
}

TEST_F(Drives, ReadinessVolumeAndSpaceComeFromTheMountedFileSystem)
{
    fs::create_directories(m_folder / "media" / "stick");
    writeTable("/dev/sdb1 /media/gone vfat rw 0 0\n");
    // A drive is listed from its table line alone. That its mount point is missing shows only when
    // IsReady asks the file system.
    const auto gone = DriveOfLetter(u'e');
    ASSERT_TRUE(gone);
    EXPECT_FALSE(IsReady(*gone)) << "its mount point is not there";
    EXPECT_TRUE(IsReady(*DriveOfLetter(u'C')));

    char16_t volume[16];
    char16_t system[16];
    // The outputs passed as null are skipped. D: is ready because SetUp created the home folder.
    EXPECT_TRUE(GetVolumeInformationW(u"D:\\", volume, 16, nullptr, nullptr, nullptr, system, 16));
    EXPECT_EQ(std::u16string(volume), u"Home");
    // One character short: four letters and the terminator need size 5.
    EXPECT_FALSE(GetVolumeInformationW(u"D:\\", volume, 4, nullptr, nullptr, nullptr, nullptr, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER)) << "\"Home\" needs five characters";
    EXPECT_FALSE(GetVolumeInformationW(u"E:\\", volume, 16, nullptr, nullptr, nullptr, nullptr, 0)) << "not ready";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    ULARGE_INTEGER available{};
    ULARGE_INTEGER total{};
    ULARGE_INTEGER free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"D:\\", &available, &total, &free));
    EXPECT_GT(total.QuadPart, 0u);
    // A file system may hold back blocks from ordinary users, so the available space can be less
    // than the free space but not more.
    EXPECT_LE(available.QuadPart, free.QuadPart);
    EXPECT_LE(free.QuadPart, total.QuadPart);
    // All outputs are null, so the result rests on the path alone: the drive exists but the folder
    // does not.
    EXPECT_FALSE(GetDiskFreeSpaceExW(u"D:\\no\\such\\folder", nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(GetDiskFreeSpaceExW(u"Q:\\", nullptr, nullptr, nullptr)) << "no such drive";
}

TEST_F(Drives, WindowsPathsOnTheDrives)
{
    writeTable("/dev/sdb1 /media/ann/STICK vfat rw 0 0\n");
    const std::string home = (m_folder / "home").string();
    struct Case {
        const char16_t* path;
        std::optional<std::string> native;
    };
    // The cases cover the root that already ends in a slash, a bare "D:" that gains one, a small
    // letter, and paths without a letter, where only the backslashes change. A letter without a
    // drive gives no path at all.
    const Case cases[] = {
        {u"C:\\", "/"},
        {u"C:\\Windows\\System32", "/Windows/System32"},
        {u"d:\\traces\\a.trc", home + "/traces/a.trc"},
        {u"D:", home + "/"},
        {u"E:\\x", "/media/ann/STICK/x"},
        {u"/tmp/a", "/tmp/a"},
        {u"\\tmp\\a", "/tmp/a"},
        {u"sub\\file", "sub/file"},
        {u"Q:\\x", std::nullopt},
    };
    // The message narrows the path one character at a time, which suits these cases because they
    // are plain ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(NativePath(c.path), c.native) << std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path));
}

} // namespace
