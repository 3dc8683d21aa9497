// The common controls: tab control, list view, tree view, trackbar, progress bar, status bar,
// up-down, scroll bar and image lists.

#include "platform/controls/tests/NotificationLog.h"

#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Inserts a tab that has text and no image or data. The cast is needed because TCITEMW serves for
// reading as well as writing, so its text pointer is not const.
void addTab(HWND tabs, int index, LPCWSTR text)
{
    TCITEMW item;
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(text);
    SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

TEST(TabControl, ClickingATabAsksTheParentFirstAndThenChangesTheSelection)
{
    NotificationLog log;
    auto tabs = log.create(WC_TABCONTROLW, 0, 0, 0, 300, 100, 3);
    addTab(tabs, 0, u"Setup");
    addTab(tabs, 1, u"Events");
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 2);
    // The first tab inserted into an empty control becomes the current one without any click.
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
    RECT second;
    ASSERT_TRUE(SendMessageW(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
    // The answer to TCN_SELCHANGING decides: TRUE refuses the change, FALSE lets it go on. The
    // same click is made under both answers, so the answer alone accounts for the different
    // outcome.
    log.answerNotify(TRUE);
    click(tabs, second.left + 3, second.top + 3);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0) << "TCN_SELCHANGING answered TRUE keeps the tab";
    log.answerNotify(FALSE);
    click(tabs, second.left + 3, second.top + 3);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 1);
    // The refused click leaves a lone TCN_SELCHANGING; the accepted one adds TCN_SELCHANGING and
    // then TCN_SELCHANGE. A TCN_SELCHANGE after the refusal would show up here as a fourth code.
    EXPECT_EQ(log.codes(3), (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING, TCN_SELCHANGE}));
}

// What the window shows now, children included.
QImage shownPicture(HWND window)
{
    // The capture goes through a PNG file in a folder that is removed on return. That is fine for
    // the result, because QImage loads the whole file in its constructor.
    QTemporaryDir folder;
    const auto path = folder.filePath("shown.png").toStdString();
    return captureWindowToPng(window, path) ? QImage(QString::fromStdString(path)) : QImage();
}

// The page's controls are made after the tab control, so they lie under it in the stack.
TEST(TabControl, TouchingATabRedrawsTheTabsOnlyAndLeavesThePageShown)
{
    NotificationLog log;
    auto tabs = log.create(WC_TABCONTROLW, WS_CLIPSIBLINGS, 10, 10, 300, 160, 3);
    addTab(tabs, 0, u"Events");
    addTab(tabs, 1, u"Fibre");
    // The rectangle is the tab control's own, in the parent's client coordinates (10 + 300 = 310,
    // 10 + 160 = 170). The adjusted page area is therefore in those coordinates too, and serves
    // both to place the list and to crop the parent's picture.
    RECT page{10, 10, 310, 170};
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    auto list = log.create(WC_LISTBOXW, WS_BORDER, page.left, page.top, page.right - page.left, page.bottom - page.top, 4);
    for (LPCWSTR text : {u"Splice", u"Connector", u"Fibre end"})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    const QRect pageArea(page.left, page.top, page.right - page.left, page.bottom - page.top);
    const QImage before = shownPicture(log.parent()).copy(pageArea);
    // The round starts with the tab that is already current, then changes to the other and back,
    // so touches with and without a selection change are both covered. The test swaps no page, so
    // the list's pixels must stay the same throughout.
    for (int tab : {0, 1, 0}) {
        RECT rect;
        SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(tab), reinterpret_cast<LPARAM>(&rect));
        duve::testing::tap(tabs, POINT{rect.left + 4, rect.top + 4});
        duve::testing::pumpQueued();
        EXPECT_EQ(shownPicture(log.parent()).copy(pageArea), before) << "after a touch on tab " << tab;
    }
    EXPECT_EQ(GetFocus(), tabs);
}

TEST(TabControl, SetItemSizeReturnsTheOldSizeAndSetsFixedWidths)
{
    NotificationLog log;
    auto tabs = log.create(WC_TABCONTROLW, TCS_FIXEDWIDTH, 0, 0, 300, 100);
    addTab(tabs, 0, u"A");
    // TCM_SETITEMSIZE packs the width in the low word and the height in the high word, and returns
    // the previous size the same way. The first call plants 80 by 24 so that the second has a
    // known old size to return. TCS_FIXEDWIDTH makes the width apply whatever the text.
    SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(80, 24));
    auto old = SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
    EXPECT_EQ(LOWORD(static_cast<ULONG_PTR>(old)), 80);
    EXPECT_EQ(HIWORD(static_cast<ULONG_PTR>(old)), 24);
    RECT rect;
    SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
    EXPECT_EQ(rect.right - rect.left, 60);
    EXPECT_EQ(rect.bottom - rect.top, 20);
}

TEST(TabControl, AdjustRectGoesBothWays)
{
    NotificationLog log;
    auto tabs = log.create(WC_TABCONTROLW, 0, 0, 0, 300, 100);
    RECT page{0, 0, 300, 100};
    // FALSE turns a window rectangle into the page area inside it, and TRUE turns a page area back
    // into the window rectangle around it. Applying one after the other must restore the start:
    // the top moves down past the row of tabs and then returns to 0.
    SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&page));
    EXPECT_GT(page.top, 10);
    SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(&page));
    EXPECT_EQ(page.top, 0);
    EXPECT_EQ(page.right, 300);
}

TEST(TabControl, OwnerDrawnTabsAreDrawnByTheParent)
{
    NotificationLog log;
    auto tabs = log.create(WC_TABCONTROLW, TCS_OWNERDRAWFIXED, 0, 0, 300, 100);
    addTab(tabs, 0, u"A");
    addTab(tabs, 1, u"B");
    // Painting normally waits for the message loop. UpdateWindow does it at once, so the draw
    // requests, one for each tab, can be counted on the next line.
    UpdateWindow(log.parent());
    EXPECT_EQ(log.drawItemCount(), 2);
}

// A report list with two columns, each 100 pixels wide, and three rows: "first", "second" and
// "third". The list has control id 8, which the tests use to pick its notifications out of the
// log. Tests that click or read pixels depend on these column widths and on the short texts.
class ListViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_list = m_log.create(WC_LISTVIEWW, LVS_REPORT | WS_BORDER, 0, 0, 300, 150, 8);
        for (auto [index, title] : {std::pair{0, u"Trace"}, std::pair{1, u"Length"}}) {
            LVCOLUMNW column;
            column.mask = LVCF_TEXT | LVCF_WIDTH;
            column.cx = 100;
            column.pszText = const_cast<LPWSTR>(title);
            SendMessageW(m_list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
        }
        for (int i = 0; i < 3; ++i)
            insert(i, i == 0 ? u"first" : i == 1 ? u"second" : u"third");
        // Inserting columns and rows may notify the parent too. Clearing last lets each test
        // compare the complete list of codes it caused itself.
        m_log.clear();
    }
    void insert(int index, LPCWSTR text)
    {
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = index;
        item.pszText = const_cast<LPWSTR>(text);
        // The data value differs from the row number on purpose: row 2 carries 102, so a test can
        // tell stored data from an index.
        item.lParam = 100 + index;
        SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    // The row travels in wParam and the column in iSubItem, where 0 is the item's own text. Texts
    // longer than 63 characters are cut, since the buffer needs room for the terminator.
    std::u16string text(int index, int subItem)
    {
        char16_t buffer[64] = {};
        LVITEMW item;
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = 64;
        SendMessageW(m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return buffer;
    }
    // stateMask names the bits that may change, so the focus bit is left as it was. A test that
    // needs a focused row has to set LVIS_FOCUSED itself.
    void select(int index)
    {
        LVITEMW item;
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    }

    NotificationLog m_log;
    HWND m_list = nullptr;
};

TEST_F(ListViewFixture, ItemsHoldSubItemTextsAndData)
{
    LVITEMW item;
    item.iSubItem = 1;
    item.pszText = const_cast<LPWSTR>(u"12.5 km");
    SendMessageW(m_list, LVM_SETITEMTEXTW, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(text(1, 0), u"second");
    EXPECT_EQ(text(1, 1), u"12.5 km");
    LVITEMW read;
    read.mask = LVIF_PARAM;
    read.iItem = 2;
    SendMessageW(m_list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_EQ(read.lParam, 102);
    // Four bytes hold three characters and the terminator, so "first" comes back as "fir" and the
    // returned length is 3, not the full 5.
    char narrow[4] = {};
    LVITEMA utf8;
    utf8.pszText = narrow;
    utf8.cchTextMax = 4;
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&utf8)), 3);
    EXPECT_STREQ(narrow, "fir") << "cut to the buffer";
}

TEST_F(ListViewFixture, SelectionChangesAreAnnouncedBeforeAndAfter)
{
    select(1);
    EXPECT_EQ(m_log.codes(8), (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED}));
    // Starting from -1 makes the search include row 0; starting from a row would look only at the
    // rows after it.
    EXPECT_EQ(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    // From here on the parent refuses changes, so selecting row 2 must have no effect on its
    // state.
    m_log.answerNotify(TRUE);
    select(2);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMSTATE, 2, LVIS_SELECTED), 0) << "refused in LVN_ITEMCHANGING";
}

TEST_F(ListViewFixture, ClickingARowSelectsOnlyItAndHitTestFindsIt)
{
    select(0);
    RECT row;
    // LVM_GETITEMRECT reads `left` as the part of the row wanted before it overwrites the
    // rectangle, so it has to be set before every call.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(m_list, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
    LVHITTESTINFO hit;
    hit.pt = {row.left + 5, row.top + 2};
    EXPECT_EQ(SendMessageW(m_list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 2);
    EXPECT_TRUE(hit.flags & LVHT_ONITEM);
    // Row 0 was selected beforehand, so this shows that a plain click clears the old selection as
    // well as moving selection and focus to row 2.
    click(m_list, row.left + 5, row.top + 2);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMSTATE, 0, LVIS_SELECTED), 0);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
    // The point lies inside the 150-pixel-high list but below its three rows, so no item is hit.
    hit.pt = {5, 140};
    EXPECT_EQ(SendMessageW(m_list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
}

// A selection shown without the focus is drawn in the face colour, in the highlight once focused.
TEST_F(ListViewFixture, ASelectionShownAlwaysIsQuietWithoutTheFocus)
{
    // Without this style a list that lacks the focus shows no selection, and there would be no
    // quiet colour to check.
    SetWindowLongPtrW(m_list, GWL_STYLE, GetWindowLongPtrW(m_list, GWL_STYLE) | LVS_SHOWSELALWAYS);
    select(1);
    RECT row;
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(m_list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row)));
    auto colourOf = [](int index) {
        auto colour = GetSysColor(index);
        return qRgb(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    };
    // 90 pixels in is still within the first column, which is 100 wide, but past the end of the
    // short text, so the pixel sampled is the row's background and not part of a letter.
    auto besideText = [&] { return pictureOf(m_list).pixel(row.left + 90, (row.top + row.bottom) / 2); };
    SetFocus(m_log.parent());
    EXPECT_EQ(besideText(), colourOf(COLOR_3DFACE));
    SetFocus(m_list);
    EXPECT_EQ(besideText(), colourOf(COLOR_HIGHLIGHT));
}

TEST_F(ListViewFixture, CheckBoxesToggleFromTheBoxAndFromSpace)
{
    SendMessageW(m_list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT,
                 LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    // The check box is kept as a state image number in bits 12 to 15: 1 is unchecked and 2 is
    // checked, so a checked row reads 2 << 12 = 0x2000.
    auto checked = [&](int index) {
        return SendMessageW(m_list, LVM_GETITEMSTATE, static_cast<WPARAM>(index), LVIS_STATEIMAGEMASK) ==
               static_cast<LRESULT>(INDEXTOSTATEIMAGEMASK(2));
    };
    EXPECT_FALSE(checked(0));
    RECT row;
    row.left = LVIR_BOUNDS;
    SendMessageW(m_list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    // The click near the left edge lands on the box itself. It also has to leave row 0 focused,
    // because the space key below acts on the focused row and nothing else here sets the focus.
    click(m_list, row.left + 6, (row.top + row.bottom) / 2);
    EXPECT_TRUE(checked(0));
    pressKey(m_list, VK_SPACE);
    EXPECT_FALSE(checked(0)) << "space toggles the focused item";
}

TEST_F(ListViewFixture, KeysMoveTheSelectionAndColumnClicksAreReported)
{
    select(0);
    // Arrow keys move from the focused row, which select() does not set, so row 0 is given the
    // focus separately. Down then goes from row 0 to row 1, and End goes to row 2.
    LVITEMW focus;
    focus.stateMask = LVIS_FOCUSED;
    focus.state = LVIS_FOCUSED;
    SendMessageW(m_list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&focus));
    pressKey(m_list, VK_DOWN);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 1);
    pressKey(m_list, VK_END);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 2);
    // The focus is set before the log is cleared, so notifications about the focus change cannot
    // mix with those of the click.
    SetFocus(m_list);
    m_log.clear();
    // x = 150 falls in the second column, which spans 100 to 200, and y = 5 falls in the header
    // above the rows.
    click(m_list, 150, 5);
    EXPECT_EQ(m_log.codes(8), (std::vector<UINT>{LVN_COLUMNCLICK}));
}

TEST_F(ListViewFixture, DeletingItemsTellsTheParentAndKeepsTheRest)
{
    SendMessageW(m_list, LVM_DELETEITEM, 0, 0);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(text(0, 0), u"second");
    SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0), 0);
    // The first code belongs to the single deletion. Clearing the list then announces itself once,
    // followed by one LVN_DELETEITEM for each of the two rows that were left, which gives a parent
    // the chance to free data row by row.
    EXPECT_EQ(m_log.codes(8),
              (std::vector<UINT>{LVN_DELETEITEM, LVN_DELETEALLITEMS, LVN_DELETEITEM, LVN_DELETEITEM}));
}

TEST_F(ListViewFixture, OwnerDrawnRowsAreMeasuredAndDrawnByTheParent)
{
    // The height has to be in place before the list is created, because an owner-drawn list asks
    // its parent for the row height while it is being made.
    m_log.setItemHeight(25);
    auto owned = m_log.create(WC_LISTVIEWW, LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 200, 100, 9);
    LVCOLUMNW column;
    column.mask = LVCF_WIDTH;
    column.cx = 150;
    SendMessageW(owned, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    LVITEMW item;
    item.mask = LVIF_TEXT;
    item.pszText = const_cast<LPWSTR>(u"x");
    SendMessageW(owned, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    RECT row;
    row.left = LVIR_BOUNDS;
    SendMessageW(owned, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    EXPECT_EQ(row.bottom - row.top, 25);
    UpdateWindow(m_log.parent());
    EXPECT_GE(m_log.drawItemCount(), 1);
}

// Adds a node behind its existing siblings, so siblings stand in the order of the calls, which the
// tests below rely on. A null result means the insertion failed.
HTREEITEM insertNode(HWND tree, HTREEITEM parent, LPCWSTR text)
{
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(text);
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

TEST(TreeView, ItemsFormATreeThatExpandsAndWalks)
{
    NotificationLog log;
    auto tree = log.create(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0, 200, 200, 6);
    auto root = insertNode(tree, TVI_ROOT, u"Link");
    auto first = insertNode(tree, root, u"Section 1");
    auto second = insertNode(tree, root, u"Section 2");
    ASSERT_TRUE(root && first && second);
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 3);
    auto next = [&](UINT relation, HTREEITEM item) {
        return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
    };
    EXPECT_EQ(next(TVGN_ROOT, nullptr), root);
    EXPECT_EQ(next(TVGN_CHILD, root), first);
    EXPECT_EQ(next(TVGN_NEXT, first), second);
    EXPECT_EQ(next(TVGN_PARENT, second), root);
    // The root still has children, but they take no rows while it is collapsed, so no visible item
    // follows it.
    EXPECT_EQ(next(TVGN_NEXTVISIBLE, root), nullptr) << "collapsed";
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    EXPECT_EQ(next(TVGN_NEXTVISIBLE, root), first);
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(next(TVGN_CARET, nullptr), second);
    // Expanding and selecting by message notify the parent just as a user's action does, each with
    // one code before and one after. The check comes before the key presses, which change the
    // selection again.
    EXPECT_EQ(log.codes(6), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW, TVN_SELCHANGINGW,
                                               TVN_SELCHANGEDW}));
    pressKey(tree, VK_UP);
    EXPECT_EQ(next(TVGN_CARET, nullptr), first);
    // The section has no children to collapse, so Left moves the selection to its parent.
    pressKey(tree, VK_LEFT);
    EXPECT_EQ(next(TVGN_CARET, nullptr), root);
    // Deleting the root takes both sections with it, which also leaves `first` as a stale handle
    // for the last check.
    SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(root));
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(next(TVGN_CARET, nullptr), nullptr);
    EXPECT_EQ(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first)), FALSE)
        << "a deleted item's handle is refused";
}

RECT rowOf(HWND tree, HTREEITEM item)
{
    RECT rect;
    // TVM_GETITEMRECT expects the item handle in the first bytes of the rectangle that it then
    // fills in. memcpy puts it there whatever the size of a handle. The FALSE below asks for the
    // whole row, not just the text.
    std::memcpy(static_cast<void*>(&rect), &item, sizeof item);
    SendMessageW(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The lines join siblings across their children's rows and stop at the last sibling.
TEST(TreeView, LinesJoinSiblingsAndStopAtTheLast)
{
    NotificationLog log;
    auto tree = log.create(WC_TREEVIEWW, WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0, 0, 200, 200, 6);
    auto link = insertNode(tree, TVI_ROOT, u"Link");
    insertNode(tree, link, u"Section 1");
    auto last = insertNode(tree, link, u"Section 2");
    auto spare = insertNode(tree, TVI_ROOT, u"Spare");
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(link));
    auto indent = static_cast<int>(SendMessageW(tree, TVM_GETINDENT, 0, 0));
    auto picture = pictureOf(tree);
    auto shadow = GetSysColor(COLOR_BTNSHADOW);
    auto line = qRgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow));
    auto lastRow = rowOf(tree, last);
    int rootColumn = lastRow.left + indent / 2;
    int childColumn = rootColumn + indent;
    EXPECT_EQ(picture.pixel(rootColumn, (lastRow.top + lastRow.bottom) / 2), line)
        << "the line from Link to Spare passes the sections' rows";
    EXPECT_EQ(picture.pixel(childColumn, lastRow.top), line) << "the last section joins the one above";
    // The last section's own line comes down from the top of the row and ends at the middle, so
    // the bottom pixel must be free of it.
    EXPECT_NE(picture.pixel(childColumn, lastRow.bottom - 1), line) << "nothing below the last section";
    auto spareRow = rowOf(tree, spare);
    EXPECT_NE(picture.pixel(rootColumn, spareRow.bottom - 1), line) << "nothing below the last root";
}

TEST(Trackbar, KeysStepTheThumbWithinTheRangeAndReportScrolls)
{
    NotificationLog log;
    auto slider = log.create(TRACKBAR_CLASSW, 0, 0, 0, 200, 30, 2);
    SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 10));
    SendMessageW(slider, TBM_SETPOS, TRUE, 9);
    // From 9 the first key reaches the end of the range at 10 and the second has nowhere to go. A
    // page of 4 back from there gives 6.
    pressKey(slider, VK_RIGHT);
    pressKey(slider, VK_RIGHT);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10);
    SendMessageW(slider, TBM_SETPAGESIZE, 0, 4);
    pressKey(slider, VK_PRIOR);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 6);
    auto heard = log.heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), (Heard{WM_HSCROLL, 2, TB_LINEDOWN}));
    // Each run of scroll codes closes with TB_ENDTRACK, so the last entry heard is the end of the
    // page key's scroll.
    EXPECT_EQ(heard.back(), (Heard{WM_HSCROLL, 2, TB_ENDTRACK}));
    SendMessageW(slider, TBM_SETPOS, TRUE, 50);
    EXPECT_EQ(SendMessageW(slider, TBM_GETPOS, 0, 0), 10) << "clamped";
}

TEST(ProgressBar, PositionStaysInTheRangeAndStepsWrap)
{
    NotificationLog log;
    auto bar = log.create(PROGRESS_CLASSW, 0, 0, 0, 200, 20);
    SendMessageW(bar, PBM_SETRANGE32, 0, 50);
    // The message returns the position before the change, here 0, while the new one is held at the
    // range's end: 80 becomes 50.
    EXPECT_EQ(SendMessageW(bar, PBM_SETPOS, 80, 0), 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 50);
    SendMessageW(bar, PBM_SETSTEP, 20, 0);
    SendMessageW(bar, PBM_SETPOS, 40, 0);
    // A step past the end wraps round instead of stopping: 40 + 20 = 60, which is 10 beyond 50, so
    // the bar shows 10.
    SendMessageW(bar, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 10);
    SendMessageW(bar, PBM_DELTAPOS, 5, 0);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), 15);
}

TEST(StatusBar, PartsHoldTextsAndTheBarSitsAtTheBottomOfItsParent)
{
    NotificationLog log;
    auto bar = CreateStatusWindowW(WS_CHILD | WS_VISIBLE, u"Ready", log.parent(), 11);
    ASSERT_TRUE(bar);
    // These are the right edges of the parts, not their widths; -1 stretches the last part to the
    // end of the bar.
    int edges[] = {100, 200, -1};
    SendMessageW(bar, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    // The part number sits in the low byte of wParam and the drawing style in the bits above it.
    // Reading back returns the text length in the low word (7 for "1550 nm") and the style in the
    // high word.
    SendMessageW(bar, SB_SETTEXTW, 2 | SBT_POPOUT, reinterpret_cast<LPARAM>(u"1550 nm"));
    char16_t buffer[32] = {};
    auto answer = SendMessageW(bar, SB_GETTEXTW, 2, reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(std::u16string(buffer), u"1550 nm");
    EXPECT_EQ(LOWORD(static_cast<ULONG_PTR>(answer)), 7);
    EXPECT_EQ(HIWORD(static_cast<ULONG_PTR>(answer)), SBT_POPOUT);
    EXPECT_EQ(SendMessageW(bar, SB_GETPARTS, 0, 0), 3);
    RECT parent;
    GetClientRect(log.parent(), &parent);
    RECT rect;
    GetWindowRect(bar, &rect);
    // GetWindowRect answers in screen coordinates, so the corner is converted before it is
    // compared with the parent's client area.
    POINT corner{rect.right, rect.bottom};
    ScreenToClient(log.parent(), &corner);
    EXPECT_EQ(corner.y, parent.bottom);
    EXPECT_EQ(corner.x, parent.right);
    RECT part;
    SendMessageW(bar, SB_GETRECT, 1, reinterpret_cast<LPARAM>(&part));
    EXPECT_EQ(part.right, 200);
}

TEST(UpDown, ArrowsStepTheBuddysNumberWithinTheRange)
{
    NotificationLog log;
    // The edit has to be created first: UDS_AUTOBUDDY adopts the window just before the up-down
    // control in the stack.
    auto buddy = log.create(WC_EDITW, WS_BORDER, 0, 0, 60, 20, 20);
    auto spin = log.create(UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 0, 0, 16, 20, 21);
    EXPECT_EQ(SendMessageW(spin, UDM_GETBUDDY, 0, 0), reinterpret_cast<LRESULT>(buddy));
    SendMessageW(spin, UDM_SETRANGE32, 0, 3);
    SendMessageW(spin, UDM_SETPOS32, 0, 2);
    EXPECT_EQ(windowText(buddy), u"2");
    // The point is in the upper half of the control, on the arrow that counts up. The first click
    // goes from 2 to 3, and the second is stopped by the range.
    click(spin, 5, 2);
    click(spin, 5, 2);
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 3);
    EXPECT_EQ(windowText(buddy), u"3");
    auto codes = log.codes(21);
    ASSERT_GE(codes.size(), 3u);
    // UDN_DELTAPOS comes before the change, while the parent can still refuse it; the scroll code
    // follows once the position is set.
    EXPECT_EQ(codes[0], UDN_DELTAPOS);
    EXPECT_EQ(codes[1], SB_THUMBPOSITION);
    SetWindowTextW(buddy, u"1");
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 1) << "the buddy's text is read back";
    BOOL failed = FALSE;
    SetWindowTextW(buddy, u"x");
    // The text "x" is no number, and the flag passed in lParam reports that.
    SendMessageW(spin, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(&failed));
    EXPECT_TRUE(failed);
}

TEST(UpDown, MadeWithoutASizeItTakesAScrollBarsWidthBesideItsBuddy)
{
    NotificationLog log;
    auto buddy = log.create(WC_EDITW, WS_BORDER, 10, 10, 80, 22, 20);
    auto spin = log.create(UPDOWN_CLASSW, UDS_AUTOBUDDY | UDS_ALIGNRIGHT, 0, 0, 0, 0, 21);
    RECT arrows;
    RECT field;
    GetWindowRect(spin, &arrows);
    GetWindowRect(buddy, &field);
    EXPECT_EQ(arrows.right - arrows.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(arrows.bottom - arrows.top, 22) << "as tall as the buddy";
    EXPECT_EQ(arrows.top, field.top);
    // The arrows take their room out of the buddy. If a scroll bar is 17 wide, the edit shrinks to
    // 63 and the two together still span 80.
    EXPECT_EQ(arrows.right - field.left, 80) << "the pair keeps the buddy's old width";
    EXPECT_TRUE(IsWindowVisible(spin));
}

TEST(UpDown, ThousandsAreSeparatedUnlessAskedNotTo)
{
    NotificationLog log;
    auto buddy = log.create(WC_EDITW, 0, 0, 0, 60, 20, 20);
    auto spin = log.create(UPDOWN_CLASSW, UDS_SETBUDDYINT, 0, 0, 16, 20, 21);
    // This control lacks UDS_AUTOBUDDY, so it is given its buddy by message, before the position
    // is set and written into it.
    SendMessageW(spin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    SendMessageW(spin, UDM_SETRANGE32, 0, 100000);
    SendMessageW(spin, UDM_SETPOS32, 0, 12345);
    EXPECT_EQ(windowText(buddy), u"12,345");
    // The position is read back from the buddy's text, so the separator must be understood as well
    // as written.
    EXPECT_EQ(SendMessageW(spin, UDM_GETPOS32, 0, 0), 12345);
}

TEST(ScrollBar, ClicksReportToTheParentAndThePositionStaysInRange)
{
    NotificationLog log;
    auto bar = log.create(WC_SCROLLBARW, SBS_VERT, 0, 0, 16, 200, 12);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = 99;
    info.nPage = 10;
    info.nPos = 95;
    SendMessageW(bar, SBM_SETSCROLLINFO, TRUE, reinterpret_cast<LPARAM>(&info));
    // The highest position is 99 - 10 + 1 = 90, where the last page covers 90 to 99, so the 95
    // asked for is cut to 90.
    EXPECT_EQ(SendMessageW(bar, SBM_GETPOS, 0, 0), 90) << "a whole page must fit";
    click(bar, 8, 3);
    // The bar already stands at its end, yet the arrow still reports SB_LINEDOWN: the parent hears
    // of clicks whether or not there is room to move.
    click(bar, 8, 197);
    EXPECT_EQ(log.codes(12), (std::vector<UINT>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST(ImageList, ImagesAreCutFromAStripAndADestroyedListIsRefused)
{
    auto list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
    ASSERT_TRUE(list);
    auto strip = CreateBitmap(48, 16, 1, 32, nullptr);
    // The strip is cut by the list's image width, 48 / 16 = 3 images. The result is the index of
    // the first one added, which is 0 in an empty list.
    EXPECT_EQ(ImageList_AddMasked(list, strip, RGB(255, 0, 255)), 0);
    EXPECT_EQ(ImageList_GetImageCount(list), 3);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(ImageList_GetIconSize(list, &width, &height));
    EXPECT_EQ(width, 16);
    EXPECT_TRUE(ImageList_Remove(list, 1));
    EXPECT_EQ(ImageList_GetImageCount(list), 2);
    EXPECT_TRUE(ImageList_Destroy(list));
    // The handle is used again after the list is gone: it must be recognised as dead, giving a
    // count of 0 and a second destroy that fails.
    EXPECT_EQ(ImageList_GetImageCount(list), 0);
    EXPECT_FALSE(ImageList_Destroy(list));
    // The list copied the pixels when they were added, so the bitmap still belongs to the test and
    // is deleted separately.
    DeleteObject(strip);
}

} // namespace
