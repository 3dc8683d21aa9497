/*
 * Checks that Windows-style paths lead the setup model to the right files. FileSystemPath is tried
 * on its own, then each row of one table of file kinds is saved and loaded under differently
 * spelled paths, so a new kind needs only another row. The last test follows a path held by a
 * cable to a colour-code list saved separately. Files go into the fixture's scratch folder, while
 * the drive test swaps the shared mount table path and has to put it back.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CColorCodeList.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableSetupCableInfo.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/SetupPath.h"
#include "platform/drives/DriveTable.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace setup_test;

namespace {

// The path as the instrument writes it: C: and backslashes.
std::string backslashed(std::string path)
{
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return "C:" + path;
}

// Lower-case letter, separators alternating between the two kinds.
std::string mixed(std::string path)
{
    // The flag flips at each separator, so /tmp/x/a.cfg becomes c:/tmp\x/a.cfg and a path with two
    // separators holds both kinds.
    bool back = false;
    for (char& c : path) {
        if (c == '/') {
            c = back ? '\\' : '/';
            back = !back;
        }
    }
    return "c:" + path;
}

class SetupPaths : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"HiveFile"}); }
    ScratchFolder m_folder;
};

// A save and a load that belong together. The load builds a fresh object and returns true only if
// the value or count written by the save comes back, so state left in memory cannot satisfy it.
struct FileKind {
    const char* name;
    const char* file;
    std::function<bool(const std::string&)> save;
    std::function<bool(const std::string&)> load;
};

const FileKind kFileKinds[] = {
    {"setup record", "SetupGeneral.cfg",
        [](const std::string& path) {
            CSrzSetupGeneral general;
            general.SetSavedSetupName("Campus");
            return general.Save(path.c_str()) != FALSE;
        },
        [](const std::string& path) {
            CSrzSetupGeneral general;
            return general.Load(path.c_str()) && general.GetSavedSetupName() == CString("Campus");
        }},
    {"settings file", "DuveSto.cfg",
        [](const std::string& path) {
            CDataStorageDuve storage("D:\\Data");
            storage.Reload(path.c_str(), "", "");
            storage.SetSecondFolder("E:\\Saved");
            // The outcome of the calls above is not looked at, so true says nothing about the
            // file; the tests learn that from the load or by looking for the file.
            return true;
        },
        [](const std::string& path) {
            CDataStorageDuve storage("");
            return storage.Reload(path.c_str(), "", "") && storage.GetSecondFolder() == CString("E:\\Saved");
        }},
    {"notepad", "DUVE.NPD",
        [](const std::string& path) {
            CDataNotepadDuve notepad;
            notepad[CDataNotepadDuve::Comment] = "Splice";
            return notepad.SaveFile(path.c_str(), nullptr);
        },
        [](const std::string& path) {
            CDataNotepadDuve notepad;
            return notepad.LoadFile(path.c_str()) && notepad[CDataNotepadDuve::Comment] == CString("Splice");
        }},
    {"colour codes", "Exchange.clr",
        [](const std::string& path) {
            CColorCodeList list(path.c_str());
            list.Codes() = {CColorCode::Default()};
            return list.Save("");
        },
        [](const std::string& path) {
            CColorCodeList list(path.c_str());
            return list.Load("") && list.Codes().size() == 1u;
        }},
};

} // namespace

TEST(SetupPath, BothSeparatorsAndTheDriveLetterMapOntoTheFileSystem)
{
    struct Case {
        const char* path;
        std::optional<std::string> expected;
    };
    // The C: prefix goes whatever its case and backslashes turn into slashes; a path without a
    // letter stays relative or absolute as it was.
    const Case cases[] = {
        {"C:\\DUVE\\Setup\\Campus.stp", "/DUVE/Setup/Campus.stp"},
        {"c:/DUVE\\ColorCode/Config\\ColorCodeList.cfg", "/DUVE/ColorCode/Config/ColorCodeList.cfg"},
        {"DUVE\\SetupGeneral.cfg", "DUVE/SetupGeneral.cfg"},
        {"/var/DUVE/DuveSto.cfg", "/var/DUVE/DuveSto.cfg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileSystemPath(c.path), c.expected) << c.path;
}

TEST_F(SetupPaths, EveryFileKindIsWrittenAndReadThroughWindowsPaths)
{
    for (const auto& kind : kFileKinds) {
        const auto native = m_folder.file(kind.file);
        // Saving and loading spell the same file differently: for /tmp/a.cfg, C:\tmp\a.cfg is
        // written and c:/tmp\a.cfg is read. The native name is checked in between, since a save
        // and a load sharing one wrong mapping would still agree.
        ASSERT_TRUE(kind.save(backslashed(native))) << kind.name;
        EXPECT_TRUE(std::filesystem::exists(native)) << kind.name;
        EXPECT_TRUE(kind.load(mixed(native))) << kind.name;
    }
}

TEST_F(SetupPaths, ALetterNamingNoDriveFailsAndWritesNothing)
{
    // Without a mount table only C: and D: exist.
    const auto saved = drives::SetMountTablePath(m_folder.file("no-mount-table"));
    for (const auto& kind : kFileKinds) {
        const auto path = "Q:" + m_folder.file(kind.file).string();
        // The results are joined because the settings file's save returns true even here; its
        // failure shows only when the load cannot bring the folder back.
        EXPECT_FALSE(kind.save(path) && kind.load(path)) << kind.name;
        EXPECT_FALSE(std::filesystem::exists(m_folder.file(kind.file))) << kind.name;
    }
    CSrzSetupGeneral general;
    const BOOL loaded = general.Load(("Q:" + m_folder.file("SetupGeneral.cfg").string()).c_str());
    // Restored before the checks below, because a failing ASSERT_TRUE leaves the test at once and
    // later tests would run without the mount table.
    drives::SetMountTablePath(saved);
    EXPECT_FALSE(loaded);
    ASSERT_TRUE(general.GetLoadError());
    EXPECT_EQ(general.GetLoadError()->reason(), "the path names no drive");
}

// The cable's colour-code list is named by the configuration as a Windows path; the list must be
// found through it, or every colour code read with the cable would be dropped.
TEST_F(SetupPaths, CableFindsItsColourCodeListThroughAWindowsPath)
{
    const auto native = m_folder.file("ColorCodeList.cfg");
    CColorCodeList list(native.c_str());
    list.Codes() = {CColorCode("Blue")};
    ASSERT_TRUE(list.Save(""));
    CSerializableSetupCableInfo written;
    written.m_colourCodeName = "Blue";
    written.m_colourForm = CSerializableSetupCableInfo::Abbreviations;
    written.m_colours = {"Bu"};
    // The list was saved under its native name, so Blue is found only if this spelling leads to
    // the same file.
    CSerializableSetupCableInfo info(backslashed(native).c_str());
    ASSERT_TRUE(info.LoadImage(written.SaveImage()));
    EXPECT_EQ(info.m_colourCodeName, CString("Blue"));
}
