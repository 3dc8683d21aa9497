#pragma once
// Calls onto the data objects of the trace model: a failing call raises its own error object
// (when the object supports one for that interface), an empty pointer raises E_POINTER bare.

#include "analysis/EventSolver/EventSolver.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

namespace event_solver {

inline VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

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

// A data object of another server, in any context.
template <class I>
ComPtr<I> CreateDataObject(REFCLSID clsid)
{
    SetErrorInfo(0, nullptr);
    ComPtr<I> object;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, uuidof<I>(), object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    return object;
}

} // namespace event_solver
