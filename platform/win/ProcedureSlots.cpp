#include "platform/win/ProcedureSlots.h"

#include "platform/win/WinApi.h"

#include <array>
#include <memory>
#include <mutex>
#include <utility>

namespace procedureslots {

namespace {

inline constexpr std::size_t kNoSlot = kSlotCount;

// The targets of one kind; a slot's target is replaced only by the thread that owns the slot.
template <class Target>
struct Pool {
    std::mutex lock;
    std::array<std::shared_ptr<Target>, kSlotCount> targets;

    std::size_t take(Target target)
    {
        std::lock_guard guard(lock);
        for (std::size_t i = 0; i < kSlotCount; ++i) {
            if (!targets[i]) {
                targets[i] = std::make_shared<Target>(std::move(target));
                return i;
            }
        }
        return kNoSlot;
    }

    void giveBack(std::size_t index)
    {
        if (index == kNoSlot)
            return;
        std::lock_guard guard(lock);
        targets[index].reset();
    }

    // Held while the call runs, so a slot given back from inside its own call stays valid.
    std::shared_ptr<Target> at(std::size_t index)
    {
        std::lock_guard guard(lock);
        return targets[index];
    }
};

Pool<WindowTarget>& windowPool()
{
    static Pool<WindowTarget> pool;
    return pool;
}

Pool<HookTarget>& hookPool()
{
    static Pool<HookTarget> pool;
    return pool;
}

Pool<TimerTarget>& timerPool()
{
    static Pool<TimerTarget> pool;
    return pool;
}

template <std::size_t I>
LRESULT windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (auto target = windowPool().at(I))
        return (*target)(hwnd, message, wParam, lParam);
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

template <std::size_t I>
LRESULT hookProcedure(int code, WPARAM wParam, LPARAM lParam)
{
    if (auto target = hookPool().at(I))
        return (*target)(code, wParam, lParam);
    return 0;
}

template <std::size_t I>
void timerProcedure(HWND hwnd, UINT message, UINT_PTR id, DWORD time)
{
    if (auto target = timerPool().at(I))
        (*target)(hwnd, message, id, time);
}

template <std::size_t... I>
constexpr std::array<WNDPROC, kSlotCount> windowProcedures(std::index_sequence<I...>)
{
    return {&windowProcedure<I>...};
}

template <std::size_t... I>
constexpr std::array<HOOKPROC, kSlotCount> hookProcedures(std::index_sequence<I...>)
{
    return {&hookProcedure<I>...};
}

template <std::size_t... I>
constexpr std::array<TIMERPROC, kSlotCount> timerProcedures(std::index_sequence<I...>)
{
    return {&timerProcedure<I>...};
}

constexpr auto kWindowProcedures = windowProcedures(std::make_index_sequence<kSlotCount>());
constexpr auto kHookProcedures = hookProcedures(std::make_index_sequence<kSlotCount>());
constexpr auto kTimerProcedures = timerProcedures(std::make_index_sequence<kSlotCount>());

} // namespace

WindowSlot::WindowSlot(WindowTarget target) : m_index(windowPool().take(std::move(target))) {}
WindowSlot::~WindowSlot() { windowPool().giveBack(m_index); }
WNDPROC WindowSlot::procedure() const { return m_index == kNoSlot ? nullptr : kWindowProcedures[m_index]; }

HookSlot::HookSlot(HookTarget target) : m_index(hookPool().take(std::move(target))) {}
HookSlot::~HookSlot() { hookPool().giveBack(m_index); }
HOOKPROC HookSlot::procedure() const { return m_index == kNoSlot ? nullptr : kHookProcedures[m_index]; }

TimerSlot::TimerSlot(TimerTarget target) : m_index(timerPool().take(std::move(target))) {}
TimerSlot::~TimerSlot() { timerPool().giveBack(m_index); }
TIMERPROC TimerSlot::procedure() const { return m_index == kNoSlot ? nullptr : kTimerProcedures[m_index]; }

} // namespace procedureslots
