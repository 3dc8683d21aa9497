#pragma once
// Objects that property bags hold as properties: created from the class identifier that a file
// names, and saved and loaded through whichever property-bag persistence they answer.

#include "files/HiveFile/PropertyBag2.h"
#include "platform/com/ComError.h"
#include "platform/com/ErrorInfo.h"
#include "platform/server/ComApi.h"

#include <string>
#include <string_view>

struct NestedObject {
    ComPtr<IUnknown> object;
    ComPtr<IPersistPropertyBag2> persist2;
    ComPtr<IPersistPropertyBag> persist;

    bool persists() const { return persist2 || persist; }
};

// Runs a call into another object and raises its failure with that object's own error object.
template <class Call>
void callKeepingError(Call&& call)
{
    SetErrorInfo(0, nullptr);
    const HRESULT hr = std::forward<Call>(call)();
    if (SUCCEEDED(hr))
        return;
    ComPtr<IErrorInfo> errorInfo;
    GetErrorInfo(0, errorInfo.put());
    throw ComError(hr, std::move(errorInfo));
}

inline NestedObject persistenceOf(IUnknown* object)
{
    NestedObject nested { object, nullptr, nullptr };
    object->QueryInterface(nested.persist2.put());
    object->QueryInterface(nested.persist.put());
    return nested;
}

[[noreturn]] inline void raiseNotPersistent(REFIID iid, std::u16string_view progId, std::u16string_view property)
{
    const auto text = u"The object of the property \"" + std::u16string(property)
        + u"\" does not persist itself through a property bag.";
    throw ComError(E_NOINTERFACE, makeErrorInfo(iid, progId, text));
}

// A file names the class to create, so only an in-process class registered here is created, and
// only when it persists through a property bag: anything else fails before any of its code runs
// beyond its construction. The original asked for any server, local or remote.
inline NestedObject createNestedObject(REFCLSID clsid, REFIID iid, std::u16string_view progId, std::u16string_view property)
{
    ComPtr<IUnknown> object;
    SetErrorInfo(0, nullptr);
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid());
    if (FAILED(hr))
        throwCreationError(clsid, hr);
    auto nested = persistenceOf(object.get());
    if (!nested.persists())
        raiseNotPersistent(iid, progId, property);
    return nested;
}
