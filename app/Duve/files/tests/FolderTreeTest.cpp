// The folder tree of the browsers: the drives from the mount table, folders and files sorted and
// filtered, navigation along a path, rows opened, closed and selected by taps, and the free space.

#include "app/Duve/files/CBigQvtListCtrlDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/FolderEntries.h"
#include "app/Duve/files/tests/BrowserTesting.h"

#include "platform/framework/CDialog.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace browser_testing;
using namespace folder_entries;

TEST(FolderEntries, TheFilterAdmitsByExtensionWithoutCase)
{
    // Only the last extension counts, so a.sor.old is refused and x.y.BDR admitted. A bare "trc"
    // has no extension and fails, while *.* admits even a name without a dot.
    const struct {
        const char* filter;
        const char* name;
        bool admitted;
    } cases[] = {
        {"*.*", "anything", true},
        {"*.trc;*.sor", "a.TRC", true},
        {"*.trc;*.sor", "a.sor", true},
        {"*.trc;*.sor", "a.bdr", false},
        {"*.trc;*.sor", "trc", false},
        {"*.trc;*.sor", "a.sor.old", false},
        {"*.bdr", "x.y.BDR", true},
        {"*.clr", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterAdmits(c.filter, c.name), c.admitted) << c.filter << " " << c.name;
}

TEST(FolderEntries, FreeSpaceIsDividedWhileAbove1024)
{
    // Exactly 1024 is not above the limit and stays in bytes; 1536 is divided once to 1.50. 5 <<
    // 40 is divided four times, past the last unit, and so ends in a blank with no unit after it.
    const struct {
        ULONGLONG bytes;
        const char* text;
    } cases[] = {
        {0, "0.00 Bytes"},
        {1024, "1024.00 Bytes"},
        {1536, "1.50 Kb"},
        {3221225472ULL, "3.00 Gb"},
        {5ULL << 40, "5.00 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFreeSpace(c.bytes).str(), c.text) << c.bytes;
}

TEST(FolderEntries, BrowserNamesRefuseBlanksAtTheStartAndPathCharacters)
{
    EXPECT_TRUE(IsValidBrowserName("fiber 12"));
    // 80 characters is the longest name allowed; the 81 below are one too many. A blank is refused
    // at the start only, as "fiber 12" shows.
    EXPECT_TRUE(IsValidBrowserName(CString(std::string(80, 'a'))));
    for (const char* name : {"", " lead", "a/b", "a\\b", "a*", "q?", "x:y", "\"", "'", "<", ">", "|"})
        EXPECT_FALSE(IsValidBrowserName(name)) << name;
    EXPECT_FALSE(IsValidBrowserName(CString(std::string(81, 'a'))));
}

TEST(FolderEntries, AFolderListsItsFoldersThenFilteredFilesEachSorted)
{
    ScratchMachine machine;
    // The folder named exactly "floppy" and the one starting with a dot are missing from the
    // expected list, while FLOPPY2 stays.
    for (const char* folder : {"data/zeta", "data/Alpha", "data/floppy", "data/FLOPPY2", "data/.hidden"})
        machine.makeFolder(folder);
    // c.bdr and notes fall to the filter; .d.sor has an admitted extension but is left out for its
    // leading dot.
    for (const char* file : {"data/b.sor", "data/a.TRC", "data/c.bdr", "data/.d.sor", "data/notes"})
        machine.makeFile(file);
    const auto content = ListFolder((machine.home() / "data").string(), "*.trc;*.sor", true);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->folders, (std::vector<std::string>{"Alpha", "FLOPPY2", "zeta"}));
    EXPECT_EQ(content->files, (std::vector<std::string>{"a.TRC", "b.sor"}));
    EXPECT_TRUE(ListFolder((machine.home() / "data").string(), "*.*", false)->files.empty());
    // A folder that cannot be listed gives no result at all, unlike the line above, where the
    // result exists and its file list is empty.
    EXPECT_FALSE(ListFolder((machine.home() / "gone").string(), "*.*", true));
}

// A list of the browsers' own, in a dialog of their templates.
class FolderTree : public ::testing::Test {
protected:
    // Builds a real dialog and lets m_list take over the list control its template made. Filter,
    // file switch and path are set before Start(), which fills the rows and goes to the path. A
    // scratch machine must exist by then, as the drives come from its mount table. A failed ASSERT
    // here leaves only this function, not the test that called it.
    void start(const std::string& path, const char* filter = "*.*", bool files = true)
    {
        ASSERT_TRUE(m_host.Create(IDD_CREATE_DIRECTORY, nullptr));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_list.SubclassDlgItem(IDC_CREATE_LIST, &m_host));
        m_list.SetFilter(filter);
        m_list.SetShowFiles(files);
        m_list.SetPath(CString(path));
        m_list.Start();
        // No modal loop runs in these tests, so the messages queued by the start are handled here.
        duve::testing::pumpQueued();
    }
    void TearDown() override
    {
        // A test may have destroyed the window itself, and then there is nothing left to do.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
    }
    // The names of the visible rows from top to bottom; what lies in closed folders has no row and
    // is not listed.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (int row = 0; row < m_list.GetRowCount(); ++row)
            out.push_back(m_list.GetEntry(row)->name.str());
        return out;
    }
    std::string currentName() const
    {
        const STRUCTDIRECTORY* entry = m_list.GetCurrentEntry();
        return entry ? entry->name.str() : "";
    }
    void tap(const std::string& name)
    {
        // The tap only queues input; pumping afterwards lets the list act on it before the test
        // looks at the rows.
        TapRowNamed(m_list, name);
        duve::testing::pumpQueued();
    }

    CDialog m_host;
    CBigQvtListCtrlDuve m_list;
};

TEST_F(FolderTree, TheDrivesAreTheRootTheHomeAndEachMediumOfTheMountTable)
{
    // The table's own root line adds no further drive, since C: already stands for it. The home is
    // D:, and the other three lines take E:, F: and G: in their order.
    ScratchMachine machine("/dev/sda1 / ext4 rw 0 0\n"
                           "/dev/sdb1 /media/duve-absent/STICK vfat rw 0 0\n"
                           "/dev/sr0 /media/duve-absent/DISC iso9660 ro 0 0\n"
                           "server:/x /mnt/duve-absent-share nfs4 rw 0 0\n");
    start("");
    EXPECT_EQ(names(), (std::vector<std::string>{"My Computer", "C:", "D:", "E:", "F:", "G:"}));
    // The kind follows from the table: the vfat medium is removable, iso9660 a CD-ROM and nfs4 a
    // network drive.
    const int types[] = {STRUCTDIRECTORY::Root, STRUCTDIRECTORY::Fixed, STRUCTDIRECTORY::Fixed,
        STRUCTDIRECTORY::Removable, STRUCTDIRECTORY::CdRom, STRUCTDIRECTORY::Network};
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(m_list.GetEntry(row)->type, types[row]) << row;
    EXPECT_EQ(m_list.EntryPath(1).str(), "/");
    EXPECT_EQ(m_list.EntryPath(2).str(), machine.homePath());
    EXPECT_EQ(m_list.EntryPath(0).str(), "");
    EXPECT_EQ(m_list.GetCurrentRow(), 0) << "an empty path finds nothing: the root stays current";
}

TEST_F(FolderTree, NavigatingToAFileOpensEachFolderOnTheWayAndSelectsIt)
{
    ScratchMachine machine;
    machine.makeFile("Data/trace1.trc");
    machine.makeFile("Data/other.sor");
    machine.makeFolder("Data/Sub");
    // The home is drive D:; its path with the letter and the file system's path lead alike.
    for (const std::string& path : {std::string("D:\\data\\TRACE1.trc"), machine.homePath() + "Data/trace1.trc"}) {
        // The first path is spelled in another case than the files on disk. Navigation still finds
        // them, and EntryPath gives the spelling of the disk.
        start(path, "*.trc");
        EXPECT_EQ(currentName(), "trace1.trc") << path;
        EXPECT_EQ(m_list.EntryPath(m_list.GetCurrentRow()).str(), machine.homePath() + "Data/trace1.trc");
        EXPECT_EQ(RowNamed(m_list, "other.sor"), -1) << "the filter leaves it out";
        EXPECT_GE(RowNamed(m_list, "Sub"), 0);
        // Being current and being selected are separate states of a row, so the selection is
        // checked on its own.
        EXPECT_EQ(m_list.GetItemState(m_list.GetCurrentRow(), LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
        // start() creates the window and attaches the list again on the next pass, so the old
        // window has to go first.
        m_host.DestroyWindow();
    }
}

TEST_F(FolderTree, AFolderThatIsGoneLeavesTheTreeOpenToItsParentAndNoNewCurrentRow)
{
    ScratchMachine machine;
    machine.makeFolder("Data/Kept");
    start(machine.homePath() + "Data/Gone/");
    EXPECT_EQ(currentName(), "My Computer") << "the root, current since the rows were made";
    EXPECT_GE(RowNamed(m_list, "Kept"), 0) << "Data was opened";
    // Navigate tells a path it cannot follow to its end by -1 instead of a row.
    EXPECT_EQ(m_list.Navigate(CString(machine.homePath() + "Data/Gone")), -1);
}

TEST_F(FolderTree, ATapOpensAFolderAndASecondTapClosesIt)
{
    ScratchMachine machine;
    machine.makeFile("Data/a.trc");
    machine.makeFolder("Data/Inner/Deeper");
    start(machine.homePath());
    tap("Data");
    // The path of an opened folder ends in a slash.
    EXPECT_EQ(m_list.GetPath().str(), machine.homePath() + "Data/");
    EXPECT_GE(RowNamed(m_list, "a.trc"), 0);
    tap("Inner");
    ASSERT_GE(RowNamed(m_list, "Deeper"), 0);
    // Levels count from 0 at My Computer: D: is 1, Data 2, Inner 3 and Deeper 4.
    EXPECT_EQ(m_list.GetEntry(RowNamed(m_list, "Deeper"))->level, 4) << "root, drive, Data, Inner";
    // Data is no longer the current row, yet one tap closes it, because what counts is that it is
    // open.
    tap("Data");
    EXPECT_EQ(RowNamed(m_list, "a.trc"), -1);
    EXPECT_EQ(RowNamed(m_list, "Deeper"), -1) << "closing Data closes what is open below it";
    EXPECT_EQ(currentName(), "Data");
}

TEST_F(FolderTree, UpClosesTheCurrentEntryAndMovesToItsParent)
{
    ScratchMachine machine;
    machine.makeFolder("Data/Inner");
    start(machine.homePath() + "Data/");
    EXPECT_EQ(currentName(), "Data");
    // One call does both: Data's rows disappear and the drive above it becomes current.
    m_list.Up();
    EXPECT_EQ(RowNamed(m_list, "Inner"), -1);
    EXPECT_EQ(currentName(), "D:");
    EXPECT_EQ(m_list.GetPath().str(), machine.homePath());
    // A lone backslash stands for the root of the tree, above the drives.
    m_list.Navigate("\\");
    EXPECT_EQ(currentName(), "My Computer");
    m_list.Up();
    EXPECT_EQ(currentName(), "My Computer") << "the root has no parent";
}

TEST_F(FolderTree, WithoutFilesAFolderShowsItsSubfoldersOnly)
{
    ScratchMachine machine;
    machine.makeFile("Data/a.trc");
    machine.makeFolder("Data/Inner");
    // The filter would admit a.trc, so its absence below comes from the file switch alone.
    start(machine.homePath() + "Data/", "*.*", false);
    EXPECT_GE(RowNamed(m_list, "Inner"), 0);
    EXPECT_EQ(RowNamed(m_list, "a.trc"), -1);
}

TEST_F(FolderTree, InMultipleSelectionEachTapTogglesOnlyItsRow)
{
    ScratchMachine machine;
    for (const char* file : {"Data/a.trc", "Data/b.trc", "Data/c.trc"})
        machine.makeFile(file);
    // Data is current and selected before the mode changes, which is why it stands first in the
    // lists expected below.
    start(machine.homePath() + "Data/");
    m_list.SetMultipleSelection(true);
    // Reads the selection from the rows themselves, so the names come in row order and not in the
    // order of the taps.
    auto selected = [this] {
        std::vector<std::string> out;
        for (int row = 0; row < m_list.GetRowCount(); ++row)
            if (m_list.GetItemState(row, LVIS_SELECTED))
                out.push_back(m_list.GetEntry(row)->name.str());
        return out;
    };
    for (const char* name : {"a.trc", "b.trc", "c.trc"})
        tap(name);
    // The row current when the mode came on stays selected.
    EXPECT_EQ(selected(), (std::vector<std::string>{"Data", "a.trc", "b.trc", "c.trc"}));
    // This tap takes the selection from b.trc but still makes it the current row.
    tap("b.trc");
    EXPECT_EQ(selected(), (std::vector<std::string>{"Data", "a.trc", "c.trc"}));
    m_list.SetMultipleSelection(false);
    // Leaving the mode falls back to the current row, so b.trc is selected again although the last
    // tap had cleared it.
    EXPECT_EQ(selected(), (std::vector<std::string>{"b.trc"})) << "only the current row stays selected";
}

TEST_F(FolderTree, TheFreeSpaceOfAnAnsweringDriveIsAText)
{
    ScratchMachine machine;
    start(machine.homePath());
    // The amount depends on the machine the test runs on, so no exact figure is expected.
    const std::string text = m_list.FreeSpace(machine.homePath()).str();
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text.find_first_of("BKMG"), std::string::npos) << text;
}

} // namespace
