/*
 * Keeps a mutex's owner and count, and for a named one a file lock that is held exactly while a
 * thread here owns it. Each thread lists the mutexes it has taken, and the list's destructor
 * abandons those still owned when the thread ends. The name table and the mutex state are guarded
 * by the one lock of KernelObject, and queues are woken after it is let go.
 */
#include "platform/win/KernelMutex.h"

#include "platform/win/MessageQueue.h"
#include "platform/win/WinApi.h"

#include <map>

namespace {

std::map<std::u16string, std::weak_ptr<KernelMutex>>& namedMutexes()
{
    // Allocated and never freed, so the table can still be used by destructors of static objects.
    static auto* mutexes = new std::map<std::u16string, std::weak_ptr<KernelMutex>>;
    return *mutexes;
}

// Set once the thread's list below has gone: a mutex taken after that (by a static object's
// destructor at the program's exit) is not listed, since nothing is left to abandon it.
thread_local bool t_ownedGone = false;

// The mutexes a thread owns; when the thread ends they are abandoned.
struct OwnedMutexes {
    std::vector<std::weak_ptr<KernelMutex>> m_owned;
    ~OwnedMutexes()
    {
        t_ownedGone = true;
        std::vector<std::shared_ptr<MessageQueue>> toWake;
        {
            std::lock_guard lock(KernelObject::mutex());
            for (auto& owned : m_owned) {
                if (auto mutex = owned.lock())
                    mutex->abandon(GetCurrentThreadId(), toWake);
            }
        }
        for (auto& queue : toWake)
            queue->wake();
    }
};

thread_local OwnedMutexes t_owned;

} // namespace

KernelMutex::KernelMutex(std::unique_ptr<NamedObjectFiles> files) : m_files(std::move(files)) { }

std::shared_ptr<KernelMutex> KernelMutex::named(const std::u16string& name, bool& existed)
{
    std::lock_guard lock(KernelObject::mutex());
    auto& table = namedMutexes();
    if (auto found = table[name].lock()) {
        existed = true;
        return found;
    }
    auto files = NamedObjectFiles::open(name, existed);
    if (!files)
        return nullptr;
    auto made = std::make_shared<KernelMutex>(std::move(files));
    table[name] = made;
    return made;
}

std::shared_ptr<KernelMutex> KernelMutex::openNamed(const std::u16string& name)
{
    {
        std::lock_guard lock(KernelObject::mutex());
        if (auto found = namedMutexes()[name].lock())
            return found;
    }
    // The lock is released by now because named() takes it again, and a std::mutex must not be
    // locked twice by one thread.
    if (!NamedObjectFiles::isHeldElsewhere(name))
        return nullptr;
    bool existed = false;
    return named(name, existed);
}

KernelObject::Take KernelMutex::take(DWORD thread)
{
    if (m_owner == thread) {
        ++m_count;
        return Take::Taken;
    }
    // The file lock is tried only once no thread here owns the mutex.
    if (m_owner != 0 || (m_files && !m_files->tryLock()))
        return Take::NotYet;
    m_owner = thread;
    m_count = 1;
    if (!t_ownedGone) {
        // Entries of destroyed mutexes are cleared at each new ownership, which keeps the list
        // from growing without end.
        std::erase_if(t_owned.m_owned, [](const std::weak_ptr<KernelMutex>& m) { return m.expired(); });
        t_owned.m_owned.push_back(weak_from_this());
    }
    if (!m_abandoned)
        return Take::Taken;
    // Cleared on the first take, so only one wait hears of the abandonment.
    m_abandoned = false;
    return Take::TakenAbandoned;
}

void KernelMutex::giveBack(DWORD thread)
{
    std::vector<std::shared_ptr<MessageQueue>> ignored;
    release(thread, ignored);
}

bool KernelMutex::release(DWORD thread, std::vector<std::shared_ptr<MessageQueue>>& toWake)
{
    if (m_owner != thread || m_count == 0)
        return false;
    // Three takes need three releases; only the last frees the mutex.
    if (--m_count > 0)
        return true;
    m_owner = 0;
    if (m_files)
        m_files->unlock();
    collectWaiters(toWake);
    return true;
}

void KernelMutex::abandon(DWORD thread, std::vector<std::shared_ptr<MessageQueue>>& toWake)
{
    // A thread's list also holds mutexes it has since released, and may hold one twice, so
    // ownership is checked here.
    if (m_owner != thread)
        return;
    m_owner = 0;
    m_count = 0;
    m_abandoned = true;
    if (m_files)
        m_files->unlock();
    collectWaiters(toWake);
}
