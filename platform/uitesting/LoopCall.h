#pragma once
// Calls run by whichever message loop of the thread runs next: the way a test acts inside a modal
// dialog that its own call is waiting on (the dialog's loop dispatches the posted message).

#include "platform/win/ModalLoops.h"
#include "platform/win/WinTypes.h"

#include <functional>
#include <optional>
#include <vector>

namespace duve::testing {

class LoopCalls {
public:
    LoopCalls();
    ~LoopCalls();
    LoopCalls(const LoopCalls&) = delete;
    LoopCalls& operator=(const LoopCalls&) = delete;

    // Runs once the loop reaches it, after what the thread's queue already holds. With more rounds
    // it goes to the back of the queue again each time, behind what the messages before it queued
    // (the keys a tapped key button sends, the characters those keys make). While a call waits,
    // the modal loops that start are the test's to answer.
    void post(std::function<void()> call, int rounds = 1);

private:
    static LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_window = nullptr;
    std::vector<std::function<void()>> m_calls;
    std::optional<win::ExpectedModalLoops> m_expecting;
};

} // namespace duve::testing
