#pragma once
// Calls onto another server's objects for code that reports failures as exceptions: a failing
// member raises its HRESULT with the object's own error information (where the object gives it
// for the interface called); a missing object or interface raises E_POINTER without any.
//
//   const Bstr comment = get(trace.get(), &ITrace::get_Comment);
//   put(trace.get(), &ITrace::put_Comment, comment);
//   auto fibers = get(document.get(), &ITraceStore::get_Fibers);   // ComPtr<IFiberCollection>

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace object_calls {

// The object; a missing one raises E_POINTER.
template <class Object>
Object* Deref(Object* object)
{
    if (!object)
        throw ComError(E_POINTER);
    return object;
}

// The interface when the object answers it; a refusal other than E_NOINTERFACE is raised.
template <class I, class Object>
ComPtr<I> Query(Object* object)
{
    ComPtr<I> result;
    if (!object)
        return result;
    const HRESULT hr = object->QueryInterface(uuidof<I>(), result.putVoid());
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throw ComError(hr);
    return result;
}

// The interface, or E_POINTER bare when the object does not answer it.
template <class I, class Object>
ComPtr<I> Require(Object* object)
{
    auto result = Query<I>(object);
    if (!result)
        throw ComError(E_POINTER);
    return result;
}

// An object of another server; a failure raises the creation error (never an earlier call's
// error object left on the thread).
template <class I>
ComPtr<I> Create(REFCLSID clsid)
{
    SetErrorInfo(0, nullptr);
    ComPtr<I> object;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    return object;
}

// Objects of one class for code that makes many of them: the class is looked up in the registry
// once, at the first object, rather than once per object. Failures raise as Create's do.
class Factory {
public:
    explicit Factory(REFCLSID clsid) : m_clsid(clsid) { }

    template <class I>
    ComPtr<I> Create()
    {
        SetErrorInfo(0, nullptr);
        HRESULT hr = S_OK;
        if (!m_factory)
            hr = CoGetClassObject(m_clsid, CLSCTX_ALL, nullptr, IID_IClassFactory, m_factory.putVoid());
        ComPtr<I> object;
        if (SUCCEEDED(hr))
            hr = m_factory->CreateInstance(nullptr, uuidof<I>(), object.putVoid());
        if (FAILED(hr))
            throwCreationError(m_clsid, hr);
        return object;
    }

private:
    CLSID m_clsid;
    ComPtr<IClassFactory> m_factory;
};

template <class T>
struct OutValue {
    using Holder = T;
    static T take(T value) { return value; }
};

template <>
struct OutValue<BSTR> {
    using Holder = Bstr;
    static Bstr take(BSTR value) { return Bstr::attach(value); }
};

template <>
struct OutValue<SAFEARRAY*> {
    using Holder = SafeArrayValue;
    static SafeArrayValue take(SAFEARRAY* value) { return SafeArrayValue(value); }
};

template <class I>
    requires std::derived_from<I, IUnknown>
struct OutValue<I*> {
    using Holder = ComPtr<I>;
    static ComPtr<I> take(I* value)
    {
        ComPtr<I> held;
        held.attach(value);
        return held;
    }
};

template <class I, class T, class Call>
typename OutValue<T>::Holder takeResult(I* object, Call&& call)
{
    Deref(object);
    T value {};
    const HRESULT hr = call(&value);
    auto held = OutValue<T>::take(value);
    throwIfFailed(hr, object);
    return held;
}

// The value of a property get; a null object is E_POINTER.
template <class Object, class I, class T>
    requires std::derived_from<Object, I>
typename OutValue<T>::Holder get(Object* object, HRESULT (I::*member)(T*))
{
    I* callee = object;
    return takeResult<I, T>(callee, [&](T* out) { return (callee->*member)(out); });
}

// The value of an indexed property get (a collection's Item, a marker location).
template <class Object, class I, class A, class T, class V>
    requires std::derived_from<Object, I>
typename OutValue<T>::Holder get(Object* object, HRESULT (I::*member)(A, T*), V argument)
{
    I* callee = object;
    return takeResult<I, T>(callee, [&](T* out) { return (callee->*member)(static_cast<A>(argument), out); });
}

template <class Object, class I, class T, class V>
    requires std::derived_from<Object, I>
void put(Object* object, HRESULT (I::*member)(T), V&& value)
{
    I* callee = Deref(object);
    throwIfFailed((callee->*member)(static_cast<T>(std::forward<V>(value))), callee);
}

// A method call whose result is only its HRESULT; a success other than S_OK is returned.
template <class Object, class I, class... Params, class... Args>
    requires std::derived_from<Object, I>
HRESULT call(Object* object, HRESULT (I::*member)(Params...), Args&&... args)
{
    I* callee = Deref(object);
    const HRESULT hr = (callee->*member)(std::forward<Args>(args)...);
    throwIfFailed(hr, callee);
    return hr;
}

// Another interface of an object that must have it: E_POINTER when it does not.
template <class Q, class T>
ComPtr<Q> require(const ComPtr<T>& object)
{
    auto answer = object.template as<Q>();
    if (!answer)
        throw ComError(E_POINTER);
    return answer;
}

// Item i of a collection; a null item is E_POINTER.
template <class Collection>
auto itemOf(Collection* collection, LONG index)
{
    auto item = get(collection, &Collection::get_Item, index);
    if (!item)
        throw ComError(E_POINTER);
    return item;
}

template <class Collection>
auto itemOf(const ComPtr<Collection>& collection, LONG index)
{
    return itemOf(collection.get(), index);
}

template <class Collection>
LONG countOf(Collection* collection)
{
    return get(collection, &Collection::get_Count);
}

template <class Collection>
LONG countOf(const ComPtr<Collection>& collection)
{
    return countOf(collection.get());
}

// Calls `visit` with each item of a collection, in order; a null item is E_POINTER.
template <class Collection, class Visit>
void forEachItem(Collection* collection, Visit&& visit)
{
    const LONG count = countOf(collection);
    for (LONG i = 0; i < count; ++i)
        visit(itemOf(collection, i).get());
}

template <class Collection, class Visit>
void forEachItem(const ComPtr<Collection>& collection, Visit&& visit)
{
    forEachItem(collection.get(), std::forward<Visit>(visit));
}

} // namespace object_calls
