// The "File Autonaming" dialog of the cable page, opened from the "..." beside the file name and
// driven inside its own loop: the parts ticked and the extension chosen make the preview and,
// after OK, the page's file name; OK needs something to name the file by; parts that cannot be
// had are off.

#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::ControlEnabled;
using setup_testing::ModalStep;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::TapControl;
using setup_testing::TypeText;
using setup_testing::WindowText;

namespace {

// Builds a step that runs later, inside the dialog's own loop, so the expected text is captured by
// value: a reference to the parameter would dangle by then.
ModalStep expectPreview(std::string preview)
{
    return [preview](HWND dialog) { EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_NAME_PREVIEW)), preview); };
}

class AutoNamingDialog : public testing::Test {
protected:
    // Every test changes the caller's record through cable() first and calls open() afterwards, so
    // that the sheet starts from those values.
    AutoNamingDialog() : m_records(m_folder.folder()) { }
    CSerializableSetupCable& cable() { return m_records.cables.GetCurrentCable(); }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    // The steps are handed over together with the tap because the dialog holds the caller in its
    // loop until it closes. Each list therefore ends with a tap on OK or Cancel.
    void run(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_FILENAME_PICK), std::move(steps));
    }
    std::string pagePreview() { return WindowText(m_opened->pageControl(IDC_FILENAME)); }

    // Members are destroyed in reverse order: the sheet goes before the records it was opened on,
    // and the folder, whose path both were given, goes last.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(AutoNamingDialog, TheChosenPartsRunTogetherWithTheExtension)
{
    cable().GetInfo().m_locationA = "A1";
    cable().GetFiber().m_prefix = "F";
    cable().GetFiber().m_number = 7;
    cable().GetFiber().m_digits = 3;
    cable().GetAutoNaming().m_includeLocationA = 1;
    open();
    // Location "A1", prefix "F" and number 7 padded to three digits give "A1F007"; the extension
    // was not set, so "trc" is the one a new cable starts with.
    run({ expectPreview("A1F007.trc"), TapControl(IDCANCEL) });
}

TEST_F(AutoNamingDialog, TappedChoicesReachThePreviewThePageAndTheRecord)
{
    cable().GetInfo().m_locationA = "PARIS";
    open();
    // PARIS is missing from the first preview because a location is not part of the name until it
    // is ticked. The custom prefix typed afterwards goes in front of the location, not in front of
    // the fibre.
    run({ expectPreview("Fiber0001.trc"), TapControl(IDC_NAME_LOCATION_A), TapControl(IDC_EXTENSION_A_B),
        expectPreview("PARISFiber0001.A_B"), TapControl(IDC_NAME_PREFIX), TypeText(u"X"), TapControl(IDOK) });
    EXPECT_EQ(pagePreview(), "XPARISFiber0001.A_B");
    // The naming dialog's OK has updated the page so far; the caller's record is read after the
    // sheet's own OK.
    m_opened->tapDialogButton(IDOK);
    const auto& naming = cable().GetAutoNaming();
    EXPECT_EQ(naming.m_includeLocationA, 1);
    EXPECT_EQ(naming.m_extension, "A_B");
    EXPECT_EQ(naming.m_customPrefix, "X");
}

// With a SOR format the default one, a save writes ".sor" whatever extension is chosen: the page's
// and the dialog's previews say so, and the native extension's choice reads as the format's.
TEST_F(AutoNamingDialog, TheDefaultFormatsExtensionNamesTheFile)
{
    m_records.storage.m_saveFormat = Bellcore;
    open();
    EXPECT_EQ(pagePreview(), "Fiber0001.sor");
    // Choosing A_B must leave the preview at ".sor", so the same text is expected before and after
    // the tap.
    run({expectPreview("Fiber0001.sor"),
        [](HWND dialog) { EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_EXTENSION_TRC)), ".sor File"); },
        TapControl(IDC_EXTENSION_A_B), expectPreview("Fiber0001.sor"), TapControl(IDCANCEL)});
}

TEST_F(AutoNamingDialog, ClearingTheFeatureShowsThatNoNameIsMade)
{
    open();
    run({ TapControl(IDC_USE_AUTONAMING),
        [](HWND dialog) {
            // Switching the feature off disables the parts and the extensions but leaves OK on,
            // because having no automatic name is itself a choice that can be confirmed.
            EXPECT_FALSE(ControlEnabled(dialog, IDC_NAME_FIBER_ID));
            EXPECT_FALSE(ControlEnabled(dialog, IDC_EXTENSION_TRC));
            EXPECT_TRUE(ControlEnabled(dialog, IDOK));
        },
        TapControl(IDOK) });
    EXPECT_EQ(pagePreview(), "File Autonaming Not In Use");
}

TEST_F(AutoNamingDialog, OkNeedsAPrefixOrAPart)
{
    open();
    // The fibre part is ticked at the start, so this tap clears it. With no custom prefix and no
    // other part nothing is left to name a file by, and a single typed "P" is enough to bring OK
    // back.
    run({ TapControl(IDC_NAME_FIBER_ID), [](HWND dialog) { EXPECT_FALSE(ControlEnabled(dialog, IDOK)); },
        TapControl(IDC_NAME_PREFIX), TypeText(u"P"), [](HWND dialog) { EXPECT_TRUE(ControlEnabled(dialog, IDOK)); },
        TapControl(IDCANCEL) });
    // The sheet is confirmed although the dialog was cancelled: anything the dialog had already
    // written to the working cable would show up in the record here.
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(cable().GetAutoNaming().m_includeFiberId, 1) << "Cancel keeps the record";
    EXPECT_EQ(cable().GetAutoNaming().m_customPrefix, "");
}

TEST_F(AutoNamingDialog, PartsThatCannotBeHadAreOff)
{
    // The record asks for parts that this cable cannot supply: it has no colour code, no location
    // B and no subsets in use.
    cable().GetAutoNaming().m_includeColorId = 1;
    cable().GetAutoNaming().m_includeLocationB = 1;
    cable().GetRibbon().m_inUse = 0;
    open();
    run({ [](HWND dialog) {
             for (const int id : { IDC_NAME_COLOR_ID, IDC_EXTENSION_COLOR, IDC_NAME_LOCATION_B, IDC_NAME_CABLE_ID,
                      IDC_NAME_SUBSET_ID }) {
                 EXPECT_FALSE(ControlEnabled(dialog, id)) << id;
             }
             // The part is cleared as well as disabled, although the record had it included.
             EXPECT_EQ(::IsDlgButtonChecked(dialog, IDC_NAME_LOCATION_B), BST_UNCHECKED);
         },
        TapControl(IDCANCEL) });
    // The dialog was cancelled, so the colour part found cleared below does not depend on the
    // dialog's OK.
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(cable().GetAutoNaming().m_includeColorId, 0) << "without a colour code the colour part goes at once";
}

TEST_F(AutoNamingDialog, AnExtensionAFileNameCannotHoldIsRefused)
{
    open();
    // The refused OK leaves the dialog open; the visibility step runs after it, and the closing
    // Cancel is what ends the loop.
    run({ TapControl(IDC_EXTENSION_CUSTOM), TapControl(IDC_EXTENSION_TEXT), TypeText(u"a*b"), TapControl(IDOK),
        [](HWND dialog) { EXPECT_TRUE(::IsWindowVisible(dialog)); }, TapControl(IDCANCEL) });
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "Invalid characters.\r\n\\ / : * ? \" < > |");
}

} // namespace
