// The file-system object created by its ProgID, over a mount table and a home of the test's own.

#include "platform/scripting/Scripting.h"
#include "platform/scripting/ScriptingModule.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Interfaces.h"
#include "platform/com/VariantValue.h"
#include "platform/drives/DriveTable.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace scripting;
namespace fs = std::filesystem;

// Runs the real server against a mount table and a home folder written for each test. SetUp
// replaces two process-wide settings, the mount table path and HOME, and TearDown puts them back.
class FileSystemObject : public testing::Test {
protected:
    // Has to come before the ProgID lookup in SetUp, so it is done once for the whole suite.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"ScriptingRuntime"}); }

    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_folder = fs::temp_directory_path() / ("duve-fso-" + std::to_string(::getpid()));
        // Mixed case, a name starting with a point and a nested folder give the listing test
        // something to sort, leave out and descend into.
        for (const char* folder : {"home/traces/old", "home/Beta", "home/alpha", "home/.hidden", "stick/data"})
            fs::create_directories(m_folder / folder);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test looks for it.
        std::ofstream(m_folder / "home/traces/fibre.trc") << "x";
        const char* home = std::getenv("HOME");
        // getenv returns null when the variable is unset, and a std::string must not be built from
        // null.
        m_savedHome = home ? home : "";
        ::setenv("HOME", (m_folder / "home").c_str(), 1);
        // Three mounts are written but four drives are expected: the home folder gets a letter of
        // its own, D. The two media mount points are not created by the test.
        std::ofstream(m_folder / "mounts") << "/dev/sda1 / ext4 rw 0 0\n"
                                           << "/dev/sdb1 /media/ann/STICK vfat rw 0 0\n"
                                           << "/dev/sr0 /media/ann/DISC iso9660 ro 0 0\n";
        // The call hands back the former path, which TearDown needs. It comes before the first
        // ASSERT, so the value is stored even if SetUp stops there; TearDown still runs then.
        m_savedTable = drives::SetMountTablePath((m_folder / "mounts").string());
        ASSERT_EQ(CLSIDFromProgID(u"Scripting.FileSystemObject", &m_clsid), S_OK);
        ASSERT_EQ(CoCreateInstance(m_clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IFileSystem, m_fso.putVoid()), S_OK);
    }

    void TearDown() override
    {
        // Releases the object while the test's table and folders are still in place.
        m_fso = nullptr;
        drives::SetMountTablePath(m_savedTable);
        ::setenv("HOME", m_savedHome.c_str(), 1);
        fs::remove_all(m_folder);
    }

    bool folderExists(const char16_t* path)
    {
        VARIANT_BOOL exists = VARIANT_FALSE;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot be
        // used in a function that returns one.
        EXPECT_EQ(m_fso->FolderExists(Bstr(path).get(), &exists), S_OK);
        return exists == VARIANT_TRUE;
    }

    bool fileExists(const char16_t* path)
    {
        VARIANT_BOOL exists = VARIANT_FALSE;
        EXPECT_EQ(m_fso->FileExists(Bstr(path).get(), &exists), S_OK);
        return exists == VARIANT_TRUE;
    }

    // Puts the count and the names in enumeration order into one string, such as "1:old;", so a
    // single comparison covers get_Count, the enumerator and the sorting.
    std::u16string subFolderNames(IFolder* folder)
    {
        ComPtr<IFolderCollection> subFolders;
        EXPECT_EQ(folder->get_SubFolders(subFolders.put()), S_OK);
        LONG count = 0;
        subFolders->get_Count(&count);
        ComPtr<IUnknown> unknown;
        EXPECT_EQ(subFolders->get__NewEnum(unknown.put()), S_OK);
        ComPtr<IEnumVARIANT> items;
        unknown->QueryInterface(IID_IEnumVARIANT, items.putVoid());
        std::u16string names;
        Variant item;
        // Passing null for the fetched count is allowed when one item is asked for. The end of the
        // list gives S_FALSE, which ends the loop.
        while (items->Next(1, item.put(), nullptr) == S_OK) {
            ComPtr<IFolder> sub;
            item.dispatchValue()->QueryInterface(IID_IFolder, sub.putVoid());
            Bstr name;
            sub->get_Name(name.put());
            names += std::u16string(name.get()) + u";";
        }
        // The count becomes a single digit, which is right for 0 to 9 sub-folders.
        return std::u16string(1, static_cast<char16_t>(u'0' + count)) + u":" + names;
    }

    fs::path m_folder;
    std::string m_savedHome;
    std::string m_savedTable;
    CLSID m_clsid{};
    ComPtr<IFileSystem> m_fso;
};

// Walks the collection through its enumerator, as a script's For Each would, and then tries
// lookups by name, both good and bad.
TEST_F(FileSystemObject, ListsTheDrivesWithTheirLettersTypesAndVolumes)
{
    ComPtr<IDriveCollection> drives;
    ASSERT_EQ(m_fso->get_Drives(drives.put()), S_OK);
    LONG count = 0;
    ASSERT_EQ(drives->get_Count(&count), S_OK);
    EXPECT_EQ(count, 4);
    ComPtr<IUnknown> unknown;
    ASSERT_EQ(drives->get__NewEnum(unknown.put()), S_OK);
    ComPtr<IEnumVARIANT> items;
    ASSERT_EQ(unknown->QueryInterface(IID_IEnumVARIANT, items.putVoid()), S_OK);
    // Keeps plain values, so the checks can run after the loop without holding the drive objects.
    struct Seen {
        std::u16string letter;
        LONG type;
        bool ready;
    };
    std::vector<Seen> seen;
    Variant item;
    while (items->Next(1, item.put(), nullptr) == S_OK) {
        ComPtr<IDrive> drive;
        ASSERT_EQ(item.dispatchValue()->QueryInterface(IID_IDrive, drive.putVoid()), S_OK);
        Bstr letter;
        drive->get_DriveLetter(letter.put());
        LONG type = 0;
        drive->get_DriveType(&type);
        VARIANT_BOOL ready = VARIANT_FALSE;
        drive->get_IsReady(&ready);
        seen.push_back({letter.get(), type, ready == VARIANT_TRUE});
    }
    // Fatal on purpose: the lines below index up to 3, which would be undefined in a shorter
    // vector.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].letter, u"C");
    EXPECT_EQ(seen[0].type, 2) << "fixed";
    EXPECT_EQ(seen[1].letter, u"D");
    EXPECT_EQ(seen[2].letter, u"E");
    EXPECT_EQ(seen[2].type, 1) << "removable";
    // A drive that is not ready is still listed, with its letter and type.
    EXPECT_FALSE(seen[2].ready) << "its mount point is not there";
    EXPECT_EQ(seen[3].type, 4) << "CD-ROM";

    ComPtr<IDrive> home;
    // Lower case and a trailing separator must reach the same entry as "D". The temporary Variant
    // lives until the call has ended, so the VARIANT passed by value stays valid.
    ASSERT_EQ(drives->get_Item(*Variant(u"d:\\").get(), home.put()), S_OK);
    Bstr volume;
    ASSERT_EQ(home->get_VolumeName(volume.put()), S_OK);
    EXPECT_EQ(std::u16string(volume.get()), u"Home");
    Variant total;
    ASSERT_EQ(home->get_TotalSize(total.put()), S_OK);
    // Sizes come as doubles, because a LONG ends at 2147483647.
    EXPECT_EQ(total.vt(), VT_R8);
    EXPECT_GT(total.doubleValue(), 0);

    ComPtr<IDrive> stick;
    ASSERT_EQ(drives->get_Item(*Variant(u"E").get(), stick.put()), S_OK);
    Bstr none;
    // The drive object itself is handed out; the error appears when a property needs the disk.
    EXPECT_EQ(stick->get_VolumeName(none.put()), E_DISK_NOT_READY);
    ComPtr<IDrive> missing;
    // "Q" is a proper name without a drive, "CC" is no drive name, and each has its own error.
    // GetDrive must agree with the collection.
    EXPECT_EQ(drives->get_Item(*Variant(u"Q").get(), missing.put()), E_DEVICE_UNAVAILABLE);
    EXPECT_EQ(drives->get_Item(*Variant(u"CC").get(), missing.put()), E_INVALID_CALL);
    EXPECT_EQ(m_fso->GetDrive(Bstr(u"Q:").get(), missing.put()), E_DEVICE_UNAVAILABLE);
    // Starts as true, so the false expected below must have been written by the call. The second
    // check then starts from that false.
    VARIANT_BOOL exists = VARIANT_TRUE;
    ASSERT_EQ(m_fso->DriveExists(Bstr(u"q").get(), &exists), S_OK);
    EXPECT_EQ(exists, VARIANT_FALSE);
    ASSERT_EQ(m_fso->DriveExists(Bstr(u"c:\\").get(), &exists), S_OK);
    EXPECT_EQ(exists, VARIANT_TRUE);
}

// Checks that the folder and file tests exclude each other, and that missing drives and empty
// paths answer false with S_OK, which the helpers expect.
TEST_F(FileSystemObject, FoldersAndFilesOnTheDrives)
{
    EXPECT_TRUE(folderExists(u"C:\\"));
    EXPECT_TRUE(folderExists(u"D:\\traces"));
    // The letter's case and a trailing separator must make no difference.
    EXPECT_TRUE(folderExists(u"d:\\traces\\"));
    EXPECT_FALSE(folderExists(u"D:\\traces\\fibre.trc")) << "a file is no folder";
    EXPECT_TRUE(fileExists(u"D:\\traces\\fibre.trc"));
    EXPECT_FALSE(fileExists(u"D:\\traces")) << "a folder is no file";
    EXPECT_FALSE(folderExists(u"Q:\\")) << "no such drive";
    EXPECT_FALSE(folderExists(u"")) << "an empty path";
    // A path that starts with "/" is used without a drive letter.
    EXPECT_TRUE(folderExists(utf8ToUtf16(m_folder.string()).c_str())) << "a path of the file system itself";
}

// Follows one folder object through its path, root state, children, parent and lookups, and ends
// with the error text of a failed open.
TEST_F(FileSystemObject, AFolderListsItsSubFoldersByNameWithoutHiddenOnes)
{
    ComPtr<IFolder> home;
    // The bare "D:" must come back as "D:\", which is also what makes it count as a root.
    ASSERT_EQ(m_fso->GetFolder(Bstr(u"D:").get(), home.put()), S_OK);
    Bstr path;
    home->get_Path(path.put());
    EXPECT_EQ(std::u16string(path.get()), u"D:\\") << "a drive's folder is its root";
    VARIANT_BOOL root = VARIANT_FALSE;
    home->get_IsRootFolder(&root);
    EXPECT_EQ(root, VARIANT_TRUE);
    // Code order would put Beta first, and .hidden must not add to the count.
    EXPECT_EQ(subFolderNames(home.get()), u"3:alpha;Beta;traces;");

    ComPtr<IFolder> traces;
    ASSERT_EQ(m_fso->GetFolder(Bstr(u"D:\\traces\\").get(), traces.put()), S_OK);
    traces->get_Path(path.put());
    EXPECT_EQ(std::u16string(path.get()), u"D:\\traces");
    EXPECT_EQ(subFolderNames(traces.get()), u"1:old;") << "files are not folders";
    ComPtr<IFolder> parent;
    // The parent of "D:\traces" keeps the separator of the root, unlike the parent of a deeper
    // path.
    ASSERT_EQ(traces->get_ParentFolder(parent.put()), S_OK);
    parent->get_Path(path.put());
    EXPECT_EQ(std::u16string(path.get()), u"D:\\");

    ComPtr<IFolderCollection> subFolders;
    ASSERT_EQ(home->get_SubFolders(subFolders.put()), S_OK);
    ComPtr<IFolder> beta;
    // The key differs in case, and the path read next shows the spelling on disk.
    ASSERT_EQ(subFolders->get_Item(*Variant(u"BETA").get(), beta.put()), S_OK);
    beta->get_Path(path.put());
    EXPECT_EQ(std::u16string(path.get()), u"D:\\Beta");
    EXPECT_EQ(subFolders->get_Item(*Variant(u"none").get(), beta.put()), E_PATH_NOT_FOUND);

    ComPtr<IFolder> missing;
    // Clears the thread's error object, since the failed get_Item above may have left one. What
    // GetErrorInfo returns below then stems from GetFolder.
    SetErrorInfo(0, nullptr);
    EXPECT_EQ(m_fso->GetFolder(Bstr(u"D:\\none").get(), missing.put()), E_PATH_NOT_FOUND);
    ComPtr<IErrorInfo> error;
    ASSERT_EQ(GetErrorInfo(0, error.put()), S_OK);
    Bstr description;
    error->GetDescription(description.put());
    // The text comes from the runtime's message table, so this also shows that the code was looked
    // up there.
    EXPECT_EQ(std::u16string(description.get()), u"Path not found");
}

// The paths need not exist, because these operations work on text. One call of each kind shows
// that arguments and results pass through the object.
TEST_F(FileSystemObject, PathNamesThroughTheObject)
{
    Bstr joined;
    // The path already ends in a separator, so none may be added.
    ASSERT_EQ(m_fso->BuildPath(Bstr(u"C:\\").get(), Bstr(u"Windows").get(), joined.put()), S_OK);
    EXPECT_EQ(std::u16string(joined.get()), u"C:\\Windows");
    Bstr extension;
    ASSERT_EQ(m_fso->GetExtensionName(Bstr(u"D:\\a\\Fibre.SOR").get(), extension.put()), S_OK);
    EXPECT_EQ(std::u16string(extension.get()), u"SOR");
    Bstr base;
    ASSERT_EQ(m_fso->GetBaseName(Bstr(u"D:\\a\\Fibre.SOR").get(), base.put()), S_OK);
    EXPECT_EQ(std::u16string(base.get()), u"Fibre");
    Bstr parent;
    ASSERT_EQ(m_fso->GetParentFolderName(Bstr(u"D:\\a\\Fibre.SOR").get(), parent.put()), S_OK);
    EXPECT_EQ(std::u16string(parent.get()), u"D:\\a");
}

// Calls a method the late-bound way, as a script does: name to DISPID, then Invoke with variants.
TEST_F(FileSystemObject, AnswersByNameThroughIDispatch)
{
    DISPID dispid = 0;
    // The parameter type is not const, though GetIDsOfNames just reads the name; the cast is there
    // for the signature.
    LPOLESTR name = const_cast<LPOLESTR>(u"folderexists");
    ASSERT_EQ(m_fso->GetIDsOfNames(IID_NULL, &name, 1, 0, &dispid), S_OK) << "names without regard to case";
    Variant argument(u"D:\\traces");
    // One positional argument and no named ones.
    DISPPARAMS params{argument.get(), nullptr, 1, 0};
    Variant result;
    // The VARIANT_BOOL out parameter of FolderExists comes back as the call's result.
    ASSERT_EQ(m_fso->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, result.put(), nullptr, nullptr), S_OK);
    EXPECT_TRUE(result.boolValue());
}

} // namespace
