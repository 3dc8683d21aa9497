#pragma once
// An event object: manual- or auto-reset, signalled or not. A thread's handle is a manual-reset
// event set when the thread ends.

#include "platform/win/KernelObject.h"

class KernelEvent : public KernelObject {
public:
    KernelEvent(bool manualReset, bool signalled);

    // The functions below expect mutex() held.
    bool isSignalled() const { return m_signalled; }
    Take take(DWORD thread) override;
    void giveBack(DWORD thread) override;
    void set(std::vector<std::shared_ptr<MessageQueue>>& toWake);
    void reset() { m_signalled = false; }

private:
    bool m_manualReset;
    bool m_signalled;
};
