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

    // Class factories clear this: holding a factory without LockServer does not keep a server loaded.
    static constexpr bool kKeepsServerLoaded = true;

protected:
    ~ObjectRoot() = default;

private:
    template <class T>
    friend class ComObject;

    mutable ObjectLock m_lock;
    std::atomic<ULONG> m_refCount{0};
    IUnknown* m_controllingUnknown = nullptr;
    bool m_aggregated = false;
};
