#pragma once
// The state every object shares: its reference count, its object lock and, when it is the
// inner object of an aggregate, the outer object that controls it. A class derives from
// ObjectRoot and from its interfaces, declares its interface map (InterfaceMap.h) as a public
// or protected `Interfaces`, and is instantiated as ComObject<Class>.

#include "platform/com/InterfaceMap.h"
#include "platform/com/ObjectLock.h"

#include <atomic>

template <class T>
class ComObject;

class ObjectRoot {
public:
    ObjectRoot() = default;
    ObjectRoot(const ObjectRoot&) = delete;
    ObjectRoot& operator=(const ObjectRoot&) = delete;

    ObjectLock& objectLock() const { return m_lock; }

    // The outer object when aggregated, else the object's own identity. Set once the object is
    // constructed: use it from finalConstruct() on, never from a constructor.
    IUnknown* controllingUnknown() const { return m_controllingUnknown; }
    bool isAggregated() const { return m_aggregated; }

    // A reference to the object's controlling unknown, taken only while the object is alive: null
    // once its last reference went, even while finalRelease runs. For a thread that reaches the
    // object through a plain pointer which its finalRelease clears. An aggregated object's outer
    // object is referenced as it is.
    ComPtr<IUnknown> referenceIfAlive()
    {
        if (m_aggregated)
            return ComPtr<IUnknown>(m_controllingUnknown);
        ULONG count = m_refCount.load();
        do {
            if (count == 0 || count >= kDestroying)
                return nullptr;
        } while (!m_refCount.compare_exchange_weak(count, count + 1));
        ComPtr<IUnknown> reference;
        reference.attach(m_controllingUnknown);
        return reference;
    }

    // Class factories clear this: holding a factory without LockServer does not keep a server loaded.
    static constexpr bool kKeepsServerLoaded = true;

protected:
    ~ObjectRoot() = default;

private:
    template <class T>
    friend class ComObject;

    // The count of an object being destroyed: references taken and dropped there never bring it
    // back to zero, and referenceIfAlive takes none.
    static constexpr ULONG kDestroying = 1u << 30;

    mutable ObjectLock m_lock;
    std::atomic<ULONG> m_refCount{0};
    IUnknown* m_controllingUnknown = nullptr;
    bool m_aggregated = false;
};
