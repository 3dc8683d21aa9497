// The "About" dialog as a user meets it: the support contacts from the registry, the module's
// block hidden when the module tells nothing, and "User Guide" tapped with no help file there.

#include "app/Duve/files/AboutDialogResource.h"
#include "app/Duve/files/CDialogHelpDuve.h"
#include "app/Duve/files/tests/BrowserTesting.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using browser_testing::Steps;
using browser_testing::TapControl;
using browser_testing::TextOf;

constexpr const char* kShellKey = "SOFTWARE\\RERA\\SHELL";
constexpr const char* kProductKey = "SOFTWARE\\RERA\\Platform\\1.0\\Installed Products\\Products\\DUVE";

class ScriptedAbout : public CDialogHelpDuve {
public:
    using CDialogHelpDuve::CDialogHelpDuve;
    BOOL OnInitDialog() override
    {
        const BOOL result = CDialogHelpDuve::OnInitDialog();
        if (script)
            script(*this);
        steps.start();
        return result;
    }
    CString Link(int id) { return static_cast<CXHyperLink*>(CWnd::FromHandlePermanent(::GetDlgItem(GetSafeHwnd(), id)))->GetURL(); }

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
            ASSERT_NE(box, d.GetSafeHwnd()) << "no message";
            reported = TextOf(box, 0xFFFF);
            for (HWND child = ::GetWindow(box, GW_CHILD); child && reported.empty(); child = ::GetWindow(child, GW_HWNDNEXT)) {
                char16_t text[512] = {};
                ::GetWindowTextW(child, text, 512);
                if (std::u16string(text).find(u"not found") != std::u16string::npos)
                    reported = TextOf(box, ::GetDlgCtrlID(child));
            }
            TapControl(box, IDOK);
        });
        d.steps.add([&] {
            stayed = ::IsWindowVisible(d.GetSafeHwnd()) != FALSE;
            TapControl(d.GetSafeHwnd(), IDOK);
        });
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.GetHelpFile(), "/nowhere/help\\Help QVT-Orca.chm");
    EXPECT_EQ(reported, "The specified file was not found.\n(/nowhere/help\\Help QVT-Orca.chm)");
    EXPECT_TRUE(stayed);
}

} // namespace
