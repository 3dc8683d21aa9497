#pragma once
// What the browser tests share: a machine of their own (a home folder and a mount table in a
// scratch folder), steps run in turn inside the dialogs' loops once the input before them is
// handled, taps on the rows of a folder list and names typed on the on-screen keyboard.

#include "app/Duve/files/CBigQvtListCtrlDuve.h"

#include "platform/uitesting/LoopCall.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace browser_testing {

// HOME and the mount table point into a scratch folder for the life of the object: drive D: is
// its "home" folder; the table lists what the test writes into it.
class ScratchMachine {
public:
    explicit ScratchMachine(const std::string& mountTable = "");
    ~ScratchMachine();
    ScratchMachine(const ScratchMachine&) = delete;
    ScratchMachine& operator=(const ScratchMachine&) = delete;

    const std::filesystem::path& home() const { return m_home; }
    std::filesystem::path makeFolder(const std::string& relative) const;
    std::filesystem::path makeFile(const std::string& relative, const std::string& content = "x") const;
    // The home's path as the tree gives it: "/.../home/".
    std::string homePath() const { return m_home.string() + "/"; }

private:
    std::filesystem::path m_scratch;
    std::filesystem::path m_home;
    std::string m_savedHome;
    std::string m_savedTable;
};

// Steps run one after the other by whichever message loop runs (a dialog's, the keyboard's), each
// once the queue holds nothing more of what the step before it set going and a dialog it ended
// has given the activation back.
class Steps {
public:
    void add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    void start();
    bool done() const { return m_steps.empty(); }

private:
    void next();

    duve::testing::LoopCalls m_loop;
    std::deque<std::function<void()>> m_steps;
    int m_waits = 0;
};

// The row of the entry whose name is `name`, -1 when none.
int RowNamed(const CBigQvtListCtrlDuve& list, const std::string& name);
// Scrolls the row into view, then taps it as a finger does.
// `across` moves the tap along the row: two taps at one place in quick succession are a double tap.
void TapRow(CBigQvtListCtrlDuve& list, int row, int across = 0);
void TapRowNamed(CBigQvtListCtrlDuve& list, const std::string& name, int across = 0);
// A tap on a dialog's control.
void TapControl(HWND dialog, int id);
// Steps that tap the edit (which opens the keyboard), tap the letters and digits of the text on
// the keyboard, then its OK. A null dialog: the one in front when the first step runs, for a
// dialog the steps before open.
void AddKeyboardEntry(Steps& steps, HWND dialog, int editId, const std::string& text);
// The same with the text typed on the (real) keyboard into the on-screen keyboard's field.
void AddTypedEntry(Steps& steps, HWND dialog, int editId, const std::u16string& text);
std::string TextOf(HWND dialog, int id);
// The window the user answers now (a message box, a dialog opened from another).
HWND ActiveWindow();

} // namespace browser_testing
