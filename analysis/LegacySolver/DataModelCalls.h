#pragma once
// Calls onto the trace's data objects: a failing member raises its HRESULT with the object's own
// error information (where the object gives it for the interface called); a missing object or
// interface raises E_POINTER without any.

#include "analysis/LegacySolver/LegacySolver.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

namespace legacy_solver {

template <class Object>
Object* Present(Object* object)
{
    if (!object)
        throw ComError(E_POINTER);
    return object;
}

template <class Object, class Base, class T>
T Read(Object* object, HRESULT (Base::*getter)(T*))
{
    T value{};
    throwIfFailed((Present(object)->*getter)(&value), object);
    return value;
}

// An interface property; empty when the object holds none.
template <class Object, class Base, class I>
ComPtr<I> ReadObject(Object* object, HRESULT (Base::*getter)(I**))
{
    ComPtr<I> value;
    throwIfFailed((Present(object)->*getter)(value.put()), object);
    return value;
}

template <class Object, class Base, class I>
ComPtr<I> ReadItem(Object* collection, HRESULT (Base::*getter)(LONG, I**), LONG index)
{
    ComPtr<I> value;
    throwIfFailed((Present(collection)->*getter)(index, value.put()), collection);
    return value;
}

template <class Object, class Base, class T, class V>
void Write(Object* object, HRESULT (Base::*setter)(T), V value)
{
    throwIfFailed((Present(object)->*setter)(static_cast<T>(value)), object);
}

// The object's view as I; empty when it does not answer I, a refusal of any other kind raised.
template <class I, class Object>
ComPtr<I> ViewAs(Object* object)
{
    ComPtr<I> view;
    if (!object)
        return view;
    const HRESULT hr = object->QueryInterface(uuidof<I>(), view.putVoid());
    if (FAILED(hr) && hr != E_NOINTERFACE)
        throw ComError(hr);
    return view;
}

// A data object of the trace model, created in any context.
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

} // namespace legacy_solver
