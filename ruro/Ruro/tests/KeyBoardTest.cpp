// The on-screen keyboard: layouts, keys typing into the entry field, the Shift latch, OK and
// Enter writing back, OK without a target, and a combo box as the target.

#include "ruro/Ruro/CComboSoft.h"
#include "ruro/Ruro/CKeyBoard.h"
#include "ruro/Ruro/KeyboardType.h"
#include "ruro/Ruro/CValidateAlphaNumEdit.h"
#include "ruro/Ruro/tests/FieldTestSupport.h"

#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>

using ruro::testing::windowText;

namespace {

// Plays a scripted list of key places against the on-screen keyboard inside its modal loop, then
// checks the labels, the caption, the entry text and what reached the target. A test fills places,
// calls DoModal and reads the recorded members afterwards. OnInitDialog records the windows and
// labels and posts the first step; OnNextStep presses one key per message and posts the next. When
// the list runs out the script ends the dialog with IDCANCEL, so IDOK means that a key closed the
// keyboard.
constexpr UINT kNextKeyBoardStep = WM_APP + 9;

// Keys pressed by their place in the template (their original QWERTY ids), one per step, so that
// what a key synthesises is handled before the next one.
class ScriptedKeyBoard : public CKeyBoard {
public:
    using CKeyBoard::CKeyBoard;
    // Its script answers its modal loop.
    win::ExpectedModalLoops m_answered;

    BOOL OnInitDialog() override
    {
        // Filled before the base class sets up the layout, while each child still has its template
        // id. Later, a layout that changes ids would put windows under the wrong place.
        for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            m_byPlace[::GetDlgCtrlID(child)] = child;
        BOOL result = CKeyBoard::OnInitDialog();
        // Read after the base class has run, so these are the texts of the chosen layout under the
        // template's ids: with AZERTY, labels[6090] is "A".
        for (const auto& [place, window] : m_byPlace)
            labels[place] = CWnd::FromHandle(window)->GetWindowText().str();
        caption = GetWindowText().str();
        ::PostMessageW(GetSafeHwnd(), kNextKeyBoardStep, 0, 0);
        return result;
    }
    LRESULT OnNextStep(WPARAM, LPARAM)
    {
        // A touched key acts through the queue: the next step waits until that is all handled (or
        // gives up on a queue that never empties, which fails the test instead of hanging it).
        if (byTouch && ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0 && ++m_waits < kMostWaits) {
            ::PostMessageW(GetSafeHwnd(), kNextKeyBoardStep, 0, 0);
            return 0;
        }
        // The count is per step: 999 reposts at most, and the 1000th look at a busy queue goes on
        // with the script.
        m_waits = 0;
        // The entry is read before EndDialog, while its window surely still exists.
        if (places.empty()) {
            typed = windowText(m_entry);
            EndDialog(IDCANCEL);
            return 0;
        }
        int place = places.front();
        places.pop_front();
        // The place only finds the window. The command carries the id the window has now, so the
        // press follows the current layout, and the zero high word of WPARAM is BN_CLICKED.
        HWND key = m_byPlace[place];
        if (byTouch)
            duve::testing::tap(key);
        else
            SendMessage(WM_COMMAND, static_cast<WPARAM>(::GetDlgCtrlID(key)), reinterpret_cast<LPARAM>(key));
        ::PostMessageW(GetSafeHwnd(), kNextKeyBoardStep, 0, 0);
        return 0;
    }

    // Consumed from the front. An empty list closes the keyboard at its first step.
    std::deque<int> places;
    // True taps the key with real input, which arrives through the queue; false sends WM_COMMAND,
    // handled before SendMessage returns.
    bool byTouch = false;
    std::map<int, std::string> labels;
    std::string caption;
    // Filled only when the script runs out, not when a key closes the keyboard.
    std::string typed;

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kMostWaits = 1000;
    int m_waits = 0;
    std::map<int, HWND> m_byPlace;
};

BEGIN_MESSAGE_MAP(ScriptedKeyBoard, CKeyBoard)
    ON_MESSAGE(kNextKeyBoardStep, OnNextStep)
END_MESSAGE_MAP()

constexpr int kQ = 6090, kW = 6096, kA = 6074, kZ = 6099, kM = 6086, kSemicolon = 6101, kE = 6078;
constexpr int kShift = 6019, kThree = 6303, kBackslash = 6058, kOk = 6067, kEnter = 6052;
constexpr int kSpace = 6105, kBackspace = 6054;

class KeyBoardTest : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test creates a target without a
    // parent.
    void SetUp() override { ASSERT_TRUE(m_parent.create()); }
    void TearDown() override { m_parent.DestroyWindow(); }

    ruro::testing::RecordingParent m_parent;
};

// The places Q, W, E and ";" carry A, Z, E and M here, and without Shift they type "azem".
TEST_F(KeyBoardTest, AzertyTypesAAtTheQPlaceAndSwapsWZAndTheMKey)
{
    ScriptedKeyBoard keyboard;
    keyboard.SetKeyBoardType(kAzertyKeyboard);
    keyboard.places = {kQ, kW, kE, kSemicolon};
    EXPECT_EQ(keyboard.DoModal(), IDCANCEL);
    EXPECT_EQ(keyboard.labels[kQ], "A");
    EXPECT_EQ(keyboard.labels[kA], "Q");
    EXPECT_EQ(keyboard.labels[kW], "Z");
    EXPECT_EQ(keyboard.labels[kZ], "W");
    EXPECT_EQ(keyboard.labels[kM], ";");
    EXPECT_EQ(keyboard.labels[kSemicolon], "M");
    EXPECT_EQ(keyboard.typed, "azem");
}

// Ten keys in the first row take A to J and nine in the second K to S, which leaves T for the
// first key of the third.
TEST_F(KeyBoardTest, TheAlphabeticalLayoutRunsOverTheRows)
{
    ScriptedKeyBoard keyboard;
    keyboard.SetKeyBoardType(kAlphabeticalKeyboard);
    keyboard.places = {kQ, kW, kA};
    keyboard.DoModal();
    EXPECT_EQ(keyboard.labels[kQ], "A");
    EXPECT_EQ(keyboard.labels[6088], "I") << "O, the ninth key of the first row";
    EXPECT_EQ(keyboard.labels[kA], "K") << "the second row starts at K";
    EXPECT_EQ(keyboard.labels[kZ], "T") << "the third row starts at T";
    EXPECT_EQ(keyboard.typed, "abk");
}

// Keys touched as a user does: a key that took the focus would get the keys it makes itself.
TEST_F(KeyBoardTest, TouchedKeysTypeLettersDigitsSpaceAndBackspaceIntoTheEntryField)
{
    ScriptedKeyBoard keyboard;
    keyboard.byTouch = true;
    keyboard.places = {kQ, kThree, kSpace, kE, kBackspace, kW, kShift, kThree};
    keyboard.DoModal();
    // The entry goes "q", "q3", "q3 ", "q3 e", back to "q3 ", then "q3 w", and the shifted 3 adds
    // "|".
    EXPECT_EQ(keyboard.typed, "q3 w|");
    // A capture left behind by a tap would keep sending mouse input to that key.
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Each Shift changes one key only: 3 gives "|" then "3", the backslash key "#" then a backslash, Q
// "Q" then "q".
TEST_F(KeyBoardTest, ShiftIsOneShot)
{
    ScriptedKeyBoard keyboard;
    keyboard.places = {kShift, kThree, kThree, kShift, kBackslash, kBackslash, kShift, kQ, kQ};
    keyboard.DoModal();
    EXPECT_EQ(keyboard.typed, "|3#\\Qq");
    EXPECT_FALSE(keyboard.m_bShift);
}

// With a target, OK ends the dialog itself. Without one the script runs on to its end, hence
// IDCANCEL and a filled typed.
TEST_F(KeyBoardTest, OkWritesBackAndWithoutATargetDoesNothing)
{
    CValidateAlphaNumEdit target;
    ASSERT_TRUE(target.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &m_parent, 12));
    target.SetTitle("Name:");
    ScriptedKeyBoard keyboard(&target);
    keyboard.places = {kE, kOk};
    EXPECT_EQ(keyboard.DoModal(), IDOK);
    EXPECT_EQ(windowText(target), "e");
    EXPECT_EQ(keyboard.caption, "Name");

    ScriptedKeyBoard alone;
    alone.places = {kE, kOk};
    EXPECT_EQ(alone.DoModal(), IDCANCEL) << "OK wrote nowhere and the keyboard stayed open";
    EXPECT_EQ(alone.typed, "e");
}

// Nothing is typed, so the "x" must survive the trip through the keyboard. The caption joins both
// titles and drops the colon: "Enter the " and "Fibre:" give "Enter the Fibre".
TEST_F(KeyBoardTest, AComboTargetGivesItsTitlesThroughTheCombo)
{
    CAlphaNumCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 40, 200, 160), &m_parent, 66));
    combo.SetWindowText("x");
    combo.SetTitle("Fibre:");
    combo.SetFirstTitle("Enter the ");
    combo.LimitText(20);
    EXPECT_EQ(combo.GetTitle(), "Fibre:") << "the edit part was attached at creation";
    ScriptedKeyBoard keyboard(&combo);
    keyboard.places = {kEnter};
    EXPECT_EQ(keyboard.DoModal(), IDOK);
    EXPECT_EQ(keyboard.caption, "Enter the Fibre");
    EXPECT_EQ(windowText(combo), "x");
}

// Enter adds "\r\n" here, so the script needs OK to close with IDOK.
TEST_F(KeyBoardTest, MultiLineTargetGetsAMultiLineEntryWhereEnterBreaksTheLine)
{
    CValidateAlphaNumEdit target;
    ASSERT_TRUE(target.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_NUMBER, CRect(0, 0, 200, 60), &m_parent, 13));
    ScriptedKeyBoard keyboard(&target);
    keyboard.places = {kThree, kEnter, kThree, kOk};
    EXPECT_EQ(keyboard.DoModal(), IDOK);
    EXPECT_EQ(windowText(target), "3\r\n3") << "Enter broke the line instead of closing";
}

// A keyboard whose entry field starts with a font far too large for the keys.
class LargeFontKeyBoard : public ScriptedKeyBoard {
public:
    using ScriptedKeyBoard::ScriptedKeyBoard;

    // The font goes in before the base class runs, so that the fitting starts from -90; the
    // entry's font is read back afterwards.
    BOOL OnInitDialog() override
    {
        m_large.CreateFont(-90, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Arial");
        ::SendMessageW(::GetDlgItem(GetSafeHwnd(), kEntryId), WM_SETFONT,
            reinterpret_cast<WPARAM>(m_large.GetSafeHandle()), FALSE);
        BOOL result = ScriptedKeyBoard::OnInitDialog();
        LOGFONTW font{};
        ::GetObjectW(reinterpret_cast<HGDIOBJ>(m_entry.SendMessage(WM_GETFONT)), sizeof font, &font);
        fittedHeight = font.lfHeight;
        return result;
    }

    // Stays 0 if the font cannot be read, which fails the test's first check.
    LONG fittedHeight = 0;

private:
    // A member because WM_SETFONT hands over a handle without copying the font: it must exist as
    // long as the entry uses it.
    CFont m_large;
};

TEST_F(KeyBoardTest, KeysFontShrinksUntilTheTextsFit)
{
    LargeFontKeyBoard keyboard;
    keyboard.places = {};
    keyboard.DoModal();
    EXPECT_LT(keyboard.fittedHeight, 0) << "the sign of the height is kept";
    EXPECT_GT(keyboard.fittedHeight, -90) << "smaller than the font that did not fit";
    EXPECT_LE(keyboard.fittedHeight, -8) << "never below 8 in magnitude";
}

} // namespace
