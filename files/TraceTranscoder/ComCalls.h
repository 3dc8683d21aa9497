#pragma once
// Calls on other servers' objects, each failure raised as a ComError of the interface called
// (with the callee's error object when it supports error information for that interface):
//
//   const Bstr comment = get(trace.get(), &ITrace::get_Comment);
//   put(trace.get(), &ITrace::put_Comment, comment);
//   auto fibers = get(document.get(), &ITraceStore::get_Fibers);   // ComPtr<IFiberCollection>

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"
#include "platform/server/ObjectCalls.h"

#include <concepts>
#include <type_traits>
#include <utility>

namespace transcoder {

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
    if (!object)
        throw ComError(E_POINTER);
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
    if (!object)
        throw ComError(E_POINTER);
    throwIfFailed((static_cast<I*>(object)->*member)(std::forward<V>(value)), static_cast<I*>(object));
}

// A method call whose result is only its HRESULT; a success other than S_OK is returned.
template <class Object, class I, class... Params, class... Args>
    requires std::derived_from<Object, I>
HRESULT call(Object* object, HRESULT (I::*member)(Params...), Args&&... args)
{
    if (!object)
        throw ComError(E_POINTER);
    const HRESULT hr = (static_cast<I*>(object)->*member)(std::forward<Args>(args)...);
    throwIfFailed(hr, static_cast<I*>(object));
    return hr;
}

// A new object of a class of another server; a failure names the class in its error object.
using object_calls::Create;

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
auto itemOf(const ComPtr<Collection>& collection, LONG index)
{
    auto item = get(collection.get(), &Collection::get_Item, index);
    if (!item)
        throw ComError(E_POINTER);
    return item;
}

template <class Collection>
LONG countOf(const ComPtr<Collection>& collection)
{
    return get(collection.get(), &Collection::get_Count);
}

} // namespace transcoder
