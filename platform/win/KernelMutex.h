#pragma once
// A mutex object: owned by one thread at a time, recursively; abandoned when its owner ends
// without releasing it (the next wait that takes it reports WAIT_ABANDONED). A named mutex is one
// object per name in the process, and its ownership is also a file lock, so that processes
// contend for it too. Another process's ending is not seen as abandonment.

#include "platform/win/KernelObject.h"
#include "platform/win/NamedObjectFiles.h"

#include <string>

class KernelMutex : public KernelObject, public std::enable_shared_from_this<KernelMutex> {
public:
    explicit KernelMutex(std::unique_ptr<NamedObjectFiles> files = nullptr);

    // The process's mutex of the name, made (and the name's files opened) when there is none.
    // `existed`: the name was held already, here or by another process. Null, with the last
    // error set, when the name's files cannot be used.
    static std::shared_ptr<KernelMutex> named(const std::u16string& name, bool& existed);
    // The mutex of the name when this process or another holds it.
    static std::shared_ptr<KernelMutex> openNamed(const std::u16string& name);

    // The functions below expect mutex() held.
    Take take(DWORD thread) override;
    void giveBack(DWORD thread) override;
    bool needsPolling() const override { return m_files != nullptr; }
    // False when the thread does not own the mutex.
    bool release(DWORD thread, std::vector<std::shared_ptr<MessageQueue>>& toWake);
    // The owning thread ended without releasing.
    void abandon(DWORD thread, std::vector<std::shared_ptr<MessageQueue>>& toWake);

private:
    std::unique_ptr<NamedObjectFiles> m_files;
    DWORD m_owner = 0;
    int m_count = 0;
    bool m_abandoned = false;
};
