#pragma once
// The concrete, reference-counted form of a class T (which derives from ObjectRoot and its
// interfaces). It is created stand-alone or as the inner object of an aggregate; aggregated, every
// interface forwards QueryInterface, AddRef and Release to the outer object, and only the
// separate inner unknown handed to the outer object counts the inner object's own references.
//
// T may define `HRESULT finalConstruct()`, run once the object is complete and counted (with one
// reference held), where controllingUnknown() may be used; a failure destroys the object.
// T may define `void finalRelease()`, run when the last reference is gone and the object is
// still complete: references taken and dropped there do not destroy it again. T's destructor
// runs after it, when calls through the object's own interfaces are no longer possible; an
// outer object whose inner object calls back while being destroyed releases it in finalRelease.

#include "platform/com/ObjectRoot.h"
#include "platform/com/ServerModule.h"

#include <new>
#include <utility>

template <class T>
class ComObject final : public T {
public:
    template <class... Args>
    explicit ComObject(IUnknown* outer, Args&&... args) : T(std::forward<Args>(args)...), m_inner(this)
    {
        this->m_aggregated = outer != nullptr;
        this->m_controllingUnknown = outer ? outer : identityOf(this);
        if constexpr (T::kKeepsServerLoaded)
            serverModuleOf<T>().objectCreated();
    }

    ~ComObject()
    {
        if constexpr (T::kKeepsServerLoaded)
            serverModuleOf<T>().objectDestroyed();
        if constexpr (requires(ComObject& self) { self.finalRelease(); })
            this->finalRelease();
    }

    // The class factory's CreateInstance: aggregation only ever hands out the inner unknown.
    static HRESULT createInstance(IUnknown* outer, REFIID riid, void** ppv)
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (outer && riid != IID_IUnknown)
            return CLASS_E_NOAGGREGATION;
        try {
            auto* object = new ComObject(outer);
            object->m_inner.AddRef();
            HRESULT hr = object->runFinalConstruct();
            if (SUCCEEDED(hr))
                hr = object->m_inner.QueryInterface(riid, ppv);
            object->m_inner.Release();
            return hr;
        } catch (const std::bad_alloc&) {
            return E_OUTOFMEMORY;
        } catch (...) {
            return E_UNEXPECTED;
        }
    }

    // A stand-alone object for use from C++, constructed with the given arguments; empty when
    // finalConstruct fails. Allocation failures and exceptions of T's constructor propagate.
    template <class... Args>
    static ComPtr<ComObject> make(Args&&... args)
    {
        ComPtr<ComObject> object(new ComObject(nullptr, std::forward<Args>(args)...));
        if (FAILED(object->runFinalConstruct()))
            return nullptr;
        return object;
    }

    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        if (this->m_aggregated)
            return this->m_controllingUnknown->QueryInterface(riid, ppv);
        return internalQueryInterface(riid, ppv);
    }
    ULONG AddRef() override
    {
        if (this->m_aggregated)
            return this->m_controllingUnknown->AddRef();
        return internalAddRef();
    }
    ULONG Release() override
    {
        if (this->m_aggregated)
            return this->m_controllingUnknown->Release();
        return internalRelease();
    }
    template <class Q>
    HRESULT QueryInterface(Q** pp)
    {
        return QueryInterface(uuidof<Q>(), reinterpret_cast<void**>(pp));
    }

    // The non-delegating unknown (the object's own identity when it is not aggregated).
    IUnknown* innerUnknown() { return this->m_aggregated ? static_cast<IUnknown*>(&m_inner) : identityOf(this); }

private:
    class Inner final : public IAggregateInner {
    public:
        explicit Inner(ComObject* owner) : m_owner(owner) { }
        HRESULT QueryInterface(REFIID riid, void** ppv) override
        {
            if (riid != IAggregateInner::iid || !m_owner->m_aggregated)
                return m_owner->internalQueryInterface(riid, ppv);
            AddRef();
            *ppv = static_cast<IAggregateInner*>(this);
            return S_OK;
        }
        ULONG AddRef() override { return m_owner->internalAddRef(); }
        ULONG Release() override { return m_owner->internalRelease(); }
        void SetOuterLiveness(IAddRefIfAlive* outer) override { m_owner->m_outerLiveness = outer; }

    private:
        ComObject* m_owner;
    };

    HRESULT internalQueryInterface(REFIID riid, void** ppv)
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (riid == IID_IUnknown) {
            IUnknown* identity = innerUnknown();
            identity->AddRef();
            *ppv = identity;
            return S_OK;
        }
        return queryInterfaceMap(this, riid, ppv);
    }

    ULONG internalAddRef() { return ++this->m_refCount; }

    ULONG internalRelease()
    {
        ULONG count = --this->m_refCount;
        if (count != 0)
            return count;
        // References taken and dropped while the fields are released must not destroy it twice.
        this->m_refCount = kDestroyingCount;
        delete this;
        return 0;
    }

    // Callers hold a reference, so that finalConstruct may hand out and drop its own.
    HRESULT runFinalConstruct()
    {
        if constexpr (requires(ComObject& self) { self.finalConstruct(); })
            return this->finalConstruct();
        else
            return S_OK;
    }

    Inner m_inner;
};
