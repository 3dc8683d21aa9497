#pragma once
// A modal dialog run as the program runs it, with a user's input given from its own message loop:
// each step runs from a timer once everything the step before queued has been handled.

#include "platform/framework/CDialog.h"

#include <functional>
#include <string>
#include <vector>

namespace dialogs_test {

using Step = std::function<void(HWND dialog)>;

// DoModal's result; -2 when the dialog was still open after the last step (it is then cancelled).
INT_PTR runModal(CDialog& dialog, std::vector<Step> steps);

// `open` run with the steps given to the modal dialog it opens (the window on top), for a dialog a
// caller makes itself.
void runOpened(const std::function<void()>& open, std::vector<Step> steps);

// A tap on a control of the dialog, or of a dialog it opened that is on top; a control of a page
// inside them is found too.
Step tapControl(int id);
// The control with the id: a child of the window, else the first descendant.
HWND findControl(HWND root, int id);
// A tap on a numeric edit, then its keypad's keys for `keys` (digits, '.', '-') after the old
// entry was cleared, then the keypad's Enter.
std::vector<Step> typeOnKeypad(int editId, const std::string& keys);
// The steps with the program given an on-screen keyboard from the first to the last (a test types
// on a physical keyboard otherwise); the two helpers below hold one.
std::vector<Step> withOnScreenKeyboard(std::vector<Step> steps);
// A tap on a text edit, then on the keyboard it opens the keys of `keys` (lower-case letters,
// blanks, '\n' its Enter), then its OK. `title`, when given, gets the keyboard's caption. The
// keyboard starts with the whole text selected in a one-line edit, at its start in a multi-line one.
std::vector<Step> typeOnKeyboard(int editId, const std::string& keys, std::string* title = nullptr);
// The on-screen keyboard when it is the window on top.
HWND keyboardOnTop();

std::string controlText(HWND dialog, int id);
// The window the user sees on top: a box or a dialog opened over the one under test.
HWND topWindow();

} // namespace dialogs_test
