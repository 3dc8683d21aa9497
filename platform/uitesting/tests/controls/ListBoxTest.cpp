// LISTBOX and COMBOBOX: items, sorting, selection by message, mouse and keys, owner drawing, item
// data, item from point, the drop-down list.

#include "platform/controls/tests/NotificationLog.h"

#include "platform/uitesting/RealInput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Returns what the list answers: the index the new item landed on, which a sorted list chooses
// itself, or a negative error code. Combo boxes use the same helper by passing CB_ADDSTRING.
LRESULT add(HWND list, LPCWSTR text, UINT message = LB_ADDSTRING)
{
    return SendMessageW(list, message, 0, reinterpret_cast<LPARAM>(text));
}

// Neither LB_GETTEXT nor CB_GETLBTEXT is told the size of the buffer, so an item's text must stay
// below 128 characters including its terminator. The buffer starts zeroed, so a message that
// writes nothing yields an empty string.
std::u16string itemText(HWND list, int index, UINT message = LB_GETTEXT)
{
    char16_t buffer[128] = {};
    SendMessageW(list, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

// Lines wider than the list scroll sideways by the bar's arrows (touched), back to where they were.
TEST(ListBox, AHorizontalExtentBeyondTheWidthScrollsByTheBarsArrows)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, WS_BORDER | WS_HSCROLL, 10, 10, 200, 100, 5);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"12:00:01 a line of the log far wider than the list shows"));
    const QImage plain = pictureOf(list);
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 600, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 600);
    SetFocus(list);
    // Taken after SetFocus, so that whatever the focus changes in the drawing is already in the
    // reference picture. The last comparison asks for exact equality with it.
    const QImage withBar = pictureOf(list);
    EXPECT_NE(withBar, plain) << "the bar is drawn under the lines";
    RECT client;
    GetClientRect(list, &client);
    // Both points are in client coordinates, 8 pixels in from the lower corners, where the arrows
    // at the two ends of the horizontal bar are expected.
    const POINT right{client.right - 8, client.bottom - 8};
    const POINT left{8, client.bottom - 8};
    for (int i = 0; i < 3; ++i)
        duve::testing::tap(list, right);
    duve::testing::pumpQueued();
    EXPECT_NE(pictureOf(list), withBar) << "the lines moved left";
    // As many taps back as there were forward, so the lines end at offset zero and the picture can
    // match again.
    for (int i = 0; i < 3; ++i)
        duve::testing::tap(list, left);
    duve::testing::pumpQueued();
    EXPECT_EQ(pictureOf(list), withBar) << "and back";
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR) << "a touch on the bar selects nothing";
}

TEST(ListBox, SortedListsPlaceNewItemsInOrderWithoutRegardToCase)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, LBS_SORT | WS_BORDER, 0, 0, 100, 100);
    add(list, u"delta");
    add(list, u"Alpha");
    // "delta" comes first at 0, "Alpha" goes in before it, and "charlie" fits between them, hence
    // index 1.
    EXPECT_EQ(add(list, u"charlie"), 1);
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(itemText(list, 0), u"Alpha");
    EXPECT_EQ(itemText(list, 2), u"delta");
    // The length counts characters without the terminating null: "delta" gives 5.
    EXPECT_EQ(SendMessageW(list, LB_GETTEXTLEN, 2, 0), 5);
}

TEST(ListBox, FindingIsByPrefixOrExactAndWrapsAround)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, 0, 0, 0, 100, 100);
    for (auto text : {u"1310 nm", u"1550 nm", u"1625 nm", u"15"})
        add(list, text);
    // The wParam is the item before the first one searched, so -1 starts at the top; "1550 nm" at
    // 1 is the first item that begins with "15".
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"15")), 1);
    // Starting after 1, the search passes "1625 nm" and finds "15" at 3. Starting after 3 in the
    // next check, it goes round through 0 and stops at 1.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, 1, reinterpret_cast<LPARAM>(u"15")), 3);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, 3, reinterpret_cast<LPARAM>(u"15")), 1) << "wraps";
    // The exact search passes over "1550 nm", which merely begins with the text, and gives 3.
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"15")), 3);
    EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"850")), LB_ERR);
}

TEST(ListBox, ItemDataTravelsWithItsItemWhenOthersAreDeleted)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, 0, 0, 0, 100, 100);
    add(list, u"a");
    add(list, u"b");
    SendMessageW(list, LB_SETITEMDATA, 1, 0x1234);
    // Deleting "a" moves "b" from index 1 to 0, and its data has to be found under the new index.
    SendMessageW(list, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 0, 0), 0x1234);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 5, 0), LB_ERR);
}

TEST(ListBox, ProgramSelectionIsQuietAndUserSelectionNotifies)
{
    NotificationLog log;
    // LBS_NOTIFY is what makes a list box report selection changes to its parent; without it the
    // expected LBN_SELCHANGE codes would not come.
    auto list = log.create(WC_LISTBOXW, LBS_NOTIFY, 0, 0, 100, 100, 9);
    for (auto text : {u"a", u"b", u"c"})
        add(list, text);
    SendMessageW(list, LB_SETCURSEL, 1, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    EXPECT_TRUE(log.codes(9).empty());
    pressKey(list, VK_DOWN);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    RECT first;
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    // The rectangle is asked from the list, so the click hits the first row whatever the font's
    // height is.
    click(list, first.left + 3, first.top + 2);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    // The selection goes 1, 2 by the key, then 0 by the click. LBN_SETFOCUS stands between the two
    // changes because the click brings the focus, while the key press is delivered without it.
    EXPECT_EQ(log.codes(9), (std::vector<UINT>{LBN_SELCHANGE, LBN_SETFOCUS, LBN_SELCHANGE}));
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR) << "a bad index clears the selection";
}

TEST(ListBox, MultipleSelectionTogglesEachClickedItem)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, LBS_MULTIPLESEL, 0, 0, 100, 100);
    for (auto text : {u"a", u"b", u"c", u"d"})
        add(list, text);
    auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // Each click aims at the middle of a row: with rows 16 high, y is 8, 40 and 8. Row 0 is
    // switched on, row 2 is switched on, then row 0 is switched off, which leaves item 2 as the
    // whole selection.
    click(list, 5, height / 2);
    click(list, 5, height * 2 + height / 2);
    click(list, 5, height / 2);
    int selected[4] = {};
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_EQ(SendMessageW(list, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected)), 1);
    EXPECT_EQ(selected[0], 2);
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 0, 0), LB_ERR) << "LB_SETCURSEL is for single selection";
    // An index of -1 in the lParam applies the state to all items, so the count becomes 4.
    SendMessageW(list, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 4);
}

TEST(ListBox, ItemFromPointGivesTheItemAndWhetherThePointIsOutside)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, 0, 0, 0, 100, 200);
    for (auto text : {u"a", u"b", u"c"})
        add(list, text);
    auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    // The low word of the answer is the item and the high word is 1 when the point is outside the
    // rows. One pixel past the first row's height lies in item 1.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(10, height + 1)), MAKELONG(1, 0));
    // y = 190 is inside the 200 pixel list but below its three rows, so the answer is the nearest
    // item, 2, marked as outside.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(10, 190)), MAKELONG(2, 1));
}

TEST(ListBox, OwnerDrawnVariableItemsAreMeasuredEachAndDrawnByTheParent)
{
    NotificationLog log;
    log.setItemHeight(31);
    auto list = log.create(WC_LISTBOXW, LBS_OWNERDRAWVARIABLE, 0, 0, 100, 100);
    SendMessageW(list, LB_ADDSTRING, 0, 0xBEEF);
    // Changed between the two additions: each item keeps the height that was answered when it was
    // added, so the first stays at 31 and the second gets 17.
    log.setItemHeight(17);
    SendMessageW(list, LB_ADDSTRING, 0, 0xCAFE);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 31);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 1, 0), 17);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 1, 0), 0xCAFE) << "without LBS_HASSTRINGS the item is its data";
    // Row 0 covers y 0 to 30 and row 1 covers 31 to 47, so 35 falls in row 1. Counting with one
    // common height of 17 would give row 2.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 35)), MAKELONG(1, 0));
    UpdateWindow(log.parent());
    // A lower bound and not an exact count, since a row may be drawn more than once.
    EXPECT_GE(log.drawItemCount(), 2);
}

TEST(ListBox, DirListsMatchingFilesAndBracketedFolders)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (auto name : {"a.sor", "b.sor", "c.txt"}) {
        QFile file(QDir(dir.path()).filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, LBS_SORT, 0, 0, 100, 100);
    // Kept in a variable so that the pointer from c_str() stays valid while the message is
    // handled.
    auto pattern = (dir.path() + QStringLiteral("/*.sor")).toStdU16String();
    EXPECT_NE(SendMessageW(list, LB_DIR, DDL_DIRECTORY, reinterpret_cast<LPARAM>(pattern.c_str())), LB_ERR);
    // The three are the folder and the two .sor files. "sub" is listed through DDL_DIRECTORY
    // although it doesn't match the pattern, and c.txt is left out. The check stops the test here
    // because the texts below are read by index.
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(itemText(list, 0), u"[sub]");
    EXPECT_EQ(itemText(list, 1), u"a.sor");
    EXPECT_EQ(itemText(list, 2), u"b.sor");
}

// Each test gets a fresh fixture and so its own log, which is why the tests can compare the whole
// list of codes sent by control 4.
class ComboFixture : public ::testing::Test {
protected:
    HWND make(DWORD kind)
    {
        // The tests below depend on these numbers: 150 is the height of the dropped rectangle and
        // not of the field, and 120 is the width from which the arrow's position is worked out.
        auto combo = m_log.create(WC_COMBOBOXW, kind | WS_VSCROLL, 10, 10, 120, 150, 4);
        for (auto text : {u"1310 nm", u"1550 nm", u"1625 nm"})
            add(combo, text, CB_ADDSTRING);
        return combo;
    }

    NotificationLog m_log;
};

TEST_F(ComboFixture, TheWindowIsOneFieldHighAndTheDroppedRectangleKeepsTheHeightGiven)
{
    auto combo = make(CBS_DROPDOWNLIST);
    RECT window;
    GetWindowRect(combo, &window);
    EXPECT_LT(window.bottom - window.top, 40);
    RECT dropped;
    ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped)));
    EXPECT_EQ(dropped.bottom - dropped.top, 150);
    // The dropped rectangle begins at the top of the field, so its 150 pixels include the field
    // itself and not just the list under it.
    EXPECT_EQ(dropped.top, window.top);
    SendMessageW(combo, CB_SETDROPPEDWIDTH, 200, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETDROPPEDWIDTH, 0, 0), 200);
}

TEST_F(ComboFixture, ADropListShowsTheSelectedItemAsItsText)
{
    auto combo = make(CBS_DROPDOWNLIST);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(windowText(combo), u"1550 nm");
    EXPECT_EQ(itemText(combo, 2, CB_GETLBTEXT), u"1625 nm");
    // Finds by prefix from the top, selects the item found and returns its index, so "1625" is
    // enough for "1625 nm" at 2.
    EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"1625")), 2);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_TRUE(m_log.codes(4).empty()) << "selection by the program is quiet";
}

TEST_F(ComboFixture, ArrowKeysChangeTheSelectionAndSaySo)
{
    auto combo = make(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    pressKey(combo, VK_DOWN);
    pressKey(combo, VK_DOWN);
    pressKey(combo, VK_DOWN);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    // Three presses but two codes: the selection goes from 0 to 1 to 2, and the third press finds
    // no further item, so nothing changes and nothing is sent.
    EXPECT_EQ(m_log.codes(4), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE}));
}

TEST_F(ComboFixture, PickingFromTheDroppedListSelectsClosesAndNotifiesInOrder)
{
    auto combo = make(CBS_DROPDOWNLIST);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    pressKey(combo, VK_DOWN);
    pressKey(combo, VK_RETURN);
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    // Nothing was selected before the list dropped, so the first Down lands on item 0 and not on
    // 1.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    // CBN_SELENDOK has to come before CBN_CLOSEUP, so that the parent already knows the choice was
    // accepted when the list closes.
    EXPECT_EQ(m_log.codes(4), (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));
}

TEST_F(ComboFixture, ADropDownComboHasAnEditForTyping)
{
    auto combo = make(CBS_DROPDOWN);
    // The edit is a child window of the combo box with the id 1001. Text typed there is read back
    // through the combo's own window text below.
    auto edit = GetDlgItem(combo, 1001);
    ASSERT_TRUE(edit);
    typeText(edit, u"850 nm");
    EXPECT_EQ(windowText(combo), u"850 nm");
    auto codes = m_log.codes(4);
    // Searched for instead of comparing the whole list, because typing several characters may send
    // the code repeatedly and among others.
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_EDITCHANGE), codes.end());
    // Drops the codes that typing caused, so the check for silence below covers just the
    // CB_SETCURSEL.
    m_log.clear();
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    EXPECT_EQ(windowText(edit), u"1625 nm");
    EXPECT_TRUE(m_log.codes(4).empty()) << "the edit follows the selection quietly";
    SendMessageW(combo, CB_LIMITTEXT, 2, 0);
    // The field still holds "1625 nm", already longer than the limit of 2. Emptying it lets "1"
    // and "2" in, and the "3" is refused.
    SetWindowTextW(combo, u"");
    typeText(edit, u"123");
    EXPECT_EQ(windowText(combo), u"12");
}

// A combo box sized by its host's code (as a host sizes the list on CBN_DROPDOWN) stays one field
// high: the height given is the dropped list's, each time it drops, as on Windows.
TEST_F(ComboFixture, AHeightGivenByMovingTheComboIsTheDroppedListsEachTime)
{
    auto combo = make(CBS_DROPDOWNLIST);
    RECT field;
    GetWindowRect(combo, &field);
    const int fieldHeight = field.bottom - field.top;
    // In the combo's client coordinates: 6 pixels in from the right edge of the 120 wide field and
    // half way down it. It stays valid through the loop because neither the width nor the field's
    // height changes.
    const POINT arrow{120 - 6, fieldHeight / 2};
    // Two heights, both different from the 150 given at creation, so the second round shows that
    // the height is taken anew and not kept from the first drop.
    for (int height : {80, 110}) {
        MoveWindow(combo, 10, 10, 120, height, TRUE);
        RECT window;
        GetWindowRect(combo, &window);
        EXPECT_EQ(window.bottom - window.top, fieldHeight) << height;
        duve::testing::tap(combo, arrow);
        duve::testing::pumpQueued();
        ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << height;
        RECT dropped;
        SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
        EXPECT_EQ(dropped.bottom - dropped.top, height);
        // The same arrow closes the list again, which leaves the combo closed for the next round's
        // MoveWindow.
        duve::testing::tap(combo, arrow);
        duve::testing::pumpQueued();
        EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << height;
        GetWindowRect(combo, &window);
        EXPECT_EQ(window.bottom - window.top, fieldHeight) << "closed again, " << height;
    }
}

TEST_F(ComboFixture, ItemHeightsOfTheFieldAndTheListAreSeparate)
{
    auto combo = make(CBS_DROPDOWNLIST);
    // An index of -1 means the field and 0 means the rows of the list. Both are set before either
    // is read, so a height shared between them would show up as 14 in the first check.
    SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), 20);
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, 14);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 20);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 14);
}

} // namespace

namespace {

// A list box draws its own bar inside its client area: WS_VSCROLL takes none of it away.
TEST(ListBoxScrollBar, AListBoxWithItsOwnBarKeepsItsWholeClientArea)
{
    NotificationLog log;
    auto list = log.create(WC_LISTBOXW, WS_VSCROLL | LBS_DISABLENOSCROLL, 0, 0, 100, 80);
    RECT client;
    GetClientRect(list, &client);
    // The list has no border, so the full width of 100 is the client width unless the bar takes a
    // strip of it. LBS_DISABLENOSCROLL asks for the bar even though the list is empty.
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(GetWindow(list, GW_CHILD), nullptr) << "no bar window of the window layer";
}

} // namespace

namespace {

// Owner-drawn rows taller than a line of text, as an event table's: every way of scrolling the
// list reaches its last row, counted by the rows' own heights.
class VariableRows : public ::testing::Test {
protected:
    // 13 rows of 36 make 468 pixels in a list 200 high. Five whole rows fit (180 pixels) and six
    // don't (216), so the list is fully scrolled when row 8 is at the top.
    static constexpr int kRows = 13;
    static constexpr int kRowHeight = 36;

    void SetUp() override
    {
        // Must precede the additions, since a variable-height row is measured when it is added.
        m_log.setItemHeight(kRowHeight);
        m_list = m_log.create(WC_LISTBOXW, LBS_OWNERDRAWVARIABLE | WS_VSCROLL | WS_BORDER, 10, 10, 150, 200);
        for (int row = 0; row < kRows; ++row)
            SendMessageW(m_list, LB_ADDSTRING, 0, row);
        GetClientRect(m_list, &m_client);
    }
    int top() const { return static_cast<int>(SendMessageW(m_list, LB_GETTOPINDEX, 0, 0)); }
    // The rectangle is in client coordinates and follows the scrolling: a row above the visible
    // part has a negative top.
    RECT rowRect(int row) const
    {
        RECT rect{};
        SendMessageW(m_list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The whole row must be in view, both its lower edge and its top; a last row cut off at the
    // bottom does not count.
    bool lastRowShown() const { return rowRect(kRows - 1).bottom <= m_client.bottom && rowRect(kRows - 1).top >= 0; }
    // Repeats the gesture until the list stops moving (or far more often than it could need).
    void repeatUntilStill(const std::function<void()>& gesture)
    {
        for (int i = 0; i < 3 * kRows; ++i) {
            const int before = top();
            gesture();
            duve::testing::pumpQueued();
            if (top() == before)
                return;
        }
    }
    // The x is the middle of the vertical bar, measured back from the right edge of the client
    // area with 3 pixels of allowance; y is a client coordinate passed through unchanged.
    POINT barPoint(int y) const { return {m_client.right - 3 - GetSystemMetrics(SM_CXVSCROLL) / 2, y}; }
    int arrow() const { return GetSystemMetrics(SM_CYVSCROLL); }

    NotificationLog m_log;
    HWND m_list = nullptr;
    RECT m_client{};
};

TEST_F(VariableRows, TheDownArrowScrollsRowByRowToTheLastRow)
{
    int taps = 0;
    repeatUntilStill([&] {
        ++taps;
        duve::testing::tap(m_list, barPoint(m_client.bottom - 3 - arrow() / 2));
    });
    EXPECT_TRUE(lastRowShown()) << "top row " << top();
    // Eight taps bring row 8 to the top and the ninth changes nothing, so 9 - 1 = 8. An arrow that
    // moved two rows a tap would break the equality.
    EXPECT_EQ(top(), taps - 1) << "one row a tap";
    EXPECT_GE(rowRect(top()).top, 0);
    // The list must not scroll past its end. With row 8 at the top the last row ends at 180, and
    // 180 + 36 = 216 is beyond the client's bottom; one row further would leave an empty row's
    // space.
    EXPECT_GT(rowRect(kRows - 1).bottom + kRowHeight, m_client.bottom) << "no room left under the last row";
}

TEST_F(VariableRows, TheWheelAndTheTrackReachTheLastRowAndComeBack)
{
    // A third of the way across keeps the pointer over the rows and off the bar.
    const POINT middle{m_client.right / 3, m_client.bottom / 2};
    // The wheel turns the list that has the focus.
    SetFocus(m_list);
    repeatUntilStill([&] { duve::testing::wheel(m_list, middle, true); });
    EXPECT_TRUE(lastRowShown()) << "the wheel, top row " << top();
    repeatUntilStill([&] { duve::testing::wheel(m_list, middle, false); });
    EXPECT_EQ(top(), 0);
    // Two pixels above the down arrow, in the track. Repeated taps page downwards until the top
    // row no longer changes.
    repeatUntilStill([&] { duve::testing::tap(m_list, barPoint(m_client.bottom - 3 - arrow() - 2)); });
    EXPECT_TRUE(lastRowShown()) << "the track under the thumb, top row " << top();
    repeatUntilStill([&] { duve::testing::tap(m_list, barPoint(3 + arrow() + 2)); });
    EXPECT_EQ(top(), 0) << "the track over the thumb";
}

TEST_F(VariableRows, TheThumbDragsTheRowsAlong)
{
    // Four pixels below the up arrow, where the thumb lies while row 0 is at the top. The drag has
    // to begin on the thumb, not in the track.
    const POINT thumb = barPoint(3 + arrow() + 4);
    duve::testing::drag(m_list, thumb, barPoint(m_client.bottom - 3 - arrow() - 1));
    duve::testing::pumpQueued();
    EXPECT_TRUE(lastRowShown()) << "dragged to the bottom, top row " << top();
    EXPECT_EQ(GetCapture(), nullptr) << "the release lets the thumb go";
    const POINT bottomThumb = barPoint(m_client.bottom - 3 - arrow() - 4);
    // Ends at the middle of the track: with arrows 17 high and a client area of 198, y is 20 + 82
    // = 102.
    duve::testing::drag(m_list, bottomThumb, barPoint(3 + arrow() + (m_client.bottom - 2 * arrow()) / 2));
    duve::testing::pumpQueued();
    EXPECT_GT(top(), 0) << "dragged half way up";
    // kRows - 5 is 8, the top row when fully scrolled, so this and the check above require a
    // position strictly between the two ends without fixing the exact row.
    EXPECT_LT(top(), kRows - 5);
    EXPECT_EQ(SendMessageW(m_list, LB_GETCURSEL, 0, 0), LB_ERR) << "dragging the thumb selects nothing";
}

} // namespace
