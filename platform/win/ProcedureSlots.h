#pragma once
// Window, hook, timer and dialog-hook procedures that reach one object each. The window layer
// takes plain function pointers without a context argument, so an object that must hand out a
// procedure of its own (a subclasser, a hook, a timer, a window class) takes a slot of a fixed
// pool: the slot's procedure calls the function the object bound to it until the slot is given
// back. A call that arrives after that answers 0 (a window procedure: DefWindowProc's answer).

#include "platform/win/HookApi.h"
#include "platform/win/WinTypes.h"

#include <cstddef>
#include <functional>

namespace procedureslots {

// Slots of each kind in the process.
inline constexpr std::size_t kSlotCount = 256;

template <class Signature>
class Slot;

template <class R, class... Args>
class Slot<R(Args...)> {
public:
    using Target = std::function<R(Args...)>;
    using Procedure = R (*)(Args...);

    // Without a free slot the object has no procedure (null).
    explicit Slot(Target target);
    ~Slot();
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    Procedure procedure() const;

private:
    std::size_t m_index;
};

using WindowSlot = Slot<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
using HookSlot = Slot<LRESULT(int, WPARAM, LPARAM)>;
using TimerSlot = Slot<void(HWND, UINT, UINT_PTR, DWORD)>;
using DialogHookSlot = Slot<UINT_PTR(HWND, UINT, WPARAM, LPARAM)>;

extern template class Slot<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
extern template class Slot<LRESULT(int, WPARAM, LPARAM)>;
extern template class Slot<void(HWND, UINT, UINT_PTR, DWORD)>;
extern template class Slot<UINT_PTR(HWND, UINT, WPARAM, LPARAM)>;

} // namespace procedureslots
