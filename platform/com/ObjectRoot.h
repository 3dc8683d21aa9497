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

// Implemented by an outer object whose inner object is reached from other threads through a plain
// pointer: AddRef cannot refuse, so the inner object asks here whether the outer still lives.
// The outer answers true after taking a reference, false once its last reference went.
struct IAddRefIfAlive : IUnknown {
    static constexpr IID iid = makeGuid("{5B0E2C61-7A43-4D18-9C2E-3F1A6D8B4E07}");
    virtual bool AddRefIfAlive() = 0;
};

// Answered by an aggregated object's inner unknown only. The outer hands itself over once it holds
// the inner object: asking the outer earlier, while it builds the inner object, could reach an
// outer that forwards to an inner object it does not hold yet.
struct IAggregateInner : IUnknown {
    static constexpr IID iid = makeGuid("{5B0E2C62-7A43-4D18-9C2E-3F1A6D8B4E07}");
    virtual void SetOuterLiveness(IAddRefIfAlive* outer) = 0;
};

// Tells the inner object of an aggregate (its inner unknown) that its outer says whether it lives.
inline void attachOuterLiveness(IUnknown* inner, IAddRefIfAlive* outer)
{
    IAggregateInner* aggregate = nullptr;
    if (inner && SUCCEEDED(inner->QueryInterface(IAggregateInner::iid, reinterpret_cast<void**>(&aggregate)))) {
        aggregate->SetOuterLiveness(outer);
        aggregate->Release();
    }
}

// The count of an object being destroyed: references taken and dropped there never bring it back
// to zero, and incrementIfAlive takes none.
inline constexpr ULONG kDestroyingCount = 1u << 30;

// Takes a reference on a count unless its object's last reference went.
inline bool incrementIfAlive(std::atomic<ULONG>& count)
{
    ULONG seen = count.load();
    do {
        if (seen == 0 || seen >= kDestroyingCount)
            return false;
    } while (!count.compare_exchange_weak(seen, seen + 1));
    return true;
}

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
    // object through a plain pointer which its finalRelease clears. An aggregated object asks its
    // outer object when the outer implements IAddRefIfAlive; other outers are referenced as they are.
    ComPtr<IUnknown> referenceIfAlive()
    {
        if (m_aggregated && !m_outerLiveness)
            return ComPtr<IUnknown>(m_controllingUnknown);
        if (m_aggregated) {
            if (!m_outerLiveness->AddRefIfAlive())
                return nullptr;
        } else if (!incrementIfAlive(m_refCount)) {
            return nullptr;
        }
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

    mutable ObjectLock m_lock;
    std::atomic<ULONG> m_refCount{0};
    IUnknown* m_controllingUnknown = nullptr;
    // Not counted: the outer object holds the inner one, never the reverse.
    IAddRefIfAlive* m_outerLiveness = nullptr;
    bool m_aggregated = false;
};
