#pragma once
// The lock every object holds around its accessors and persistence calls. Re-entrant, because
// members call other members of the same object (dispatch members forward to custom ones).

#include <mutex>

class ObjectLock {
public:
    ObjectLock() = default;
    ObjectLock(const ObjectLock&) = delete;
    ObjectLock& operator=(const ObjectLock&) = delete;

    void lock() { m_mutex.lock(); }
    void unlock() { m_mutex.unlock(); }
    bool try_lock() { return m_mutex.try_lock(); }

    // Holds the lock until the end of the scope, exceptions included.
    class Guard {
    public:
        explicit Guard(ObjectLock& lock) : m_lock(lock) { m_lock.lock(); }
        ~Guard() { m_lock.unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        ObjectLock& m_lock;
    };

private:
    std::recursive_mutex m_mutex;
};
