#include "MessageBoxRecorder.h"
#include "SampleIds.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/DataExchange.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

// The settings dialog of the sample resources; once it is up, it runs the test's script from
// inside its own modal loop.
class CSettingsDlg : public CDialog {
public:
    CSettingsDlg() : CDialog(IDD_SETTINGS) { }

    int m_pulses = 10;
    double m_index = 1.4682;
    CString m_name = "fibre";
    int m_averaging = 1;
    int m_units = 1;
    int m_wavelength = 1;
    int m_fibre = 2;
    std::function<void(CSettingsDlg&)> m_script;
    // Its script answers its modal loop.
    win::ExpectedModalLoops m_answered;
    // Where its initialisation moves it, when it does.
    std::optional<POINT> m_place;

    BOOL OnInitDialog() override
    {
        for (const char16_t* text : {u"1310 nm", u"1550 nm", u"1625 nm"})
            SendDlgItemMessage(IDC_WAVELENGTH, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        for (const char16_t* text : {u"A", u"B", u"C"})
            SendDlgItemMessage(IDC_FIBRES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        CDialog::OnInitDialog();
        if (m_place)
            SetWindowPos(nullptr, m_place->x, m_place->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, IDC_PULSES, m_pulses);
        DDV_MinMaxInt(dx, m_pulses, 1, 100);
        DDX_Text(dx, IDC_INDEX, m_index);
        DDV_MinMaxDouble(dx, m_index, 1.0, 2.0);
        DDX_Text(dx, IDC_NAME, m_name);
        DDV_MaxChars(dx, m_name, 10);
        DDX_Check(dx, IDC_AVERAGING, m_averaging);
        DDX_Radio(dx, IDC_METRES, m_units);
        DDX_CBIndex(dx, IDC_WAVELENGTH, m_wavelength);
        DDX_LBIndex(dx, IDC_FIBRES, m_fibre);
    }

    // A key pressed on the focused control, through the dialog's message chain.
    void press(int key)
    {
        MSG msg;
        msg.hwnd = ::GetFocus();
        msg.message = WM_KEYDOWN;
        msg.wParam = static_cast<WPARAM>(key);
        if (!PreTranslateMessage(&msg))
            ::SendMessageW(msg.hwnd, WM_KEYDOWN, msg.wParam, 0);
    }
    void type(const char* text)
    {
        HWND edit = ::GetFocus();
        ::SendMessageW(edit, EM_SETSEL, 0, -1);
        for (const char* c = text; *c; ++c)
            ::SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(*c), 1);
    }
    int focusedId() const { return ::GetDlgCtrlID(::GetFocus()); }
    CString itemText(int id) const
    {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }

protected:
    LRESULT OnRunScript(WPARAM, LPARAM)
    {
        if (m_script)
            m_script(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSettingsDlg, CDialog)
    ON_MESSAGE(WM_RUN_SCRIPT, OnRunScript)
END_MESSAGE_MAP()

class DialogExchange : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxes.clear();
        SetMessageBoxHook(&recordAndPressOk);
    }
    void TearDown() override { SetMessageBoxHook(nullptr); }
};

// A dialog whose OK goes on after ending it, as a handler that saves or waits does.
class CEndingDlg : public CSettingsDlg {
public:
    bool m_endingAfterOk = false;

protected:
    void OnOK() override
    {
        CSettingsDlg::OnOK();
        m_endingAfterOk = win::modalLoopEnding();
    }
};

// Automated input waits on this: between a tapped OK and the return of the modal loop, the loop
// is ending, and not while the dialog is up nor once it has gone.
TEST_F(DialogExchange, TheModalLoopIsEndingFromATappedOkToItsReturn)
{
    CEndingDlg dialog;
    bool endingWhileUp = true;
    dialog.m_script = [&](CSettingsDlg& dlg) {
        endingWhileUp = win::modalLoopEnding();
        duve::testing::tap(::GetDlgItem(dlg.m_hWnd, IDOK));
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(endingWhileUp);
    EXPECT_TRUE(dialog.m_endingAfterOk);
    EXPECT_FALSE(win::modalLoopEnding()) << "the loop has returned";
}

TEST_F(DialogExchange, ValuesGoToTheControlsAndComeBackTypedTabbedAndConfirmed)
{
    CSettingsDlg dialog;
    std::vector<std::string> seen;
    dialog.m_script = [&](CSettingsDlg& dlg) {
        seen = {dlg.itemText(IDC_PULSES).str(), dlg.itemText(IDC_INDEX).str(), dlg.itemText(IDC_NAME).str()};
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_AVERAGING, BM_GETCHECK), BST_CHECKED);
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_FEET, BM_GETCHECK), BST_CHECKED);
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_METRES, BM_GETCHECK), BST_UNCHECKED);
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_WAVELENGTH, CB_GETCURSEL), 1);
        EXPECT_EQ(dlg.SendDlgItemMessage(IDC_FIBRES, LB_GETCURSEL), 2);

        EXPECT_EQ(dlg.focusedId(), IDC_PULSES) << "the first tab stop has the focus";
        dlg.type("42");
        dlg.press(VK_TAB);
        EXPECT_EQ(dlg.focusedId(), IDC_INDEX);
        dlg.type("1.5");
        dlg.press(VK_TAB);
        dlg.type("span 3");
        dlg.SendDlgItemMessage(IDC_METRES, BM_CLICK);
        dlg.SendDlgItemMessage(IDC_AVERAGING, BM_CLICK);
        dlg.SendDlgItemMessage(IDC_WAVELENGTH, CB_SETCURSEL, 2);
        dlg.SendDlgItemMessage(IDC_FIBRES, LB_SETCURSEL, 0);
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_NAME));
        dlg.press(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(seen, (std::vector<std::string>{"10", "1.4682", "fibre"}));
    EXPECT_EQ(dialog.m_pulses, 42);
    EXPECT_EQ(dialog.m_index, 1.5);
    EXPECT_EQ(dialog.m_name, "span 3");
    EXPECT_EQ(dialog.m_averaging, 0);
    EXPECT_EQ(dialog.m_units, 0);
    EXPECT_EQ(dialog.m_wavelength, 2);
    EXPECT_EQ(dialog.m_fibre, 0);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is gone";
    EXPECT_TRUE(g_boxes.empty());
}

struct RejectedCase {
    int id;
    const char* typed;
    const char16_t* message;
    const char* why;
};

TEST_F(DialogExchange, AFailedValidationKeepsTheDialogOpenOnTheFaultyControl)
{
    const RejectedCase cases[] = {
        {IDC_PULSES, "500", u"Please enter an integer between 1 and 100.", "above the range"},
        {IDC_PULSES, "4x", u"Please enter an integer.", "not a number"},
        {IDC_INDEX, "abc", u"Please enter a number.", "not a real number"},
        {IDC_INDEX, "2.5", u"Please enter a number between 1 and 2.", "above the real range"},
    };
    for (const auto& c : cases) {
        g_boxes.clear();
        CSettingsDlg dialog;
        int focusAfterFailure = 0;
        bool openAfterFailure = false;
        dialog.m_script = [&](CSettingsDlg& dlg) {
            dlg.GotoDlgCtrl(dlg.GetDlgItem(c.id));
            dlg.type(c.typed);
            dlg.press(VK_RETURN);
            openAfterFailure = ::IsWindow(dlg.m_hWnd) && ::IsWindowVisible(dlg.m_hWnd);
            focusAfterFailure = dlg.focusedId();
            dlg.press(VK_ESCAPE);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.why;
        EXPECT_TRUE(openAfterFailure) << c.why;
        EXPECT_EQ(focusAfterFailure, c.id) << c.why;
        EXPECT_EQ(g_boxes, std::vector<std::u16string>{c.message}) << c.why;
    }
}

TEST_F(DialogExchange, AMaximumLengthAlsoLimitsTheEdit)
{
    CSettingsDlg dialog;
    dialog.m_script = [](CSettingsDlg& dlg) {
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_NAME));
        dlg.type("a name too long");
        dlg.press(VK_RETURN);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_name, "a name too");
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(DialogExchange, CancelLeavesTheMembersAlone)
{
    CSettingsDlg dialog;
    dialog.m_script = [](CSettingsDlg& dlg) {
        dlg.type("77");
        dlg.press(VK_ESCAPE);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_pulses, 10);
}

// A dialog opened without a parent while the user works in a dialog belongs to that dialog, which
// it holds, and the user is back in it when it ends; also when another window is the active one as
// it opens (a keyboard opened from a field before X made the field's dialog active), and in a
// program without a main window (a gallery): the dialog cannot be ended under it.
TEST_F(DialogExchange, WithoutAParentTheOwnerIsTheDialogInItsModalLoop)
{
    CWinApp app("OwnerTest");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    const struct {
        const char* name;
        bool mainWindow;
        bool mainActive;
    } cases[] = {
        {"the dialog active", true, false},
        {"the main window active", true, true},
        {"no main window", false, false},
        {"no main window, the other window active", false, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        app.m_pMainWnd = test.mainWindow ? &main : nullptr;
        CSettingsDlg outer;
        HWND owner = nullptr;
        bool outerEnabled = true;
        HWND activeAfter = nullptr;
        HWND outerWindow = nullptr;
        outer.m_script = [&](CSettingsDlg& dlg) {
            outerWindow = dlg.m_hWnd;
            if (test.mainActive)
                ::SetActiveWindow(main.m_hWnd);
            CSettingsDlg inner;
            inner.m_script = [&](CSettingsDlg& in) {
                owner = ::GetWindow(in.m_hWnd, GW_OWNER);
                outerEnabled = ::IsWindowEnabled(outerWindow) != FALSE;
                in.press(VK_ESCAPE);
            };
            inner.DoModal();
            activeAfter = ::GetActiveWindow();
            dlg.press(VK_ESCAPE);
        };
        outer.DoModal();
        ASSERT_NE(outerWindow, nullptr);
        EXPECT_EQ(owner, outerWindow);
        EXPECT_FALSE(outerEnabled) << "the dialog behind took input";
        EXPECT_EQ(activeAfter, outerWindow);
    }
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

// The window the user works in, without a main window and no modal loop running (a gallery's
// window shown on its own): a dialog opened without a parent holds it.
TEST_F(DialogExchange, WithoutAParentOrAMainWindowTheOwnerIsTheActiveWindow)
{
    CWnd shown;
    ASSERT_TRUE(shown.CreateEx(0, nullptr, "gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    ::SetActiveWindow(shown.m_hWnd);
    CSettingsDlg dialog;
    HWND owner = nullptr;
    bool shownEnabled = true;
    dialog.m_script = [&](CSettingsDlg& dlg) {
        owner = ::GetWindow(dlg.m_hWnd, GW_OWNER);
        shownEnabled = ::IsWindowEnabled(shown.m_hWnd) != FALSE;
        dlg.press(VK_ESCAPE);
    };
    dialog.DoModal();
    EXPECT_EQ(owner, shown.m_hWnd);
    EXPECT_FALSE(shownEnabled) << "the window behind took input";
    EXPECT_TRUE(::IsWindowEnabled(shown.m_hWnd)) << "and has it back";
    shown.DestroyWindow();
}

// A dialog ended by its program while a keyboard of one of its fields is up takes the keyboard
// with it, as a cancel: the keyboard's OK, tapped after, finds nothing to act on. A question opened
// after the end (a handler that goes on after ending its dialog) is not ended by it.
TEST_F(DialogExchange, ADialogEndedUnderItsKeyboardTakesTheKeyboardWithIt)
{
    CSettingsDlg outer;
    INT_PTR keyboardAnswer = 0;
    INT_PTR questionAnswer = 0;
    outer.m_script = [&](CSettingsDlg& dlg) {
        CSettingsDlg keyboard;
        keyboard.m_script = [&](CSettingsDlg& in) {
            dlg.EndDialog(IDOK);
            CSettingsDlg question;
            question.m_script = [](CSettingsDlg& box) { box.press(VK_RETURN); };
            questionAnswer = question.DoModal();
            in.PostMessage(WM_COMMAND, IDOK);
        };
        keyboardAnswer = keyboard.DoModal();
    };
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_EQ(keyboardAnswer, IDCANCEL) << "the keyboard outlived its dialog";
    EXPECT_EQ(questionAnswer, IDOK) << "the question asked after the end was cut short";
}

// Where a dialog whose template gives no place of its own (0, 0, no DS_CENTER) comes up over an
// owner away from the screen's corner: a modal one is centred on its owner, one its
// initialisation moved stays there, and a modeless one keeps the template's place in the owner.
TEST_F(DialogExchange, AModalDialogNotPlacedByItsInitialisationIsCentredOnItsOwner)
{
    constexpr CRect kOwner(200, 150, 1000, 750);
    constexpr POINT kMovedTo {40, 30};
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, kOwner, nullptr, 0));
    CRect client;
    owner.GetClientRect(&client);
    owner.ClientToScreen(&client);
    const struct {
        const char* name;
        bool modal;
        bool movesItself;
    } cases[] = {
        {"modal", true, false},
        {"modal, moved by its initialisation", true, true},
        {"modeless", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRect shown;
        CSettingsDlg dialog;
        dialog.m_pParentWnd = &owner;
        dialog.m_script = [&](CSettingsDlg& dlg) {
            dlg.GetWindowRect(&shown);
            dlg.press(VK_ESCAPE);
        };
        if (c.movesItself)
            dialog.m_place = kMovedTo;
        if (c.modal) {
            dialog.DoModal();
        } else {
            ASSERT_TRUE(dialog.Create(IDD_SETTINGS, &owner));
            dialog.GetWindowRect(&shown);
            dialog.DestroyWindow();
        }
        ASSERT_FALSE(shown.IsRectEmpty());
        POINT expected {client.left, client.top};
        if (c.movesItself)
            expected = kMovedTo;
        else if (c.modal)
            expected = {kOwner.left + (kOwner.Width() - shown.Width()) / 2,
                kOwner.top + (kOwner.Height() - shown.Height()) / 2};
        EXPECT_EQ(shown.left, expected.x);
        EXPECT_EQ(shown.top, expected.y);
    }
    owner.DestroyWindow();
}

// The program's main window going while a dialog of another window is up (the shell closing
// the program under a question) ends the dialog's loop, and the quit reaches the program's own
// loop, which ends in turn.
TEST_F(DialogExchange, TheMainWindowGoingUnderADialogEndsTheProgramsLoop)
{
    CWinApp app("QuitTest");
    auto* main = new CWnd;
    ASSERT_TRUE(main->CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    app.m_pMainWnd = main;
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(300, 0, 600, 200), nullptr, 0));
    CSettingsDlg dialog;
    dialog.m_pParentWnd = &other;
    dialog.m_script = [&](CSettingsDlg&) { main->PostMessage(WM_CLOSE); };
    EXPECT_EQ(dialog.DoModal(), -1) << "the dialog ends without an answer";
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    MSG quit{};
    EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the quit is left for the loop outside";
    EXPECT_EQ(app.Run(), 0) << "and the program's loop ends";
    delete main;
    other.DestroyWindow();
}

// The program told to quit while a dialog is up: the dialog ends, its owner comes back, and the
// quit goes on to the program's own loop, which ends the program.
TEST_F(DialogExchange, AQuitEndsTheDialogAndReachesTheProgramsLoop)
{
    CWinApp app("QuitTest");
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    app.m_pMainWnd = &main;
    CSettingsDlg dialog;
    dialog.m_script = [](CSettingsDlg&) { ::PostQuitMessage(3); };
    dialog.DoModal();
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the dialog is gone";
    EXPECT_TRUE(::IsWindowEnabled(main.m_hWnd));
    MSG msg{};
    bool quit = false;
    while (!quit && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        quit = msg.message == WM_QUIT;
    EXPECT_TRUE(quit) << "the program's loop sees the quit";
    EXPECT_EQ(msg.wParam, 3u);
    app.m_pMainWnd = nullptr;
    main.DestroyWindow();
}

TEST_F(DialogExchange, AMissingTemplateFailsWithoutAWindow)
{
    CDialog dialog(4242);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

} // namespace
