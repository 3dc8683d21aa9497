// The library's message box: buttons and their words by style, the focus, the results, Enter and
// Escape, and the layout of its text and buttons.

#include "ruro/Ruro/CMultlangMessageBox.h"

#include "platform/framework/CWinApp.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs a step once the box is up, then lets the box close.
class ScriptedBox : public CMultlangMessageBox {
public:
    using CMultlangMessageBox::CMultlangMessageBox;
    using CMultlangMessageBox::button;
    // Its step answers its modal loop.
    win::ExpectedModalLoops m_answered;

    // Records the box once the base class has built it, then runs the step. Steps post their
    // commands, so these are handled only after this method has returned.
    BOOL OnInitDialog() override
    {
        BOOL result = CMultlangMessageBox::OnInitDialog();
        // A style with fewer than three buttons leaves null ones, recorded as "": Yes/No gives
        // "Yes", "No", "".
        for (int i = 0; i < 3; ++i)
            words[static_cast<std::size_t>(i)] = button(i) ? button(i)->GetWindowText().str() : "";
        // Counted from 1, so that 0 can mean that no button has the focus.
        focusedButton = 0;
        for (int i = 0; i < 3; ++i) {
            if (button(i) && ::GetFocus() == button(i)->GetSafeHwnd())
                focusedButton = i + 1;
        }
        if (CWnd* text = GetDlgItem(kTextId)) {
            RECT rect{};
            ::GetWindowRect(text->GetSafeHwnd(), &rect);
            textHeight = rect.bottom - rect.top;
        }
        // A box without a step gets no command from here and would wait for a person.
        if (step)
            step(*this);
        return result;
    }
    void post(UINT message, WPARAM wParam) { ::PostMessageW(GetSafeHwnd(), message, wParam, 0); }

    std::function<void(ScriptedBox&)> step;
    std::array<std::string, 3> words;
    int focusedButton = 0;
    int textHeight = 0;
};

// A code has a meaning only within its set: 1 is OK in set 1, Abort in set 2 and Retry in set 5.
// Code 6 is Cancel in sets 1 and 4 but OK in set 0, which has no Cancel.
TEST(MessageBoxResults, PressedCodesMapToTheSystemsResults)
{
    const struct {
        UINT set;
        int pressed;
        int result;
    } cases[] = {
        {0, 6, IDOK}, {1, 1, IDOK}, {1, 4, IDOK}, {1, 6, IDCANCEL}, {2, 1, IDABORT}, {2, 5, IDRETRY}, {2, 3, IDIGNORE},
        {3, 2, IDNO}, {3, 3, IDCANCEL}, {4, 4, IDYES}, {4, 6, IDCANCEL}, {5, 1, IDRETRY}, {5, 2, IDCANCEL}, {6, 1, IDOK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMultlangMessageBox::resultOf(c.set, c.pressed), c.result) << c.set << " " << c.pressed;
}

// Style 4 is Yes/No and 0x100 makes the second button the default. Escape arrives as IDCANCEL and
// is returned as such, although the box has no Cancel button.
TEST(MessageBoxDialog, YesNoWithTheSecondDefaultStartsOnNoAndEscapeCancels)
{
    ScriptedBox box("Delete the trace?", "Traces", 4 | 0x100, 0, nullptr, nullptr);
    box.step = [](ScriptedBox& b) { b.post(WM_COMMAND, IDCANCEL); };
    EXPECT_EQ(box.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(box.words, (std::array<std::string, 3>{"Yes", "No", ""}));
    EXPECT_EQ(box.focusedButton, 2);
}

TEST(MessageBoxDialog, ButtonsCloseTheBoxWithTheirResults)
{
    ScriptedBox box("Disk error", nullptr, 2, 0, nullptr, nullptr);
    // Button ids count up from 1001, so 1002 is the second button, Retry in this set.
    box.step = [](ScriptedBox& b) { b.post(WM_COMMAND, 1002); };
    EXPECT_EQ(box.DoModal(nullptr), IDRETRY);
    EXPECT_EQ(box.words, (std::array<std::string, 3>{"Abort", "Retry", "Ignore"}));
}

// The commands are handled in the order posted. Had Escape been let through, the result would be
// IDCANCEL.
TEST(MessageBoxDialog, OptionTwoIgnoresEnterAndEscape)
{
    ScriptedBox box("Wait", "", 1, CMultlangMessageBox::kIgnoreEnterAndEscape, nullptr, nullptr);
    box.step = [](ScriptedBox& b) {
        b.post(WM_COMMAND, IDCANCEL);
        b.post(WM_COMMAND, IDOK);
        b.post(WM_COMMAND, 1001);
    };
    EXPECT_EQ(box.DoModal(nullptr), IDOK) << "only the button closed it";
}

TEST(MessageBoxDialog, TwoLinesMakeThreeLineHeights)
{
    ScriptedBox oneLine("Line", "", 0, 0, nullptr, nullptr);
    oneLine.step = [](ScriptedBox& b) { b.post(WM_COMMAND, 1001); };
    oneLine.DoModal(nullptr);
    ScriptedBox twoLines("Line\nLine", "", 0x30, 0, nullptr, nullptr);
    twoLines.step = [](ScriptedBox& b) { b.post(WM_COMMAND, 1001); };
    EXPECT_EQ(twoLines.DoModal(nullptr), IDOK);
    // One line: 2 line heights + 5; two lines: 3 line heights + 5.
    int lineHeight = oneLine.textHeight - 5;
    ASSERT_GT(lineHeight, 0);
    // lineHeight holds two line heights here, hence the halving. With lines of 16 pixels, one line
    // gives 37, less 5 is 32, and two lines must give 32 / 2 * 3 + 5 = 53.
    EXPECT_EQ(twoLines.textHeight, lineHeight / 2 * 3 + 5);
    EXPECT_EQ(twoLines.words[0], "OK");
}

// The buttons sit inside the box, above its bottom edge, whatever its caption and buttons.
TEST(MessageBoxDialog, TheButtonsLieInsideTheBox)
{
    const struct {
        const char* title;
        UINT style;
    } cases[] = {{"", 0}, {"Error", 0}, {"Traces", 4}, {"Save", 3}, {nullptr, 0x30}};
    for (const auto& c : cases) {
        ScriptedBox box("Can't open link:\n\nThere is no application associated with the link.", c.title, c.style, 0,
            nullptr, nullptr);
        // Stays -1 if the step never runs, so a box that was not measured fails too.
        int outside = -1;
        box.step = [&outside](ScriptedBox& b) {
            // GetWindowRect answers in screen coordinates, so the client area is mapped to them
            // before the comparison, as two corner points.
            RECT client{};
            ::GetClientRect(b.GetSafeHwnd(), &client);
            ::MapWindowPoints(b.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
            outside = 0;
            for (int i = 0; i < 3; ++i) {
                RECT button{};
                // Absent buttons are skipped. A button that just touches an edge counts as inside.
                if (b.button(i) && ::GetWindowRect(b.button(i)->GetSafeHwnd(), &button)
                    && (button.left < client.left || button.right > client.right || button.bottom > client.bottom))
                    ++outside;
            }
            b.post(WM_COMMAND, 1001);
        };
        box.DoModal(nullptr);
        EXPECT_EQ(outside, 0) << (c.title ? c.title : "(no title)") << " " << c.style;
    }
}

// Asked while the user works in a modeless pop-up of the main window: the box belongs to the
// pop-up, and the pop-up and the main window under it take no input until it closes; then both
// windows come back, the pop-up in front.
TEST(MessageBoxDialog, TheWindowsUnderTheBoxTakeNoInputUntilItCloses)
{
    CWinApp app("BoxOwnerTest");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, 0));
    app.m_pMainWnd = &main;
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, nullptr, "keyboard", WS_POPUP | WS_VISIBLE, CRect(20, 20, 200, 120), &main, 0));
    ::SetActiveWindow(popup.m_hWnd);
    // Both start as true, so that the checks for disabled windows fail if the step never runs.
    bool mainEnabled = true;
    bool popupEnabled = true;
    HWND owner = nullptr;
    ScriptedBox box("Save the trace?", nullptr, MB_YESNO, 0, nullptr, nullptr);
    box.step = [&](ScriptedBox& b) {
        // Must be asked while the box is up, since both windows are enabled again once DoModal
        // returns.
        mainEnabled = ::IsWindowEnabled(main.m_hWnd);
        popupEnabled = ::IsWindowEnabled(popup.m_hWnd);
        owner = ::GetWindow(b.m_hWnd, GW_OWNER);
        // The second button of a Yes/No box is No, hence IDNO.
        b.post(WM_COMMAND, CMultlangMessageBox::kFirstButtonId + 1);
    };
    // The main window is passed in, yet the owner must be the active pop-up: a box owned by the
    // main window would leave the pop-up out of the chain.
    EXPECT_EQ(box.DoModal(&main), IDNO);
    EXPECT_EQ(owner, popup.m_hWnd);
    EXPECT_FALSE(mainEnabled);
    EXPECT_FALSE(popupEnabled);
    EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));
    EXPECT_TRUE(::IsWindowEnabled(popup.m_hWnd));
    EXPECT_EQ(::GetActiveWindow(), popup.m_hWnd);
    // Cleared before the window goes, so that the application does not point to a destroyed one.
    // The pop-up goes first because destroying its owner would destroy it as well.
    app.m_pMainWnd = nullptr;
    popup.DestroyWindow();
    main.DestroyWindow();
}

} // namespace
