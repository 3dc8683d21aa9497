/*
 * Hands out links that may outlive their object. The source makes one WeakLink on the first
 * request and gives that same link to later callers. The link holds an uncounted pointer, which
 * the source's destructor clears before it drops its own reference.
 */
#include "platform/com/WeakReference.h"

#include <atomic>

class WeakLink final : public IWeakReference {
public:
    explicit WeakLink(ObjectRoot* target) : m_target(target) {}

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IWeakReference::iid) {
            *ppv = static_cast<IWeakReference*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        const ULONG left = --m_count;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT Resolve(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (!m_target)
            return E_FAIL;
        // The counted reference keeps the target alive through the QueryInterface below, which
        // then gives the caller a reference of its own.
        ComPtr<IUnknown> alive = m_target->referenceIfAlive();
        if (!alive)
            return E_FAIL;
        return alive->QueryInterface(riid, ppv);
    }

    void clear() { m_target = nullptr; }

private:
    ~WeakLink() = default;

    // Starts at 1 for the reference the source keeps in m_link.
    std::atomic<ULONG> m_count{1};
    ObjectRoot* m_target;
};

WeakReferenceSource::~WeakReferenceSource()
{
    if (m_link) {
        m_link->clear();
        m_link->Release();
    }
}

HRESULT WeakReferenceSource::GetWeakReference(IWeakReference** out)
{
    if (!out)
        return E_POINTER;
    if (!m_link)
        m_link = new WeakLink(m_self);
    m_link->AddRef();
    *out = m_link;
    return S_OK;
}
