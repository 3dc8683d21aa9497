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

// A tap on a control of the dialog, or of a dialog it opened that is on top.
Step tapControl(int id);
// A tap on a numeric edit, then its keypad's keys for `keys` (digits, '.', '-') after the old
// entry was cleared, then the keypad's Enter.
std::vector<Step> typeOnKeypad(int editId, const std::string& keys);

std::string controlText(HWND dialog, int id);
// The window the user sees on top: a box or a dialog opened over the one under test.
HWND topWindow();

} // namespace dialogs_test
