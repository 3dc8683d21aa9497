#pragma once
// Window, hook and timer procedures that reach one object each. The window layer takes plain
// function pointers without a context argument, so an object that must hand out a procedure of
// its own (a subclasser, a hook, a timer, a window class) takes a slot of a fixed pool: the slot's
// procedure calls the function the object bound to it until the slot is given back.

#include "platform/win/HookApi.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>

namespace procedureslots {

using WindowTarget = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using HookTarget = std::function<LRESULT(int, WPARAM, LPARAM)>;
using TimerTarget = std::function<void(HWND, UINT, UINT_PTR, DWORD)>;

// Slots of each kind in the process.
inline constexpr std::size_t kSlotCount = 256;

// One slot while it lives; empty (no procedure) when the pool was exhausted. A call that
// arrives after the slot went back answers 0 (a window procedure: DefWindowProc's answer).
class WindowSlot {
public:
    explicit WindowSlot(WindowTarget target);
    ~WindowSlot();
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;
    WNDPROC procedure() const;

private:
    std::size_t m_index;
};

class HookSlot {
public:
    explicit HookSlot(HookTarget target);
    ~HookSlot();
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;
    HOOKPROC procedure() const;

private:
    std::size_t m_index;
};

class TimerSlot {
public:
    explicit TimerSlot(TimerTarget target);
    ~TimerSlot();
    TimerSlot(const TimerSlot&) = delete;
    TimerSlot& operator=(const TimerSlot&) = delete;
    TIMERPROC procedure() const;

private:
    std::size_t m_index;
};

} // namespace procedureslots
