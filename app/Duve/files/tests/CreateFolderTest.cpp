// The create-folder dialog as a user meets it: a place tapped in the tree, a name typed on the
// on-screen keyboard, OK; a folder that cannot be made is reported and the dialog stays open.

#include "app/Duve/files/CBrowserCreateDirectoryDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/tests/BrowserTesting.h"

#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace browser_testing;
namespace fs = std::filesystem;

// The dialog under test with a hook for its steps: the script fills the queue once the window
// exists, and DoModal's loop then works through it. Results are stored in the test's locals and
// checked after DoModal returns. A script has to end with a step that closes the dialog, or
// DoModal would not return.
class ScriptedCreateFolder : public CBrowserCreateDirectoryDuve {
public:
    using CBrowserCreateDirectoryDuve::CBrowserCreateDirectoryDuve;
    BOOL OnInitDialog() override
    {
        // The base class goes first, so that the list and the controls are there when the script
        // asks for them.
        const BOOL result = CBrowserCreateDirectoryDuve::OnInitDialog();
        if (script)
            script(*this);
        // Started after the script has queued its steps; with an empty queue the posted call would
        // return without posting another.
        steps.start();
        return result;
    }
    bool okEnabled() { return ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), IDOK)) != FALSE; }

    std::function<void(ScriptedCreateFolder&)> script;
    Steps steps;
};

TEST(CreateFolder, ANameTypedOnTheKeyboardUnderATappedFolderIsMade)
{
    ScratchMachine machine;
    machine.makeFolder("Data/Old");
    ScriptedCreateFolder dialog(nullptr);
    dialog.SetPath(CString(machine.homePath()));
    std::string freeSpace;
    // Starts as true, the value the test rejects, so a step that did not run shows up as a
    // failure.
    bool enabledBeforeName = true;
    dialog.script = [&](ScriptedCreateFolder& d) {
        // The captured d refers to the dialog object itself, which outlives the script call, so
        // the steps may use it later.
        d.steps.add([&d] { TapRowNamed(d.List(), "Data"); });
        // Queued ahead of the keyboard entry, to see OK while a folder is current but the name is
        // still empty.
        d.steps.add([&] { enabledBeforeName = d.okEnabled(); });
        AddKeyboardEntry(d.steps, d.GetSafeHwnd(), IDC_CREATE_NAME, "new2");
        // Read before OK is tapped, while the dialog's controls still exist.
        d.steps.add([&] { freeSpace = TextOf(d.GetSafeHwnd(), IDC_CREATE_FREE); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(enabledBeforeName) << "no name yet";
    EXPECT_FALSE(freeSpace.empty());
    // The returned path is the tapped folder plus the typed name and ends in a slash:
    // home/Data/new2/.
    EXPECT_EQ(dialog.GetPath().str(), machine.homePath() + "Data/new2/");
    EXPECT_TRUE(fs::is_directory(machine.home() / "Data" / "new2"));
}

TEST(CreateFolder, AFolderThatCannotBeMadeIsReportedAndTheDialogStaysOpen)
{
    ScratchMachine machine;
    // A regular file already bears the name the folder is to get, so making the folder has to
    // fail.
    machine.makeFile("Data/taken", "a file in the way");
    ScriptedCreateFolder dialog(nullptr);
    dialog.SetPath(CString(machine.homePath() + "Data/"));
    std::string reported;
    bool stayedOpen = false;
    dialog.script = [&](ScriptedCreateFolder& d) {
        AddKeyboardEntry(d.steps, d.GetSafeHwnd(), IDC_CREATE_NAME, "taken");
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
        d.steps.add([&] {
            // The message box has taken the activation from the dialog; if the dialog itself is
            // still active, no box was shown.
            HWND box = ::GetActiveWindow();
            ASSERT_NE(box, d.GetSafeHwnd()) << "no message";
            // Control 1000 of the box holds its text and 1001 is the button that dismisses it.
            reported = TextOf(box, 1000);
            TapControl(box, 1001);
        });
        d.steps.add([&] {
            // This step runs once the box has given the activation back. Cancel then ends the
            // dialog, which the failed OK left open.
            stayedOpen = ::IsWindowVisible(d.GetSafeHwnd()) != FALSE;
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(reported, "Access denied");
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(fs::is_regular_file(machine.home() / "Data" / "taken")) << "nothing lost";
}

TEST(CreateFolder, AFolderThatExistsIsReturnedWithOk)
{
    ScratchMachine machine;
    // The folder exists beforehand; OK must then return its path just as for a new one, without a
    // message that would hold up the steps.
    machine.makeFolder("Data/there");
    ScriptedCreateFolder dialog(nullptr);
    dialog.SetPath(CString(machine.homePath() + "Data/"));
    dialog.script = [](ScriptedCreateFolder& d) {
        AddKeyboardEntry(d.steps, d.GetSafeHwnd(), IDC_CREATE_NAME, "there");
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPath().str(), machine.homePath() + "Data/there/");
}

TEST(CreateFolder, WithTheRootCurrentOkStaysDisabledAndLongNamesAreCut)
{
    ScratchMachine machine;
    ScriptedCreateFolder dialog(nullptr);
    dialog.SetPath("\\");
    // Starts as true so that only a real look at the button can make the test pass.
    bool enabled = true;
    std::string typed;
    dialog.script = [&](ScriptedCreateFolder& d) {
        // The name field has the focus from the start: keys type into it.
        d.steps.add([] { duve::testing::typeText(std::u16string(81, u'n')); });
        d.steps.add([&] {
            // By now a name is in the field, so a disabled OK comes from the current root and not
            // from an empty name.
            enabled = d.okEnabled();
            typed = TextOf(d.GetSafeHwnd(), IDC_CREATE_NAME);
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(enabled);
    // 81 characters were typed and 80 are kept, the longest name that IsValidBrowserName accepts.
    EXPECT_EQ(typed.size(), 80u);
}

// A medium of the mount table whose mount point does not answer: Retry asks again, Cancel moves
// the tree up and leaves no free space and no OK.
TEST(CreateFolder, ADriveThatIsNotReadyOffersRetryAndCancelMovesUp)
{
    // C: is the root and D: the home, so this medium becomes E:. Its mount point does not exist,
    // which makes the drive not ready.
    ScratchMachine machine("/dev/sdb1 /media/duve-absent/STICK vfat rw 0 0\n");
    ScriptedCreateFolder dialog(nullptr);
    dialog.SetPath("\\");
    std::vector<std::string> said;
    std::string current;
    // The expected text is empty, so the variable starts with something else to prove that the
    // field was read.
    std::string freeSpace = "?";
    bool enabled = true;
    dialog.script = [&](ScriptedCreateFolder& d) {
        d.steps.add([&d] { TapRowNamed(d.List(), "E:"); });
        // The first box is answered with 1001, Retry, which brings up a second one; that is
        // answered with 1002, Cancel.
        for (int answer : {1001, 1002}) {
            // The answer is captured by value because the loop variable is gone by the time the
            // step runs.
            d.steps.add([&said, answer] {
                said.push_back(TextOf(ActiveWindow(), 1000));
                TapControl(ActiveWindow(), answer);
            });
        }
        d.steps.add([&] {
            // No current entry is stored as an empty name, so the comparison below fails instead
            // of a null pointer being read.
            current = d.List().GetCurrentEntry() ? d.List().GetCurrentEntry()->name.str() : "";
            freeSpace = TextOf(d.GetSafeHwnd(), IDC_CREATE_FREE);
            enabled = d.okEnabled();
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(said, (std::vector<std::string>{"Device not ready.", "Device not ready."})) << "Retry asked again";
    EXPECT_EQ(current, "My Computer");
    EXPECT_EQ(freeSpace, "");
    EXPECT_FALSE(enabled);
}

} // namespace
