#pragma once
// Answers the windows a modal call puts in front, from a timer of the thread's modal loops: each
// window, once X shows it, is read by the next reader, which names the control to tap in it (a tap
// through the display, as a user's). A reader that answers 0, or a tap that fails, ends the window
// with EndDialog instead, so that a case fails rather than hangs.

#include "platform/win/ModalLoops.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace duve::testing::display {

class TapInFront {
public:
    using Reader = std::function<int(HWND window)>;

    // The windows come up over `under`, one after the other.
    TapInFront(HWND under, std::vector<Reader> readers);
    ~TapInFront();
    TapInFront(const TapInFront&) = delete;
    TapInFront& operator=(const TapInFront&) = delete;

    // How many windows were read.
    std::size_t read() const { return m_next; }

private:
    static void tick(HWND, UINT, UINT_PTR, DWORD);
    void answerFront();

    HWND m_under;
    std::vector<Reader> m_readers;
    std::size_t m_next = 0;
    HWND m_last = nullptr;
    UINT_PTR m_timer = 0;
    // The windows it answers come up in modal loops.
    win::ExpectedModalLoops m_expecting;
    static TapInFront* s_current;
};

} // namespace duve::testing::display
