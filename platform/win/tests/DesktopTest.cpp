// What the window layer does with the desktop: files dropped on Qt windows, the shell's opener and
// help, cursor shapes, menus and the system menu, synthetic keys and clicks.

#include "MessageLog.h"

#include "platform/win/GuiThread.h"
#include "platform/win/QtWindowAccess.h"
#include "platform/testing/HangLimit.h"
#include "platform/testing/TestFiles.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWindow>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

// Drives the Win32-style window layer from both sides, sending Qt events and calling Windows
// functions, then compares handles, return values and logged messages with what Windows programs
// expect. The fixture opens a logged top-level window with one logged child and finds the Qt
// window behind the top one. Events sent to that Qt window come out as messages in the shared
// MessageLog, which the tests read after draining the queue. The menu, shell and key-state tests
// stand apart from the fixture and make their own windows, hooks or folders. Process-wide settings
// such as the cursor, the shell hook and PATH are put back by the test that changes them.
class Desktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageLog::instance().clear();
        m_top = createLogged(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 200, 150);
        // Covers x 50 to 109 and y 40 to 69 of the parent's client area. The tests' points depend
        // on this: (60, 50) falls in the child at its own (10, 10), while (10, 10) falls on the
        // parent alone.
        m_child = createLogged(m_top, WS_CHILD | WS_VISIBLE, 50, 40, 60, 30, 3);
        m_qt = qtWindowOf(m_top);
        ASSERT_NE(m_qt, nullptr);
        // Creation leaves messages of its own. They are handled first and then wiped from the log,
        // so that a test finds only what it caused.
        drainMessages();
        MessageLog::instance().clear();
    }
    void TearDown() override
    {
        // The system menu test closes the window itself, so it may be gone by now. The child needs
        // no call of its own, as it is destroyed with its parent.
        if (IsWindow(m_top))
            DestroyWindow(m_top);
        drainMessages();
    }
    // The wParam of the last message of a kind the window got, or 0.
    WPARAM lastWParam(HWND hwnd, UINT message) const
    {
        // A message that never came and one that carried a wParam of 0 give the same answer, so
        // this suits only messages whose wParam is known to be nonzero, such as a drop handle or a
        // character.
        WPARAM found = 0;
        for (const auto& e : MessageLog::instance().entries()) {
            if (e.m_hwnd == hwnd && e.m_message == message)
                found = e.m_wParam;
        }
        return found;
    }
    // Drags files over the window and drops them at a client point; returns whether Qt was told
    // the drop is accepted.
    bool dropFiles(QPointF at, const QStringList& files)
    {
        // Both events hold only a pointer to this object, so it has to outlive them. sendEvent
        // returns after delivery, which makes a local good enough.
        QMimeData mime;
        QList<QUrl> urls;
        for (const auto& file : files)
            urls.push_back(QUrl::fromLocalFile(file));
        mime.setUrls(urls);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_qt, &enter);
        // A refused enter ends the drag as it would on a real desktop: no drop is sent, and the
        // log gets no WM_DROPFILES from this call.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_qt, &drop);
        // Lets the windows handle whatever the drop queued, so the caller can look in the log
        // straight away.
        drainMessages();
        return drop.isAccepted();
    }

    HWND m_top = nullptr;
    HWND m_child = nullptr;
    QWindow* m_qt = nullptr;
};

TEST_F(Desktop, FilesDroppedOnAWindowThatAcceptsThemArriveAsDropFiles)
{
    EXPECT_FALSE(dropFiles(QPointF(60, 50), {"/data/one.trc"})) << "no window takes files yet";
    DragAcceptFiles(m_child, TRUE);
    EXPECT_FALSE(dropFiles(QPointF(10, 10), {"/data/one.trc"})) << "outside the window that takes them";
    ASSERT_TRUE(dropFiles(QPointF(60, 50), {"/data/one.trc", "/data/two words.sor"}));
    // WM_DROPFILES carries its drop handle in wParam. Had the message not arrived, lastWParam
    // would give 0 and the next check would stop the test before the handle is used.
    auto drop = reinterpret_cast<HDROP>(lastWParam(m_child, WM_DROPFILES));
    ASSERT_NE(drop, nullptr);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    // With no buffer the call answers the length needed, without the closing zero: 6 characters
    // for "/data/" and 13 for "two words.sor" make 19.
    EXPECT_EQ(DragQueryFileW(drop, 1, nullptr, 0), 19u);
    char16_t name[64] = {};
    EXPECT_EQ(DragQueryFileW(drop, 1, name, 64), 19u);
    EXPECT_EQ(std::u16string(name), u"/data/two words.sor");
    // Room for 6 characters means 5 of the name and the closing zero, so the result is "/data" and
    // the count returned is 5.
    EXPECT_EQ(DragQueryFileW(drop, 0, name, 6), 5u) << "cut to the buffer, with its end";
    EXPECT_EQ(std::u16string(name), u"/data");
    POINT point;
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    // The drop was at (60, 50) in the top window and the child begins at (50, 40), which leaves
    // (10, 10).
    EXPECT_EQ(point.x, 10) << "in the receiver's client coordinates";
    EXPECT_EQ(point.y, 10);
    // The receiver of WM_DROPFILES has to release the handle. The test does it here, after its
    // last query of the names and the point.
    DragFinish(drop);
    EXPECT_EQ(DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0), 0u) << "a finished drop is refused";
    DragAcceptFiles(m_child, FALSE);
    EXPECT_FALSE(dropFiles(QPointF(60, 50), {"/data/one.trc"}));
}

TEST_F(Desktop, CursorsComeFromTheSystemAndFromTheClassOfTheWindowUnderThePointer)
{
    auto wait = LoadCursorW(nullptr, IDC_WAIT);
    ASSERT_NE(wait, nullptr);
    // System cursors are shared: loading the same one again gives the same handle, so handles can
    // be compared and need no freeing.
    EXPECT_EQ(LoadCursorW(nullptr, IDC_WAIT), wait);
    EXPECT_NE(LoadCursorW(nullptr, IDC_ARROW), wait);
    EXPECT_EQ(LoadCursorW(nullptr, DUVE_SYSTEM_CURSOR(4)), nullptr);
    // SetCursor answers the cursor it replaces, which is kept so that the end of the test can put
    // it back.
    auto old = SetCursor(wait);
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(m_qt->cursor().shape(), Qt::WaitCursor) << "shown on the window";

    // A class name can be registered only once in a process, so the static keeps a repeated run of
    // this test from registering it again.
    static ATOM crossClass = [] {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &DefWindowProcW;
        wc.hCursor = LoadCursorW(nullptr, IDC_CROSS);
        wc.lpszClassName = u"DuveTestCross";
        return RegisterClassExW(&wc);
    }();
    ASSERT_NE(crossClass, 0);
    // Lies to the right of the logged child, at x 120 to 159 and y 40 to 69, so the two moves
    // below hit different windows: (130, 50) this one and (60, 50) the child.
    auto cross = CreateWindowExW(0, u"DuveTestCross", u"", WS_CHILD | WS_VISIBLE, 120, 40, 40, 30, m_top, nullptr,
                                 nullptr, nullptr);
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 50), m_qt->mapToGlobal(QPointF(130, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_qt, &move);
    EXPECT_EQ(m_qt->cursor().shape(), Qt::CrossCursor) << "WM_SETCURSOR gave the class's cursor";
    QMouseEvent away(QEvent::MouseMove, QPointF(60, 50), m_qt->mapToGlobal(QPointF(60, 50)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_qt, &away);
    // Exactly one, from the second move. The first went to the cross window, whose procedure is
    // DefWindowProcW and writes nothing to the log.
    EXPECT_EQ(MessageLog::instance().of(m_child, {WM_SETCURSOR}).size(), 1u);
    DestroyWindow(cross);
    SetCursor(old);
}

TEST_F(Desktop, ASystemMenuWithCloseDisabledKeepsTheWindowOpen)
{
    auto menu = GetSystemMenu(m_top, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(m_top, FALSE), menu) << "one copy per window";
    // A state of 0 means enabled, unchecked and a plain string, since those flags all have the
    // value 0.
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), 0u);
    // EnableMenuItem answers the state before the change, so greying an enabled item gives
    // MF_ENABLED and enabling it again further down gives MF_GRAYED. An unknown command gives -1.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, 0xBEEF, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
    QCloseEvent close;
    // The title bar's close button reaches Qt as a close event. It becomes WM_SYSCOMMAND first,
    // and with SC_CLOSE greyed it stops there: no WM_CLOSE follows.
    QCoreApplication::sendEvent(m_qt, &close);
    drainMessages();
    EXPECT_TRUE(IsWindow(m_top)) << "the close button is refused";
    EXPECT_EQ(MessageLog::instance().of(m_top, {WM_SYSCOMMAND, WM_CLOSE}), std::vector<UINT>{WM_SYSCOMMAND});
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
    // Sent, not posted, so the whole close has run when the call returns and the window can be
    // checked without draining.
    SendMessageW(m_top, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(m_top));
    EXPECT_FALSE(IsMenu(menu)) << "the system menu goes with its window";
}

TEST(Menus, AWindowKeepsItsMenuAndDestroysItWithItself)
{
    // Ownership runs downwards: the window will own the bar and the bar owns the pop-up, so the
    // test destroys neither menu by itself.
    auto bar = CreateMenu();
    auto file = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(file, MF_STRING, 100, u"&Open"));
    ASSERT_TRUE(AppendMenuW(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(file, MF_STRING | MF_GRAYED, 101, u"E&xit"));
    // With MF_POPUP the item's id argument holds the handle of the menu to attach.
    ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File"));
    EXPECT_FALSE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(bar), u"loop")) << "a menu cannot hold itself";
    auto window = CreateWindowExW(0, MessageLog::className(), u"menu", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, bar,
                                  nullptr, nullptr);
    EXPECT_EQ(GetMenu(window), bar);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(GetMenuItemCount(file), 3);
    EXPECT_EQ(GetMenuItemID(file, 2), 101u);
    // A search by command goes down into pop-ups: item 101 is in the file menu, yet asking the bar
    // finds it. A search by position looks only at the menu named.
    EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), MF_GRAYED) << "found in the pop-up";
    EXPECT_EQ(CheckMenuItem(bar, 100, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    char16_t text[16] = {};
    // The ampersand that marks the access key is part of the text, hence 5 characters and not 4.
    EXPECT_EQ(GetMenuStringW(file, 0, text, 16, MF_BYPOSITION), 5);
    EXPECT_EQ(std::u16string(text), u"&Open");
    // Position 1 is the separator. Removing it leaves the two commands.
    EXPECT_TRUE(DeleteMenu(file, 1, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(file), 2);
    DestroyWindow(window);
    EXPECT_FALSE(IsMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    // The bar went with its window, so its handle is no longer a menu and a second destruction is
    // refused.
    EXPECT_FALSE(DestroyMenu(bar));
}

TEST_F(Desktop, SyntheticKeysGoToTheFocusAndClicksToTheWindowUnderThePoint)
{
    SetFocus(m_child);
    keybd_event('A', 0, 0, 0);
    keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
    // A character sent without a key: KEYEVENTF_UNICODE puts the UTF-16 unit in the scan code
    // field.
    INPUT unicode;
    unicode.type = INPUT_KEYBOARD;
    unicode.ki.wScan = u'\u00e9';
    unicode.ki.dwFlags = KEYEVENTF_UNICODE;
    EXPECT_EQ(SendInput(1, &unicode, sizeof unicode), 1u);
    drainMessages();
    // The first WM_CHAR comes from translating the A key's press, so it stands between the key's
    // two messages. The last one is the Unicode input, which adds no WM_KEYDOWN or WM_KEYUP here.
    EXPECT_EQ(MessageLog::instance().of(m_child, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}),
              (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_CHAR}));
    EXPECT_EQ(lastWParam(m_child, WM_CHAR), 0xE9u);

    // The middle of the child: 50 + 60 / 2 is 80 and 40 + 30 / 2 is 55.
    POINT centre{80, 55};
    ClientToScreen(m_top, &centre);
    auto screen = GuiThread::screenSize();
    INPUT clicks[2];
    clicks[0].type = INPUT_MOUSE;
    // Absolute positions divide the screen into 65536 steps. Rounding up makes the pixel survive a
    // conversion back that rounds down: on a screen 1920 wide, pixel 100 becomes 3414, and 3414 *
    // 1920 / 65536 gives 100 again, whereas 3413 would give 99.
    clicks[0].mi.dx = static_cast<LONG>((centre.x * 65536 + screen.width() - 1) / screen.width());
    clicks[0].mi.dy = static_cast<LONG>((centre.y * 65536 + screen.height() - 1) / screen.height());
    // One input both moves and presses, so the press lands at the new place. The release after it
    // names no position and happens where the pointer already is.
    clicks[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    clicks[1].type = INPUT_MOUSE;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    EXPECT_EQ(SendInput(2, clicks, sizeof(INPUT)), 2u);
    EXPECT_EQ(SendInput(1, clicks, 3), 0u) << "a wrong structure size";
    drainMessages();
    EXPECT_EQ(MessageLog::instance().of(m_child, {WM_LBUTTONDOWN, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, centre.x);
    EXPECT_EQ(cursor.y, centre.y);
}

// Requests the shell was given, in order.
std::vector<ShellRequest>& shellLog()
{
    // Kept inside the function because the hook is a plain function pointer and cannot carry a
    // list of its own.
    static std::vector<ShellRequest> requests;
    return requests;
}

// Stands in for the opener, so nothing is really started. A refused request is recorded too, which
// is why it takes up a place in the log.
bool recordRequest(const ShellRequest& request)
{
    shellLog().push_back(request);
    return request.m_file != u"refused.html";
}

TEST(Shell, HelpTopicsAndOpenRequestsReachTheOpener)
{
    shellLog().clear();
    auto previous = SetShellOpenHook(&recordRequest);
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    auto folder = std::filesystem::temp_directory_path() / ("shell-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "report.txt") << "report";
    auto report = (folder / "report.txt").u16string();
    EXPECT_TRUE(WinHelpW(nullptr, u"/help/duve.html", HELP_CONTEXTPOPUP, 0x20123));
    EXPECT_TRUE(WinHelpW(nullptr, u"/help/duve.hlp", HELP_CONTEXT, 7));
    EXPECT_TRUE(WinHelpW(nullptr, u"/help/duve.hlp", HELP_QUIT, 0));
    EXPECT_FALSE(WinHelpW(nullptr, u"refused.html", HELP_CONTENTS, 0));
    // ShellExecute reports success by a value above 32. Smaller values are error codes, though the
    // type is a handle.
    EXPECT_GT(reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, u"open", report.c_str(), nullptr, nullptr, 1)), 32u);
    EXPECT_GT(reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, nullptr, u"report.txt", nullptr,
                                                        folder.u16string().c_str(), 1)), 32u);
    // A missing file and the print verb are both turned down before the hook is asked, so neither
    // adds to the log.
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, u"open", u"/no/such/file", nullptr, nullptr, 1)),
              static_cast<ULONG_PTR>(SE_ERR_FNF));
    EXPECT_EQ(reinterpret_cast<ULONG_PTR>(ShellExecuteW(nullptr, u"print", report.c_str(), nullptr, nullptr, 1)),
              static_cast<ULONG_PTR>(SE_ERR_NOASSOC));
    SetShellOpenHook(previous);
    // Removed before the log is checked, so a failed ASSERT cannot leave the folder behind. The
    // checks below compare paths as text and need no file.
    std::filesystem::remove_all(folder);

    const auto& log = shellLog();
    // Four help requests, the refused one among them, and the two files that could be opened.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].m_helpCommand, HELP_CONTEXTPOPUP);
    EXPECT_EQ(log[0].m_helpData, 0x20123u);
    // The context number is written in decimal as the fragment: 0x20123 is 131072 + 291, or
    // 131363.
    EXPECT_EQ(log[0].m_target, "file:///help/duve.html#131363") << "an HTML topic by its context";
    EXPECT_EQ(log[1].m_target, "/help/duve.hlp");
    EXPECT_EQ(log[2].m_helpCommand, HELP_QUIT);
    EXPECT_EQ(log[2].m_target, "") << "quitting opens nothing";
    EXPECT_EQ(log[4].m_verb, u"open");
    EXPECT_EQ(log[4].m_target, (folder / "report.txt").string());
    EXPECT_EQ(log[5].m_target, (folder / "report.txt").string()) << "relative to the folder given";
}

// The desktop's opener gets the path as one argument: characters a shell would act on stay in it.
TEST(ShellOpener, ThePathIsOneArgumentOfTheDesktopsOpener)
{
    auto folder = std::filesystem::temp_directory_path() / ("opener-" + std::to_string(GetCurrentProcessId()));
    std::filesystem::create_directories(folder);
    auto said = folder / "said";
    {
        // The inner block closes the script before it is run, because Linux refuses to execute a
        // file still open for writing. The script writes its argument count and first argument to
        // a ".part" file and then renames it, so the waiting loop cannot see a half-written
        // answer.
        std::ofstream script(folder / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << said.string() << ".part' && mv '" << said.string()
               << ".part' '" << said.string() << "'\n";
    }
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // If a shell split this name, the opener would get only a piece of it and "touch hacked.txt"
    // would run as a command.
    auto document = folder / "a b;touch hacked.txt";
    std::ofstream(document) << "x";
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The test's folder goes in front so that its xdg-open is found before a real one. The old
    // path stays behind it, since the script itself needs mv.
    setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);
    auto result = ShellExecuteW(nullptr, u"open", document.u16string().c_str(), nullptr, nullptr, 1);
    setenv("PATH", oldPath.c_str(), 1);
    EXPECT_GT(reinterpret_cast<ULONG_PTR>(result), 32u);
    // The opener is a program of its own: a loaded machine may start it late.
    const auto giveUp = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (!std::filesystem::exists(said) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The count before the bar shows that the space and the semicolon did not split the path.
    EXPECT_EQ(duve::testing::readWholeText(said), "1|" + document.string());
    EXPECT_FALSE(std::filesystem::exists(folder / "hacked.txt"));
    std::filesystem::remove_all(folder);
}

} // namespace

namespace {

SHORT g_shiftAtRight = 0;

// GetKeyState has to be asked while the key's message is being handled, as its answer moves on
// with each input message taken. Hence a window procedure that samples it, not the test body.
LRESULT recordShift(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_KEYDOWN && wParam == VK_RIGHT)
        g_shiftAtRight = GetKeyState(VK_SHIFT);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Input queued faster than it is handled: each key handler still sees the modifiers as they were
// when its key went down (GetKeyState), while GetAsyncKeyState tells the state now.
TEST(KeyState, AHandlerSeesTheModifiersOfItsOwnKeyPress)
{
    static ATOM atom = [] {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = &recordShift;
        wc.lpszClassName = u"DuveTestShift";
        return RegisterClassExW(&wc);
    }();
    ASSERT_NE(atom, 0);
    auto window = CreateWindowExW(0, u"DuveTestShift", u"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                                  nullptr);
    SetFocus(window);
    // All four events are queued before any is handled. When the Right press reaches the window,
    // Shift has already been released, which is what sets the two key-state calls apart.
    keybd_event(VK_SHIFT, 0, 0, 0);
    keybd_event(VK_RIGHT, 0, 0, 0);
    keybd_event(VK_RIGHT, 0, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
    EXPECT_FALSE(GetAsyncKeyState(VK_SHIFT) & 0x8000) << "released by now";
    drainMessages();
    // The top bit of the 16-bit state means that the key is down.
    EXPECT_TRUE(g_shiftAtRight & 0x8000) << "down when Right was pressed";
    EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000) << "up after its release was taken";
    DestroyWindow(window);
}

} // namespace
