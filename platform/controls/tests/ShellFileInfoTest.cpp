// The shell's description of files for the file browsers: icons, display and type names.

#include "platform/controls/ShellFileInfo.h"

#include "platform/com/Bstr.h"
#include "platform/gdi/GdiApi.h"
#include "platform/gdi/QtImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a real folder with one subfolder, one file with an extension and one without.
// The process id in the folder's name keeps test programs that run at the same time apart.
class ShellFileInfo : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("duve-shell-info-" + std::to_string(::getpid()));
        fs::create_directories(m_folder / "traces");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test asks about it. Its folder has to exist first, since a stream creates none.
        std::ofstream(m_folder / "traces" / "fibre.sor") << "x";
        std::ofstream(m_folder / "notes") << "x";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::u16string pathOf(const char* relative) const { return utf8ToUtf16((m_folder / relative).string()); }

    fs::path m_folder;
};

TEST_F(ShellFileInfo, DescribesFoldersAndFilesByTheirNames)
{
    struct Case {
        const char* relative;
        const char16_t* display;
        const char16_t* type;
    };
    // The type comes from the extension in capitals, so ".sor" gives "SOR File"; a name without
    // one is just "File".
    const Case cases[] = {
        {"traces", u"traces", u"File folder"},
        {"traces/fibre.sor", u"fibre.sor", u"SOR File"},
        {"notes", u"notes", u"File"},
    };
    for (const auto& c : cases) {
        SHFILEINFOW info;
        ASSERT_NE(SHGetFileInfoW(pathOf(c.relative).c_str(), 0, &info, sizeof info,
                      SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME),
            0u)
            << c.relative;
        EXPECT_EQ(std::u16string(info.szDisplayName), c.display);
        EXPECT_EQ(std::u16string(info.szTypeName), c.type);
        // Stops here on a null handle, as the next lines use the icon.
        ASSERT_NE(info.hIcon, nullptr);
        EXPECT_EQ(imageOfIcon(info.hIcon).size(), QSize(32, 32)) << "large by default";
        EXPECT_TRUE(DestroyIcon(info.hIcon)) << "the icon is the caller's";
    }
}

TEST_F(ShellFileInfo, SmallIconsNamesWithoutLookingAndRefusals)
{
    SHFILEINFOW info;
    ASSERT_NE(SHGetFileInfoW(pathOf("traces").c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_SMALLICON), 0u);
    EXPECT_EQ(imageOfIcon(info.hIcon).size(), QSize(16, 16));
    EXPECT_EQ(info.szTypeName[0], 0) << "only what was asked for";
    DestroyIcon(info.hIcon);

    // This path does not exist. With SHGFI_USEFILEATTRIBUTES the type is worked out from the name
    // and the attributes passed in.
    ASSERT_NE(SHGetFileInfoW(u"C:\\nowhere\\a.trc", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                  SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME),
        0u)
        << "the attributes stand for the file";
    EXPECT_EQ(std::u16string(info.szTypeName), u"TRC File");
    // The structure still held the icon handle of the first call, so null here also shows that the
    // call clears old fields.
    EXPECT_EQ(info.hIcon, nullptr) << "no icon without SHGFI_ICON";

    // Without SHGFI_USEFILEATTRIBUTES the file has to exist.
    EXPECT_EQ(SHGetFileInfoW(pathOf("missing.sor").c_str(), 0, &info, sizeof info, SHGFI_ICON), 0u);
    EXPECT_EQ(SHGetFileInfoW(pathOf("notes").c_str(), 0, &info, 3, SHGFI_ICON), 0u) << "a wrong size";
    EXPECT_EQ(SHGetFileInfoW(nullptr, 0, &info, sizeof info, SHGFI_ICON), 0u);
}

TEST_F(ShellFileInfo, TheNarrowFormCutsLongNamesAtACharacter)
{
    // 77 letters and two characters of two UTF-8 bytes make 81 bytes, which fit the display name
    // uncut.
    const std::string name = std::string(77, 'a') + "\xC3\xA9\xC3\xA9";
    SHFILEINFOA info;
    ASSERT_NE(SHGetFileInfoA(("C:\\x\\" + name).c_str(), FILE_ATTRIBUTE_DIRECTORY, &info, sizeof info,
                  SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME | SHGFI_TYPENAME),
        0u);
    EXPECT_EQ(std::string(info.szDisplayName), name);
    EXPECT_EQ(std::string(info.szTypeName), "File folder");
    // 258 + 2 = 260 bytes, one more than the field holds beside its terminator. Cutting at 259
    // would leave half a character, so the whole character goes.
    const std::string longName = std::string(258, 'b') + "\xC3\xA9";
    ASSERT_NE(SHGetFileInfoA(longName.c_str(), FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
                  SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME),
        0u);
    EXPECT_EQ(std::string(info.szDisplayName), std::string(258, 'b')) << "the two-byte character does not fit in 259";
}

} // namespace
