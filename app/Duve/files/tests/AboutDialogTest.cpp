// The "About" dialog as a user meets it: the support contacts from the registry, the module's
// block hidden when the module tells nothing, and "User Guide" tapped with no help file there.

#include "app/Duve/files/AboutDialogResource.h"
#include "app/Duve/files/CDialogHelpDuve.h"
#include "app/Duve/files/tests/BrowserTesting.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/win/ShellApi.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using browser_testing::ScratchMachine;
using browser_testing::Steps;
using browser_testing::TapControl;
using browser_testing::TextOf;

// Runs the modal dialog with a script inside it and checks what it shows and what it opens.
// Registry values a test needs are written before the dialog is built; OnInitDialog then lets the
// script queue steps and starts them. The steps copy what the controls show into the test's locals
// while the windows still exist, and the last one taps IDOK so that DoModal returns. The
// expectations on those locals come after that.
constexpr const char* kShellKey = "SOFTWARE\\RERA\\SHELL";
constexpr const char* kProductKey = "SOFTWARE\\RERA\\Platform\\1.0\\Installed Products\\Products\\DUVE";

class ScriptedAbout : public CDialogHelpDuve {
public:
    using CDialogHelpDuve::CDialogHelpDuve;
    // The base runs first because the steps look up controls that must already be set up. The
    // script queues its steps before they are started.
    BOOL OnInitDialog() override
    {
        const BOOL result = CDialogHelpDuve::OnInitDialog();
        if (script)
            script(*this);
        steps.start();
        return result;
    }
    // The id must name a hyperlink control that has a permanent window object: the cast is
    // unchecked and the result is used at once.
    CString Link(int id) { return static_cast<CXHyperLink*>(CWnd::FromHandlePermanent(::GetDlgItem(GetSafeHwnd(), id)))->GetURL(); }

    // Set it before DoModal, as OnInitDialog is where it is called.
    std::function<void(ScriptedAbout&)> script;
    Steps steps;
};

bool visible(HWND dialog, int id) { return ::IsWindowVisible(::GetDlgItem(dialog, id)) != FALSE; }

TEST(AboutDialog, ContactsComeFromTheRegistryAndTheMailLinkIsAMailto)
{
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "MailSupport", "help@fibre.example");
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "City", "Quebec");
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "Province", "QC");
    registry::writeString(HKEY_LOCAL_MACHINE, kShellKey, "PostalCode", "G1P 4S8");
    ScriptedAbout dialog(nullptr);
    dialog.SetInfoText4("DUVE 7000");
    std::string mail;
    std::string city;
    std::string title;
    CString target;
    // The steps run while DoModal is on the stack, so capturing the test's locals by reference is
    // sound.
    dialog.script = [&](ScriptedAbout& d) {
        d.steps.add([&] {
            mail = TextOf(d.GetSafeHwnd(), IDC_ABOUT_MAIL);
            city = TextOf(d.GetSafeHwnd(), IDC_ABOUT_CITY);
            title = TextOf(d.GetSafeHwnd(), IDC_ABOUT_TITLE);
            target = d.Link(IDC_ABOUT_MAIL);
        });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(mail, "help@fibre.example");
    EXPECT_EQ(target, "mailto:help@fibre.example");
    // Three registry values make one line: City, then Province in brackets, then PostalCode.
    EXPECT_EQ(city, "Quebec (QC) G1P 4S8");
    EXPECT_EQ(title, "DUVE 7000");
}

TEST(AboutDialog, TheModuleBlockIsHiddenWhenTheModuleTellsNothing)
{
    struct Case {
        const char* m_serial;
        bool m_shown;
    };
    for (const Case c : { Case { "", false }, Case { "SN 0042", true } }) {
        ScriptedAbout dialog(nullptr);
        dialog.SetInfoText1(c.m_serial);
        // Both flags start as the opposite of what is expected, so a step that did not run fails
        // the case instead of passing it.
        bool group = !c.m_shown;
        bool field = !c.m_shown;
        dialog.script = [&](ScriptedAbout& d) {
            d.steps.add([&] {
                group = visible(d.GetSafeHwnd(), IDC_ABOUT_MODULE);
                field = visible(d.GetSafeHwnd(), IDC_ABOUT_SERIAL);
            });
            d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
        };
        dialog.DoModal();
        EXPECT_EQ(group, c.m_shown) << c.m_serial;
        EXPECT_EQ(field, c.m_shown) << c.m_serial;
    }
}

// Filled by recordOpen, a plain function that can capture nothing, so the list has to live outside
// the test. It is cleared before use.
std::vector<ShellRequest> g_opened;
bool recordOpen(const ShellRequest& request)
{
    g_opened.push_back(request);
    return true;
}

// "Helppath" written with backslashes, as the instrument keeps it, names a folder of this file
// system: the guide in it is handed to the desktop's opener, and nothing is said.
TEST(AboutDialog, TheUserGuideInTheHelpFolderIsOpened)
{
    ScratchMachine machine;
    const auto guide = machine.makeFile("Help/Manuals/Help QVT-Orca.chm");
    std::string written = guide.parent_path().string();
    // Turns a path such as /tmp/x/Help/Manuals into \tmp\x\Help\Manuals, the form the registry
    // value has on the instrument.
    std::replace(written.begin(), written.end(), '/', '\\');
    registry::writeString(HKEY_LOCAL_MACHINE, kProductKey, "Helppath", written);
    g_opened.clear();
    const ShellOpenHook previous = SetShellOpenHook(recordOpen);
    ScriptedAbout dialog(nullptr);
    bool boxShown = true;
    dialog.script = [&](ScriptedAbout& d) {
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_ABOUT_USER_GUIDE); });
        d.steps.add([&] {
            // With a message box up, the active window would be that box and not the dialog. The
            // flag starts true, so a skipped step fails.
            boxShown = ::GetActiveWindow() != d.GetSafeHwnd();
            TapControl(d.GetSafeHwnd(), IDOK);
        });
    };
    dialog.DoModal();
    // Put back before the ASSERT below, which would leave the test early with the hook still
    // installed.
    SetShellOpenHook(previous);
    registry::deleteValue(HKEY_LOCAL_MACHINE, kProductKey, "Helppath");
    EXPECT_EQ(dialog.GetHelpFile(), CString(written + "\\Help QVT-Orca.chm"));
    ASSERT_EQ(g_opened.size(), 1u);
    EXPECT_EQ(g_opened[0].m_verb, u"open");
    // GetHelpFile keeps the backslashes, while the opener gets the path with this system's
    // slashes.
    EXPECT_EQ(g_opened[0].m_target, guide.string());
    EXPECT_FALSE(boxShown) << "no message over the dialog";
}

// The help file is the "Helppath" folder, one backslash and the file's name; when it is not
// there the user is told and the dialog stays.
TEST(AboutDialog, AMissingHelpFileIsReportedAndTheDialogStays)
{
    registry::writeString(HKEY_LOCAL_MACHINE, kProductKey, "Helppath", "/nowhere/help");
    ScriptedAbout dialog(nullptr);
    std::string reported;
    bool stayed = false;
    dialog.script = [&](ScriptedAbout& d) {
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_ABOUT_USER_GUIDE); });
        d.steps.add([&] {
            HWND box = ::GetActiveWindow();
            // A failed ASSERT in this lambda leaves the step, not the test.
            ASSERT_NE(box, d.GetSafeHwnd()) << "no message";
            auto* shown = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(box));
            ASSERT_NE(shown, nullptr) << "the program's box";
            reported = TextOf(box, CMultlangMessageBox::kTextId);
            TapControl(box, shown->ButtonIdFor(IDOK));
        });
        d.steps.add([&] {
            stayed = ::IsWindowVisible(d.GetSafeHwnd()) != FALSE;
            TapControl(d.GetSafeHwnd(), IDOK);
        });
    };
    dialog.DoModal();
    // The folder is kept as written, so forward slashes and the joining backslash stand in one
    // path.
    EXPECT_EQ(dialog.GetHelpFile(), "/nowhere/help\\Help QVT-Orca.chm");
    EXPECT_EQ(reported, "The specified file was not found.\n(/nowhere/help\\Help QVT-Orca.chm)");
    EXPECT_TRUE(stayed);
}

} // namespace
