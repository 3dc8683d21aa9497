#pragma once
// A user's steps in a modal dialog on the display, run by the dialog's own loop: once X shows the
// dialog of that class and caption, each step gives its input (taps and keys through xdotool) and
// the next starts when the event the step waits for has come. A timer of the thread's loops
// watches, so that the input is handled as the dialog's loop handles it (Enter by the dialog
// manager) and nothing is pumped inside a handler. A step whose input fails, or whose event does
// not come before only a hang would take, ends the dialog with IDCANCEL and says so in failure():
// the case fails instead of hanging.

#include "platform/win/ModalLoops.h"
#include "platform/win/WinTypes.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace duve::testing::display {

struct DialogStep {
    // What the step waits for, in words, for a failure.
    std::string awaited;
    // Gives the input; false when it cannot.
    std::function<bool(HWND dialog)> act;
    // Whether the awaited event has come.
    std::function<bool(HWND dialog)> done;
};

class DialogSteps {
public:
    DialogSteps(LPCWSTR className, LPCWSTR caption, std::vector<DialogStep> steps);
    ~DialogSteps();
    DialogSteps(const DialogSteps&) = delete;
    DialogSteps& operator=(const DialogSteps&) = delete;

    // Empty when the dialog showed and every step's event came (the last one's, such as the dialog
    // closed, may come as the dialog's loop ends).
    std::string failure() const;

private:
    static void tick(HWND, UINT, UINT_PTR, DWORD);
    void advance();
    void fail(const std::string& what);

    LPCWSTR m_className;
    LPCWSTR m_caption;
    std::vector<DialogStep> m_steps;
    HWND m_dialog = nullptr;
    // The step whose event is awaited; none before the dialog shows.
    std::size_t m_next = 0;
    bool m_over = false;
    bool m_failed = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_failure = "the dialog never showed";
    UINT_PTR m_timer = 0;
    // The windows it answers come up in modal loops.
    win::ExpectedModalLoops m_expecting;
    static DialogSteps* s_current;
};

} // namespace duve::testing::display
