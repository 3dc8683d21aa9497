// The "Color Setup" dialog of the cable page, opened from the "..." beside the fibre colour and
// driven inside its own loop: a code chosen with its label form reaches the cable, grid rows
// chosen by a tap are inserted before, modified and deleted, the row buttons act on the first row
// until another is chosen, names are checked, the list file is saved however the dialog ends, and codes
// travel through exchange files.

#include "app/Duve/setup/CSetupCableBase.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/results/CXGrid.h"
#include "app/SetupModel/CColorCodeList.h"

#include "platform/testing/BuiltServers.h"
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

CColorCode colourCode(const char* name, std::initializer_list<std::pair<const char*, const char*>> colours)
{
    CColorCode made(name);
    for (const auto& [full, abbreviation] : colours)
        made.AddColor(full, abbreviation);
    return made;
}

// The list box is a child of the grid control, not of the dialog, so it takes two lookups to reach
// it.
HWND gridList(HWND dialog) { return ::GetDlgItem(::GetDlgItem(dialog, IDC_COLOR_GRID), CXGrid::kListId); }

int colourRows(HWND dialog) { return static_cast<int>(::SendMessageW(gridList(dialog), LB_GETCOUNT, 0, 0)); }

// A tap on a colour row (0 the first colour).
ModalStep TapRow(int row)
{
    // The row is captured by value because the step runs later, inside the dialog's loop, when
    // TapRow has long returned.
    return [row](HWND dialog) {
        RECT cell{};
        ::SendMessageW(gridList(dialog), LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
        // LB_GETITEMRECT answers in the list's client coordinates, so the point is handed over
        // together with the list window. The middle of the row keeps the tap clear of its
        // neighbours.
        duve::testing::tap(gridList(dialog), POINT{ (cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2 });
    };
}

// The drop-down list opened by a touch and moved down by `entries` with the keyboard.
std::vector<ModalStep> ChooseCode(int entries)
{
    // Two steps rather than one: the tap opens the list, and the keys follow in a step of their
    // own. They go to whatever has the focus, so the second step needs no window. From "(None)",
    // ChooseCode(1) ends on the first code, EIA.
    return { TapControl(IDC_COLOR_CODE_COMBO), [entries](HWND) {
                for (int i = 0; i < entries; ++i)
                    duve::testing::pressKey(VK_DOWN);
                duve::testing::pressKey(VK_RETURN);
            } };
}

ModalStep ExpectStillOpen()
{
    // The dialogs opened on top of this one are not expected to hold the code combo, so finding it
    // shows that the step was given the colour dialog itself. The title in the failure text names
    // the window that was met instead.
    return [](HWND dialog) {
        EXPECT_NE(::GetDlgItem(dialog, IDC_COLOR_CODE_COMBO), nullptr) << "another dialog opened: " << WindowText(dialog);
    };
}

// Clears the focused edit, then types.
ModalStep Retype(int id, std::u16string text)
{
    // Selecting with 0 and -1 marks the whole text, so one Delete empties the edit. The selection
    // is sent to the control by id, but the keys go to the focus, so a TapControl on the same id
    // has to come before this step.
    return [id, text](HWND dialog) {
        ::SendMessageW(::GetDlgItem(dialog, id), EM_SETSEL, 0, -1);
        duve::testing::pressKey(VK_DELETE);
        duve::testing::typeText(text);
    };
}

// The first list is taken by value and extended, so neither operand changes. That lets a named
// list of steps be joined to different endings and run more than once.
std::vector<ModalStep> operator+(std::vector<ModalStep> first, const std::vector<ModalStep>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Each test starts from a list file on disk holding EIA (Blue, Orange) and DIN (Red), with the
// current cable's record pointing at it. Tests set the record, open the sheet, run the steps in
// the dialog, then look at the page, the record and the file.
class ColorSetupDialog : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    ColorSetupDialog() : m_records(m_folder.folder()), m_listPath(m_folder.folder() + "ColorCodeList.cfg")
    {
        CColorCodeList list(m_listPath);
        list.Codes() = { colourCode("EIA", { { "Blue", "BL" }, { "Orange", "OR" } }),
            colourCode("DIN", { { "Red", "RD" } }) };
        // The list has to be on disk before open(), because the record carries only its path.
        list.Save("");
        info().SetColourCodeListPath(m_listPath);
    }
    // A reference into the caller's records, so a test sets the values before the sheet opens and
    // reads through the same call what the sheet wrote back.
    CSerializableSetupCableInfo& info() { return m_records.cables.GetCurrentCable().GetInfo(); }
    // Called before open(), so that the sheet is built on a record that already names the code.
    void useCode(const char* name, SHORT form, std::vector<CString> colours)
    {
        info().m_colourCodeName = name;
        info().m_colourForm = form;
        info().m_colours = std::move(colours);
    }
    // Assigning to m_opened builds the new sheet before the old one is destroyed. A test that
    // opens more than once therefore resets m_opened first, so that two sheets never exist
    // together.
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Cable");
    }
    // Valid only after open(). The cast is dereferenced unchecked, so it relies on page 2 being
    // the cable page.
    CSetupCableBase& page() { return *dynamic_cast<CSetupCableBase*>(m_opened->sheet().GetSetupPage(2)); }
    // The tap starts a modal loop that lasts until the dialog closes, so each list of steps has to
    // end by closing it, with OK or with Escape. Code after run() then sees the finished result.
    void run(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(m_opened->pageControl(IDC_COLOR_PICK), std::move(steps));
    }
    // Reads the file into a fresh list, so the answer is what is on disk and not what the dialog
    // holds in memory. It can therefore also be called from a step while the dialog is still open.
    std::vector<CColorCode> savedCodes()
    {
        CColorCodeList list(m_listPath);
        list.Load("");
        return list.Codes();
    }
    // Taps the sheet's own OK first, since the record is read only after the sheet has been
    // accepted. Page controls are read before this call, and the record's other fields after it.
    std::vector<CString> cableColours()
    {
        m_opened->tapDialogButton(IDOK);
        return m_records.cables.GetCurrentCable().GetInfo().m_colours;
    }

    // The folder comes first because the records and the list path are both built from it. The
    // sheet comes last, so it is destroyed before the records it works on.
    ScratchFolder m_folder;
    CallerRecords m_records;
    CString m_listPath;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(ColorSetupDialog, AChosenCodeReachesTheCableInTheChosenForm)
{
    open();
    run(ChooseCode(1) + std::vector<ModalStep>{ [](HWND dialog) { EXPECT_EQ(colourRows(dialog), 2); },
                            TapControl(IDC_COLOR_ABBREVIATIONS), TapControl(IDOK) });
    // The page shows the cable's first colour in the chosen form: Blue is written as BL.
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_COLOR_ID)), "BL");
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_COLOR_CODE)), "Color Code:\r\nEIA");
    EXPECT_EQ(cableColours(), (std::vector<CString>{ "BL", "OR" }));
    // Checked after cableColours(), whose tap on OK is what lets the choice reach the record.
    EXPECT_EQ(info().m_colourCodeName, "EIA");
    EXPECT_EQ(info().m_colourForm, CSerializableSetupCableInfo::Abbreviations);
}

struct OpeningCase {
    // The name stored in the cable, which may be only the beginning of a code's name.
    const char* recordCode;
    SHORT form;
    const char* shown;
    // How many colours the grid holds at opening. This does not always follow from the code shown
    // in the combo.
    int rows;
    const char* why;
};

TEST_F(ColorSetupDialog, TheComboShowsTheRecordsCodeByItsBeginning)
{
    // The combo and the grid are filled by different rules. "EI" brings up EIA but no rows,
    // although EIA has two colours. DIN with no colour code shows "(None)", yet the grid still
    // holds DIN's single colour.
    const OpeningCase cases[] = {
        { "DIN", CSerializableSetupCableInfo::FullNames, "DIN", 1, "the record's code" },
        { "EI", CSerializableSetupCableInfo::FullNames, "EIA", 0, "a beginning selects, the grid waits for a choice" },
        { "DIN", CSerializableSetupCableInfo::NoColourCode, "(None)", 1, "no colour code shows none" },
    };
    for (const auto& opening : cases) {
        useCode(opening.recordCode, opening.form, {});
        open();
        // Capturing the case by reference is sound here because run() returns only after the
        // dialog has closed, within the same pass of the loop.
        run({ [&opening](HWND dialog) {
                 EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_COLOR_CODE_COMBO)), opening.shown) << opening.why;
                 EXPECT_EQ(colourRows(dialog), opening.rows) << opening.why;
             },
            [](HWND) { duve::testing::pressKey(VK_ESCAPE); } });
        // The sheet must be gone before the next pass changes the record and opens another.
        m_opened.reset();
    }
}

// The grid's list selects its first row as the rows arrive: the row buttons act on the first
// colour until another row is tapped.
TEST_F(ColorSetupDialog, AtOpeningTheRowButtonsActOnTheFirstColour)
{
    useCode("EIA", CSerializableSetupCableInfo::FullNames, { "Blue", "Orange" });
    open();
    // Position 0 is a real selection; a list box without one would answer LB_ERR, which is -1.
    run({[](HWND dialog) { EXPECT_EQ(::SendMessageW(gridList(dialog), LB_GETCURSEL, 0, 0), 0); },
        TapControl(IDC_MODIFY_COLOR),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), "Modify Color");
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_COLOR_NAME)), "Blue");
        },
        TapControl(IDC_COLOR_CANCEL), TapControl(IDC_INSERT_COLOR), TapControl(IDC_COLOR_NAME), TypeText(u"Green"),
        TapControl(IDC_COLOR_ABBREVIATION), TypeText(u"GN"), TapControl(IDC_COLOR_OK), TapControl(IDOK)});
    const auto saved = savedCodes();
    // Modify was cancelled, so Blue is unchanged. Insert ran without any row being tapped and put
    // Green at position 0, giving Green, Blue, Orange.
    ASSERT_EQ(saved[0].m_colors.size(), 3u);
    EXPECT_EQ(saved[0].m_colors[0], CColorCode::CColor("Green", "GN")) << "inserted before the first colour";
    EXPECT_EQ(saved[0].m_colors[1], CColorCode::CColor("Blue", "BL"));
}

TEST_F(ColorSetupDialog, AChosenRowIsInsertedBeforeModifiedAndDeleted)
{
    useCode("EIA", CSerializableSetupCableInfo::FullNames, { "Blue", "Orange" });
    open();
    // The answer given to the one question expected here, the one before a colour is deleted.
    m_opened->answers = { IDYES };
    // Insert before row 1 turns Blue, Orange into Blue, Green, Orange. Row 0 then has its
    // abbreviation changed from BL to OR, which Orange still uses, and row 2, by now Orange, is
    // deleted. Blue and Green remain.
    run({ TapRow(1), TapControl(IDC_INSERT_COLOR), TapControl(IDC_COLOR_NAME), TypeText(u"Green"),
        TapControl(IDC_COLOR_ABBREVIATION), TypeText(u"GN"), TapControl(IDC_COLOR_OK),
        [](HWND dialog) { EXPECT_EQ(colourRows(dialog), 3); }, TapRow(0), TapControl(IDC_MODIFY_COLOR),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), "Modify Color");
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_COLOR_NAME)), "Blue");
        },
        TapControl(IDC_COLOR_ABBREVIATION), Retype(IDC_COLOR_ABBREVIATION, u"OR"), TapControl(IDC_COLOR_OK),
        TapRow(2), TapControl(IDC_DELETE_COLOR), TapControl(IDOK) });
    // A single question also shows that giving Blue the abbreviation OR brought up no message.
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "Do you really want to delete this color?");
    const auto saved = savedCodes();
    ASSERT_EQ(saved[0].m_colors.size(), 2u);
    EXPECT_EQ(saved[0].m_colors[0], CColorCode::CColor("Blue", "OR")) << "a modified colour is not checked for twins";
    EXPECT_EQ(saved[0].m_colors[1], CColorCode::CColor("Green", "GN"));
    // The cable uses full names, so Blue's changed abbreviation does not show here, while the
    // deleted Orange is replaced by Green.
    EXPECT_EQ(cableColours(), (std::vector<CString>{ "Blue", "Green" }));
}

struct RefusedColour {
    const char16_t* fullName;
    const char16_t* abbreviation;
    // The first letter also steers the steps. Messages beginning with "This" come once the small
    // dialog has closed, while the others leave it open and need a tap on Cancel. A reworded
    // message or a new case has to keep to that.
    const char* message;
};

TEST_F(ColorSetupDialog, RefusedColoursChangeNothing)
{
    // The first two cases differ from Blue and OR only in case, so both comparisons ignore it.
    // Each case breaks one rule alone, so only one message can be expected.
    const RefusedColour cases[] = {
        { u"blue", u"XX", "This color name already exists." },
        { u"Grey", u"or", "This color abbreviation already exists." },
        { u"", u"XX", "You must enter a color name." },
        { u"Grey", u"", "You must enter a color abbreviation." },
        { u"Gr|ey", u"GY", "Invalid characters.\r\n\\ / : * ? \" < > |" },
    };
    useCode("EIA", CSerializableSetupCableInfo::FullNames, { "Blue", "Orange" });
    open();
    for (const auto& refused : cases) {
        // The sheet stays open through all the cases, so messages from the previous case have to
        // be dropped before counting.
        m_opened->questions.clear();
        std::vector<ModalStep> steps{ TapControl(IDC_ADD_COLOR), TapControl(IDC_COLOR_NAME), TypeText(refused.fullName),
            TapControl(IDC_COLOR_ABBREVIATION), TypeText(refused.abbreviation), TapControl(IDC_COLOR_OK) };
        // A refusal by the small dialog keeps it open.
        if (refused.message[0] != 'T')
            steps.push_back(TapControl(IDC_COLOR_CANCEL));
        // Run once the small dialog is gone, so the window given to the step is the colour dialog
        // and its grid still has both rows.
        steps.push_back([](HWND dialog) { EXPECT_EQ(colourRows(dialog), 2); });
        steps.push_back(TapControl(IDOK));
        run(steps);
        ASSERT_EQ(m_opened->questions.size(), 1u) << refused.message;
        EXPECT_EQ(m_opened->questions[0], refused.message);
    }
    // The dialog was closed with OK after each case, so the file would show any colour that had
    // slipped in.
    EXPECT_EQ(savedCodes()[0].m_colors.size(), 2u);
}

TEST_F(ColorSetupDialog, ACodeWithoutColoursCannotBeClosedOnButIsSavedAlready)
{
    open();
    // The new code is chosen as soon as it is named and has no colours yet. The first OK is
    // refused with a message and the dialog stays, and only after Violet is added does Escape
    // close it.
    run({ TapControl(IDC_NEW_CODE), TapControl(IDC_CODE_NAME), TypeText(u"Plant"), TapControl(IDC_CODE_NAME_OK),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_COLOR_CODE_COMBO)), "Plant");
            // Without a colour there is no row to act on, so the row button is disabled.
            EXPECT_FALSE(ControlEnabled(dialog, IDC_MODIFY_COLOR));
        },
        TapControl(IDOK), ExpectStillOpen(), [this](HWND) { EXPECT_EQ(savedCodes().size(), 3u); },
        TapControl(IDC_ADD_COLOR), TapControl(IDC_COLOR_NAME), TypeText(u"Violet"), TapControl(IDC_COLOR_ABBREVIATION),
        TypeText(u"VI"), TapControl(IDC_COLOR_OK), [](HWND) { duve::testing::pressKey(VK_ESCAPE); } });
    // Only the refused OK brought up a message. Escape with one colour present closes without a
    // word.
    ASSERT_EQ(m_opened->questions.size(), 1u);
    EXPECT_EQ(m_opened->questions[0], "The active color code must include at least one color.");
    EXPECT_EQ(savedCodes().back(), colourCode("Plant", { { "Violet", "VI" } })) << "Escape saves as Close does";
    // Escape does not drop the choice: the cable takes the new code's colour just as it would
    // after OK.
    EXPECT_EQ(cableColours(), (std::vector<CString>{ "Violet" }));
}

struct RefusedCode {
    const char16_t* name;
    const char* message;
    // True when the name dialog is still there after the message and has to be cancelled. For a
    // name already in use it closes by itself, so a tap on its Cancel would find no such button.
    bool staysOpen;
};

TEST_F(ColorSetupDialog, RefusedCodeNamesAddNoCode)
{
    // The list holds "EIA", so "eia" shows that names are compared without regard to case.
    const RefusedCode cases[] = {
        { u"", "You must enter a name.", true },
        { u"a/b", "Invalid characters.\r\n\\ / : * ? \" < > |", true },
        { u"eia", "This code already exists.", false },
    };
    open();
    for (const auto& refused : cases) {
        m_opened->questions.clear();
        std::vector<ModalStep> steps{ TapControl(IDC_NEW_CODE), TapControl(IDC_CODE_NAME), TypeText(refused.name),
            TapControl(IDC_CODE_NAME_OK) };
        if (refused.staysOpen)
            steps.push_back(TapControl(IDC_CODE_NAME_CANCEL));
        steps.push_back(TapControl(IDOK));
        run(steps);
        ASSERT_EQ(m_opened->questions.size(), 1u) << refused.message;
        EXPECT_EQ(m_opened->questions[0], refused.message);
    }
    // Still EIA and DIN alone, after three rounds that each ended with OK.
    EXPECT_EQ(savedCodes().size(), 2u);
}

TEST_F(ColorSetupDialog, DeletingTheCodeInUseLeavesTheCableWithout)
{
    useCode("DIN", CSerializableSetupCableInfo::FullNames, { "Red" });
    open();
    m_opened->answers = { IDYES };
    // Deleting the chosen code falls back to "(None)" rather than to the next code, which empties
    // the grid and leaves no code to add a colour to.
    run({ TapControl(IDC_DELETE_CODE),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_COLOR_CODE_COMBO)), "(None)");
            EXPECT_EQ(colourRows(dialog), 0);
            EXPECT_FALSE(ControlEnabled(dialog, IDC_ADD_COLOR));
        },
        TapControl(IDOK) });
    EXPECT_EQ(m_opened->questions, (std::vector<std::string>{ "Do you really want to delete this color code?" }));
    EXPECT_EQ(savedCodes().size(), 1u);
    EXPECT_EQ(WindowText(m_opened->pageControl(IDC_COLOR_ID)), "None");
    // This call taps the sheet's OK, so it has to come before the form is read from the record
    // below.
    EXPECT_TRUE(cableColours().empty());
    EXPECT_EQ(info().m_colourForm, CSerializableSetupCableInfo::NoColourCode);
}

TEST_F(ColorSetupDialog, ImportedCodesJoinTheListAndCodesOfTheSameNameAreLeftOut)
{
    const CString exchange = m_folder.folder() + "Plant.clr";
    // An exchange file has the same form as the list file, so the list class itself is used to
    // write one.
    CColorCodeList file(exchange);
    file.Codes() = { colourCode("eia", { { "White", "WH" } }), colourCode("Plant", { { "Slate", "SL" } }) };
    file.Save("");
    open();
    // Stands in for the file choosers, the first for import and the second for export, so that no
    // system dialog opens. It needs the page, and so comes after open().
    page().SetColorFileChoices([exchange](const CString&) { return exchange; }, {});
    const auto tick = [](int row) {
        return [row](HWND dialog) {
            HWND list = ::GetDlgItem(dialog, IDC_TRANSFER_LIST);
            // LVM_GETITEMRECT reads the wanted part of the row from the left field before filling
            // the rectangle, which is why LVIR_BOUNDS is put there.
            RECT cell{ LVIR_BOUNDS, 0, 0, 0 };
            ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
            // Eight pixels in from the row's left edge falls on its check box, and the height is
            // the middle of the row.
            duve::testing::tap(list, POINT{ cell.left + 8, (cell.top + cell.bottom) / 2 });
        };
    };
    // Nothing is ticked at first, so the confirm button is disabled until a row has been chosen.
    run({ TapControl(IDC_IMPORT_CODES),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), "Import Color Code");
            EXPECT_FALSE(ControlEnabled(dialog, IDC_TRANSFER_CONFIRM));
        },
        tick(0), tick(1), [](HWND dialog) { EXPECT_TRUE(ControlEnabled(dialog, IDC_TRANSFER_CONFIRM)); },
        TapControl(IDC_TRANSFER_CONFIRM), TapControl(IDOK) });
    // The skipped name is reported first, then the imported one. The clash with eia does not stop
    // Plant from being taken.
    EXPECT_EQ(m_opened->questions,
        (std::vector<std::string>{ "The color code named eia already exists.",
            "The following color codes have been imported successfully: Plant\nThese items are now available for "
            "selection in the Color Code(s) in Use list box. " }));
    const auto saved = savedCodes();
    ASSERT_EQ(saved.size(), 3u);
    // EIA keeps Blue and Orange, so the White of the imported eia was not merged into it. Plant
    // follows DIN at position 2.
    EXPECT_EQ(saved[0], colourCode("EIA", { { "Blue", "BL" }, { "Orange", "OR" } }));
    EXPECT_EQ(saved[2], colourCode("Plant", { { "Slate", "SL" } }));
}

TEST_F(ColorSetupDialog, ExportOverAnExistingFileAsksFirst)
{
    const CString exchange = m_folder.folder() + "Color.clr";
    open();
    page().SetColorFileChoices({}, [exchange](const CString&) { return exchange; });
    // Ticks row 1, which is DIN, and confirms. The steps are kept in a variable because the same
    // export is run twice, with a different outcome each time.
    const auto exportFirst = std::vector<ModalStep>{ TapControl(IDC_EXPORT_CODES),
        [](HWND dialog) {
            EXPECT_EQ(WindowText(dialog), "Export Color Code");
            EXPECT_EQ(WindowText(::GetDlgItem(dialog, IDC_TRANSFER_CONFIRM)), "Export");
            HWND list = ::GetDlgItem(dialog, IDC_TRANSFER_LIST);
            RECT cell{ LVIR_BOUNDS, 0, 0, 0 };
            ::SendMessageW(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&cell));
            duve::testing::tap(list, POINT{ cell.left + 8, (cell.top + cell.bottom) / 2 });
        },
        TapControl(IDC_TRANSFER_CONFIRM) };
    run(exportFirst + std::vector<ModalStep>{ TapControl(IDOK) });
    // No file exists yet, so the success message is the only one and nothing is asked.
    EXPECT_EQ(m_opened->questions,
        (std::vector<std::string>{ "The selected color codes have been exported successfully." }));
    m_opened->questions.clear();
    m_opened->answers = { IDNO };
    run(exportFirst + std::vector<ModalStep>{ TapControl(IDOK) });
    // After No there is the question alone, with no message of success behind it.
    EXPECT_EQ(m_opened->questions,
        (std::vector<std::string>{ "The file \"Color.clr\" already exists.  Do you want to overwrite it?" }));
    CColorCodeList written(exchange);
    ASSERT_TRUE(written.Load(""));
    // The file still holds the code written by the first export.
    EXPECT_EQ(written.Codes(), (std::vector<CColorCode>{ colourCode("DIN", { { "Red", "RD" } }) }));
}

} // namespace
