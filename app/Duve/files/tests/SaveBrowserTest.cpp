// The save browser as a user meets it: the format rows a machine offers, the extension following
// the format and the bidirectional part, the data-loss warning and its Cancel, the name check,
// a file tapped in the list, and a new folder made from the browser.

#include "app/Duve/files/CBrowserSaveFileDuve.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/files/SaveFormatRows.h"
#include "app/Duve/files/tests/BrowserTesting.h"

#include "platform/registry/RegistryHelpers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace browser_testing;
namespace fs = std::filesystem;

std::vector<int> itemData(const std::vector<SaveFormatRow>& rows)
{
    std::vector<int> out;
    for (const auto& row : rows)
        out.push_back(row.itemData);
    return out;
}

TEST(SaveFormats, WhichRowsAMachineOffers)
{
    const struct {
        bool own;
        bool restricted;
        std::vector<int> rows; // item data: 0 native, 1 Crate, 7 and 2 Bellcore, 3 and 4 QVT, 5 and 6 ASCII
    } cases[] = {
        {true, false, {0, 1, 7, 2, 3, 4, 5, 6}},
        {false, false, {0, 7, 2, 5, 6}},
        {true, true, {0, 7, 2}},
        {false, true, {0, 7, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(itemData(SaveFormatRowsFor(c.own, c.restricted, false)), c.rows) << c.own << c.restricted;
    EXPECT_STREQ(SaveFormatRowsFor(true, false, true).front().extension, ".bdr");
    for (const auto& row : SaveFormatRowsFor(true, false, false)) {
        EXPECT_EQ(SaveFormatItemData(row.format), row.itemData) << row.text;
        EXPECT_EQ(row.warns, row.format != TraceStoreFormat && row.format != Bellcore && row.format != Bellcore100)
            << row.text;
    }
    EXPECT_EQ(SaveFormatItemData(GNNettest), 0);
}

class ScriptedSave : public CBrowserSaveFileDuve {
public:
    using CBrowserSaveFileDuve::CBrowserSaveFileDuve;
    BOOL OnInitDialog() override
    {
        // The format step at start-up may ask already: the steps go first.
        if (script)
            script(*this);
        // A dialog the steps left open ends here rather than waiting for ever.
        steps.add([this] {
            if (::IsWindow(GetSafeHwnd())) {
                ADD_FAILURE() << "the dialog stayed open with the name \"" << name() << "\"";
                EndDialog(IDABORT);
            }
        });
        steps.start();
        return CBrowserSaveFileDuve::OnInitDialog();
    }
    bool okEnabled() { return ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), IDOK)) != FALSE; }
    std::string formatText()
    {
        char16_t text[128] = {};
        HWND combo = ::GetDlgItem(GetSafeHwnd(), IDC_SAVE_FORMAT);
        const auto index = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        return utf16ToUtf8(text);
    }
    std::string name() { return TextOf(GetSafeHwnd(), IDC_SAVE_NAME); }

    std::function<void(ScriptedSave&)> script;
    Steps steps;
};

class SaveBrowser : public ::testing::Test {
protected:
    void SetUp() override { registry::writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId", "1"); }
    void TearDown() override { registry::writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId", "0"); }
};

TEST_F(SaveBrowser, ANameTypedForTheNativeFormatGetsItsExtension)
{
    ScratchMachine machine;
    machine.makeFolder("Data");
    ScriptedSave dialog(nullptr, false, false, TraceStoreFormat, false, false);
    dialog.SetNameAndFilter("", "*.trc");
    dialog.SetFolder(CString(machine.homePath() + "Data/"));
    dialog.script = [](ScriptedSave& d) {
        AddTypedEntry(d.steps, d.GetSafeHwnd(), IDC_SAVE_NAME, u"fiber");
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFolder().str(), machine.homePath() + "Data/");
    EXPECT_EQ(dialog.GetFileName().str(), "fiber.trc");
    EXPECT_EQ(dialog.GetFullPath().str(), machine.homePath() + "Data/fiber.trc");
    EXPECT_EQ(dialog.m_nFormat, TraceStoreFormat);
}

TEST_F(SaveBrowser, ANameHoldingTheExtensionAlreadyGetsNoOther)
{
    ScratchMachine machine;
    ScriptedSave dialog(nullptr, false, false, TraceStoreFormat, false, false);
    dialog.SetFolder(CString(machine.homePath()));
    dialog.script = [](ScriptedSave& d) {
        AddTypedEntry(d.steps, d.GetSafeHwnd(), IDC_SAVE_NAME, u"fiber.trc.old");
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFullPath().str(), machine.homePath() + "fiber.trc.old");
}

TEST_F(SaveBrowser, TheDefaultFormatPicksItsRowAndItsExtension)
{
    ScratchMachine machine;
    ScriptedSave dialog(nullptr, false, false, Bellcore100, false, false);
    dialog.SetNameAndFilter("trace.trc", "*.*");
    dialog.SetFolder(CString(machine.homePath()));
    std::string row;
    std::string name;
    dialog.script = [&](ScriptedSave& d) {
        d.steps.add([&] {
            row = d.formatText();
            name = d.name();
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(row, "Bellcore Version 100 (.sor)");
    EXPECT_EQ(name, "trace.sor");
}

TEST_F(SaveBrowser, CancelInTheDataLossWarningKeepsTheFormerRowAndExtension)
{
    ScratchMachine machine;
    ScriptedSave dialog(nullptr, false, false, Bellcore, false, false);
    dialog.SetNameAndFilter("trace", "*.sor");
    dialog.SetFolder(CString(machine.homePath()));
    std::string warning;
    std::string row;
    std::string name;
    dialog.script = [&](ScriptedSave& d) {
        // Rows here: Native, Bellcore 100, Bellcore 200, ASCII, ASCII+; one down from Bellcore 200.
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_SAVE_FORMAT); });
        d.steps.add([] { duve::testing::pressKey(VK_DOWN); });
        // An open drop-down list takes the choice with Enter.
        d.steps.add([&d] {
            if (ActiveWindow() == d.GetSafeHwnd())
                duve::testing::pressKey(VK_RETURN);
        });
        d.steps.add([&] {
            HWND box = ActiveWindow();
            ASSERT_NE(box, d.GetSafeHwnd()) << "no warning";
            warning = TextOf(box, 1000);
            TapControl(box, 1002);
        });
        d.steps.add([&] {
            row = d.formatText();
            name = d.name();
            TapControl(d.GetSafeHwnd(), IDCANCEL);
        });
    };
    dialog.DoModal();
    EXPECT_EQ(warning, "If you save this data in a format other than the QVT-290 format, some of the data may be lost.");
    EXPECT_EQ(row, "Bellcore Version 200 (.sor)");
    EXPECT_EQ(name, "trace.sor");
    EXPECT_EQ(dialog.m_nFormat, Bellcore);
}

TEST_F(SaveBrowser, TheBidirectionalPartChoosesTheExtension)
{
    ScratchMachine machine;
    ScriptedSave dialog(nullptr, true, true, TraceStoreFormat, false, true);
    dialog.SetNameAndFilter("link", "*.*");
    dialog.SetFolder(CString(machine.homePath()));
    std::vector<std::string> names;
    dialog.script = [&](ScriptedSave& d) {
        d.steps.add([&] { names.push_back(d.name()); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_SAVE_PART_AB); });
        d.steps.add([&] { names.push_back(d.name()); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_SAVE_PART_BIDIR); });
        d.steps.add([&] {
            names.push_back(d.name());
            TapControl(d.GetSafeHwnd(), IDOK);
        });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(names, (std::vector<std::string>{"link.bdr", "link.trc", "link.bdr"}));
    EXPECT_EQ(dialog.m_nBidirPart, CBrowserSaveFileDuve::BidirFile);
    EXPECT_EQ(dialog.GetFullPath().str(), machine.homePath() + "link.bdr");
}

TEST_F(SaveBrowser, ANameStartingWithABlankOrHoldingASlashOrAStarKeepsOkDisabled)
{
    ScratchMachine machine;
    for (const std::u16string name : {u" lead", u"a/b", u"a*b", u"fine"}) {
        ScriptedSave dialog(nullptr, false, false, TraceStoreFormat, false, false);
        dialog.SetFolder(CString(machine.homePath()));
        bool enabled = false;
        dialog.script = [&](ScriptedSave& d) {
            AddTypedEntry(d.steps, d.GetSafeHwnd(), IDC_SAVE_NAME, name);
            d.steps.add([&] {
                enabled = d.okEnabled();
                TapControl(d.GetSafeHwnd(), IDCANCEL);
            });
        };
        dialog.DoModal();
        EXPECT_EQ(enabled, name == u"fine") << utf16ToUtf8(name);
    }
}

TEST_F(SaveBrowser, ATappedFileGivesItsNameAndItsFolder)
{
    ScratchMachine machine;
    machine.makeFile("Data/old.trc");
    ScriptedSave dialog(nullptr, false, false, TraceStoreFormat, false, false);
    dialog.SetFolder(CString(machine.homePath() + "Data/"));
    dialog.script = [](ScriptedSave& d) {
        d.steps.add([&d] { TapRowNamed(d.List(), "old.trc"); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetFullPath().str(), machine.homePath() + "Data/old.trc");
}

TEST_F(SaveBrowser, AFolderMadeFromTheBrowserBecomesTheFolderOfTheSave)
{
    ScratchMachine machine;
    machine.makeFolder("Data");
    ScriptedSave dialog(nullptr, false, false, TraceStoreFormat, false, false);
    dialog.SetNameAndFilter("fiber", "*.trc");
    dialog.SetFolder(CString(machine.homePath() + "Data/"));
    dialog.script = [](ScriptedSave& d) {
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDC_BROWSER_NEW_FOLDER); });
        d.steps.add([&d] {
            HWND create = ActiveWindow();
            ASSERT_NE(create, d.GetSafeHwnd()) << "no create-folder dialog";
            // The name field of the create-folder dialog has the focus.
            duve::testing::typeText(u"site7");
        });
        d.steps.add([] { TapControl(ActiveWindow(), IDOK); });
        d.steps.add([&d] { TapControl(d.GetSafeHwnd(), IDOK); });
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(fs::is_directory(machine.home() / "Data" / "site7"));
    EXPECT_EQ(dialog.GetFullPath().str(), machine.homePath() + "Data/site7/fiber.trc");
}

} // namespace
