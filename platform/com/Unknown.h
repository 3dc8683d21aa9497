#pragma once
// IUnknown, IClassFactory and the smart interface pointer.
//
// Interfaces are abstract C++ structs; each carries its identifier as the static member `iid`,
// which uuidof<I>() reads. Every server is built by the same compiler into the same process,
// so the C++ vtable is the binary contract and no calling convention is spelled out.

#include "platform/com/Guid.h"

#include <utility>

#define STDMETHODCALLTYPE
#define STDMETHOD(name) virtual HRESULT name
#define STDMETHOD_(type, name) virtual type name
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type

template <class I>
constexpr const IID& uuidof()
{
    return I::iid;
}

struct IUnknown {
    static constexpr IID iid = makeGuid("{00000000-0000-0000-C000-000000000046}");
    virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

    template <class Q>
    HRESULT QueryInterface(Q** pp) { return QueryInterface(uuidof<Q>(), reinterpret_cast<void**>(pp)); }

protected:
    ~IUnknown() = default;
};
inline constexpr IID IID_IUnknown = IUnknown::iid;

struct IClassFactory : IUnknown {
    static constexpr IID iid = makeGuid("{00000001-0000-0000-C000-000000000046}");
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};
inline constexpr IID IID_IClassFactory = IClassFactory::iid;

// Owning interface pointer: AddRef on copy, Release on destruction. Attach/Detach move a
// reference in or out without counting.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) { }
    ComPtr(T* p) : m_p(p) { addRef(); }
    ComPtr(const ComPtr& other) : m_p(other.m_p) { addRef(); }
    ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) { }
    template <class U>
    ComPtr(const ComPtr<U>& other) : m_p(other.get()) { addRef(); }
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other)
    {
        ComPtr(other).swap(*this);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        ComPtr(std::move(other)).swap(*this);
        return *this;
    }
    ComPtr& operator=(T* p)
    {
        ComPtr(p).swap(*this);
        return *this;
    }
    ComPtr& operator=(std::nullptr_t)
    {
        release();
        return *this;
    }

    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    operator T*() const { return m_p; }

    // Releases what is held and hands out the slot for an out-parameter.
    T** put()
    {
        release();
        return &m_p;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    T** operator&() { return put(); }

    void attach(T* p)
    {
        release();
        m_p = p;
    }
    T* detach() { return std::exchange(m_p, nullptr); }
    void swap(ComPtr& other) noexcept { std::swap(m_p, other.m_p); }

    // Copies the pointer to an out-parameter with its own reference.
    HRESULT copyTo(T** out) const
    {
        if (!out)
            return E_POINTER;
        *out = m_p;
        addRef();
        return S_OK;
    }

    template <class Q>
    ComPtr<Q> as() const
    {
        ComPtr<Q> result;
        if (m_p)
            m_p->QueryInterface(uuidof<Q>(), result.putVoid());
        return result;
    }
    template <class Q>
    HRESULT queryTo(Q** out) const
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        return m_p ? m_p->QueryInterface(uuidof<Q>(), reinterpret_cast<void**>(out)) : E_POINTER;
    }

private:
    void addRef() const
    {
        if (m_p)
            m_p->AddRef();
    }
    void release()
    {
        if (T* p = std::exchange(m_p, nullptr))
            p->Release();
    }

    T* m_p = nullptr;
};

// Asks any interface for another; an empty pointer when it does not answer.
template <class Q, class T>
ComPtr<Q> comQuery(T* p)
{
    ComPtr<Q> result;
    if (p)
        p->QueryInterface(uuidof<Q>(), result.putVoid());
    return result;
}

// Whether two interface pointers belong to one object (COM identity through IUnknown).
bool isSameObject(IUnknown* a, IUnknown* b);
