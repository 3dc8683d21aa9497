// The dialog manager: the sample dialog from the resources runs modal and is driven through the
// keyboard as a user would; modeless dialogs, dialog units, hosted controls, item functions.

#include "platform/controls/tests/ControlsTestResource.h"
#include "platform/controls/tests/NotificationLog.h"

#include "platform/testing/HangLimit.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"
#include "platform/win/InputRouter.h"
#include "platform/win/ModalLoops.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Runs dialogs from templates against the Win32-style calls and checks answers, focus, pixels and
// control state. Most modal tests fill a Script with steps and pass its address as the creation
// parameter; sampleProc keeps it in DWLP_USER and runs one step per kNextStep message, posting the
// next one after each step. OK copies the control values into the Script before EndDialog, so the
// test can check them once DialogBoxParamW has returned. Procedures, hooks and timers without such
// a parameter talk to their tests through globals, which a test sets before it starts the dialog.
constexpr UINT kNextStep = WM_APP + 1;

// What a test does inside a running dialog: each step runs after the messages the previous one
// posted have been handled, as keys typed one after another would be.
struct Script {
    // Called in order, one for each kNextStep message. A modal test needs a step, a timer or a key
    // that ends the dialog, because sampleProc does not end it when the steps run out.
    std::vector<std::function<void(HWND)>> steps;
    std::size_t next = 0;
    // The id of the focused control just before each step runs, so entry n shows the effect of
    // step n - 1 and the trail is as long as the number of steps that ran.
    std::vector<int> focusTrail;
    // Read back when OK is pressed.
    std::u16string name;
    UINT count = 0;
    BOOL countValid = FALSE;
    // The -2 is neither an index nor the -1 these controls give for no selection, and 9 is not a
    // button state, so a value never read back differs from a real answer.
    LRESULT item = -2;
    LRESULT kind = -2;
    UINT enabled = 9;
    UINT feet = 9;
    LRESULT page = -2;
    LRESULT trace = -2;
    // The dialog it runs in, and what that raises, are the script's to answer.
    win::ExpectedModalLoops answering;
};

HWND item(HWND dialog, int id)
{
    return GetDlgItem(dialog, id);
}

// Both messages go to the window focused now, even when handling the key-down moves the focus. The
// 1 is the repeat count; 0xC0000001 adds bits 30 and 31, which mark the key as previously down and
// now released. Nothing is handled until a message loop runs, so callers see the effect in a later
// step or after pumping.
void postKey(int key)
{
    auto focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, static_cast<WPARAM>(key), 1);
    PostMessageW(focus, WM_KEYUP, static_cast<WPARAM>(key), static_cast<LPARAM>(0xC0000001));
}

// The characters are posted as WM_CHAR directly, so no key-down or translation is involved and the
// text does not depend on a keyboard layout.
void postText(std::u16string_view text)
{
    for (auto c : text)
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
}

// Sets the starting state that the keyboard steps count from. The combo box starts at 0 and Metres
// is checked, so one arrow key leads to index 1 and to Feet; the list box and the list view are
// given no selection here.
void fillSample(HWND dialog)
{
    for (auto text : {u"Fibre A", u"Fibre B", u"Fibre C"})
        SendDlgItemMessageW(dialog, IDC_ITEMS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    for (auto text : {u"1310 nm", u"1550 nm", u"1625 nm"})
        SendDlgItemMessageW(dialog, IDC_KIND, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SendDlgItemMessageW(dialog, IDC_KIND, CB_SETCURSEL, 0, 0);
    for (auto [index, text] : {std::pair{0, u"Setup"}, std::pair{1, u"Events"}}) {
        TCITEMW tab;
        // The mask tells the control which fields are filled in, so only the text is set.
        tab.mask = TCIF_TEXT;
        tab.pszText = const_cast<LPWSTR>(text);
        SendDlgItemMessageW(dialog, IDC_PAGES, TCM_INSERTITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
    }
    auto traces = item(dialog, IDC_TRACES);
    SendMessageW(traces, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (auto [index, title, width] : {std::tuple{0, u"Trace", 150}, std::tuple{1, u"Length", 100}}) {
        LVCOLUMNW column;
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = width;
        column.pszText = const_cast<LPWSTR>(title);
        SendMessageW(traces, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    }
    for (auto [index, text, length] : {std::tuple{0, u"north.sor", u"12.4 km"}, std::tuple{1, u"south.sor", u"8.1 km"}}) {
        LVITEMW row;
        row.mask = LVIF_TEXT;
        row.iItem = index;
        row.pszText = const_cast<LPWSTR>(text);
        SendMessageW(traces, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&row));
        // Column 0 comes from the insertion; the length is a subitem, which can only be set once
        // its row exists.
        row.iSubItem = 1;
        row.pszText = const_cast<LPWSTR>(length);
        SendMessageW(traces, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&row));
    }
    CheckRadioButton(dialog, IDC_METRES, IDC_FEET, IDC_METRES);
}

// Has to run while the controls still exist, which is why sampleProc calls it before EndDialog.
// The FALSE for the count asks for an unsigned number, and countValid tells a typed 0 from text
// that is not a number. The list view search starts at -1 so that row 0 is included.
void readSample(HWND dialog, Script& script)
{
    char16_t buffer[64] = {};
    GetDlgItemTextW(dialog, IDC_NAME, buffer, 64);
    script.name = buffer;
    script.count = GetDlgItemInt(dialog, IDC_COUNT, &script.countValid, FALSE);
    script.item = SendDlgItemMessageW(dialog, IDC_ITEMS, LB_GETCURSEL, 0, 0);
    script.kind = SendDlgItemMessageW(dialog, IDC_KIND, CB_GETCURSEL, 0, 0);
    script.enabled = IsDlgButtonChecked(dialog, IDC_ENABLED);
    script.feet = IsDlgButtonChecked(dialog, IDC_FEET);
    script.page = SendDlgItemMessageW(dialog, IDC_PAGES, TCM_GETCURSEL, 0, 0);
    script.trace = SendDlgItemMessageW(dialog, IDC_TRACES, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED);
}

INT_PTR sampleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer, and messages can arrive before that, so the
    // cases below test it before use.
    auto* script = reinterpret_cast<Script*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        // Stored before fillSample, because filling the controls can send notifications back to
        // this procedure.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        fillSample(dialog);
        PostMessageW(dialog, kNextStep, 0, 0);
        return TRUE;
    case kNextStep:
        // Not while a box the last step raised is up: its loop hands this on.
        if (!IsWindowEnabled(dialog)) {
            // Posting the message again keeps the chain of steps alive while the dialog is
            // disabled. Without the check, a step meant for this dialog would run while another
            // window has the keyboard; without the repost, the script would stop there.
            PostMessageW(dialog, kNextStep, 0, 0);
            return TRUE;
        }
        if (script && script->next < script->steps.size()) {
            script->focusTrail.push_back(GetDlgCtrlID(GetFocus()));
            // The index moves on before the call, so a step that runs a nested message loop cannot
            // be entered twice. The next message is posted after the step, which puts it behind
            // the keys the step itself posted.
            script->steps[script->next++](dialog);
            PostMessageW(dialog, kNextStep, 0, 0);
        }
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK && script) {
            readSample(dialog, *script);
            EndDialog(dialog, IDOK);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

// The tests' pictures go to the parent of the folder named by DUVE_BIN_DIR, or to the temporary
// folder when the variable is not set.
std::filesystem::path buildFolder()
{
    const char* bin = std::getenv("DUVE_BIN_DIR");
    return bin ? std::filesystem::path(bin).parent_path() : std::filesystem::temp_directory_path();
}

// Only the top left corner is converted to client coordinates and the size is added to it. With
// the client area starting at screen (100, 80), a control at (130, 90) to (180, 104) gives {30,
// 10, 80, 24}.
RECT pixelsOf(HWND dialog, int id)
{
    RECT rect;
    GetWindowRect(item(dialog, id), &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(dialog, &corner);
    return {corner.x, corner.y, corner.x + rect.right - rect.left, corner.y + rect.bottom - rect.top};
}

// COLORREF holds red in its low byte while QRgb holds blue there, so the parts are taken out and
// put together again. qRgb sets alpha to 255, so only opaque pixels compare equal.
QRgb rgbOf(int sysColor)
{
    auto c = GetSysColor(sysColor);
    return qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

TEST(DialogManager, TheSampleDialogIsFilledInThroughTheKeyboardAndReadBackOnEnter)
{
    NotificationLog owner;
    ShowWindow(owner.parent(), SW_SHOW);
    Script script;
    bool ownerWasDisabled = false;
    std::string shot = (buildFolder() / "controls-sample-dialog.png").string();
    script.steps = {
        [](HWND) { postText(u"Alice"); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postText(u"42"); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postKey(VK_DOWN); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postKey(VK_DOWN); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postKey(VK_DOWN); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postKey(VK_SPACE); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postKey(VK_RIGHT); },
        [](HWND) { postKey(VK_TAB); },
        [](HWND) { postKey(VK_DOWN); },
        [](HWND) {
            // The posted Tab carries no Shift state, so Shift is held down in the router. It is
            // let go in the next step, because the Tab is handled only after this step has
            // returned.
            InputRouter::setKeyDown(VK_SHIFT, true);
            postKey(VK_TAB);
        },
        [&](HWND dialog) {
            InputRouter::setKeyDown(VK_SHIFT, false);
            ownerWasDisabled = !IsWindowEnabled(owner.parent());
            // A failed ASSERT leaves only this lambda, so the Return step still runs and the modal
            // loop still ends.
            ASSERT_TRUE(captureWindowToPng(dialog, shot));
        },
        [](HWND) { postKey(VK_RETURN); },
    };
    // Does not return until EndDialog, so the script and the locals the steps capture outlive the
    // dialog.
    auto answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                                  reinterpret_cast<LPARAM>(&script));

    EXPECT_EQ(answer, IDOK);
    // A control shows twice where one step acts on it and the next tabs away. The radio group
    // shows Metres and then Feet because the arrow key moved the focus inside the group, and the
    // last two entries are the tab control reached again by Shift+Tab.
    EXPECT_EQ(script.focusTrail,
              (std::vector<int>{IDC_NAME, IDC_NAME, IDC_COUNT, IDC_COUNT, IDC_ITEMS, IDC_ITEMS, IDC_KIND, IDC_KIND,
                                IDC_METRES, IDC_FEET, IDC_ENABLED, IDC_ENABLED, IDC_PAGES, IDC_PAGES, IDC_TRACES,
                                IDC_TRACES, IDC_PAGES, IDC_PAGES}));
    EXPECT_EQ(script.name, u"Alice");
    EXPECT_TRUE(script.countValid);
    EXPECT_EQ(script.count, 42u);
    EXPECT_EQ(script.item, 1);
    EXPECT_EQ(script.kind, 1);
    EXPECT_EQ(script.feet, BST_CHECKED) << "an arrow key in a radio group checks the next button";
    EXPECT_EQ(script.enabled, BST_CHECKED);
    EXPECT_EQ(script.page, 1);
    EXPECT_EQ(script.trace, 0);
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(owner.parent())) << "the owner comes back when the dialog ends";
}

// The picture of the dialog, checked where the template puts things: its client area inside the
// frame and caption that its style asks for, which the platform draws itself.
TEST(DialogManager, TheScreenshotShowsTheFrameAndTheControlsWhereTheTemplateSays)
{
    NotificationLog owner;
    Script script;
    std::string shot = (buildFolder() / "controls-sample-layout.png").string();
    RECT ok{};
    RECT name{};
    RECT traces{};
    RECT client{};
    RECT window{};
    POINT origin{0, 0};
    bool active = false;
    // The OK button in dialog units: 50 by 14 at (149, 151). MapDialogRect turns it into pixels in
    // place, horizontally by base width / 4 and vertically by base height / 8. Base units of 8 by
    // 16 would give {298, 302, 398, 330}.
    RECT okUnits{149, 151, 149 + 50, 151 + 14};
    // Positions and the active state are taken while the dialog is up, since its windows are gone
    // by the time the checks below run. The second step ends the dialog whether or not the capture
    // succeeded.
    script.steps = {[&](HWND dialog) {
                        GetClientRect(dialog, &client);
                        GetWindowRect(dialog, &window);
                        ClientToScreen(dialog, &origin);
                        active = GetActiveWindow() == dialog;
                        ok = pixelsOf(dialog, IDOK);
                        name = pixelsOf(dialog, IDC_NAME);
                        traces = pixelsOf(dialog, IDC_TRACES);
                        MapDialogRect(dialog, &okUnits);
                        ASSERT_TRUE(captureWindowToPng(dialog, shot));
                    },
                    [](HWND dialog) { EndDialog(dialog, IDCANCEL); }};
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                              reinterpret_cast<LPARAM>(&script)),
              IDCANCEL);

    EXPECT_TRUE(EqualRect(&ok, &okUnits)) << "items sit at their dialog units times the font's base units";
    // A modal frame of 3 pixels each side, and a caption of 19 above the client area.
    const int border = GetSystemMetrics(SM_CXDLGFRAME);
    EXPECT_EQ(origin.x - window.left, border);
    EXPECT_EQ(origin.y - window.top, border + GetSystemMetrics(SM_CYCAPTION));
    EXPECT_EQ(window.right - window.left, client.right + 2 * border);
    EXPECT_EQ(window.bottom - window.top, client.bottom + 2 * border + GetSystemMetrics(SM_CYCAPTION));
    QImage image(QString::fromStdString(shot));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), window.right - window.left) << "the picture is the whole window";
    EXPECT_EQ(image.pixel(0, image.height() / 2), rgbOf(COLOR_3DLIGHT)) << "the frame's raised outer edge";
    EXPECT_EQ(image.pixel(image.width() - 1, image.height() / 2), rgbOf(COLOR_3DDKSHADOW));
    EXPECT_TRUE(active);
    EXPECT_EQ(image.pixel(border, border + 2), rgbOf(COLOR_ACTIVECAPTION)) << "the caption of the active window";
    // Glyph pixels depend on the font, so the title is found by counting pixels of the caption's
    // text colour in the left half. With a border of 3 and a caption of 19 the rows searched are 3
    // to 20.
    int captionText = 0;
    for (int x = border; x < image.width() / 2; ++x) {
        for (int y = border; y < origin.y - window.top - 1; ++y)
            captionText += image.pixel(x, y) == rgbOf(COLOR_CAPTIONTEXT);
    }
    EXPECT_GT(captionText, 20) << "the title \"Acquisition\" on the caption";
    // Moves a client point into the picture, which starts at the window's corner: with a border of
    // 3 and a caption of 19, client (0, 0) is pixel (3, 22).
    auto at = [&](LONG x, LONG y) { return image.pixel(x + origin.x - window.left, y + origin.y - window.top); };
    EXPECT_EQ(at(client.right - 2, 2), rgbOf(COLOR_3DFACE)) << "the dialog's face";
    EXPECT_EQ(at(ok.left, ok.top), rgbOf(COLOR_WINDOWFRAME)) << "the default button's dark outline";
    EXPECT_EQ(at(ok.left + 3, (ok.top + ok.bottom) / 2), rgbOf(COLOR_BTNFACE));
    EXPECT_EQ(at(name.right - 4, (name.top + name.bottom) / 2), rgbOf(COLOR_WINDOW)) << "the edit's field";
    EXPECT_EQ(at(name.left, name.top), rgbOf(COLOR_BTNSHADOW)) << "the edit's sunken frame";
    EXPECT_EQ(at(traces.right - 5, traces.bottom - 5), rgbOf(COLOR_WINDOW)) << "the list view's body";
}

// One row of the placement table. Its address is the creation parameter, so placingProc reads the
// same row that the loop checks afterwards. A zero grow and an empty moveTo each leave the window
// alone.
struct PlacementCase {
    const char* why;
    DWORD style;
    short x;
    short y;
    // What WM_INITDIALOG does to the window: grows it where it is, or moves it there.
    SIZE grow;
    std::optional<POINT> moveTo;
};

// Acts only in WM_INITDIALOG, where the window already has its size from the template. Growing it
// keeps the top left corner, so a dialog centred earlier and grown by 120 by 60 would sit 60
// pixels right and 30 down from centre unless it were centred again afterwards.
INT_PTR placingProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    const auto& c = *reinterpret_cast<const PlacementCase*>(lParam);
    RECT rect;
    GetWindowRect(dialog, &rect);
    if (c.grow.cx || c.grow.cy)
        SetWindowPos(dialog, nullptr, 0, 0, rect.right - rect.left + c.grow.cx, rect.bottom - rect.top + c.grow.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (c.moveTo)
        SetWindowPos(dialog, nullptr, c.moveTo->x, c.moveTo->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// A dialog comes up wholly on the screen, whatever its template or its own code asked (the
// instrument has no window manager to drag it back), and a centred one is centred on the size it
// has when it is shown.
TEST(DialogManager, ADialogComesUpInsideTheScreenAndCentredOnItsFinalSize)
{
    NotificationLog owner;
    // Fixes the owner's centre at (300, 230), which the centring checks below work out from the
    // same four numbers.
    MoveWindow(owner.parent(), 100, 80, 400, 300, TRUE);
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // DS_ABSALIGN makes the template's position a screen position rather than one relative to the
    // owner, so these rows ask for places outside the screen directly. The two negative moves
    // differ on purpose: (-175, -60) must be brought back, while a top of -1000 counts as hiding
    // the dialog and must be kept.
    const PlacementCase cases[] = {
        {"centred and grown as it starts", DS_CENTER, 0, 0, {120, 60}, std::nullopt},
        {"placed above and left of the screen", DS_ABSALIGN, -300, -300, {}, std::nullopt},
        {"placed past the right and bottom edges", DS_ABSALIGN, 2000, 2000, {}, std::nullopt},
        {"moved off the screen by its own code", 0, 10, 10, {}, POINT {-175, -60}},
        {"centred, then moved by its own code", DS_CENTER, 0, 0, {}, POINT {30, 40}},
        {"hidden wholly off the screen by its own code", 0, 10, 10, {}, POINT {-100, -1000}},
    };
    for (const auto& c : cases) {
        DialogTemplate dialogTemplate;
        dialogTemplate.style = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME | c.style;
        dialogTemplate.x = c.x;
        dialogTemplate.y = c.y;
        dialogTemplate.cx = 160;
        dialogTemplate.cy = 90;
        dialogTemplate.title = u"Placed";
        auto dialog = CreateDialogFromTemplate(dialogTemplate, nullptr, owner.parent(), &placingProc,
                                               reinterpret_cast<LPARAM>(&c));
        ASSERT_TRUE(dialog) << c.why;
        RECT rect;
        GetWindowRect(dialog, &rect);
        if (c.moveTo && c.moveTo->y <= -1000) {
            EXPECT_EQ(rect.left, c.moveTo->x) << c.why << ": out of sight, as its code wants";
            EXPECT_EQ(rect.top, c.moveTo->y) << c.why;
            DestroyWindow(dialog);
            continue;
        }
        EXPECT_GE(rect.left, 0) << c.why;
        EXPECT_GE(rect.top, 0) << c.why;
        EXPECT_LE(rect.right, screenWidth) << c.why;
        EXPECT_LE(rect.bottom, screenHeight) << c.why;
        // The style test binds before the &&. A dialog that moved itself is left out, since its
        // own position wins over DS_CENTER. The tolerance of 1 covers halves lost when an odd size
        // is divided.
        if (c.style & DS_CENTER && !c.moveTo) {
            EXPECT_NEAR((rect.left + rect.right) / 2, 100 + 400 / 2, 1) << c.why << ": centred on its owner";
            EXPECT_NEAR((rect.top + rect.bottom) / 2, 80 + 300 / 2, 1) << c.why;
        }
        // Checks the move to (30, 40), which fits and has to stay exact. The move to (-175, -60)
        // is skipped here because its position was corrected, and the screen bounds above cover
        // it.
        if (c.moveTo && c.moveTo->x >= 0) {
            EXPECT_EQ(rect.left, c.moveTo->x) << c.why << ": where its code put it";
            EXPECT_EQ(rect.top, c.moveTo->y) << c.why;
        }
        DestroyWindow(dialog);
    }
}

int g_cancels = 0;

// Counts the cancel without closing the dialog, so the same window can take several taps and the
// test destroys it at the end.
INT_PTR countingCancels(HWND, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL)
        ++g_cancels;
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

// The close box the platform draws on the caption works as Windows' does: a tap on it closes the
// dialog as Cancel; a tap elsewhere on the caption or the border does nothing.
TEST(DialogManager, ATapOnTheCaptionsCloseBoxIsCancel)
{
    NotificationLog owner;
    DialogTemplate dialogTemplate;
    dialogTemplate.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME | DS_CENTER;
    dialogTemplate.cx = 160;
    dialogTemplate.cy = 90;
    dialogTemplate.title = u"Closing";
    g_cancels = 0;
    auto dialog = CreateDialogFromTemplate(dialogTemplate, nullptr, owner.parent(), &countingCancels, 0);
    ASSERT_TRUE(dialog);
    RECT window;
    GetWindowRect(dialog, &window);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    // Window points as client points of the dialog (its client area lies inside the frame).
    auto at = [&](LONG x, LONG y) { return POINT{window.left + x - origin.x, window.top + y - origin.y}; };
    const LONG width = window.right - window.left;
    // These two points lie outside the client area, so one client coordinate is negative. With a
    // border of 3 and a caption of 19, window row 10 becomes client row 10 - 22 = -12. The queue
    // is emptied before the count is read, so a cancel that was only posted would show too.
    duve::testing::tap(dialog, at(width / 2, 10));
    duve::testing::tap(dialog, at(1, (window.bottom - window.top) / 2));
    duve::testing::pumpQueued();
    EXPECT_EQ(g_cancels, 0) << "the caption and the border";
    // The point is 13 pixels in from the window's right edge and 12 down from its top, measured
    // from the right because the width follows from dialog units and the font.
    duve::testing::tap(dialog, at(width - 3 - 2 - 8, 3 + 9));
    duve::testing::pumpQueued();
    EXPECT_EQ(g_cancels, 1) << "the close box";
    DestroyWindow(dialog);
}

TEST(DialogManager, EscapeIsCancelAndTheDefaultButtonFollowsDmSetDefId)
{
    NotificationLog owner;
    Script escape;
    escape.steps = {[](HWND) { postKey(VK_ESCAPE); }};
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                              reinterpret_cast<LPARAM>(&escape)),
              IDCANCEL);

    Script moved;
    moved.steps = {[](HWND dialog) {
                       // The low word is the button's id, and DC_HASDEFID in the high word says
                       // that there is one. After DM_SETDEFID the mark must be on Cancel and gone
                       // from OK, because Return is then expected to end the dialog with IDCANCEL
                       // although the focus was never moved to that button.
                       EXPECT_EQ(SendMessageW(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
                       SendMessageW(dialog, DM_SETDEFID, IDCANCEL, 0);
                       EXPECT_EQ(SendMessageW(item(dialog, IDCANCEL), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON,
                                 DLGC_DEFPUSHBUTTON);
                       EXPECT_EQ(SendMessageW(item(dialog, IDOK), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
                   },
                   [](HWND) { postKey(VK_RETURN); }};
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                              reinterpret_cast<LPARAM>(&moved)),
              IDCANCEL);
}

TEST(DialogManager, TabbingOntoAButtonMakesItTheDefaultUntilFocusLeavesIt)
{
    NotificationLog owner;
    Script script;
    auto isDefault = [](HWND dialog, int id) {
        return (SendMessageW(item(dialog, id), WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0;
    };
    // With TRUE as the last parameter, WM_NEXTDLGCTL takes a window handle instead of a direction.
    // It goes through the dialog manager, which also moves the default button mark and selects an
    // edit's text; a bare SetFocus would do only the first part of that work.
    script.steps = {[](HWND dialog) { SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(dialog, IDCANCEL)), TRUE); },
                    [&](HWND dialog) {
                        EXPECT_TRUE(isDefault(dialog, IDCANCEL));
                        EXPECT_FALSE(isDefault(dialog, IDOK));
                        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(dialog, IDC_NAME)), TRUE);
                    },
                    [&](HWND dialog) {
                        EXPECT_TRUE(isDefault(dialog, IDOK)) << "back on the dialog's default button";
                        EXPECT_FALSE(isDefault(dialog, IDCANCEL));
                        DWORD start = 9;
                        DWORD end = 9;
                        SetDlgItemTextW(dialog, IDC_NAME, u"abc");
                        // The focus has to leave the edit and come back, since the selection is
                        // made on arrival. For "abc" it runs from 0 to 3.
                        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(dialog, IDC_COUNT)), TRUE);
                        SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(dialog, IDC_NAME)), TRUE);
                        SendDlgItemMessageW(dialog, IDC_NAME, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                                            reinterpret_cast<LPARAM>(&end));
                        EXPECT_EQ(start, 0u);
                        EXPECT_EQ(end, 3u) << "an edit reached by the keyboard has its text selected";
                        // 5 is neither IDOK nor IDCANCEL, so the answer shows that the script
                        // reached this line.
                        EndDialog(dialog, 5);
                    }};
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                              reinterpret_cast<LPARAM>(&script)),
              5);
}

int g_ticks = 0;

// Runs from whichever loop dispatches the timer message, here the modal one. The first two ticks
// only count; the third stops the timer with the id it was given, as the test does not keep it,
// and ends the active dialog with 77.
void endAfterThreeTicks(HWND, UINT, UINT_PTR id, DWORD)
{
    if (++g_ticks < 3)
        return;
    KillTimer(nullptr, id);
    if (auto dialog = GetActiveWindow())
        EndDialog(dialog, 77);
}

TEST(DialogManager, TimersKeepRunningWhileAModalDialogWaits)
{
    NotificationLog owner;
    g_ticks = 0;
    // An empty script, so only the timer can end this dialog. The count of exactly 3 shows that
    // the timer also stopped.
    Script script;
    SetTimer(nullptr, 0, 10, &endAfterThreeTicks);
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                              reinterpret_cast<LPARAM>(&script)),
              77);
    EXPECT_EQ(g_ticks, 3);
}

TEST(DialogManager, AModelessDialogRunsInTheProgramsOwnLoopThroughIsDialogMessage)
{
    NotificationLog owner;
    Script script;
    auto dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(),
                                     &sampleProc, reinterpret_cast<LPARAM>(&script));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(IsWindowEnabled(owner.parent())) << "a modeless dialog leaves its owner alone";
    auto pump = [dialog] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // A message the dialog took must not be dispatched as well, or its key would be
            // handled twice.
            if (!IsDialogMessageW(dialog, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    };
    ShowWindow(dialog, SW_SHOW);
    pump();
    // The three characters and the Tab are all queued for the name field before the loop runs.
    // They are handled in that order, so the text is complete when the Tab moves the focus to the
    // count.
    SetFocus(item(dialog, IDC_NAME));
    postText(u"Bob");
    postKey(VK_TAB);
    pump();
    EXPECT_EQ(GetFocus(), item(dialog, IDC_COUNT));
    char16_t buffer[16] = {};
    EXPECT_EQ(GetDlgItemTextW(dialog, IDC_NAME, buffer, 16), 3u);
    EXPECT_EQ(std::u16string(buffer), u"Bob");
    DestroyWindow(dialog);
}

TEST(DialogManager, DialogUnitsFollowTheTemplatesFont)
{
    auto units = GetDialogBaseUnits();
    EXPECT_GT(LOWORD(static_cast<ULONG_PTR>(units)), 3);
    EXPECT_GT(HIWORD(static_cast<ULONG_PTR>(units)), 8);
    auto dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_NO_FONT), nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    // By definition 4 horizontal and 8 vertical dialog units make one base unit, so this rectangle
    // maps to exactly the base width and height.
    RECT rect{0, 0, 4, 8};
    MapDialogRect(dialog, &rect);
    EXPECT_EQ(rect.right, LOWORD(static_cast<ULONG_PTR>(units))) << "no font: the default dialog font's units";
    EXPECT_EQ(rect.bottom, HIWORD(static_cast<ULONG_PTR>(units)));
    RECT client;
    GetClientRect(dialog, &client);
    // The expected client width is 100 dialog units: a base width of 6 would give 100 * 6 / 4 =
    // 150 pixels.
    EXPECT_EQ(client.right, 100 * LOWORD(static_cast<ULONG_PTR>(units)) / 4);
    DestroyWindow(dialog);
}

struct HostedCall {
    std::u16string className;
    std::vector<BYTE> creationData;
    RECT rect{};
};
// The factory is a plain function with no parameter for the test's own data, so it leaves here
// what it was asked to make.
HostedCall g_hosted;

HWND makeHosted(HWND dialog, const DialogItemTemplate& templateItem, const RECT& rect, HINSTANCE)
{
    g_hosted = {templateItem.windowClass.name, templateItem.creationData, rect};
    // For a child window the menu argument carries the control id; without it GetDlgItem would not
    // find the control.
    return CreateWindowExW(0, WC_STATICW, u"hosted", WS_CHILD | WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, dialog, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(templateItem.id)),
                           nullptr, nullptr);
}

TEST(DialogManager, ItemsNamedByClassIdAreMadeByTheControlFactory)
{
    auto old = SetDialogControlFactory(&makeHosted);
    auto dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_HOSTED), nullptr, nullptr, 0);
    // The old factory is put back before the first ASSERT, so a failure here cannot leave
    // makeHosted in place for later tests.
    SetDialogControlFactory(old);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(g_hosted.className, u"{9D40FBD4-D522-4E5F-807D-F91C80939709}");
    EXPECT_FALSE(g_hosted.creationData.empty());
    EXPECT_TRUE(GetDlgItem(dialog, IDC_HOSTED));
    // The item's rectangle in dialog units, 100 by 20 at (5, 5). Mapping it shows that the factory
    // was given pixels, already converted with this dialog's font.
    RECT units{5, 5, 105, 25};
    MapDialogRect(dialog, &units);
    EXPECT_TRUE(EqualRect(&units, &g_hosted.rect));
    DestroyWindow(dialog);
}

TEST(DialogManager, AnItemOfNoKnownClassFailsTheDialogWithoutAFactory)
{
    auto old = SetDialogControlFactory(nullptr);
    auto dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_BAD_CLASS), nullptr, nullptr, 0);
    SetDialogControlFactory(old);
    EXPECT_EQ(dialog, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
    // -1 is the failure answer of a modal dialog, apart from the ids that buttons give.
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(4242), nullptr, nullptr, 0), -1)
        << "a missing template";
}

TEST(DialogManager, AnInMemoryTemplateMakesItsItems)
{
    // The binary layout a dialog template has in memory: the header, then empty menu, class and
    // title, then the item. The 0xFFFF says that a class number follows instead of a name, and
    // 0x0080 is the button class. The last word says that the item has no creation data.
    struct alignas(4) Template {
        DLGTEMPLATE dialog;
        WORD menu = 0;
        WORD windowClass = 0;
        WORD title = 0;
        DLGITEMTEMPLATE button;
        WORD classMarker = 0xFFFF;
        WORD classOrdinal = 0x0080;
        char16_t text[3] = u"Go";
        WORD extra = 0;
    } memory;
    memory.dialog.style = WS_POPUP;
    // Has to match the number of items that follow, since the reader relies on it to know where to
    // stop.
    memory.dialog.cdit = 1;
    memory.dialog.cx = 80;
    memory.dialog.cy = 40;
    memory.button.style = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    memory.button.x = 5;
    memory.button.y = 5;
    memory.button.cx = 40;
    memory.button.cy = 14;
    memory.button.id = 33;
    // Items must start on a 4-byte boundary. The packed header takes 18 bytes and the three words
    // 6, which puts the button at 24.
    static_assert(offsetof(Template, button) % 4 == 0);
    auto dialog = CreateDialogIndirectParamW(nullptr, &memory.dialog, nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(windowText(GetDlgItem(dialog, 33)), u"Go");
    DestroyWindow(dialog);
}

TEST(DialogManager, ItemFunctionsReadAndWriteNumbersAndChecks)
{
    auto dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, nullptr, 0);
    ASSERT_TRUE(dialog);
    // The number passes through UINT, so -17 survives only because both calls say TRUE for signed.
    SetDlgItemInt(dialog, IDC_COUNT, static_cast<UINT>(-17), TRUE);
    BOOL ok = FALSE;
    EXPECT_EQ(static_cast<int>(GetDlgItemInt(dialog, IDC_COUNT, &ok, TRUE)), -17);
    EXPECT_TRUE(ok);
    // The digits are followed by a letter, and the number is expected to be refused as a whole
    // rather than read as 12. Only the flag is checked, as it alone tells a failure from a real 0.
    SetDlgItemTextW(dialog, IDC_NAME, u" 12x");
    GetDlgItemInt(dialog, IDC_NAME, &ok, FALSE);
    EXPECT_FALSE(ok);
    // This is 2 to the power 32, one more than a 32-bit UINT can hold.
    SetDlgItemTextW(dialog, IDC_NAME, u"4294967296");
    GetDlgItemInt(dialog, IDC_NAME, &ok, FALSE);
    EXPECT_FALSE(ok) << "too big";
    CheckDlgButton(dialog, IDC_ENABLED, BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_ENABLED), BST_CHECKED);
    // Checks one button and clears the others whose ids lie between the first and last given, so
    // the ids of a group have to form one range.
    CheckRadioButton(dialog, IDC_METRES, IDC_FEET, IDC_FEET);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_METRES), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_FEET), BST_CHECKED);
    // FALSE looks forward and TRUE backward. Cancel is the last tab stop and the name the first,
    // so both searches cross the end of the order.
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(dialog, IDCANCEL), FALSE), item(dialog, IDC_NAME)) << "wraps";
    EXPECT_EQ(GetNextDlgTabItem(dialog, item(dialog, IDC_NAME), TRUE), item(dialog, IDCANCEL));
    DestroyWindow(dialog);
}

} // namespace

namespace {

bool g_refuse = false;

// Answers TCN_SELCHANGING through DWLP_MSGRESULT, as a dialog procedure answers WM_NOTIFY; the
// procedure's own return value only says that it handled the message.
INT_PTR refusingProc(HWND dialog, UINT message, WPARAM, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        fillSample(dialog);
        return TRUE;
    }
    // The code is read only once the message is known to be WM_NOTIFY, because in other messages
    // lParam need not point to a notification header.
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != TCN_SELCHANGING)
        return FALSE;
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, g_refuse ? TRUE : FALSE);
    return TRUE;
}

TEST(DialogManager, ADialogProcedureAnswersThroughDwlpMsgResult)
{
    for (bool refuse : {true, false}) {
        g_refuse = refuse;
        auto dialog =
            CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), nullptr, &refusingProc, 0);
        ASSERT_TRUE(dialog);
        auto tabs = item(dialog, IDC_PAGES);
        // The key is sent straight to the tab control, so no focus or loop is needed and the
        // selection can be read at once: still 0 when refused, 1 when allowed.
        SendMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
        EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), refuse ? 0 : 1) << (refuse ? "refused" : "allowed");
        DestroyWindow(dialog);
    }
}

} // namespace

namespace {

// Per thread, like the hook itself, which is installed for the current thread only.
thread_local std::vector<int> t_filterCodes;

// Keeps Escape from a modal dialog, as a pop-up field's hook keeps it from the dialog it sits in.
LRESULT keepEscapeFilter(int code, WPARAM wParam, LPARAM lParam)
{
    auto* msg = reinterpret_cast<const MSG*>(lParam);
    t_filterCodes.push_back(code);
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE)
        return TRUE;
    // A nonzero result means the message was dealt with and the modal loop drops it; other
    // messages are passed on, so Return still reaches the dialog.
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

TEST(DialogManager, AMessageFilterHookSeesTheModalLoopsKeysAndMayKeepThem)
{
    NotificationLog owner;
    t_filterCodes.clear();
    auto hook = SetWindowsHookExW(WH_MSGFILTER, &keepEscapeFilter, nullptr, GetCurrentThreadId());
    ASSERT_TRUE(hook);
    Script escapeThenEnter;
    // These keys enter as keyboard input and not as messages posted to a control. Had Escape got
    // through, the dialog would have ended with IDCANCEL, so the IDOK expected below also shows
    // that it was kept.
    escapeThenEnter.steps = {[](HWND) {
                                 keybd_event(VK_ESCAPE, 0, 0, 0);
                                 keybd_event(VK_ESCAPE, 0, KEYEVENTF_KEYUP, 0);
                             },
                             [](HWND dialog) { EXPECT_TRUE(IsWindow(dialog)) << "Escape was kept from the dialog"; },
                             [](HWND) {
                                 keybd_event(VK_RETURN, 0, 0, 0);
                                 keybd_event(VK_RETURN, 0, KEYEVENTF_KEYUP, 0);
                             }};
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(), &sampleProc,
                              reinterpret_cast<LPARAM>(&escapeThenEnter)),
              IDOK);
    UnhookWindowsHookEx(hook);
    // Checked first because all_of is true for an empty list, so a hook that was never called
    // would otherwise pass.
    EXPECT_FALSE(t_filterCodes.empty());
    EXPECT_TRUE(std::all_of(t_filterCodes.begin(), t_filterCodes.end(), [](int code) { return code == MSGF_DIALOGBOX; }));
}

namespace {

int g_boxesAnswered = 0;

// The user answers a box with Return once it is up, as on the save browser's format warning.
int pressReturnOnTheBox(HWND, std::u16string_view, std::u16string_view, UINT)
{
    ++g_boxesAnswered;
    duve::testing::pressKey(VK_RETURN);
    return 0;
}

// What a choice in the list raises over the dialog: a message box, or a second dialog closed with Escape.
using RaiseOver = void (*)(HWND dialog);

void raiseMessageBox(HWND dialog)
{
    EXPECT_EQ(MessageBoxW(dialog, u"This format keeps less.", u"Save", MB_OK | MB_ICONEXCLAMATION), IDOK);
}

void raiseSecondDialog(HWND dialog)
{
    // The inner dialog has a Script of its own, so its steps and focus trail do not mix with those
    // of the dialog below. It can live on the stack because the call returns only after the inner
    // dialog has ended.
    Script inner;
    inner.steps = {[](HWND) { duve::testing::pressKey(VK_ESCAPE); }};
    EXPECT_EQ(DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), dialog, &sampleProc,
                              reinterpret_cast<LPARAM>(&inner)),
              IDCANCEL);
}

RaiseOver g_raise = nullptr;

INT_PTR raisingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_ITEMS && HIWORD(wParam) == LBN_SELCHANGE) {
        // Runs a whole modal loop inside the notification. The outer script's next step is already
        // queued by then, and sampleProc keeps posting it again until this dialog is enabled.
        g_raise(dialog);
        return TRUE;
    }
    return sampleProc(dialog, message, wParam, lParam);
}

bool g_stuck = false;

// Input that went astray would leave a modal loop waiting for nobody: it is ended, and the test fails.
void endStuckDialog(HWND, UINT, UINT_PTR, DWORD)
{
    g_stuck = true;
    if (auto active = GetActiveWindow())
        EndDialog(active, IDABORT);
}

} // namespace

TEST(DialogManager, TheFocusedControlHasTheFocusBackWhenAWindowRaisedOverTheDialogCloses)
{
    const struct {
        const char* reason;
        RaiseOver raise;
        int boxes;
    } cases[] = {
        {"a message box answered with Return", &raiseMessageBox, 1},
        {"a second dialog closed with Escape", &raiseSecondDialog, 0},
    };
    NotificationLog owner;
    auto oldHook = SetMessageBoxHook(&pressReturnOnTheBox);
    for (const auto& c : cases) {
        g_raise = c.raise;
        g_stuck = false;
        g_boxesAnswered = 0;
        Script script;
        // Tabbed onto the list, whose arrow key raises the window; Return after it is the dialog's OK.
        script.steps = {[](HWND) { duve::testing::pressKey(VK_TAB); }, [](HWND) { duve::testing::pressKey(VK_TAB); },
                        [](HWND) { duve::testing::pressKey(VK_DOWN); },
                        [](HWND) { duve::testing::pressKey(VK_RETURN); }};
        // Started before the modal call, which would not return by itself if a key were lost.
        auto watchdog = SetTimer(nullptr, 0, duve::testing::kHangLimitMs, &endStuckDialog);
        auto answer = DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SAMPLE), owner.parent(),
                                      &raisingProc, reinterpret_cast<LPARAM>(&script));
        KillTimer(nullptr, watchdog);

        EXPECT_FALSE(g_stuck) << c.reason;
        EXPECT_EQ(answer, IDOK) << c.reason;
        EXPECT_EQ(g_boxesAnswered, c.boxes) << c.reason;
        // The fourth entry is the one that matters: it is taken just before the Return step, after
        // the raised window has closed, and must still be the list. The Down that raised the
        // window also left index 1 selected, which the next line checks.
        EXPECT_EQ(script.focusTrail, (std::vector<int>{IDC_NAME, IDC_COUNT, IDC_ITEMS, IDC_ITEMS})) << c.reason;
        EXPECT_EQ(script.item, 1) << c.reason;
    }
    SetMessageBoxHook(oldHook);
}
