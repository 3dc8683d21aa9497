// The list view's four views and the tree view as a user moves through them: the bar dragged,
// the items themselves dragged, labels edited in place, check boxes touched.

#include "platform/controls/ControlsApi.h"
#include "platform/controls/WindowScrollApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/WindowScrollBars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using duve::testing::drag;
using duve::testing::pumpQueued;
using duve::testing::tap;

// A parent that answers each notification code as told and keeps what the label edits ended with.
class ViewParent {
public:
    // The class is registered once per process by the static initializer, however many parents the
    // tests make. The object's address is stored only after CreateWindowExW returns, so messages
    // sent during creation find no object and take the default path.
    ViewParent()
    {
        static ATOM atom = [] {
            WNDCLASSEXW description;
            description.lpfnWndProc = &ViewParent::procedure;
            description.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
            description.lpszClassName = u"DuveViewTestParent";
            return RegisterClassExW(&description);
        }();
        (void)atom;
        m_hwnd = CreateWindowExW(0, u"DuveViewTestParent", u"Views", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 420, 320,
                                 nullptr, nullptr, nullptr, nullptr);
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    // The address is cleared first, so whatever the children send while they are destroyed no
    // longer reaches this object's records. DestroyWindow takes the children along, so tests never
    // destroy their lists and trees themselves.
    ~ViewParent()
    {
        SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        DestroyWindow(m_hwnd);
    }
    // The window holds this object's address, and a copy would destroy the same window a second
    // time.
    ViewParent(const ViewParent&) = delete;
    ViewParent& operator=(const ViewParent&) = delete;

    // Every child gets the same id and the same corner, and the parent does not tell children
    // apart: with two of them, their notifications land in the same records. A second child must
    // be moved by the test if it is to be tapped.
    HWND create(LPCWSTR className, DWORD style, int width, int height)
    {
        return CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | style, 10, 10, width, height,
                               m_hwnd, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(7)), nullptr, nullptr);
    }

    // The reply for each notification code; a code without an entry is answered 0. That lets an
    // edit start and a check box change, but refuses the text of an ended edit, so tests that want
    // the text kept must enter TRUE beforehand.
    std::map<UINT, LRESULT> m_answers;
    // Every code in order of arrival, those of the setup included; a test that counts codes clears
    // this first.
    std::vector<UINT> m_codes;
    // The text each LVN_ENDLABELEDIT or TVN_ENDLABELEDIT carried; nullopt for an edit dropped.
    std::vector<std::optional<std::u16string>> m_endTexts;
    // The column of each LVN_COLUMNCLICK.
    std::vector<int> m_columnClicks;

private:
    // Records the notification before answering it, so a refused change or edit still shows in the
    // records.
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self = reinterpret_cast<ViewParent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!self || message != WM_NOTIFY)
            return DefWindowProcW(hwnd, message, wParam, lParam);
        // Each notification structure begins with an NMHDR, so the code can be read first and the
        // pointer cast to the fuller type only once the code tells which one it is.
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        self->m_codes.push_back(header->code);
        if (header->code == LVN_ENDLABELEDITW) {
            // The text pointer is null when the edit was cancelled. Otherwise the characters are
            // copied into the record, since the pointer is only good while the notification is
            // being handled.
            auto* text = reinterpret_cast<const NMLVDISPINFOW*>(lParam)->item.pszText;
            self->m_endTexts.push_back(text ? std::optional<std::u16string>(text) : std::nullopt);
        }
        if (header->code == LVN_COLUMNCLICK)
            self->m_columnClicks.push_back(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        if (header->code == TVN_ENDLABELEDITW) {
            auto* text = reinterpret_cast<const NMTVDISPINFOW*>(lParam)->item.pszText;
            self->m_endTexts.push_back(text ? std::optional<std::u16string>(text) : std::nullopt);
        }
        // Looked up with find, not the index operator, so that asking for a code does not add an
        // entry for it.
        auto answer = self->m_answers.find(header->code);
        return answer == self->m_answers.end() ? 0 : answer->second;
    }

    HWND m_hwnd = nullptr;
};

// Inserts the 150 pixel first column before the items, so a report view has something to draw them
// in. Further columns are the calling test's business.
void addItems(HWND list, int count)
{
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 150;
    column.pszText = const_cast<LPWSTR>(u"Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < count; ++i) {
        // The letter runs through A to Z and the digit counts the rounds: item 1 is "trace B-0",
        // item 26 is "trace A-1" and item 119 is "trace P-4". The digit stays a digit for up to
        // 260 items.
        auto text = u"trace " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)) + u"-" +
                    std::u16string(1, static_cast<char16_t>(u'0' + i / 26));
        LVITEMW item;
        item.mask = LVIF_TEXT;
        item.iItem = i;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// The message reads which part is wanted from the rectangle's left field and then overwrites the
// whole rectangle, so left must be set before each call. The result is in client coordinates and
// moves as the view scrolls.
RECT itemRect(HWND list, int index, int part = LVIR_BOUNDS)
{
    RECT rect;
    rect.left = part;
    SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// A second touch soon after the first on the same spot is a double click.
void waitPastADoubleClick()
{
    // Must stay longer than the platform's double click time. No messages are handled during the
    // sleep, so callers pump the first tap before it and the second one after it.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
}

POINT middleOf(const RECT& rect)
{
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Reads at most 63 characters and the terminator. The buffer starts zeroed, so it reads as an
// empty string if nothing is written to it.
std::u16string labelOf(HWND list, int index)
{
    char16_t buffer[64] = {};
    LVITEMW item;
    item.pszText = buffer;
    item.cchTextMax = 64;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

// The scrolling test expects this to rise above 0 in the icon views too, not just in the report
// and list views.
int topIndex(HWND list)
{
    return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0));
}

// Drags a window's bar from its thumb at the start to the far end of its track.
void dragBarToEnd(HWND owner, int bar)
{
    auto control = win::windowScrollBar(owner, bar);
    // A fatal assertion returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(control);
    RECT track;
    GetClientRect(control, &track);
    bool vertical = bar == SB_VERT;
    int arrow = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    // Three pixels past the first arrow lies on the thumb only while the bar is at its start, so
    // this works just for a view not yet scrolled. For a vertical bar 160 high with arrows of 17,
    // the drag runs from y 20 to y 143.
    POINT from = vertical ? POINT{track.right / 2, arrow + 3} : POINT{arrow + 3, track.bottom / 2};
    POINT to = vertical ? POINT{track.right / 2, track.bottom - arrow} : POINT{track.right - arrow, track.bottom / 2};
    drag(control, from, to);
    pumpQueued();
}

// One view and what is expected of it. The name becomes part of the test's name, so it must be
// unique and made of letters and digits.
struct ViewCase {
    const char* name;
    DWORD view;
    // The one bar this view scrolls by; the other must not appear.
    int bar;
    // Where item 1 lies from item 0: beside it (a line of the grid) or under it.
    bool besideTheFirst;
};

class ListViews : public ::testing::TestWithParam<ViewCase> { };

TEST_P(ListViews, ManyItemsScrollByTheBarAndBackByDraggingTheItems)
{
    const auto& view = GetParam();
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, view.view, 240, 170);
    addItems(list, 120);
    // The style can be compared with the view number because the four LVS_ type values equal their
    // LV_VIEW_ counterparts: icon 0, report 1, small icon 2, list 3.
    EXPECT_EQ(SendMessageW(list, LVM_GETVIEW, 0, 0), static_cast<LRESULT>(view.view));
    auto first = itemRect(list, 0);
    auto second = itemRect(list, 1);
    if (view.besideTheFirst) {
        EXPECT_EQ(second.top, first.top);
        EXPECT_GE(second.left, first.right);
    } else {
        EXPECT_EQ(second.left, first.left);
        EXPECT_GE(second.top, first.bottom);
    }
    // The window style tells which bars are shown, so it is read after the items are in.
    auto style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_TRUE(style & (view.bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) << "the items do not fit";
    EXPECT_FALSE(style & (view.bar == SB_VERT ? WS_HSCROLL : WS_VSCROLL));
    dragBarToEnd(list, view.bar);
    RECT client;
    GetClientRect(list, &client);
    // Item 119 is the last of the 120. Its rectangle is asked for after the drag, since it moves
    // with the scrolling.
    auto last = itemRect(list, 119);
    EXPECT_GT(topIndex(list), 0);
    EXPECT_LE(last.bottom, client.bottom) << "the last item is in view";
    EXPECT_LE(last.right, client.right);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    GetScrollInfo(list, view.bar, &info);
    EXPECT_GT(info.nPos, 0) << "the thumb stays where it was dropped";
    // A finger drags the items back towards the start: they follow it.
    for (int i = 0; i < 40 && topIndex(list) > 0; ++i) {
        // Below the report view's header; never twice on one spot, which would be a double click.
        int shift = (i % 2) * 8;
        POINT from = view.bar == SB_VERT ? POINT{client.right / 2 + shift, 30} : POINT{8, client.bottom / 2 + shift};
        POINT to = view.bar == SB_VERT ? POINT{client.right / 2, client.bottom - 8} : POINT{client.right - 8, client.bottom / 2};
        // Each drag must lower the top index, so a drag that does nothing fails at once instead of
        // using up the 40 tries.
        auto before = topIndex(list);
        drag(list, from, to);
        pumpQueued();
        ASSERT_LT(topIndex(list), before) << "each drag moves the items";
    }
    EXPECT_EQ(topIndex(list), 0);
    // A capture left behind by the drag would send later mouse input to the list wherever it was
    // aimed.
    EXPECT_EQ(GetCapture(), nullptr);
    GetScrollInfo(list, view.bar, &info);
    EXPECT_EQ(info.nPos, 0) << "the bar follows the items";
}

TEST_P(ListViews, ASecondTouchOnTheSelectedItemEditsItsLabel)
{
    const auto& view = GetParam();
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, view.view | LVS_EDITLABELS, 240, 170);
    addItems(list, 6);
    // The label's own rectangle is used because in the icon view the label lies below the picture,
    // and the middle of the whole item could miss it.
    auto where = middleOf(itemRect(list, 2, LVIR_LABEL));
    tap(list, where);
    pumpQueued();
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0) << "the first touch selects";
    waitPastADoubleClick();
    tap(list, where);
    pumpQueued();
    auto edit = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(GetFocus(), edit);
    // Set before Return is pressed, because the parent is asked as the edit ends and its default
    // answer of 0 would drop the text.
    parent.m_answers[LVN_ENDLABELEDITW] = TRUE;
    // The keys go to the focused edit. The item read "trace C-0" before, so the label checked
    // below holds only if typing replaces the old text instead of adding to it.
    duve::testing::typeText(u"span 7");
    duve::testing::pressKey(VK_RETURN);
    pumpQueued();
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(labelOf(list, 2), u"span 7");
    EXPECT_EQ(GetFocus(), list);
}

INSTANTIATE_TEST_SUITE_P(EveryView, ListViews,
                         ::testing::Values(ViewCase{"Report", LVS_REPORT, SB_VERT, false},
                                           ViewCase{"Icons", LVS_ICON, SB_VERT, true},
                                           ViewCase{"SmallIcons", LVS_SMALLICON, SB_VERT, true},
                                           ViewCase{"List", LVS_LIST, SB_HORZ, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Columns wider than the report view: the bar across shows, dragging it brings the last column
// into view, and the cells and the header answer where they are now drawn.
TEST(ListView, ReportColumnsWiderThanTheViewScrollSidewaysByTheirBar)
{
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, LVS_REPORT, 240, 170);
    addItems(list, 3);
    // Column 0 came from addItems, so these two bring the width to 3 times 150, or 450.
    for (int index : {1, 2}) {
        LVCOLUMNW column;
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 150;
        column.pszText = const_cast<LPWSTR>(index == 1 ? u"Size" : u"Date");
        SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    }
    auto style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_TRUE(style & WS_HSCROLL) << "450 pixels of columns in a view of 240";
    EXPECT_FALSE(style & WS_VSCROLL) << "three rows fit";
    // LVM_GETSUBITEMRECT takes the column in the top field and the wanted part in the left field,
    // then overwrites both with the result.
    auto cellOf = [&](int item, int column) {
        RECT rect;
        rect.top = column;
        rect.left = LVIR_BOUNDS;
        SendMessageW(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
        return rect;
    };
    const RECT before = cellOf(1, 2);
    dragBarToEnd(list, SB_HORZ);
    RECT client;
    GetClientRect(list, &client);
    const RECT after = cellOf(1, 2);
    EXPECT_LT(after.left, before.left);
    EXPECT_LE(after.right, client.right) << "the last column is in view";
    EXPECT_EQ(after.right - after.left, 150);
    // The round trip: the middle of the cell as now drawn must lead back to row 1, column 2, which
    // fails if hit testing leaves out the sideways scroll.
    LVHITTESTINFO hit;
    hit.pt = middleOf(after);
    SendMessageW(list, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    EXPECT_EQ(hit.iItem, 1);
    EXPECT_EQ(hit.iSubItem, 2);
    // Six pixels from the top lies in the header, which sits above the rows; the x comes from the
    // scrolled cell. The parent must have seen this click and no other.
    tap(list, POINT{(after.left + after.right) / 2, 6});
    pumpQueued();
    EXPECT_EQ(parent.m_columnClicks, std::vector<int>{2}) << "the header moved with the columns";
}

// A report view made the size it says shows n rows shows exactly n whole rows, and its last
// column, sized to its texts and header, still reaches the view's right edge.
TEST(ListView, TheApproximateViewSizeHoldsWholeRowsAndTheLastColumnFillsTheView)
{
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, LVS_REPORT, 240, 300);
    addItems(list, 40);
    // Window and client sizes are measured once, before the loop. Their difference is the room
    // taken by the frame and the bar, and using it for each size relies on that room staying the
    // same.
    RECT window;
    GetWindowRect(list, &window);
    RECT client;
    GetClientRect(list, &client);
    for (int rows : {1, 4, 7}) {
        // The -1 pair asks for the size based on the view's present width and height; the answer
        // packs the width in the low word and the height in the high word.
        const auto size = static_cast<DWORD>(SendMessageW(list, LVM_APPROXIMATEVIEWRECT, static_cast<WPARAM>(rows),
            MAKELPARAM(-1, -1)));
        // The answer is a client size while SetWindowPos takes a window size, so the difference
        // measured above is added. The position given is ignored because of SWP_NOMOVE.
        SetWindowPos(list, nullptr, 0, 0, (window.right - window.left) - client.right + LOWORD(size),
            (window.bottom - window.top) - client.bottom + HIWORD(size), SWP_NOMOVE | SWP_NOZORDER);
        // On the last column this width also fills what is left of the view. It is worked out from
        // the present client width, so it has to follow the resizing.
        SendMessageW(list, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
        RECT shown;
        GetClientRect(list, &shown);
        EXPECT_EQ(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0), rows);
        // Row number rows is the first one that must not fit whole; with 40 items it exists for
        // each size tried, so its rectangle can be checked.
        EXPECT_EQ(itemRect(list, rows - 1).bottom, itemRect(list, rows).top);
        EXPECT_LE(itemRect(list, rows - 1).bottom, shown.bottom) << rows << " rows whole";
        EXPECT_GT(itemRect(list, rows).bottom, shown.bottom) << "and no more";
        // The view's own sunken border lies inside its client area.
        EXPECT_EQ(itemRect(list, 0).right, shown.right - 2) << "the column fills the view";
    }
}

TEST(ListView, SwitchingTheViewLaysTheItemsOutAgainAndMovesTheBar)
{
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, LVS_REPORT, 240, 170);
    addItems(list, 60);
    EXPECT_TRUE(GetWindowLongPtrW(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(SendMessageW(list, LVM_SETVIEW, LV_VIEW_LIST, 0), 1);
    auto style = GetWindowLongPtrW(list, GWL_STYLE);
    EXPECT_EQ(style & LVS_TYPEMASK, static_cast<LONG_PTR>(LVS_LIST));
    EXPECT_TRUE(style & WS_HSCROLL);
    EXPECT_FALSE(style & WS_VSCROLL);
    EXPECT_EQ(itemRect(list, 1).left, itemRect(list, 0).left) << "the list fills a column first";
    // The view is changed here through the style bits instead of LVM_SETVIEW, and the items must
    // be laid out anew just the same. Only the type bits are replaced; the others are written back
    // as read.
    SetWindowLongPtrW(list, GWL_STYLE, (style & ~LVS_TYPEMASK) | LVS_SMALLICON);
    EXPECT_EQ(itemRect(list, 1).top, itemRect(list, 0).top) << "small icons fill a line first";
    EXPECT_EQ(SendMessageW(list, LVM_SETVIEW, 9, 0), -1) << "no such view";
}

// The two answers work in opposite senses: TRUE at the beginning refuses the edit, TRUE at the end
// keeps its text. The end text is compared only when the edit opens, while the label is compared
// in every case.
struct LabelEditCase {
    const char* name;
    LRESULT beginAnswer;
    int endKey;
    LRESULT endAnswer;
    bool opens;
    std::optional<std::u16string> endText;
    std::u16string label;
};

class ListViewLabels : public ::testing::TestWithParam<LabelEditCase> { };

TEST_P(ListViewLabels, TheParentDecidesWhetherTheEditStartsAndWhetherItsTextIsKept)
{
    const auto& edit = GetParam();
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, LVS_REPORT | LVS_EDITLABELS, 240, 170);
    addItems(list, 3);
    // Both answers must be in place before LVM_EDITLABELW, which asks the parent for leave before
    // it returns.
    parent.m_answers[LVN_BEGINLABELEDITW] = edit.beginAnswer;
    parent.m_answers[LVN_ENDLABELEDITW] = edit.endAnswer;
    SetFocus(list);
    // The message returns the edit window, or null when the parent refuses; the list has to hold
    // the focus beforehand.
    auto control = reinterpret_cast<HWND>(SendMessageW(list, LVM_EDITLABELW, 1, 0));
    EXPECT_EQ(control != nullptr, edit.opens);
    if (control) {
        duve::testing::typeText(u"splice");
        duve::testing::pressKey(edit.endKey);
        pumpQueued();
        EXPECT_FALSE(IsWindow(control));
        // Exactly one end is reported per edit: the loss of focus as the edit goes away must not
        // report a second.
        ASSERT_EQ(parent.m_endTexts.size(), 1u);
        EXPECT_EQ(parent.m_endTexts[0], edit.endText);
    }
    EXPECT_EQ(labelOf(list, 1), edit.label);
}

// The escaped case answers TRUE at the end on purpose: without a text to keep, even a parent that
// agrees leaves "trace B-0" in place.
INSTANTIATE_TEST_SUITE_P(
    Answers, ListViewLabels,
    ::testing::Values(LabelEditCase{"Kept", FALSE, VK_RETURN, TRUE, true, u"splice", u"splice"},
                      LabelEditCase{"RefusedAtTheEnd", FALSE, VK_RETURN, FALSE, true, u"splice", u"trace B-0"},
                      LabelEditCase{"Escaped", FALSE, VK_ESCAPE, TRUE, true, std::nullopt, u"trace B-0"},
                      LabelEditCase{"RefusedAtTheStart", TRUE, VK_RETURN, TRUE, false, std::nullopt, u"trace B-0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListView, TheEditEndsWhenTheFocusLeavesAndKeepsItsText)
{
    ViewParent parent;
    auto list = parent.create(WC_LISTVIEWW, LVS_LIST | LVS_EDITLABELS, 240, 170);
    auto other = parent.create(WC_EDITW, 0, 50, 20);
    // Both children were created at the same corner. The list reaches to x 250, so at x 300 the
    // tap lands on this control and not on the list.
    SetWindowPos(other, nullptr, 300, 10, 50, 20, SWP_NOZORDER);
    addItems(list, 3);
    parent.m_answers[LVN_ENDLABELEDITW] = TRUE;
    SetFocus(list);
    ASSERT_TRUE(SendMessageW(list, LVM_EDITLABELW, 0, 0));
    duve::testing::typeText(u"x");
    tap(other, POINT{5, 5});
    pumpQueued();
    EXPECT_EQ(SendMessageW(list, LVM_GETEDITCONTROL, 0, 0), 0);
    // No key ended this edit: losing the focus counts as accepting it, and the parent's TRUE lets
    // "x" replace "trace A-0".
    EXPECT_EQ(labelOf(list, 0), u"x");
}

// The tree view.

HTREEITEM addNode(HWND tree, HTREEITEM parent, const std::u16string& text)
{
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT;
    // The structure wants a writable pointer, hence the copy; it need only live until SendMessageW
    // returns.
    auto copy = text;
    insert.item.pszText = copy.data();
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

HTREEITEM firstVisible(HWND tree)
{
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
}

// The message takes the item's handle in the first bytes of the rectangle, which is why it is
// copied in; in a 64-bit build it covers left and top. Ask only for items whose parents are
// expanded, since an item hidden in a collapsed folder has no rectangle.
RECT nodeRect(HWND tree, HTREEITEM item, bool textOnly)
{
    RECT rect;
    std::memcpy(static_cast<void*>(&rect), &item, sizeof item);
    SendMessageW(tree, TVM_GETITEMRECT, textOnly, reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The check box state is the state image number kept in bits 12 to 15: 0x1000 gives 1, unchecked,
// and 0x2000 gives 2, checked.
UINT stateOf(HWND tree, HTREEITEM item)
{
    TVITEMW read;
    read.mask = TVIF_STATE | TVIF_HANDLE;
    read.hItem = item;
    read.stateMask = TVIS_STATEIMAGEMASK;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    return read.state >> 12;
}

std::u16string nodeText(HWND tree, HTREEITEM item)
{
    char16_t buffer[64] = {};
    TVITEMW read;
    read.mask = TVIF_TEXT | TVIF_HANDLE;
    read.hItem = item;
    read.pszText = buffer;
    read.cchTextMax = 64;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    return buffer;
}

// A touch on a selected label edits it once the time of a double click has passed.
bool editStarts(HWND tree)
{
    // The tree opens the edit from a delay, so handling only what is queued now would look too
    // early. The 30 seconds are a limit for a slow machine, not the expected wait.
    return duve::testing::pumpUntil([tree] { return SendMessageW(tree, TVM_GETEDITCONTROL, 0, 0) != 0; },
                                    std::chrono::seconds(30));
}

struct TreeFixture : ::testing::Test {
    // Called by each test rather than in SetUp, because the tests need different styles at
    // creation. It makes 4 folders of 8 files, 36 rows when expanded, far more than a height of
    // 160 shows.
    void make(DWORD style)
    {
        m_tree = m_parent.create(WC_TREEVIEWW, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | style, 220, 160);
        for (int folder = 0; folder < 4; ++folder) {
            auto node = addNode(m_tree, TVI_ROOT, u"Folder " + std::u16string(1, static_cast<char16_t>(u'1' + folder)));
            m_folders.push_back(node);
            for (int file = 0; file < 8; ++file)
                addNode(m_tree, node, u"trace " + std::u16string(1, static_cast<char16_t>(u'a' + file)));
            // Expanded only after its files are in, since a folder without children has nothing to
            // expand.
            SendMessageW(m_tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
        }
    }

    ViewParent m_parent;
    HWND m_tree = nullptr;
    std::vector<HTREEITEM> m_folders;
};

TEST_F(TreeFixture, RowsBeyondTheViewScrollByTheBarTheWheelAndADrag)
{
    make(0);
    EXPECT_TRUE(GetWindowLongPtrW(m_tree, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(firstVisible(m_tree), m_folders[0]);
    dragBarToEnd(m_tree, SB_VERT);
    // TVGN_CHILD gives the first file of the fourth folder: row 28 counting from 0, with seven
    // more rows below it. The check further down allows 200 pixels beyond the view for it.
    auto last = reinterpret_cast<HTREEITEM>(SendMessageW(m_tree, TVM_GETNEXTITEM, TVGN_CHILD,
                                                        reinterpret_cast<LPARAM>(m_folders[3])));
    RECT client;
    GetClientRect(m_tree, &client);
    EXPECT_NE(firstVisible(m_tree), m_folders[0]);
    EXPECT_LE(nodeRect(m_tree, last, false).bottom, client.bottom + 200) << "near the end";
    for (int i = 0; i < 6; ++i) {
        int shift = (i % 2) * 8;
        // Six drags may be more than the way back needs; those left over must leave the first
        // folder at the top. The start shifts by 8 pixels each time so that two presses do not
        // make a double click.
        drag(m_tree, POINT{client.right / 2 + shift, 6}, POINT{client.right / 2, client.bottom - 6});
        pumpQueued();
    }
    EXPECT_EQ(firstVisible(m_tree), m_folders[0]) << "dragged back to the top";
    EXPECT_EQ(GetCapture(), nullptr);
    SendMessageW(m_tree, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
    EXPECT_NE(firstVisible(m_tree), m_folders[0]) << "the wheel turned towards the user scrolls down";
    SCROLLINFO info;
    info.fMask = SIF_POS;
    GetScrollInfo(m_tree, SB_VERT, &info);
    // One wheel notch moves three rows and the bar counts in rows, so from the top the position
    // becomes 3.
    EXPECT_EQ(info.nPos, 3);
    // Collapsed, every row fits: the bar goes.
    for (auto folder : m_folders)
        SendMessageW(m_tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(folder));
    EXPECT_FALSE(GetWindowLongPtrW(m_tree, GWL_STYLE) & WS_VSCROLL);
    // The tree was scrolled by three rows before collapsing; once its four rows fit, it must
    // return to the top by itself.
    EXPECT_EQ(firstVisible(m_tree), m_folders[0]);
}

// An answer of TRUE to the changing notification refuses the change, so the state stays 1; FALSE
// lets it become 2.
struct CheckCase {
    const char* name;
    bool bySpace;
    LRESULT changingAnswer;
    UINT stateAfter;
};

class TreeCheckBoxes : public TreeFixture, public ::testing::WithParamInterface<CheckCase> { };

TEST_P(TreeCheckBoxes, ATouchOnTheBoxOrSpaceTogglesItUnlessTheParentRefuses)
{
    const auto& check = GetParam();
    make(TVS_CHECKBOXES);
    auto item = m_folders[0];
    EXPECT_EQ(stateOf(m_tree, item), 1u) << "unchecked at first";
    m_parent.m_answers[TVN_ITEMCHANGINGW] = check.changingAnswer;
    // Drops the codes gathered while the tree was filled, so that the searches below see only what
    // the toggle caused.
    m_parent.m_codes.clear();
    if (check.bySpace) {
        // Space acts on the selected item of the focused tree, so both must be set before the key.
        SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        SetFocus(m_tree);
        duve::testing::pressKey(VK_SPACE);
    } else {
        auto text = nodeRect(m_tree, item, true);
        // The box lies just before the label.
        tap(m_tree, POINT{text.left - 10, (text.top + text.bottom) / 2});
    }
    pumpQueued();
    EXPECT_EQ(stateOf(m_tree, item), check.stateAfter);
    bool changed = std::find(m_parent.m_codes.begin(), m_parent.m_codes.end(), TVN_ITEMCHANGEDW) != m_parent.m_codes.end();
    EXPECT_EQ(changed, check.stateAfter == 2u);
    // The parent is asked in all four cases, while the changed notification comes only after it
    // agrees.
    EXPECT_NE(std::find(m_parent.m_codes.begin(), m_parent.m_codes.end(), TVN_ITEMCHANGINGW), m_parent.m_codes.end());
}

INSTANTIATE_TEST_SUITE_P(Ways, TreeCheckBoxes,
                         ::testing::Values(CheckCase{"Touch", false, FALSE, 2u}, CheckCase{"Space", true, FALSE, 2u},
                                           CheckCase{"TouchRefused", false, TRUE, 1u},
                                           CheckCase{"SpaceRefused", true, TRUE, 1u}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TreeFixture, ASecondTouchOnTheSelectedLabelEditsItAndEscapeDropsTheEdit)
{
    make(TVS_EDITLABELS);
    m_parent.m_answers[TVN_ENDLABELEDITW] = TRUE;
    auto item = m_folders[0];
    auto where = middleOf(nodeRect(m_tree, item, true));
    tap(m_tree, where);
    pumpQueued();
    EXPECT_EQ(SendMessageW(m_tree, TVM_GETEDITCONTROL, 0, 0), 0);
    waitPastADoubleClick();
    tap(m_tree, where);
    ASSERT_TRUE(editStarts(m_tree)) << "the edit begins once no second touch has come";
    duve::testing::typeText(u"Route 66");
    duve::testing::pressKey(VK_RETURN);
    pumpQueued();
    EXPECT_EQ(nodeText(m_tree, item), u"Route 66");
    ASSERT_TRUE(SendMessageW(m_tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)));
    duve::testing::typeText(u"lost");
    duve::testing::pressKey(VK_ESCAPE);
    pumpQueued();
    EXPECT_EQ(nodeText(m_tree, item), u"Route 66");
    ASSERT_EQ(m_parent.m_endTexts.size(), 2u);
    EXPECT_EQ(m_parent.m_endTexts[0], std::optional<std::u16string>(u"Route 66"));
    // The end answer is still TRUE here, yet the escaped edit carries no text and the earlier
    // label stays.
    EXPECT_EQ(m_parent.m_endTexts[1], std::nullopt);
    m_parent.m_answers[TVN_BEGINLABELEDITW] = TRUE;
    EXPECT_EQ(SendMessageW(m_tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item)), 0) << "refused by the parent";
}

// A double tap on the selected item opens it, as a double click does, and never edits its label:
// only a single touch on it does, once the time of a double click has passed.
TEST_F(TreeFixture, ADoubleTapOnTheSelectedItemExpandsItWithoutEditingItsLabel)
{
    make(TVS_EDITLABELS);
    auto item = m_folders[0];
    // The fixture expands every folder, and a double tap on an expanded one would close it.
    SendMessageW(m_tree, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    // Selecting and focusing first makes this the very case in which a single touch would start an
    // edit.
    SendMessageW(m_tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    SetFocus(m_tree);
    m_parent.m_codes.clear();
    auto where = middleOf(nodeRect(m_tree, item, true));
    duve::testing::doubleTap(m_tree, where);
    pumpQueued();
    TVITEMW read;
    read.mask = TVIF_STATE | TVIF_HANDLE;
    read.hItem = item;
    read.stateMask = TVIS_EXPANDED;
    SendMessageW(m_tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
    EXPECT_TRUE(read.state & TVIS_EXPANDED) << "the double tap opens the folder";
    EXPECT_EQ(std::count(m_parent.m_codes.begin(), m_parent.m_codes.end(), TVN_BEGINLABELEDITW), 0)
        << "and edits nothing";
    tap(m_tree, where);
    ASSERT_TRUE(editStarts(m_tree));
    EXPECT_EQ(std::count(m_parent.m_codes.begin(), m_parent.m_codes.end(), TVN_BEGINLABELEDITW), 1)
        << "only the single touch after it edits the label";
    // TRUE cancels the edit, so the test does not end with one still open.
    SendMessageW(m_tree, TVM_ENDEDITLABELNOW, TRUE, 0);
}

} // namespace
