/*
 * Drives modal dialogs from inside their own message loops, by queueing small actions that are
 * posted to whichever loop is running. The scratch machine redirects HOME and the mount table at
 * construction and puts both back at destruction, so it has to exist before a dialog or list reads
 * the drives. The step queue reposts itself after each action, and the entry helpers only append
 * to that queue: nothing is tapped or typed until it is started and a loop runs. Rows, the
 * keyboard and the window in front are looked up when a step runs, because earlier steps change
 * them.
 */
#include "app/Duve/files/tests/BrowserTesting.h"

#include "platform/drives/DriveTable.h"
#include "platform/framework/CRect.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/KeyboardType.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace browser_testing {

namespace fs = std::filesystem;

namespace {

constexpr int kFirstLetterKey = 6074; // A, the letters following in alphabetical order
constexpr int kKeyboardOk = 6067;
constexpr int kKeyboardEntry = 6013;
constexpr int kZeroKey = 6300; // the digits following

HWND keyboardWindow()
{
    // The keyboard is recognised by its entry field, so a message box or another dialog in front
    // gives null and the calling step fails with a message instead of tapping the wrong window.
    HWND active = ::GetActiveWindow();
    return active && ::GetDlgItem(active, kKeyboardEntry) ? active : nullptr;
}

} // namespace

ScratchMachine::ScratchMachine(const std::string& mountTable)
{
    m_scratch = duve::testing::makeScratchFolder("file-browsers");
    m_home = m_scratch / "home";
    fs::create_directories(m_home);
    const char* home = std::getenv("HOME");
    // The value is copied before setenv, which may invalidate the pointer getenv returned.
    m_savedHome = home ? home : "";
    ::setenv("HOME", m_home.c_str(), 1);
    // The temporary stream is closed at the end of this statement, so the table is complete on
    // disk before its path is handed over.
    std::ofstream(m_scratch / "mounts") << mountTable;
    m_savedTable = drives::SetMountTablePath((m_scratch / "mounts").string());
}

ScratchMachine::~ScratchMachine()
{
    drives::SetMountTablePath(m_savedTable);
    ::setenv("HOME", m_savedHome.c_str(), 1);
    std::error_code ignored;
    // A test may have taken rights away from the scratch folder; the owner's are added back so
    // that it can be emptied. The error_code overloads keep the destructor from throwing.
    fs::permissions(m_scratch, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_scratch, ignored);
}

fs::path ScratchMachine::makeFolder(const std::string& relative) const
{
    fs::create_directories(m_home / relative);
    return m_home / relative;
}

fs::path ScratchMachine::makeFile(const std::string& relative, const std::string& content) const
{
    const fs::path path = m_home / relative;
    fs::create_directories(path.parent_path());
    // Content already in the file is replaced, and the stream closes here, so the file is complete
    // when the path is returned.
    std::ofstream(path) << content;
    return path;
}

void Steps::start()
{
    // The first step is posted, not run, so a dialog can call this from its initialisation and
    // still finish that first.
    m_loop.post([this] { next(); });
}

void Steps::next()
{
    if (m_steps.empty())
        return;
    // A dialog ended by the step before acts no more, but until its loop returns the window it
    // gives back is not active yet.
    if ((::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0 || win::modalLoopEnding()) && ++m_waits < 2000) {
        // Posting again lets the loop handle what is pending before the next look. After 1999 such
        // waits the step runs anyway, so a queue that stays busy ends in a failed expectation and
        // not in a hang.
        m_loop.post([this] { next(); });
        return;
    }
    m_waits = 0;
    // The step is taken out of the queue before it runs, so done() is already true while the last
    // one is running.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    step();
    // A failed ASSERT inside a step only returns from that step; the queue still goes on, which
    // lets a later Cancel step close the dialog.
    m_loop.post([this] { next(); });
}

int RowNamed(const CBigQvtListCtrlDuve& list, const std::string& name)
{
    // Names are compared exactly, case included, and the topmost row wins when two open folders
    // hold the same name.
    for (int row = 0; row < list.GetRowCount(); ++row)
        if (list.GetEntry(row)->name.str() == name)
            return row;
    return -1;
}

void TapRow(CBigQvtListCtrlDuve& list, int row, int across)
{
    ASSERT_GE(row, 0);
    // Scrolling moves the rows, so the rectangle is asked for only afterwards.
    list.EnsureVisible(row, FALSE);
    CRect rect;
    ASSERT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
    // The tap follows the indentation of 20 pixels a level: a row at level 2 with its left edge at
    // 0 is tapped at 40 + 45 = 85, halfway down its height.
    const int x = rect.left + 20 * list.GetEntry(row)->level + 45 + across;
    duve::testing::tap(list.GetSafeHwnd(), POINT{x, (rect.top + rect.bottom) / 2});
}

void TapRowNamed(CBigQvtListCtrlDuve& list, const std::string& name, int across)
{
    const int row = RowNamed(list, name);
    ASSERT_GE(row, 0) << "no row " << name;
    TapRow(list, row, across);
}

void TapControl(HWND dialog, int id)
{
    HWND control = ::GetDlgItem(dialog, id);
    ASSERT_NE(control, nullptr) << "no control " << id;
    duve::testing::tap(control);
}

namespace {

// The program has an on-screen keyboard from the tap on the edit to the keyboard's OK, as Duve's
// frame gives it one; the returned step ends it.
std::function<void()> holdOnScreenKeyboard(Steps& steps)
{
    // std::function needs copyable captures, which a unique_ptr is not. The shared holder is empty
    // now, is filled by the step added next and is emptied by the returned one.
    auto held = std::make_shared<std::unique_ptr<FixedKeyboardType>>();
    steps.add([held] { *held = std::make_unique<FixedKeyboardType>(kQwertyKeyboard); });
    return [held] { held->reset(); };
}

} // namespace

void AddKeyboardEntry(Steps& steps, HWND dialog, int editId, const std::string& text)
{
    const auto release = holdOnScreenKeyboard(steps);
    // A null dialog is resolved inside the step, since the dialog meant may not be open while the
    // steps are being queued.
    steps.add([dialog, editId] { TapControl(dialog ? dialog : ActiveWindow(), editId); });
    for (char c : text) {
        steps.add([c] {
            HWND keyboard = keyboardWindow();
            ASSERT_NE(keyboard, nullptr) << "the keyboard is not open";
            // Keys are counted from the first of their row: '2' gives 6302, and both 'n' and 'N'
            // give 6074 + 13 = 6087. Only digits and the letters a to z have a key by this sum.
            // The casts keep negative char values out of the ctype calls.
            const int key = std::isdigit(static_cast<unsigned char>(c))
                ? kZeroKey + (c - '0')
                : kFirstLetterKey + (std::tolower(static_cast<unsigned char>(c)) - 'a');
            TapControl(keyboard, key);
        });
    }
    steps.add([] {
        HWND keyboard = keyboardWindow();
        ASSERT_NE(keyboard, nullptr) << "the keyboard is not open";
        TapControl(keyboard, kKeyboardOk);
    });
    steps.add(release);
}

void AddTypedEntry(Steps& steps, HWND dialog, int editId, const std::u16string& text)
{
    const auto release = holdOnScreenKeyboard(steps);
    steps.add([dialog, editId] { TapControl(dialog ? dialog : ActiveWindow(), editId); });
    steps.add([text] {
        // Typed text goes to whatever has the focus, so the keyboard must be in front before the
        // first character.
        ASSERT_NE(keyboardWindow(), nullptr) << "the keyboard is not open";
        duve::testing::typeText(text);
    });
    steps.add([] {
        HWND keyboard = keyboardWindow();
        ASSERT_NE(keyboard, nullptr) << "the keyboard is not open";
        TapControl(keyboard, kKeyboardOk);
    });
    steps.add(release);
}

HWND ActiveWindow()
{
    return ::GetActiveWindow();
}

std::string TextOf(HWND dialog, int id)
{
    // Holds 511 units and the terminator; a longer text comes back cut.
    char16_t text[512] = {};
    ::GetWindowTextW(::GetDlgItem(dialog, id), text, 512);
    return utf16ToUtf8(text);
}

} // namespace browser_testing
