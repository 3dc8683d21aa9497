// The keypad on a numeric field: keys typed one after the other, Enter writing back an accepted
// value, refusal of a value out of bounds, keys disabled by format, the caption and the font.

#include "ruro/Ruro/CKeyPad.h"
#include "ruro/Ruro/KeyboardCaption.h"
#include "ruro/Ruro/tests/FieldTestSupport.h"

#include "platform/framework/CWinApp.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using ruro::testing::Report;
using ruro::testing::windowText;

namespace {

constexpr UINT kNextKeyPadStep = WM_APP + 7;

// Presses the keys one at a time, each after what the one before posted has been handled.
class ScriptedKeyPad : public CKeyPad {
public:
    using CKeyPad::CKeyPad;
    // Its script answers its modal loop.
    win::ExpectedModalLoops m_answered;

    BOOL OnInitDialog() override
    {
        BOOL result = CKeyPad::OnInitDialog();
        // A refused value's message box would wait for a person.
        m_entry.EnableErrorDialog(FALSE);
        for (int id : {6048, 6057, 6004, 6005, 6054})
            enabled[id] = ::IsWindowEnabled(::GetDlgItem(GetSafeHwnd(), id)) != FALSE;
        pointCaption = GetDlgItem(6048)->GetWindowText().str();
        caption = GetWindowText().str();
        ::PostMessageW(GetSafeHwnd(), kNextKeyPadStep, 0, 0);
        return result;
    }
    LRESULT OnNextStep(WPARAM, LPARAM)
    {
        // A touched key acts through the queue: the next step waits until that is all handled (or
        // gives up on a queue that never empties, which fails the test instead of hanging it).
        if (byTouch && ::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0 && ++m_waits < kMostWaits) {
            ::PostMessageW(GetSafeHwnd(), kNextKeyPadStep, 0, 0);
            return 0;
        }
        m_waits = 0;
        if (!m_placed) {
            ::GetWindowRect(GetSafeHwnd(), &place);
            m_placed = true;
        }
        if (keys.empty()) {
            // The script is over and the pad still open: leave it as Esc does.
            EndDialog(0);
            return 0;
        }
        int id = keys.front();
        keys.pop_front();
        if (id == -1)
            entryAfterTyping = windowText(m_entry);
        else if (byTouch)
            duve::testing::tap(GetDlgItem(id)->GetSafeHwnd());
        else
            SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        ::PostMessageW(GetSafeHwnd(), kNextKeyPadStep, 0, 0);
        return 0;
    }

    std::deque<int> keys;
    bool byTouch = false;
    std::map<int, bool> enabled;
    std::string pointCaption;
    std::string caption;
    std::string entryAfterTyping;
    // Where the pad stood once shown.
    RECT place {};

    DECLARE_MESSAGE_MAP()

private:
    static constexpr int kMostWaits = 1000;
    int m_waits = 0;
    bool m_placed = false;
};

BEGIN_MESSAGE_MAP(ScriptedKeyPad, CKeyPad)
    ON_MESSAGE(kNextKeyPadStep, OnNextStep)
END_MESSAGE_MAP()

class KeyPadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.create());
        m_target.SetWndForMessage(&m_parent);
    }
    void TearDown() override { m_parent.DestroyWindow(); }
    void create(UINT format)
    {
        m_target.SetFormat(format);
        ASSERT_TRUE(m_target.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &m_parent, 77));
    }
    // The host's side: the keyboard flag around the pad, and the report after OK.
    INT_PTR run(ScriptedKeyPad& pad)
    {
        m_target.m_bKeyboardOpen = TRUE;
        INT_PTR result = pad.DoModal();
        if (result == IDOK)
            m_target.reportEntry(kEntryFromKeyboard);
        m_target.m_bKeyboardOpen = FALSE;
        return result;
    }

    ruro::testing::RecordingParent m_parent;
    ruro::testing::RecordingField m_target;
};

TEST_F(KeyPadTest, OneTwoPointFiveEnterLeavesTwelveAndAHalfAndReportsIt)
{
    create(CNumericEdit::Decimal);
    ScriptedKeyPad pad(&m_target);
    pad.keys = {6301, 6302, 6048, 6305, -1, 6052};
    EXPECT_EQ(run(pad), IDOK);
    EXPECT_EQ(pad.entryAfterTyping, "12.5");
    EXPECT_EQ(windowText(m_target), "12.5");
    EXPECT_EQ(m_parent.reports.back(), (Report{RURO_WM_ENTRY, 77, kEntryFromKeyboard}));
    m_target.SetFocus();
    m_parent.SetFocus();
    EXPECT_EQ(windowText(m_target), "12.5") << "leaving the field keeps the typed fraction";
}

// Whatever its template's place (its corner of the screen), the pad comes up beside its field,
// inside the screen, over neither the field nor the screen's edge.
TEST_F(KeyPadTest, ThePadComesUpBesideItsFieldInsideTheScreen)
{
    constexpr RECT kWindow {250, 200, 750, 700};
    m_parent.MoveWindow(kWindow.left, kWindow.top, kWindow.right - kWindow.left, kWindow.bottom - kWindow.top);
    CWinApp program("KeyPadTest");
    program.m_pMainWnd = &m_parent;
    create(CNumericEdit::Decimal);
    ScriptedKeyPad pad(&m_target);
    run(pad);
    program.m_pMainWnd = nullptr;
    RECT field {};
    ::GetWindowRect(m_target.GetSafeHwnd(), &field);
    ASSERT_GT(pad.place.right - pad.place.left, 0);
    RECT common {};
    EXPECT_FALSE(::IntersectRect(&common, &pad.place, &field)) << "over its field";
    EXPECT_GE(pad.place.left, 0);
    EXPECT_GE(pad.place.top, 0);
    EXPECT_LE(pad.place.right, ::GetSystemMetrics(SM_CXSCREEN));
    EXPECT_LE(pad.place.bottom, ::GetSystemMetrics(SM_CYSCREEN));
    const bool beside = pad.place.left == field.right || pad.place.right == field.left || pad.place.top == field.bottom
        || pad.place.bottom == field.top;
    EXPECT_TRUE(beside) << "the pad touches a side of its field";
}

// Keys touched as a user does: the entry field keeps the focus, so that the caret key's
// synthesised arrow reaches it.
TEST_F(KeyPadTest, TouchedKeysTypeIntoTheEntryFieldAndEnterWritesBack)
{
    create(CNumericEdit::Decimal);
    ScriptedKeyPad pad(&m_target);
    pad.byTouch = true;
    pad.keys = {6301, 6309, 6054, 6302, 6305, 6001, 6048, 6004, -1, 6052};
    EXPECT_EQ(run(pad), IDOK);
    EXPECT_EQ(pad.entryAfterTyping, "12.5") << "\"<\" moved the caret back one; the disabled \":\" typed nothing";
    EXPECT_EQ(windowText(m_target), "12.5");
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(KeyPadTest, AValueOutOfBoundsKeepsThePadOpenAndTheTargetUnchanged)
{
    create(CNumericEdit::Integer);
    m_target.SetMaxValue(10);
    m_target.SetWindowText("3");
    ScriptedKeyPad pad(&m_target);
    pad.keys = {6054, 6302, 6300, 6052};
    EXPECT_EQ(run(pad), 0) << "closed by the script, not by Enter";
    EXPECT_EQ(windowText(m_target), "3");
    EXPECT_EQ(pad.entry().m_strMax, "10");
    EXPECT_FALSE(pad.enabled[6048]) << "no point for an integer";
}

TEST_F(KeyPadTest, SignKeyAndCommaPoint)
{
    create(CNumericEdit::Decimal);
    m_target.SetPeriodFormat(CNumericEdit::kPeriodComma);
    m_target.SetWindowText("12");
    m_target.SetTitle("Length:");
    m_target.SetFirstTitle("Enter the ");
    ScriptedKeyPad pad(&m_target);
    pad.keys = {6057, -1, 6052};
    EXPECT_EQ(run(pad), IDOK);
    EXPECT_EQ(pad.entryAfterTyping, "-12");
    EXPECT_EQ(pad.pointCaption, ",");
    EXPECT_EQ(pad.caption, "Enter the Length");
}

TEST_F(KeyPadTest, ADateFieldDisablesTheKeysItCannotUse)
{
    create(CNumericEdit::Date);
    ScriptedKeyPad pad(&m_target);
    pad.DoModal();
    for (int id : {6048, 6057, 6004, 6005, 6054})
        EXPECT_FALSE(pad.enabled[id]) << id;
}

TEST(KeyPadFont, FollowsTheScreenWidth)
{
    const struct {
        int width;
        LONG height;
        LONG charWidth;
        LONG weight;
    } cases[] = {{640, -13, -10, 400}, {800, -17, -13, 500}, {1024, -21, -16, 900}};
    for (const auto& c : cases) {
        auto font = CKeyPad::fontFor(c.width);
        EXPECT_EQ(font.lfHeight, c.height) << c.width;
        EXPECT_EQ(font.lfWidth, c.charWidth) << c.width;
        EXPECT_EQ(font.lfWeight, c.weight) << c.width;
    }
}

TEST(KeyboardCaptionText, OneTrailingColonIsDropped)
{
    EXPECT_EQ(keyboardCaption(nullptr, "Name:"), "Name");
    EXPECT_EQ(keyboardCaption("", "Name::"), "Name:");
    EXPECT_EQ(keyboardCaption("Fibre ", "Name"), "Fibre Name");
    EXPECT_EQ(keyboardCaption(nullptr, nullptr), "");
}

} // namespace
