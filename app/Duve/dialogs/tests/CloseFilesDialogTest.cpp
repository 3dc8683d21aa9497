// The close of several documents by touch: rows ticked on their check boxes, "Select All" and
// "Deselect All", OK closing the ticked documents after their save offers and Cancel none.

#include "DialogTestSupport.h"
#include "ModalScript.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CDlgCloseFiles.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace dialogs_test;

// The buttons of the save offer of several documents.
constexpr int kBoxNo = 1003;
constexpr int kBoxCancel = 1005;

// A tap on the check box of a row of the list.
Step tickRow(int row)
{
    // The window handles are looked up when the step runs, because the dialog does not exist yet
    // when the list of steps is built.
    return [row](HWND dialog) {
        HWND list = ::GetDlgItem(dialog, IDC_CLOSE_FILES_LIST);
        // LVM_GETITEMRECT reads the wanted part of the row from the `left` member and then
        // overwrites the whole rectangle. LVIR_BOUNDS asks for the full row, whose left edge the
        // tap is measured from.
        RECT bounds{LVIR_BOUNDS, 0, 0, 0};
        ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        // Eight pixels in from the row's left edge and halfway down it, where the check box is
        // drawn. A row from 20 to 40 is tapped at height 30.
        duve::testing::tap(list, POINT{bounds.left + 8, (bounds.top + bounds.bottom) / 2});
    };
}

// Reads the rows back from the list control itself, in row order, so a test compares what is on
// screen and not the data behind it.
std::vector<std::string> rowTexts(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_CLOSE_FILES_LIST);
    std::vector<std::string> texts;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        char16_t text[260] = {};
        // The row number travels in WPARAM, so the item needs only the column, the buffer and its
        // size. A text of 260 characters or more would come back cut.
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = text;
        item.cchTextMax = 260;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        texts.push_back(utf16ToUtf8(text));
    }
    return texts;
}

// Each test gets a fixture of its own, so the list of open documents starts afresh. The dialog
// works on `m_data` directly, which is why the tests can read the outcome from it once the dialog
// has ended.
class CloseFiles : public ::testing::Test {
protected:
    // Has to come before the first open(), since the documents are created through the registered
    // servers.
    static void SetUpTestSuite() { registerServers(); }

    // Saved documents under these paths; the one at `modified` has changes not saved.
    void open(const std::vector<const char*>& paths, int current, int modified = -1)
    {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            auto document = measuredDocument({1310});
            // Clears the flag first, so that in the tests using open() alone the document at
            // `modified` is the one expected to bring up a save offer.
            markSaved(document.get());
            // With the default of -1 no index matches and every document stays saved.
            if (static_cast<int>(i) == modified) {
                ComPtr<IFiberCollection> fibers;
                document->get_Fibers(fibers.put());
                ComPtr<IFiber> fiber;
                fibers->get_Item(0, fiber.put());
                fiber->put_Identifier(Bstr(u"changed"));
                // Checks the premise of the save-offer cases: if the new identifier did not reach
                // the document's flag, no offer would appear and the scripted tap on it would have
                // no target.
                ASSERT_TRUE(isDirty(document.get()));
            }
            m_data.AddDocument(document.get(), paths[i]);
        }
        // Set after the loop, when every index the caller may name exists.
        m_data.SetCurrentIndex(current);
    }
    // Paths in the order of the open list, so comparing them checks the order of the remaining
    // documents as well as which ones remain.
    std::vector<std::string> openPaths() const
    {
        std::vector<std::string> paths;
        for (int d = 0; d < m_data.GetDataInfoCount(); ++d)
            paths.push_back(std::string(m_data.GetDataInfo(d)->m_strPath));
        return paths;
    }

    CTraceStoreManager m_data;
    CDataStorageDuve m_storage{"/tmp/"};
    CSerializableMultipleSetupCable m_cables;
};

// One run of the dialog on a.trc, b.trc and c.trc. `current` and `modified` are indexes into these
// three, `modified` being -1 for none, while `currentAfter` is an index into `left` and is 0 when
// nothing is left.
struct CloseCase {
    const char* name;
    int current;
    int modified;
    std::vector<Step> taps;
    INT_PTR result;
    std::vector<std::string> left;
    int currentAfter;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out)
{
    *out << c.name;
}

class CloseFilesChoice : public CloseFiles, public ::testing::WithParamInterface<CloseCase> { };

// The closing order shows in SaveOfferCancelled: c.trc is closed first, then b.trc asks, and its
// Cancel ends the closing before a.trc is reached, although a.trc was ticked too.
TEST_P(CloseFilesChoice, OkClosesTheTickedDocumentsLastFirst)
{
    const CloseCase& given = GetParam();
    open({"a.trc", "b.trc", "c.trc"}, given.current, given.modified);
    CDlgCloseFiles dialog(&m_data, &m_storage, &m_cables, nullptr);
    // runModal gives -2 when the steps leave the dialog open, so this line also fails when a tap
    // missed its button. A cancelled save offer still ends the dialog with IDOK.
    EXPECT_EQ(runModal(dialog, given.taps), given.result);
    EXPECT_EQ(openPaths(), given.left);
    EXPECT_EQ(m_data.GetCurrentIndex(), given.currentAfter);
}

// In FirstAndLast the current document is b.trc at index 1; once a.trc is gone it sits at 0, so
// the index drops with it. In CurrentClosed index 2 disappears and the current index becomes 1,
// the last document left. Each case's name becomes part of the test's name, so it may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Choices, CloseFilesChoice,
    ::testing::Values(
        // The current document keeps its place among those left.
        CloseCase{"FirstAndLast", 1, -1, {tickRow(0), tickRow(2), tapControl(IDOK)}, IDOK, {"b.trc"}, 0},
        CloseCase{"CurrentClosed", 2, -1, {tickRow(2), tapControl(IDOK)}, IDOK, {"a.trc", "b.trc"}, 1},
        CloseCase{"AfterTheCurrent", 0, -1, {tickRow(1), tapControl(IDOK)}, IDOK, {"a.trc", "c.trc"}, 0},
        CloseCase{"SelectAll", 1, -1, {tapControl(IDC_CLOSE_FILES_SELECT_ALL), tapControl(IDOK)}, IDOK, {}, 0},
        // OK is disabled again: its tap does nothing.
        CloseCase{"DeselectAll", 1, -1,
            {tapControl(IDC_CLOSE_FILES_SELECT_ALL), tapControl(IDC_CLOSE_FILES_DESELECT_ALL), tapControl(IDOK),
                tapControl(IDCANCEL)},
            IDCANCEL, {"a.trc", "b.trc", "c.trc"}, 1},
        CloseCase{"Cancel", 1, -1, {tickRow(0), tickRow(1), tapControl(IDCANCEL)}, IDCANCEL, {"a.trc", "b.trc", "c.trc"}, 1},
        // The unsaved document asks; its Cancel keeps it and every ticked document before it.
        CloseCase{"SaveOfferCancelled", 0, 1,
            {tickRow(0), tickRow(1), tickRow(2), tapControl(IDOK), tapControl(kBoxCancel)}, IDOK,
            {"a.trc", "b.trc"}, 0},
        CloseCase{"SaveOfferDeclined", 0, 1, {tickRow(1), tickRow(2), tapControl(IDOK), tapControl(kBoxNo)}, IDOK,
            {"a.trc"}, 0}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(CloseFiles, RowsShowFileNamesAndAnUnsavedDocumentItsAutomaticName)
{
    // One path with backslashes and one with slashes: the rows must show just the last part of
    // either.
    open({"C:\\data\\first.trc", "/home/user/second.sor"}, 0);
    // Added with an empty path, which is what makes its row fall back to the automatic name. It
    // comes third and does not change the current index set by open().
    m_data.AddDocument(measuredDocument({1550}).get(), "");
    // Built from the same cable object that the dialog is given, so both sides derive the name
    // from the same settings.
    CFiberAutoIncrement naming(m_cables.GetCurrentCable());
    const std::string automatic(naming.BuildFileName(true));
    // An empty name would let a blank third row pass the comparison below.
    ASSERT_FALSE(automatic.empty());
    CDlgCloseFiles dialog(&m_data, &m_storage, &m_cables, nullptr);
    std::vector<std::string> texts;
    // Both start at the values the expectations reject, so the test fails if the step that reads
    // the dialog never runs.
    bool okEnabled = true;
    int selected = -1;
    // The captures by reference hold because runModal returns only after the dialog has ended,
    // while these locals are still alive.
    runModal(dialog, {[&](HWND shown) {
        texts = rowTexts(shown);
        okEnabled = ::IsWindowEnabled(::GetDlgItem(shown, IDOK));
        // A start of -1 makes the search begin with the first row, and the answer is -1 when no
        // row is selected. Selection is separate from the ticks: row 0 is selected while nothing
        // is ticked.
        selected = static_cast<int>(
            ::SendMessageW(::GetDlgItem(shown, IDC_CLOSE_FILES_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    }, tapControl(IDCANCEL)});
    EXPECT_EQ(texts, (std::vector<std::string>{"first.trc", "second.sor", automatic}));
    EXPECT_FALSE(okEnabled) << "nothing ticked yet";
    EXPECT_EQ(selected, 0);
}

} // namespace
