// The "Fiber Setup" and "Subset Setup" dialogs of the cable page, opened from the "..." beside
// the fibre and subset identifiers and driven inside their own loop: the placeholder name, the
// radio texts, the start number reset by a subset size, the other size running round, the sizes
// that need two digits, OK writing the record and the page, Cancel keeping it.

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

// Drives the two numbering dialogs through their real controls and checks what reaches the page
// and the caller's records. A test fills the fiber or ribbon record, calls open() to build a sheet
// over m_records and show the Cable page, then gives runFiber or runRibbon a list of steps to run
// while the modal dialog is up. Each list ends by closing the dialog with OK or Cancel. The
// dialog's OK changes only what the page shows; tests that expect a changed record tap the sheet's
// OK before reading it.
ModalStep ExpectText(int id, std::string text)
{
    // Both values are captured by copy because the step runs long after this function has returned
    // and its parameters are gone.
    return [id, text](HWND dialog) { EXPECT_EQ(WindowText(::GetDlgItem(dialog, id)), text) << id; };
}

class NumberingDialog : public testing::Test {
protected:
    NumberingDialog() : m_records(m_folder.folder()) { }
    CSerializableSetupCableFiber& fiber() { return m_records.cables.GetCurrentCable().GetFiber(); }
    CSerializableSetupCableRibbon& ribbon() { return m_records.cables.GetCurrentCable().GetRibbon(); }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    void runFiber(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_FIBER_PICK), std::move(steps));
    }
    void runRibbon(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_SUBSET_PICK), std::move(steps));
    }
    // Sets the numbering fields together, since the tests need them to agree. Modes 1 and 2 count
    // up and down, and 0 does no counting. choice is the offset of the size button from
    // IDC_FIBER_SIZE_4, so 0 goes with size 4, 1 with 8, 2 with 12, 3 with 24, and 4 with a size
    // of its own.
    void numberFiber(SHORT mode, SHORT bySubset, SHORT choice, SHORT size, LONG digits, SHORT start)
    {
        fiber().m_countingMode = mode;
        fiber().m_numberingRange = bySubset;
        fiber().m_subsetSizeButton = choice;
        fiber().m_subsetSize = size;
        fiber().m_digits = digits;
        fiber().m_number = start;
    }

    // The order matters: m_records is built from m_folder's path, and the sheet works on
    // m_records, so the sheet has to be destroyed first and the folder last.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(NumberingDialog, ThePlaceholderNameBecomesFiberAtOnce)
{
    fiber().m_prefix = "!@#@#!";
    numberFiber(1, 0, 0, 4, 4, 7);
    open();
    // The start number is padded to the digits of the record: 7 with four digits reads "0007".
    runFiber({ ExpectText(IDC_FIBER_NAME, "Fiber"), ExpectText(IDC_FIBER_START, "0007"), TapControl(IDCANCEL) });
    // Cancel ended only the numbering dialog; the sheet's own OK is what writes the record read
    // next.
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(fiber().m_prefix, "Fiber") << "kept even though the dialog was cancelled";
}

struct Labels {
    SHORT mode;
    LONG digits;
    const char* continuous;
    const char* bySubset;
};

TEST_F(NumberingDialog, TheRadioTextsShowTheRangeOfTheMode)
{
    // The upper end follows from the digits: three give 999, two give 99. A subset of 12 in three
    // digits reads 001-012, and mode 2 turns both ranges round. Mode 0 shows no range at all.
    const Labels cases[] = {
        { 0, 3, "Continuous", "By Subset" },
        { 1, 3, "Continuous (001 - 999)", "By Subset (001-012, 001-012 ,...)" },
        { 2, 2, "Continuous (99 - 01)", "By Subset (12-01, 12-01, ...)" },
    };
    for (const auto& labels : cases) {
        numberFiber(labels.mode, 1, 2, 12, labels.digits, 1);
        open();
        runFiber({ ExpectText(IDC_FIBER_CONTINUOUS, labels.continuous),
            ExpectText(IDC_FIBER_BY_SUBSET, labels.bySubset), TapControl(IDCANCEL) });
        // The old sheet must go before the next open(): make_unique builds the new sheet before
        // the assignment destroys the one still held.
        m_opened.reset();
    }
}

TEST_F(NumberingDialog, AStartNumberNotBelowTheSubsetSizeStartsAgainAtOne)
{
    // A start of 12 is valid for subsets of 24. Tapping the third size button makes the size 12,
    // and as 12 is not below 12 the start falls back to 1. The field for the other size follows
    // the chosen button and shows 0012.
    numberFiber(1, 1, 3, 24, 4, 12);
    open();
    runFiber({ ExpectText(IDC_FIBER_START, "0012"), TapControl(IDC_FIBER_SIZE_4 + 2),
        ExpectText(IDC_FIBER_START, "0001"), ExpectText(IDC_FIBER_OTHER, "0012"), TapControl(IDOK) });
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(fiber().m_number, 1);
    EXPECT_EQ(fiber().m_subsetSizeButton, 2);
    EXPECT_EQ(fiber().m_subsetSize, 12);
}

TEST_F(NumberingDialog, TheOtherSizeRunsRound)
{
    // Button 4 makes the free size the active one. Up from 9999 wraps to 1, down from 1 wraps back
    // to 9999, and one more down gives the 9998 expected in the record.
    numberFiber(1, 1, 4, 9999, 4, 1);
    open();
    runFiber({ [](HWND dialog) { EXPECT_FALSE(ControlEnabled(dialog, IDC_FIBER_DIGITS)); },
        TapControl(IDC_FIBER_OTHER_UP), ExpectText(IDC_FIBER_OTHER, "0001"), TapControl(IDC_FIBER_OTHER_DOWN),
        ExpectText(IDC_FIBER_OTHER, "9999"), TapControl(IDC_FIBER_OTHER_DOWN), TapControl(IDOK) });
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(fiber().m_subsetSize, 9998);
}

TEST_F(NumberingDialog, OneDigitCannotCountSubsetsOfTwelve)
{
    // One digit counts no further than 9, so sizes 4 and 8 fit while 12 and 24 are disabled. A
    // second digit reaches 99 and enables 12 again.
    numberFiber(1, 1, 0, 4, 1, 1);
    open();
    runFiber({ [](HWND dialog) {
                  EXPECT_FALSE(ControlEnabled(dialog, IDC_FIBER_SIZE_4 + 2));
                  EXPECT_FALSE(ControlEnabled(dialog, IDC_FIBER_SIZE_4 + 3));
                  EXPECT_TRUE(ControlEnabled(dialog, IDC_FIBER_SIZE_4 + 1));
              },
        TapControl(IDC_FIBER_DIGITS_UP), ExpectText(IDC_FIBER_DIGITS, "2"),
        [](HWND dialog) { EXPECT_TRUE(ControlEnabled(dialog, IDC_FIBER_SIZE_4 + 2)); }, TapControl(IDCANCEL) });
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(fiber().m_digits, 1) << "Cancel keeps the record";
}

TEST_F(NumberingDialog, OkWritesTheRecordAndThePageDescribesIt)
{
    numberFiber(0, 0, 0, 4, 4, 1);
    open();
    // The range radios are disabled in mode 0, so Decrement has to be tapped before By Subset can
    // take a tap.
    runFiber({ [](HWND dialog) { EXPECT_FALSE(ControlEnabled(dialog, IDC_FIBER_CONTINUOUS)); },
        TapControl(IDC_FIBER_DECREMENT), TapControl(IDC_FIBER_BY_SUBSET), TapControl(IDC_FIBER_SIZE_4 + 1),
        TapControl(IDOK) });
    // Read before the sheet's OK, so this text comes from the page's working values and not from
    // the caller's record. Size 8 counted down in four digits gives 0008-0001.
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_FIBER_NUMBERING)),
        "Decrementation - By Subset (0008-0001, 0008-0001, ...)");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(fiber().m_countingMode, 2);
    EXPECT_EQ(fiber().m_numberingRange, 1);
    EXPECT_EQ(fiber().m_subsetSizeButton, 1);
    EXPECT_EQ(fiber().m_subsetSize, 8);
}

TEST_F(NumberingDialog, ANameAFileNameCannotHoldIsRefused)
{
    fiber().m_prefix = "F";
    open();
    // OK with a refused character leaves the dialog open, so the list needs Cancel as its last
    // step or the modal loop would not end.
    runFiber({ TapControl(IDC_FIBER_NAME), TypeText(u"/"), TapControl(IDOK),
        [](HWND dialog) { EXPECT_TRUE(::IsWindowVisible(dialog)); }, TapControl(IDCANCEL) });
    EXPECT_EQ(m_opened->questions, (std::vector<std::string>{ "Invalid characters.\r\n\\ / : * ? \" < > |" }));
    EXPECT_EQ(fiber().m_prefix, "F");
}

TEST_F(NumberingDialog, SubsetsTurnedOnNumberTheSubsetsAndOffLeaveTheFileName)
{
    ribbon().m_inUse = 0;
    open();
    runRibbon({ [](HWND dialog) {
                   for (const int id : { IDC_RIBBON_NAME, IDC_RIBBON_START, IDC_RIBBON_INCREMENT, IDC_RIBBON_DIGITS })
                       EXPECT_FALSE(ControlEnabled(dialog, id)) << id;
               },
        TapControl(IDC_USE_SUBSET),
        [](HWND dialog) {
            for (const int id : { IDC_RIBBON_NAME, IDC_RIBBON_START, IDC_RIBBON_INCREMENT, IDC_RIBBON_DIGITS })
                EXPECT_TRUE(ControlEnabled(dialog, id)) << id;
        },
        ExpectText(IDC_RIBBON_NAME, "Subset"), TapControl(IDOK) });
    // The page joins the name and the start number padded to four digits.
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_SUBSET_ID)), "Subset0001");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(ribbon().m_inUse, 1);

    // Set directly in the caller's record between two sheets, so that the second one starts with
    // the subset in the file name. Turning subsets off must clear this flag as well, or file names
    // would still ask for an identifier that is not in use.
    m_records.cables.GetCurrentCable().GetAutoNaming().m_includeSubsetId = 1;
    open();
    runRibbon({ TapControl(IDC_USE_SUBSET), TapControl(IDOK) });
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_SUBSET_NUMBERING)), "Subset Not in Use");
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(ribbon().m_inUse, 0);
    EXPECT_EQ(m_records.cables.GetCurrentCable().GetAutoNaming().m_includeSubsetId, 0);
}

} // namespace
