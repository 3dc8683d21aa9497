/*
 * Builds data-storage files byte by byte, so that version and length can be chosen, and passes
 * them through CDataStorageDuve. The defaults come from two places: the constructor's folder fills
 * the folders, and the two texts given to Reload fill the first and third text. Reload also takes
 * the path that SaveFile and the folder setters write to later, so it comes first in each test.
 */
#include "SetupTestSupport.h"

#include "app/SetupModel/CDataStorageDuve.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace setup_test;

namespace {

// The header, the version triple and the fields of a data-storage file of a major version.
std::vector<BYTE> storageFile(WORD major, const std::string& fieldsHex)
{
    // The 28 characters go in without a terminator, and the other 12 of the 40 bytes stay zero.
    // With the five version bytes after them, the fields start at offset 45.
    std::vector<BYTE> bytes(40, 0);
    std::memcpy(bytes.data(), "File Header DataStorage Rera", 28);
    bytes.push_back(static_cast<BYTE>(major));
    bytes.push_back(0);
    bytes.insert(bytes.end(), {0, 0, 0});
    const auto fields = Hex(fieldsHex);
    bytes.insert(bytes.end(), fields.begin(), fields.end());
    return bytes;
}

// Six folders "A" to "F", way 1, texts "X", "Y", "Z", then the 32-bit fields.
const std::string kVersion10Fields
    = "01 41 01 42 01 43 01 44 01 45 01 46 01 00 01 58 01 59 01 5A 01 00 00 00 02 00 00 00 00 00 00 00 00 00 00 00";

} // namespace

TEST(DataStorage, ReloadWithoutAFileGivesTheDefaults)
{
    ScratchFolder folder;
    CDataStorageDuve storage("/data/DUVE/");
    storage.Reload(folder.file("DuveSto.cfg").c_str(), "TRACE", "TRC");
    EXPECT_EQ(storage.GetFirstFolder(), CString("/data/DUVE/"));
    EXPECT_EQ(storage.GetFifthFolder(), CString("/data/DUVE/"));
    EXPECT_EQ(storage.GetRememberedWay(), 0);
    EXPECT_EQ(storage.GetText1(), CString("TRACE"));
    // The start value shows that an empty second text still overwrites the caller's string and
    // still returns true.
    CString second("unchanged");
    EXPECT_TRUE(storage.CopySecondText(second));
    EXPECT_EQ(second, CString());
    EXPECT_EQ(storage.GetText3(), CString("TRC"));
    EXPECT_EQ(storage.m_previewSwitch, 0);
    EXPECT_EQ(storage.m_fileTypeChoice, 0);
    EXPECT_EQ(storage.m_saveFormat, 5);
    EXPECT_EQ(storage.m_confirmOnSave, 1);
    EXPECT_EQ(storage.m_promptBeforeDiscarding, 1);
}

TEST(DataStorage, VersionsNineTenAndEleven)
{
    struct Case {
        const char* what;
        std::vector<BYTE> file;
        const char* saveFolder;
        LONG confirm;
        LONG prompt;
    };
    // All three files hold folder "B" and confirm 0. Version 9 is passed over without a load
    // error, so "/data/" and 1 stay. Version 10 is taken, but its prompt keeps the default 1; the
    // four extra bytes of version 11 set it to 0.
    const Case cases[] = {
        {"version 9 changes nothing", storageFile(9, kVersion10Fields), "/data/", 1, 1},
        {"version 10 has no prompt flag", storageFile(10, kVersion10Fields), "B", 0, 1},
        {"version 11 has all fifteen fields", storageFile(11, kVersion10Fields + " 00 00 00 00"), "B", 0, 0},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const auto path = folder.file("DuveSto.cfg");
        writeWholeFile(path, c.file);
        CDataStorageDuve storage("/data/");
        ASSERT_TRUE(storage.Reload(path.c_str(), "TRACE", "TRC"));
        EXPECT_FALSE(storage.GetLoadError()) << c.what;
        EXPECT_EQ(storage.GetSecondFolder(), CString(c.saveFolder)) << c.what;
        EXPECT_EQ(storage.m_confirmOnSave, c.confirm) << c.what;
        EXPECT_EQ(storage.m_promptBeforeDiscarding, c.prompt) << c.what;
    }
}

TEST(DataStorage, Version10IsSavedAgainAsVersion11)
{
    ScratchFolder folder;
    const auto path = folder.file("DuveSto.cfg");
    writeWholeFile(path, storageFile(10, kVersion10Fields));
    CDataStorageDuve storage("/data/");
    storage.Reload(path.c_str(), "", "");
    ASSERT_TRUE(storage.SaveFile());
    // The fields read are written back unchanged, and the default prompt flag, 1, is appended as
    // four bytes.
    EXPECT_EQ(readWholeFile(path), storageFile(11, kVersion10Fields + " 01 00 00 00"));
}

TEST(DataStorage, EachFolderSetterRewritesTheFileAtOnce)
{
    ScratchFolder folder;
    const auto path = folder.file("DuveSto.cfg");
    CDataStorageDuve storage("/data/");
    storage.Reload(path.c_str(), "TRACE", "TRC");
    storage.SetFourthFolder("/b-a/é");
    // The different default folder and the empty texts prove that "/data/" and "TRACE" come from
    // the file, so one setter saves the whole record.
    CDataStorageDuve reread("/elsewhere/");
    reread.Reload(path.c_str(), "", "");
    EXPECT_EQ(reread.GetFourthFolder(), CString("/b-a/é"));
    EXPECT_EQ(reread.GetThirdFolder(), CString("/data/"));
    EXPECT_EQ(reread.GetText1(), CString("TRACE"));
}

TEST(DataStorage, DamagedFileResetsTheChoicesAndKeepsTheFolders)
{
    ScratchFolder folder;
    const auto path = folder.file("DuveSto.cfg");
    auto file = storageFile(11, kVersion10Fields + " 00 00 00 00");
    file.resize(file.size() - 3);
    writeWholeFile(path, file);
    CDataStorageDuve storage("/data/");
    storage.Reload(path.c_str(), "TRACE", "TRC");
    ASSERT_TRUE(storage.GetLoadError());
    // The full file has 45 + 36 + 4 = 85 bytes and is cut to 82. The last field starts at 81 with
    // one byte left, and the error gives that start, 82 - 1. Folder "B", though readable, is not
    // taken.
    EXPECT_EQ(storage.GetLoadError()->offset(), file.size() - 1);
    EXPECT_EQ(storage.GetSecondFolder(), CString("/data/"));
    EXPECT_EQ(storage.m_promptBeforeDiscarding, 1);
}
