// EDIT: typing, keys, selection messages, the limit, read-only, notifications, multi-line lines.

#include "platform/controls/tests/NotificationLog.h"

#include "platform/controls/ClassicLook.h"
#include "platform/uitesting/RealInput.h"
#include "platform/uitesting/ShownBalloon.h"
#include "platform/win/InputRouter.h"
#include "platform/win/SendKeys.h"

#include <cstring>
#include <utility>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>

namespace {

// Checks the EDIT control by making real ones, feeding them characters, keys, clipboard commands
// and messages, and comparing the text, the selection and the notification codes that result. The
// log gathers codes from creation on, so a test that compares a whole list clears it after its
// set-up unless creation is meant to count. Some helpers are given the edit to type into, while
// duve::testing::typeText and SendKeys name no window: the edit must have the focus first and the
// queue must be pumped afterwards. The clipboard is shared by the whole system, so tests put known
// text on it before they rely on it.
class EditFixture : public ::testing::Test {
protected:
    // A multi-line edit is made 80 high to hold several lines, any other 22. Each edit made here
    // has id 5, so two of them in one test share their entries in the log.
    HWND make(DWORD style, LPCWSTR text = u"")
    {
        return m_log.create(WC_EDITW, WS_BORDER | style, 10, 10, 150, style & ES_MULTILINE ? 80 : 22, 5, text);
    }
    std::pair<DWORD, DWORD> selection(HWND edit) const
    {
        DWORD start = 0;
        DWORD end = 0;
        // The positions are read through the pointers because the return value has only 16 bits
        // for each of them.
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }

    NotificationLog m_log;
};

TEST_F(EditFixture, TypedCharactersGoInAtTheCaretAndEachChangeIsAnnounced)
{
    auto edit = make(0);
    typeText(edit, u"fibr");
    // Home puts the caret before "fibr", so the next two characters go in front of it.
    pressKey(edit, VK_HOME);
    typeText(edit, u"A ");
    EXPECT_EQ(windowText(edit), u"A fibr");
    auto codes = m_log.codes(5);
    // Four characters and then two more make six changes; Home moves the caret and announces none.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), EN_CHANGE), 6);
    // Stops the test here if there are fewer than two codes, since the next lines index them.
    ASSERT_GE(codes.size(), 2u);
    EXPECT_EQ(codes[0], EN_UPDATE) << "EN_UPDATE comes before EN_CHANGE";
    EXPECT_EQ(codes[1], EN_CHANGE);
}

struct EditKeyCase {
    const char* reason;
    // Virtual keys pressed in order before the text is typed; may be empty.
    std::vector<int> keys;
    // Held during the keys only, not while the text is typed.
    bool shift;
    std::u16string typed;
    std::u16string expected;
};

// Cases print as their reason, which names them in the test list.
void PrintTo(const EditKeyCase& c, std::ostream* out)
{
    *out << c.reason;
}

class EditKeys : public EditFixture, public ::testing::WithParamInterface<EditKeyCase> {};

TEST_P(EditKeys, KeysMoveTheCaretAndEdit)
{
    const auto& c = GetParam();
    auto edit = make(0, u"abcdef");
    // The caret starts between "c" and "d", which leaves room to move and delete on both sides.
    SendMessageW(edit, EM_SETSEL, 3, 3);
    InputRouter::setKeyDown(VK_SHIFT, c.shift);
    for (auto key : c.keys)
        pressKey(edit, key);
    // The key state outlives the edit, so Shift is let go before typing and before the next case.
    InputRouter::setKeyDown(VK_SHIFT, false);
    typeText(edit, c.typed);
    EXPECT_EQ(windowText(edit), c.expected) << c.reason;
}

// Shift with two lefts from 3 selects "bc", and the X replaces it: "aXdef". Backspace comes as the
// typed character \b and takes out the "c" before the caret; Delete comes as a key and takes out
// the "d" after it.
INSTANTIATE_TEST_SUITE_P(
    Edit, EditKeys,
    ::testing::Values(EditKeyCase{"left", {VK_LEFT}, false, u"X", u"abXcdef"},
                      EditKeyCase{"right", {VK_RIGHT, VK_RIGHT}, false, u"X", u"abcdeXf"},
                      EditKeyCase{"home", {VK_HOME}, false, u"X", u"Xabcdef"},
                      EditKeyCase{"end", {VK_END}, false, u"X", u"abcdefX"},
                      EditKeyCase{"delete", {VK_DELETE}, false, u"", u"abcef"},
                      EditKeyCase{"backspace", {}, false, u"\b", u"abdef"},
                      EditKeyCase{"shift+left selects, typing replaces", {VK_LEFT, VK_LEFT}, true, u"X", u"aXdef"},
                      EditKeyCase{"shift+end selects to the end", {VK_END}, true, u"!", u"abc!"}));

TEST_F(EditFixture, SetSelAndGetSelAgreeAndMinusOneSelectsToTheEnd)
{
    auto edit = make(0, u"0123456789");
    SendMessageW(edit, EM_SETSEL, 2, 5);
    EXPECT_EQ(selection(edit), std::make_pair(DWORD{2}, DWORD{5}));
    // With null pointers the answer is only in the return value: start in the low word, end in the
    // high word.
    EXPECT_EQ(SendMessageW(edit, EM_GETSEL, 0, 0), MAKELONG(2, 5));
    // An end of -1 stands for the end of the text, here 10.
    SendMessageW(edit, EM_SETSEL, 0, -1);
    EXPECT_EQ(selection(edit), std::make_pair(DWORD{0}, DWORD{10}));
    SendMessageW(edit, EM_SETSEL, 7, 3);
    EXPECT_EQ(selection(edit), std::make_pair(DWORD{3}, DWORD{7})) << "a backward selection reads in order";
}

TEST_F(EditFixture, ReplaceSelReplacesAndNotifies)
{
    auto edit = make(0, u"trace 1");
    // Positions 6 to 7 cover the "1" alone.
    SendMessageW(edit, EM_SETSEL, 6, 7);
    m_log.clear();
    // TRUE in wParam lets the replacement be undone.
    SendMessageW(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(u"42"));
    EXPECT_EQ(windowText(edit), u"trace 42");
    // One pair for the whole replacement, not one for each of the two characters inserted.
    EXPECT_EQ(m_log.codes(5), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
}

TEST_F(EditFixture, TheLimitStopsTypingAndSaysSo)
{
    auto edit = make(0);
    // The limit a new edit reports before EM_LIMITTEXT sets another.
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 30000);
    SendMessageW(edit, EM_LIMITTEXT, 3, 0);
    EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), 3);
    // The "4" and "5" are over the limit of 3 and are dropped; what was typed before them stays.
    typeText(edit, u"12345");
    EXPECT_EQ(windowText(edit), u"123");
    auto codes = m_log.codes(5);
    EXPECT_NE(std::find(codes.begin(), codes.end(), EN_MAXTEXT), codes.end());
    SetWindowTextW(edit, u"longer than the limit");
    EXPECT_EQ(windowText(edit), u"longer than the limit") << "text set by the program is not limited";
}

// The balloon an edit shows says its words under the field, on top, and lets the pointer
// through; the next key typed, the focus leaving or EM_HIDEBALLOONTIP takes it away.
TEST_F(EditFixture, ABalloonShowsUnderTheFieldUntilTheNextKey)
{
    // The field has to be on the screen for the balloon's place and the hit test to mean anything.
    ShowWindow(m_log.parent(), SW_SHOW);
    auto edit = make(0, u"abc");
    SetFocus(edit);
    EDITBALLOONTIP tip;
    tip.pszText = u"This field is full.";
    ASSERT_TRUE(SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip)));
    EXPECT_EQ(duve::testing::shownBalloonText(edit), u"This field is full.");
    // The balloon is a top-level window and not a child of the edit, so it is looked up by its
    // class.
    HWND balloon = FindWindowExW(nullptr, nullptr, TOOLTIPS_CLASSW, nullptr);
    RECT field{};
    RECT shown{};
    GetWindowRect(edit, &field);
    GetWindowRect(balloon, &shown);
    EXPECT_EQ(shown.top, field.bottom) << "just under the field";
    EXPECT_NE(WindowFromPoint({shown.left + 2, shown.top + 2}), balloon) << "a tap goes to what lies under it";

    // Real keyboard input, which reaches the edit because it has the focus. The caret still stands
    // at 0, so the "d" goes in front.
    duve::testing::typeText(u"d");
    duve::testing::pumpQueued();
    EXPECT_EQ(windowText(edit), u"dabc") << "typed at the caret";
    EXPECT_EQ(duve::testing::shownBalloonText(edit), std::nullopt) << "gone with the next key";

    // A new balloon is shown for each way of closing it, because the one before is already gone.
    SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
    SendMessageW(edit, EM_HIDEBALLOONTIP, 0, 0);
    EXPECT_EQ(duve::testing::shownBalloonText(edit), std::nullopt);
    SendMessageW(edit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&tip));
    SetFocus(m_log.parent());
    EXPECT_EQ(duve::testing::shownBalloonText(edit), std::nullopt) << "gone with the focus";
}

TEST_F(EditFixture, ReadOnlyRefusesTypingButKeepsProgramText)
{
    auto edit = make(ES_READONLY, u"fixed");
    typeText(edit, u"x\b");
    EXPECT_EQ(windowText(edit), u"fixed");
    // The read-only state can be lifted while the edit lives; the same control then takes typing.
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    // The caret is still at the start, so End is needed for the "!" to come last.
    pressKey(edit, VK_END);
    typeText(edit, u"!");
    EXPECT_EQ(windowText(edit), u"fixed!");
}

TEST_F(EditFixture, NumberStyleTakesDigitsOnly)
{
    auto edit = make(ES_NUMBER);
    // Each character is judged alone: the "a" and the point are dropped and the digits around them
    // still go in.
    typeText(edit, u"1a2.3");
    EXPECT_EQ(windowText(edit), u"123");
}

TEST_F(EditFixture, SetTextNotifiesASingleLineEditButNotAMultiLineOne)
{
    auto single = make(0);
    // A different id keeps its notifications apart from those of the single-line edit.
    auto multi = m_log.create(WC_EDITW, ES_MULTILINE, 0, 40, 100, 60, 6);
    m_log.clear();
    SetWindowTextW(single, u"a");
    SetWindowTextW(multi, u"b");
    EXPECT_EQ(m_log.codes(5), (std::vector<UINT>{EN_UPDATE, EN_CHANGE}));
    EXPECT_TRUE(m_log.codes(6).empty());
}

TEST_F(EditFixture, FocusIsAnnounced)
{
    auto edit = make(0);
    SetFocus(edit);
    // No window gets the focus, so no other control adds to the log.
    SetFocus(nullptr);
    // The log is not cleared after make, so this also requires creation to announce nothing.
    EXPECT_EQ(m_log.codes(5), (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
}

TEST_F(EditFixture, MarginsAreKept)
{
    auto edit = make(0);
    // The flags say which margins to set; the left one is in the low word and the right one in the
    // high word.
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(4, 7));
    EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELONG(4, 7));
}

// The columns where two pictures of the same control differ, and the columns with ink in one.
std::pair<int, int> spanOf(const std::vector<int>& columns)
{
    // The pair of -1 fails the caller's checks for a column of at least 0. Taking front and back
    // as the extent relies on the columns being collected from left to right.
    if (columns.empty())
        return {-1, -1};
    return {columns.front(), columns.back()};
}

TEST_F(EditFixture, TheCaretStandsInTheMarginBeforeTheFirstLetter)
{
    auto edit = make(0, u"Tap");
    // The two pictures are taken of the same edit with the same text, so a pixel that differs
    // between them comes from the focus, which means the caret.
    auto unfocused = pictureOf(edit);
    SetFocus(edit);
    // An empty selection at the start: a selected range would be painted and would count as
    // difference too.
    SendMessageW(edit, EM_SETSEL, 0, 0);
    auto focused = pictureOf(edit);
    SetFocus(nullptr);
    int middle = focused.height() / 2;
    // The background colour, taken near the right end at half height, where the short text does
    // not reach.
    auto field = unfocused.pixel(unfocused.width() - 6, middle);
    std::vector<int> caret;
    std::vector<int> ink;
    for (int x = 0; x < focused.width() - 4; ++x) {
        bool differs = false;
        bool inked = false;
        // The top and bottom three rows are left out so that the frame does not count as ink.
        for (int y = 3; y < focused.height() - 3; ++y) {
            differs = differs || focused.pixel(x, y) != unfocused.pixel(x, y);
            // The first three columns are skipped for ink, since the frame differs from the
            // background. The caret test needs no such guard: the frame is the same in both
            // pictures.
            inked = inked || (x > 2 && unfocused.pixel(x, y) != field);
        }
        if (differs)
            caret.push_back(x);
        if (inked)
            ink.push_back(x);
    }
    auto [caretLeft, caretRight] = spanOf(caret);
    auto [inkLeft, inkRight] = spanOf(ink);
    ASSERT_GE(caretLeft, 0) << "a focused edit shows its caret";
    ASSERT_GE(inkLeft, 0);
    EXPECT_EQ(caretLeft, caretRight) << "one pixel wide";
    EXPECT_LT(caretRight, inkLeft) << "the caret is left of the first letter, not on it";
    EXPECT_GE(caretLeft, classic::kFieldBorder) << "inside the sunken frame";
}

TEST_F(EditFixture, ReturnMakesANewLineInAMultiLineEditAndUpDownKeepTheColumn)
{
    auto edit = make(ES_MULTILINE | ES_WANTRETURN);
    typeText(edit, u"abcd\rxy");
    // A typed return is stored as two characters, \r\n.
    EXPECT_EQ(windowText(edit), u"abcd\r\nxy");
    EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 2);
    // Four letters and the two-character break put the second line at 6.
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, 1, 0), 6);
    EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, 6, 0), 2);
    // The caret stands after "xy", in column 2, and keeps that column on the line above, so the
    // "!" lands between "ab" and "cd".
    pressKey(edit, VK_UP);
    typeText(edit, u"!");
    EXPECT_EQ(windowText(edit), u"ab!cd\r\nxy");
    // EM_GETLINE reads the room in the buffer from its first element, so it has to be set before
    // the call.
    char16_t line[8] = {7};
    EXPECT_EQ(SendMessageW(edit, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 2);
    // The length is given because EM_GETLINE writes no terminating zero.
    EXPECT_EQ(std::u16string(line, 2), u"xy");
}

TEST_F(EditFixture, AMultiLineEditLeavesTabEscapeAndPlainReturnToTheDialog)
{
    auto edit = make(ES_MULTILINE);
    // Asks as the dialog manager does, with the pending message in lParam, so that the edit can
    // answer for each key separately.
    auto codeFor = [&](int key) {
        MSG msg;
        msg.hwnd = edit;
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(key);
        return SendMessageW(edit, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    };
    EXPECT_FALSE(codeFor(VK_TAB) & DLGC_WANTALLKEYS);
    EXPECT_FALSE(codeFor(VK_ESCAPE) & DLGC_WANTALLKEYS);
    EXPECT_FALSE(codeFor(VK_RETURN) & DLGC_WANTALLKEYS);
    // The arrows move the caret between lines, so the edit must claim them from the dialog.
    EXPECT_TRUE(codeFor(VK_DOWN) & DLGC_WANTALLKEYS);
    auto wantsReturn = make(ES_MULTILINE | ES_WANTRETURN);
    MSG msg;
    msg.hwnd = wantsReturn;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(SendMessageW(wantsReturn, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTALLKEYS);
}

TEST_F(EditFixture, CutAndPasteMoveTextAndUndoTakesItBack)
{
    auto edit = make(0, u"abcdef");
    SendMessageW(edit, EM_SETSEL, 0, 3);
    SendMessageW(edit, WM_CUT, 0, 0);
    EXPECT_EQ(windowText(edit), u"def");
    // The cut leaves "def"; the caret goes to its end so that the paste appends.
    SendMessageW(edit, EM_SETSEL, 3, 3);
    SendMessageW(edit, WM_PASTE, 0, 0);
    EXPECT_EQ(windowText(edit), u"defabc");
    // Takes back the last change only, the paste; the cut stays done.
    SendMessageW(edit, EM_UNDO, 0, 0);
    EXPECT_EQ(windowText(edit), u"def");
}

TEST_F(EditFixture, APasswordEditNeitherShowsNorCopiesItsText)
{
    auto edit = make(ES_PASSWORD, u"secret");
    EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), u'*');
    // A second edit puts "kept" on the clipboard first. If the password edit copied, the paste
    // below would give "keptsecret" instead of "keptkept".
    auto other = make(0, u"kept");
    SendMessageW(other, EM_SETSEL, 0, -1);
    SendMessageW(other, WM_COPY, 0, 0);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_COPY, 0, 0);
    SendMessageW(other, EM_SETSEL, 4, 4);
    SendMessageW(other, WM_PASTE, 0, 0);
    EXPECT_EQ(windowText(other), u"keptkept");
}

TEST_F(EditFixture, ClickingPutsTheCaretNearestThePoint)
{
    auto edit = make(0, u"WWWWWWWWWW");
    click(edit, 2, 10);
    EXPECT_EQ(selection(edit).first, 0u);
    // A point near the right edge must give the end of the text, position 10.
    click(edit, 149, 10);
    EXPECT_EQ(selection(edit).first, 10u);
}

} // namespace

namespace {

// An empty result can also mean that the clipboard could not be opened or holds no Unicode text.
std::u16string clipboardUnicode()
{
    std::u16string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (auto block = GetClipboardData(CF_UNICODETEXT)) {
        // Copied before the unlock. The block belongs to the clipboard, so it is not freed here.
        text = static_cast<const char16_t*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    // The clipboard stays closed to other windows until this call, so each successful open needs
    // it.
    CloseClipboard();
    return text;
}

void putClipboardUnicode(const std::u16string& text)
{
    // ASSERT_ leaves this helper only; the calling test is marked as failed but runs on.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Room for the terminating zero: "XY" needs (2 + 1) x 2 = 6 bytes.
    auto bytes = (text.size() + 1) * sizeof(char16_t);
    // SetClipboardData requires a movable block.
    auto block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    // From here the system owns the block, so it must not be freed or written to.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

struct ClipboardKeysCase {
    const char* reason;
    DWORD style;
    std::u16string onClipboard;
    // In SendKeys notation, where ^ holds Ctrl for the key after it.
    std::u16string keys;
    std::u16string expectedText;
    // Checked in each case, so that a paste or a refused copy is seen to leave the clipboard as it
    // was.
    std::u16string expectedClipboard;
};

void PrintTo(const ClipboardKeysCase& c, std::ostream* out)
{
    *out << c.reason;
}

class EditClipboardKeys : public EditFixture, public ::testing::WithParamInterface<ClipboardKeysCase> { };

// Typed with the keyboard (SendInput) into the focused edit, as a user does.
TEST_P(EditClipboardKeys, CtrlCXAndVGoThroughTheSystemClipboard)
{
    const auto& c = GetParam();
    auto edit = make(c.style, u"abcdef");
    putClipboardUnicode(c.onClipboard);
    SetFocus(edit);
    // Selects "ab", the part that is copied, cut or replaced.
    SendMessageW(edit, EM_SETSEL, 0, 2);
    ASSERT_TRUE(SendKeys(c.keys));
    // The keys are only queued when SendKeys returns; the edit handles them here.
    duve::testing::pumpQueued();
    EXPECT_EQ(windowText(edit), c.expectedText) << c.reason;
    EXPECT_EQ(clipboardUnicode(), c.expectedClipboard) << c.reason;
}

// In the read-only case ^c first replaces "XY" on the clipboard with "ab", then ^v must change
// nothing. In the multi-line case the whole of "one\r\ntwo" takes the place of "ab" and "cdef"
// follows it.
INSTANTIATE_TEST_SUITE_P(
    Edit, EditClipboardKeys,
    ::testing::Values(
        ClipboardKeysCase{"copy leaves the text", 0, u"old", u"^c", u"abcdef", u"ab"},
        ClipboardKeysCase{"cut takes the selection out", 0, u"old", u"^x", u"cdef", u"ab"},
        ClipboardKeysCase{"paste replaces the selection", 0, u"XY", u"^v", u"XYcdef", u"XY"},
        ClipboardKeysCase{"a single line takes the text up to its first line break", 0, u"one\r\ntwo", u"^v",
                          u"onecdef", u"one\r\ntwo"},
        ClipboardKeysCase{"a multi-line edit takes every line", ES_MULTILINE, u"one\r\ntwo", u"^v", u"one\r\ntwocdef",
                          u"one\r\ntwo"},
        ClipboardKeysCase{"a read-only edit copies but does not paste", ES_READONLY, u"XY", u"^c^v", u"abcdef",
                          u"ab"},
        ClipboardKeysCase{"a password is never copied", ES_PASSWORD, u"kept", u"^c", u"abcdef", u"kept"}));

} // namespace
