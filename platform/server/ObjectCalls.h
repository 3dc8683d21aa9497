#pragma once
// Calls onto another server's objects for code that reports failures as exceptions: a failing
// member raises its HRESULT with the object's own error information (where the object gives it
// for the interface called); a missing object or interface raises E_POINTER without any.

#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

namespace object_calls {

template <class Object>
Object* Deref(Object* object)
{
    if (!object)
        throw ComError(E_POINTER);
    return object;
}

template <class Object, class Base, class T>
T Get(Object* object, HRESULT (Base::*getter)(T*))
{
    T value{};
    throwIfFailed((Deref(object)->*getter)(&value), object);
    return value;
}

// An interface property; empty when the object holds none.
template <class Object, class Base, class I>
ComPtr<I> GetObject(Object* object, HRESULT (Base::*getter)(I**))
{
    ComPtr<I> value;
    throwIfFailed((Deref(object)->*getter)(value.put()), object);
    return value;
}

template <class Object, class Base>
Bstr GetText(Object* object, HRESULT (Base::*getter)(BSTR*))
{
    Bstr value;
    throwIfFailed((Deref(object)->*getter)(value.put()), object);
    return value;
}

template <class Object, class Base, class T, class V>
void Put(Object* object, HRESULT (Base::*setter)(T), V value)
{
    throwIfFailed((Deref(object)->*setter)(static_cast<T>(value)), object);
}

// Item `index` of a collection whose Item getter takes the index.
template <class Collection, class Base, class I>
ComPtr<I> GetItem(Collection* collection, HRESULT (Base::*getter)(LONG, I**), LONG index)
{
    ComPtr<I> value;
    throwIfFailed((Deref(collection)->*getter)(index, value.put()), collection);
    return value;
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

// A failed call of `object` through interface I, raised with its error object.
template <class I>
void Check(HRESULT hr, I* object)
{
    throwIfFailed(hr, object);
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

} // namespace object_calls
