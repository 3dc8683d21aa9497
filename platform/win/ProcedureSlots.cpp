/*
 * Binds std::function targets at run time to plain functions generated at compile time. A Slot
 * puts its target into the Pool of its signature and keeps the index; procedure() looks up the
 * function with that index in Procedures::all, and that function fetches the target from the same
 * pool entry on each call. The pool's mutex guards the entries, while the target itself runs with
 * the mutex released.
 */
#include "platform/win/ProcedureSlots.h"

#include "platform/win/WinApi.h"

#include <array>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>

namespace procedureslots {

namespace {

// One past the last valid index, so it cannot name an entry of the pool.
inline constexpr std::size_t kNoSlot = kSlotCount;

// The targets of one kind. A call holds its target while it runs, so a slot given back from
// inside its own call stays valid until the call returns.
template <class Signature>
struct Pool {
    using Target = std::function<Signature>;

    static Pool& instance()
    {
        static Pool pool;
        return pool;
    }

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

    std::shared_ptr<Target> at(std::size_t index)
    {
        std::lock_guard guard(lock);
        return targets[index];
    }

    std::mutex lock;
    std::array<std::shared_ptr<Target>, kSlotCount> targets;
};

template <class Signature>
struct Procedures;

template <class R, class... Args>
struct Procedures<R(Args...)> {
    using Procedure = R (*)(Args...);

    template <std::size_t I>
    static R call(Args... args)
    {
        // at() has let go of the pool's lock by now, so the target may itself create or destroy
        // slots of this kind.
        if (auto target = Pool<R(Args...)>::instance().at(I))
            return (*target)(args...);
        // The whole signature decides: a dialog hook takes the same arguments but returns
        // UINT_PTR, so it falls to R(), which is 0.
        if constexpr (std::is_same_v<R(Args...), LRESULT(HWND, UINT, WPARAM, LPARAM)>)
            return ::DefWindowProcW(args...);
        else
            return R();
    }

    template <std::size_t... I>
    static constexpr std::array<Procedure, kSlotCount> make(std::index_sequence<I...>)
    {
        return {&call<I>...};
    }

    static constexpr std::array<Procedure, kSlotCount> all = make(std::make_index_sequence<kSlotCount>());
};

} // namespace

template <class R, class... Args>
Slot<R(Args...)>::Slot(Target target) : m_index(Pool<R(Args...)>::instance().take(std::move(target)))
{
}

template <class R, class... Args>
Slot<R(Args...)>::~Slot()
{
    Pool<R(Args...)>::instance().giveBack(m_index);
}

template <class R, class... Args>
typename Slot<R(Args...)>::Procedure Slot<R(Args...)>::procedure() const
{
    return m_index == kNoSlot ? nullptr : Procedures<R(Args...)>::all[m_index];
}

// The member templates are defined in this file alone, so a further signature needs an
// instantiation here besides its extern declaration in the header.
template class Slot<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
template class Slot<LRESULT(int, WPARAM, LPARAM)>;
template class Slot<void(HWND, UINT, UINT_PTR, DWORD)>;
template class Slot<UINT_PTR(HWND, UINT, WPARAM, LPARAM)>;

} // namespace procedureslots
