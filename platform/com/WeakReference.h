#pragma once
// Weak references: a link to an object that does not keep it alive and resolves to nothing once
// the object's last reference went. A class offers them by deriving from WeakReferenceSource and
// listing IWeakReferenceSource in its interface map; holders keep an OwnerLink.

#include "platform/com/ObjectRoot.h"
#include "platform/com/Unknown.h"

struct IWeakReference : IUnknown {
    static constexpr IID iid = makeGuid("{8A4C0D31-5E7B-4F26-9B1A-2C6E8D0F4A13}");
    // E_FAIL once the object is gone.
    virtual HRESULT Resolve(REFIID riid, void** ppv) = 0;
};

struct IWeakReferenceSource : IUnknown {
    static constexpr IID iid = makeGuid("{8A4C0D32-5E7B-4F26-9B1A-2C6E8D0F4A13}");
    virtual HRESULT GetWeakReference(IWeakReference** out) = 0;
};

class WeakLink;

class WeakReferenceSource : public IWeakReferenceSource {
public:
    explicit WeakReferenceSource(ObjectRoot* self) : m_self(self) {}
    ~WeakReferenceSource();
    WeakReferenceSource(const WeakReferenceSource&) = delete;
    WeakReferenceSource& operator=(const WeakReferenceSource&) = delete;

    HRESULT GetWeakReference(IWeakReference** out) override;

private:
    ObjectRoot* m_self;
    WeakLink* m_link = nullptr;
};

// A link to an owner object: weak when the owner offers weak references, else counted, so a
// holder never calls an owner that has gone.
template <class I>
class OwnerLink {
public:
    void reset()
    {
        m_weak = nullptr;
        m_strong = nullptr;
    }

    void set(I* owner)
    {
        reset();
        if (!owner)
            return;
        ComPtr<IWeakReferenceSource> source;
        if (SUCCEEDED(owner->QueryInterface(IWeakReferenceSource::iid, source.putVoid())) &&
            SUCCEEDED(source->GetWeakReference(m_weak.put())))
            return;
        m_strong = owner;
    }

    bool isSet() const { return m_weak || m_strong; }

    // The owner while it lives, else null.
    ComPtr<I> get() const
    {
        if (m_strong)
            return m_strong;
        ComPtr<I> owner;
        if (m_weak)
            m_weak->Resolve(uuidof<I>(), owner.putVoid());
        return owner;
    }

private:
    ComPtr<IWeakReference> m_weak;
    ComPtr<I> m_strong;
};
