// The "Report/Documentation" dialog as a user works it: each field showing its line on its page,
// with its limit and keyboard title; typing on the on-screen keyboard; OK storing
// the pages into the lines and Cancel storing nothing; the flags word locking fields; and the
// cable setup updated from the fields, recalled into them, and the fields cleared.

#include "app/Duve/dialogs/tests/ModalScript.h"
#include "app/Duve/setup/CDialogNotepadDuve.h"
#include "app/Duve/setup/NotepadResource.h"
#include "app/SetupModel/CDataNotepadDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"

#include "platform/com/Bstr.h"
#include "platform/uitesting/RealInput.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using dialogs_test::Step;
using dialogs_test::keyboardOnTop;
using dialogs_test::runModal;
using dialogs_test::topWindow;
using dialogs_test::typeOnKeyboard;
using L = CDataNotepadDuve;

// Button identifiers of a message box run on from the first: Yes is the first button, No the one
// after it. A box with a single button is closed with kYes as well.
constexpr int kYes = CMultlangMessageBox::kFirstButtonId;
constexpr int kNo = CMultlangMessageBox::kFirstButtonId + 1;
constexpr DWORD kReadOnly = CNotepadPageDuve::kReadOnly;
constexpr DWORD kFixedCable = CNotepadPageDuve::kFixedCable;
constexpr DWORD kShowInformation = CNotepadPageDuve::kShowInformation;

Step tap(int id)
{
    return dialogs_test::tapControl(id);
}

// Room for 2047 characters, more than the 1760 the longest field takes. The buffer starts zeroed,
// so a window without text gives an empty string.
std::string textOf(HWND window)
{
    char16_t text[2048] = {};
    ::GetWindowTextW(window, text, 2048);
    return utf16ToUtf8(text);
}

// A missing window counts as not shown. A window is visible only while its parents are too, so a
// field on a page that is hidden behind another tab gives false.
bool shown(HWND window)
{
    return window && ::IsWindowVisible(window);
}

// The tab's rectangle is asked for when the step runs, because the tab control exists only while
// the dialog is open. The cast holds for steps whose window is the notepad dialog itself, so this
// step must not be used with another dialog.
Step tapTab(int index)
{
    return [index](HWND dialog) {
        auto* notepad = static_cast<CDialogNotepadDuve*>(CWnd::FromHandlePermanent(dialog));
        CXCustomTab& tabs = notepad->GetSheet().GetTabCtrl();
        CRect item;
        tabs.GetItemRect(index, &item);
        duve::testing::tap(tabs.GetSafeHwnd(), item.CenterPoint());
    };
}

// Puts lists of steps behind one another in the order given, so that a keyboard script of several
// steps can stand beside single taps.
std::vector<Step> join(std::vector<std::vector<Step>> parts)
{
    std::vector<Step> steps;
    for (auto& part : parts)
        steps.insert(steps.end(), part.begin(), part.end());
    return steps;
}

// Every line holds its own text, so that a field showing the wrong line shows.
CDataNotepadDuve filledNotepad()
{
    CDataNotepadDuve notepad;
    // Checks further down name lines by these numbers: "text 9" is the job identifier, "text 13"
    // the customer and "text 29" the comment.
    for (int line = 0; line < L::kLineCount; ++line)
        notepad[line] = ("text " + std::to_string(line)).c_str();
    return notepad;
}

// The fixture holds the two stores the dialog moves texts between: the notepad's lines, each with
// a numbered text, and a cable list whose current cable has other texts, so a value tells where it
// came from. run() opens a new dialog on both, plays the steps and returns the dialog's result.
// Both stores outlive the dialog and keep their changes from one run to the next within a test.
class NotepadDialog : public testing::Test {
protected:
    NotepadDialog() : m_notepad(filledNotepad())
    {
        CSerializableSetupCable& cable = m_cables.GetCurrentCable();
        cable.GetInfo().m_cableId = "NORTH-12";
        cable.GetInfo().m_locationA = "Exchange 4";
        cable.GetInfo().m_locationB = "Cabinet 17";
        cable.GetInfo().m_cableMaker = "Acme";
        cable.GetInfo().m_fiberType = "G.652.D";
        cable.GetJobComments().m_jobId = "J-7";
        cable.GetJobComments().m_customer = "Town";
        cable.GetJobComments().m_comments = "from the setup";
    }

    // The dialog run modal with the steps; its result.
    INT_PTR run(std::vector<Step> steps, DWORD flags = 0x1CB97FC7 & ~kReadOnly, int startPage = 0)
    {
        // The default flags have the read-only bit masked out, so the fields can be typed into
        // unless a test passes flags of its own.
        CDialogNotepadDuve dialog(nullptr, flags, &m_cables, TRUE);
        dialog.SetData(&m_notepad, "/config/DUVE/\\DUVE.NPD");
        dialog.SetActivePage(startPage);
        const INT_PTR result = runModal(dialog, std::move(steps));
        // Kept in the fixture because the dialog object ends with this call.
        m_activePage = dialog.GetActivePage();
        return result;
    }

    CDataNotepadDuve m_notepad;
    CSerializableMultipleSetupCable m_cables;
    // No page has this number, so a test that reads it before run() fails.
    int m_activePage = -1;
};

// What one field must show: its page, counted from 0, its notepad line, and the number of
// characters it takes. A limit of 0 means that the limit is not checked.
struct FieldCase {
    int page;
    int id;
    int line;
    int limit;
    const char* keyboardTitle; // null: the field cannot be typed into
};

// The date, time, unit and serial number have a limit though nobody can type into them. The row
// for the file name has neither limit nor keyboard.
const FieldCase kFieldCases[] = {
    {0, IDC_NOTEPAD_CABLE_ID, L::CableId, 24, "Cable ID"},
    {0, IDC_NOTEPAD_LOCATION_A, L::LocationA, 29, "Location A"},
    {0, IDC_NOTEPAD_LOCATION_B, L::LocationB, 29, "Location B"},
    {0, IDC_NOTEPAD_SUBSET_ID, L::SubsetId, 14, "Subset"},
    {0, IDC_NOTEPAD_FIBER_ID, L::FiberId, 14, "Fiber ID"},
    {0, IDC_NOTEPAD_COLOR_ID, L::ColorId, 30, "Color ID"},
    {0, IDC_NOTEPAD_FILE_NAME, L::FileName, 0, nullptr},
    {0, IDC_NOTEPAD_CABLE_MAKER, L::CableMaker, 25, "Cable Mfr"},
    {0, IDC_NOTEPAD_FIBER_TYPE, L::FiberType, 14, "Type"},
    {1, IDC_NOTEPAD_JOB_ID, L::JobId, 24, "Job ID"},
    {1, IDC_NOTEPAD_TEST_DATE, L::TestDate, 25, nullptr},
    {1, IDC_NOTEPAD_TEST_TIME, L::TestTime, 25, nullptr},
    {1, IDC_NOTEPAD_CONTRACTOR, L::Contractor, 24, "Contractor"},
    {1, IDC_NOTEPAD_CUSTOMER, L::Customer, 24, "Customer"},
    {1, IDC_NOTEPAD_REASON, L::Reason, 24, "Reason"},
    {1, IDC_NOTEPAD_OPERATOR_A, L::OperatorA, 24, "Operator A"},
    {1, IDC_NOTEPAD_OPERATOR_B, L::OperatorB, 24, "Operator B"},
    {1, IDC_NOTEPAD_UNIT_A, L::UnitA, 25, nullptr},
    {1, IDC_NOTEPAD_SERIAL_A, L::SerialNumberA, 19, nullptr},
    {2, IDC_NOTEPAD_COMMENT, L::Comment, 1760, "Comments"},
};

TEST_F(NotepadDialog, EachFieldShowsItsLineOnItsPageAndTypesOnItsOwnKeyboard)
{
    for (const FieldCase& field : kFieldCases) {
        SCOPED_TRACE(field.line);
        // These starting values match no expected result, so a step that never ran makes the check
        // fail instead of passing unseen.
        std::string shownText, title = "(not asked)";
        LRESULT limit = -1;
        bool onItsPage = false;
        // The steps write into locals of this loop pass by reference, which holds because run()
        // returns before the pass ends.
        std::vector<Step> steps{tapTab(field.page), [&](HWND dialog) {
            HWND edit = dialogs_test::findControl(dialog, field.id);
            shownText = textOf(edit);
            limit = ::SendMessageW(edit, EM_GETLIMITTEXT, 0, 0);
            onItsPage = shown(edit);
        }};
        if (field.keyboardTitle) {
            // Nothing is typed: the keyboard is opened for its title.
            auto typing = typeOnKeyboard(field.id, "", &title);
            steps.insert(steps.end(), typing.begin(), typing.end());
        } else {
            // A touch on a field shown only opens nothing.
            steps.push_back(tap(field.id));
            steps.push_back([&title](HWND) { title = keyboardOnTop() ? "(a keyboard)" : "(none)"; });
        }
        steps.push_back(tap(IDCANCEL));
        // Each field gets a dialog of its own, and Cancel leaves the numbered texts in place for
        // the next one.
        ASSERT_EQ(run(steps), IDCANCEL);
        EXPECT_EQ(shownText, "text " + std::to_string(field.line));
        EXPECT_TRUE(onItsPage);
        if (field.limit > 0) {
            EXPECT_EQ(limit, field.limit);
        }
        EXPECT_EQ(title, field.keyboardTitle ? field.keyboardTitle : "(none)");
    }
}

TEST_F(NotepadDialog, OkStoresWhatWasTypedOnEveryPage)
{
    // The comment's keyboard types at its caret, at the start: an empty comment shows the whole entry.
    m_notepad[L::Comment] = "";
    // The fibre field is on page 0, where run() starts, so it needs no tab first; the other two
    // pages have to be brought up before their fields can be tapped. The "\n" in the script stands
    // for the Enter key.
    auto steps = join({typeOnKeyboard(IDC_NOTEPAD_FIBER_ID, "tail"), {tapTab(1)},
        typeOnKeyboard(IDC_NOTEPAD_CUSTOMER, "acme"), {tapTab(2)}, typeOnKeyboard(IDC_NOTEPAD_COMMENT, "splice\nbox four"),
        {tap(IDOK)}});
    ASSERT_EQ(run(steps), IDOK);
    EXPECT_EQ(m_notepad[L::FiberId], "tail");
    EXPECT_EQ(m_notepad[L::Customer], "acme");
    EXPECT_EQ(m_notepad[L::Comment], "splice\r\nbox four") << "Enter makes a new line in the comment";
    EXPECT_EQ(m_notepad[L::FileName], "text 4") << "the file name is shown only";
    EXPECT_EQ(m_activePage, 2) << "the tab shown at OK";
}

TEST_F(NotepadDialog, CancelStoresNothing)
{
    // A copy taken beforehand, so that every line is compared and not just the one typed into.
    const CDataNotepadDuve before = m_notepad;
    auto steps = join({typeOnKeyboard(IDC_NOTEPAD_CABLE_ID, "x"), {tap(IDCANCEL)}});
    ASSERT_EQ(run(steps), IDCANCEL);
    for (int line = 0; line < L::kLineCount; ++line)
        EXPECT_EQ(m_notepad[line], before[line]) << line;
}

TEST_F(NotepadDialog, TheStartPageIsShownFirst)
{
    std::vector<bool> commentShown;
    // Opened on page 2 and then moved to page 1, so the page seen first and the page active at the
    // end cannot be confused.
    ASSERT_EQ(run({[&](HWND dialog) { commentShown.push_back(shown(dialogs_test::findControl(dialog, IDC_NOTEPAD_COMMENT))); },
                      tapTab(1), tap(IDOK)},
                  0x1CB97FC7 & ~kReadOnly, 2),
        IDOK);
    // Comparing the whole list also proves that the look was taken exactly once.
    EXPECT_EQ(commentShown, std::vector<bool>{true});
    EXPECT_EQ(m_activePage, 1);
}

// The last entries kept between runs: offered where the trace has no text, the trace's own text
// kept, the fibre and comment fields given back on OK with the page shown last.
TEST_F(NotepadDialog, TheLastEntriesFillTheEmptyFieldsAndComeBackOnOk)
{
    // Two lines are emptied to let the kept entries in, while the job line keeps "text 9" and must
    // win over "J-last".
    m_notepad[L::FiberId] = "";
    m_notepad[L::Comment] = "";
    // Built here and not through run(), because its getters are read after it has closed.
    CDialogNotepadDuve dialog(nullptr, 0x1CB97FC7 & ~kReadOnly, &m_cables, TRUE);
    dialog.SetData(&m_notepad, "/config/DUVE/\\DUVE.NPD");
    dialog.SetActivePage(0);
    dialog.SetJobText("J-last");
    dialog.SetFiberText("F-12");
    dialog.SetCommentText("dirty connector");
    // The kept start page prevails over the active page 0 set above: the comment page has to come
    // up first.
    dialog.SetStartPage(2);
    std::string fiberShown, jobShown, commentShown;
    bool commentPageFirst = false;
    // The offered texts are read before anything is typed. Going to tab 0 for the fibre field also
    // makes 0 the page shown at OK, which GetResult() then returns.
    auto steps = join({{[&](HWND d) {
                           commentPageFirst = shown(dialogs_test::findControl(d, IDC_NOTEPAD_COMMENT));
                           fiberShown = textOf(dialogs_test::findControl(d, IDC_NOTEPAD_FIBER_ID));
                           jobShown = textOf(dialogs_test::findControl(d, IDC_NOTEPAD_JOB_ID));
                           commentShown = textOf(dialogs_test::findControl(d, IDC_NOTEPAD_COMMENT));
                       },
                          tapTab(0)},
        typeOnKeyboard(IDC_NOTEPAD_FIBER_ID, "b"), {tap(IDOK)}});
    ASSERT_EQ(runModal(dialog, std::move(steps)), IDOK);
    EXPECT_TRUE(commentPageFirst) << "the start page kept from the last run";
    EXPECT_EQ(fiberShown, "F-12");
    EXPECT_EQ(jobShown, "text 9") << "the trace's own job identifier stays";
    EXPECT_EQ(commentShown, "dirty connector");
    EXPECT_EQ(dialog.GetFiberText(), "b") << "the text typed over the offered one";
    EXPECT_EQ(dialog.GetCommentText(), "dirty connector");
    EXPECT_EQ(dialog.GetResult(), 0) << "the page shown at OK starts the next run";
    EXPECT_EQ(m_notepad[L::FiberId], "b");
    EXPECT_EQ(m_notepad[L::Comment], "dirty connector") << "an offered text is stored as a typed one";
}

TEST_F(NotepadDialog, TheFlagsWordLocksFieldsAndHidesButtons)
{
    // Typed fields from all three pages; contractor, reason and the two operators are left out of
    // this check.
    const std::vector<int> fibreEdits{IDC_NOTEPAD_CABLE_ID, IDC_NOTEPAD_LOCATION_A, IDC_NOTEPAD_LOCATION_B,
        IDC_NOTEPAD_SUBSET_ID, IDC_NOTEPAD_FIBER_ID, IDC_NOTEPAD_COLOR_ID, IDC_NOTEPAD_CABLE_MAKER,
        IDC_NOTEPAD_FIBER_TYPE, IDC_NOTEPAD_JOB_ID, IDC_NOTEPAD_CUSTOMER, IDC_NOTEPAD_COMMENT};
    struct Case {
        const char* name;
        DWORD flags;
        std::set<int> enabled;
        std::set<int> buttons;
        bool information;
    };
    const std::set<int> allButtons{IDC_NOTEPAD_UPDATE, IDC_NOTEPAD_RECALL, IDC_NOTEPAD_CLEAR};
    // Each row lists what stays enabled, so a field missing from it must be locked. A fixed cable
    // locks four of the eleven: the cable identifier, both locations and the color. Read-only
    // locks all eleven and hides the three buttons, with or without a fixed cable.
    const Case cases[] = {
        {"no flag", 0, {fibreEdits.begin(), fibreEdits.end()}, allButtons, false},
        {"a fixed cable", kFixedCable,
            {IDC_NOTEPAD_SUBSET_ID, IDC_NOTEPAD_FIBER_ID, IDC_NOTEPAD_CABLE_MAKER, IDC_NOTEPAD_FIBER_TYPE,
                IDC_NOTEPAD_JOB_ID, IDC_NOTEPAD_CUSTOMER, IDC_NOTEPAD_COMMENT},
            allButtons, false},
        {"read-only", kReadOnly, {}, {}, false},
        {"read-only and a fixed cable", kReadOnly | kFixedCable, {}, {}, false},
        {"the information line", kShowInformation, {fibreEdits.begin(), fibreEdits.end()}, allButtons, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> enabled, buttons;
        bool information = false;
        // Fields on pages not shown are examined too, since being enabled does not depend on being
        // visible. The buttons belong to the dialog itself and not to a page, so they are looked
        // up there directly.
        auto look = [&](HWND dialog) {
            for (const int id : fibreEdits) {
                if (::IsWindowEnabled(dialogs_test::findControl(dialog, id)))
                    enabled.insert(id);
            }
            for (const int id : allButtons) {
                if (shown(::GetDlgItem(dialog, id)))
                    buttons.insert(id);
            }
        };
        // The information line has to be looked at with tab 2 in front, because shown() is false
        // for a control on a hidden page.
        ASSERT_EQ(run({look, tapTab(2), [&](HWND dialog) {
                           HWND line = dialogs_test::findControl(dialog, IDC_NOTEPAD_INFORMATION);
                           information = shown(line) && textOf(line) == "text 62";
                       },
                          tap(IDCANCEL)},
                      c.flags),
            IDCANCEL);
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(information, c.information);
    }
}

TEST_F(NotepadDialog, ClearFieldsEmptiesTheTypedFieldsOnlyOnYes)
{
    // OK after No stores the fields as they were, so the second run starts from the same full
    // notepad.
    ASSERT_EQ(run({tap(IDC_NOTEPAD_CLEAR), tap(kNo), tap(IDOK)}), IDOK);
    EXPECT_EQ(m_notepad[L::Comment], "text 29") << "No keeps the fields";
    ASSERT_EQ(run({tap(IDC_NOTEPAD_CLEAR), tap(kYes), tap(IDOK)}), IDOK);
    // The same fifteen fields that have a keyboard title in the table above.
    for (const int line : {L::CableId, L::LocationA, L::LocationB, L::SubsetId, L::FiberId, L::ColorId, L::CableMaker,
             L::FiberType, L::JobId, L::Contractor, L::Customer, L::Reason, L::OperatorA, L::OperatorB, L::Comment})
        EXPECT_EQ(m_notepad[line], "") << line;
    // Lines that the user cannot type into survive the clearing.
    for (const int line : {L::FileName, L::TestDate, L::TestTime, L::UnitA, L::SerialNumberA, L::Information})
        EXPECT_EQ(m_notepad[line], "text " + std::to_string(line)) << line;
}

TEST_F(NotepadDialog, RecallFillsTheFieldsFromTheCurrentCable)
{
    // Recall changes the fields; it is the OK afterwards that brings them into the notepad lines.
    ASSERT_EQ(run({tap(IDC_NOTEPAD_RECALL), tap(kYes), tap(IDOK)}), IDOK);
    EXPECT_EQ(m_notepad[L::CableId], "NORTH-12");
    EXPECT_EQ(m_notepad[L::LocationB], "Cabinet 17");
    EXPECT_EQ(m_notepad[L::FiberType], "G.652.D");
    // The fixture gives the fibre no name, so the expected text is asked from the cable itself.
    EXPECT_EQ(m_notepad[L::FiberId], m_cables.GetCurrentCable().GetFiber().GetFiberName());
    EXPECT_EQ(m_notepad[L::JobId], "J-7");
    EXPECT_EQ(m_notepad[L::Customer], "Town");
    EXPECT_EQ(m_notepad[L::Comment], "from the setup");
    EXPECT_EQ(m_notepad[L::TestDate], "text 10") << "the date is the trace's";
}

TEST_F(NotepadDialog, UpdateAddsAnUnknownCableAndKeepsItAfterCancel)
{
    // The update writes to the cable list as soon as its question is answered with Yes, so the
    // Cancel that follows discards the fields but not the new cable. "south" differs from
    // "NORTH-12", so the list grows from 1 to 2 and the current index moves to 1.
    auto steps = join({typeOnKeyboard(IDC_NOTEPAD_CABLE_ID, "south"), {tap(IDC_NOTEPAD_UPDATE), tap(kYes), tap(IDCANCEL)}});
    ASSERT_EQ(run(steps), IDCANCEL);
    ASSERT_EQ(m_cables.GetCount(), 2);
    EXPECT_EQ(m_cables.GetCurrentIndex(), 1);
    CSerializableSetupCable& added = m_cables.GetCurrentCable();
    EXPECT_EQ(added.GetInfo().m_cableId, "south");
    // Taken from the notepad's field; a copy of the first cable would hold "Exchange 4" here.
    EXPECT_EQ(added.GetInfo().m_locationA, "text 0");
    EXPECT_EQ(added.GetInfo().m_cableMaker, "text 5");
    EXPECT_EQ(added.GetJobComments().m_customer, "text 13");
    EXPECT_EQ(added.GetJobComments().m_comments, "text 29");
    EXPECT_EQ(m_cables.GetCable(0).GetInfo().m_cableId, "NORTH-12") << "the first cable stays";
    EXPECT_EQ(m_notepad[L::CableId], "text 2") << "Cancel leaves the notepad";
}

TEST_F(NotepadDialog, UpdateWithAFileNameCharacterChangesNoCable)
{
    // The slash is the character that has to be refused.
    m_notepad[L::LocationA] = "Hall 3/4";
    std::string message;
    // Yes is tapped twice: first to answer the update's question, then to close the message that
    // follows, whose first button has the same identifier. The text must be read between the two,
    // while that message is still on top.
    ASSERT_EQ(run({tap(IDC_NOTEPAD_UPDATE), tap(kYes),
                      [&message](HWND) {
                          // Without a box the message stays empty and the check below fails, where
                          // reading from no window would confuse the result.
                          HWND box = topWindow();
                          message = box ? textOf(::GetDlgItem(box, CMultlangMessageBox::kTextId)) : "";
                      },
                      tap(kYes), tap(IDCANCEL)}),
        IDCANCEL);
    // The message may hold more around this part, so it is searched for and not compared as a
    // whole.
    EXPECT_NE(message.find("Invalid characters (\\ / : * ? \" < > |)"), std::string::npos) << message;
    EXPECT_EQ(m_cables.GetCount(), 1);
    EXPECT_EQ(m_cables.GetCurrentCable().GetInfo().m_locationA, "Exchange 4");
}

// Which cable "Update Cable Setup" writes into: the list's current one while its first cable has
// no identifier, else the one of the typed identifier, added when the list has none.
TEST_F(NotepadDialog, UpdateChoosesTheCableByItsIdentifier)
{
    struct Case {
        const char* name;
        const char* firstCable;
        const char* typed;
        LONG count;
        LONG current;
    };
    // Two cables to start with, the second called "south". With no identifier on the first, "west"
    // goes into cable 0 and the count stays 2. With "north" on the first, "south" selects index 1
    // and "north" index 0, while "east" matches neither and is added as the third, index 2.
    const Case cases[] = {
        {"a first cable without identifier", "", "west", 2, 0},
        {"the identifier of the second cable", "north", "south", 2, 1},
        {"the identifier of the first cable", "north", "north", 2, 0},
        {"an identifier the list lacks", "north", "east", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by the cases and each one changes it, so every case starts from the
        // default again.
        m_cables.ResetToDefault();
        m_cables.GetCurrentCable().GetInfo().m_cableId = c.firstCable;
        CSerializableSetupCable second = m_cables.GetCurrentCable();
        second.GetInfo().m_cableId = "south";
        m_cables.AddCable(second);
        // Starting at 0 makes an index of 1 or 2 afterwards the update's own doing.
        m_cables.SetCurrentIndex(0);
        // A text that neither cable holds beforehand: finding it in the current cable shows that
        // the fields were written there and that the cable was not merely selected.
        m_notepad[L::CableMaker] = "Maker of this test";
        ASSERT_EQ(run(join({typeOnKeyboard(IDC_NOTEPAD_CABLE_ID, c.typed),
                      {tap(IDC_NOTEPAD_UPDATE), tap(kYes), tap(IDCANCEL)}})),
            IDCANCEL);
        EXPECT_EQ(m_cables.GetCount(), c.count);
        EXPECT_EQ(m_cables.GetCurrentIndex(), c.current);
        EXPECT_EQ(m_cables.GetCurrentCable().GetInfo().m_cableId, c.typed);
        EXPECT_EQ(m_cables.GetCurrentCable().GetInfo().m_cableMaker, "Maker of this test");
    }
}

// The cable buttons stand for the cable setup: without a list, or where the caller neither wants
// them nor still offers the setup, they are gone; recall also goes when editing is not allowed.
TEST_F(NotepadDialog, TheCableButtonsShowWhereTheCableSetupIsReachable)
{
    struct Case {
        const char* name;
        bool cables;
        BOOL cableButtons;
        bool reachable;
        BOOL editable;
        bool update;
        bool recall;
    };
    // Update shows with a cable list and either the caller's wish or a reachable setup; recall
    // needs editing allowed on top. In the third row both wish and reach are false, so both
    // buttons go. In the last row update stays and recall alone goes.
    const Case cases[] = {
        {"wanted", true, TRUE, false, TRUE, true, true},
        {"not wanted, the setup reachable", true, FALSE, true, TRUE, true, true},
        {"not wanted, the setup out of reach", true, FALSE, false, TRUE, false, false},
        {"no cable list", false, TRUE, true, TRUE, false, false},
        {"no editing", true, TRUE, true, FALSE, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool update = false, recall = false, clear = false;
        // Flags of 0 keep read-only out of it, since that flag would hide the buttons for another
        // reason.
        CDialogNotepadDuve dialog(nullptr, 0, c.cables ? &m_cables : nullptr, c.cableButtons);
        dialog.SetData(&m_notepad, "DUVE.NPD");
        dialog.SetCableSetupReachable(c.reachable);
        dialog.SetEditable(c.editable);
        ASSERT_EQ(runModal(dialog, {[&](HWND window) {
                                        update = shown(::GetDlgItem(window, IDC_NOTEPAD_UPDATE));
                                        recall = shown(::GetDlgItem(window, IDC_NOTEPAD_RECALL));
                                        clear = shown(::GetDlgItem(window, IDC_NOTEPAD_CLEAR));
                                    },
                                       tap(IDCANCEL)}),
            IDCANCEL);
        EXPECT_EQ(update, c.update);
        EXPECT_EQ(recall, c.recall);
        // Clearing works on the fields and not on the cable setup, so its button stays in all five
        // cases, even without a list.
        EXPECT_TRUE(clear);
    }
}

} // namespace
