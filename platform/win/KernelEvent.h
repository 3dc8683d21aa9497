#pragma once
// An event object: manual- or auto-reset, signalled or not. A thread's handle is a manual-reset
// event set when the thread ends.
//
// A manual-reset event counts its sets: a thread that was waiting when one came is released by
// it even when a reset follows before the thread runs, as every thread waiting at a SetEvent is
// on Windows. A wait keeps the count it began with (setCount) and asks setSince.

#include "platform/win/KernelObject.h"

#include <cstdint>

class KernelEvent : public KernelObject {
public:
    KernelEvent(bool manualReset, bool signalled);

    // The functions below expect mutex() held.
    bool isSignalled() const { return m_signalled; }
    Take take(DWORD thread) override;
    void giveBack(DWORD thread) override;
    void set(std::vector<std::shared_ptr<MessageQueue>>& toWake);
    void reset() { m_signalled = false; }
    std::uint64_t setCount() const { return m_sets; }
    // A manual-reset event set after the wait that saw `count` began.
    bool setSince(std::uint64_t count) const { return m_manualReset && m_sets != count; }

private:
    bool m_manualReset;
    bool m_signalled;
    std::uint64_t m_sets = 0;
};
