/*
 * Wraps IPropertyBag calls so that failures become exceptions, while E_INVALIDARG from a read
 * means that the property is missing and gives an empty or fallback value. Two helpers unpack
 * object references from such values.
 */
#include "platform/persistence/BagIo.h"

#include "platform/com/ComError.h"

namespace persistence {

Variant ReadBagProperty(IPropertyBag* bag, const char16_t* name, IErrorLog* log)
{
    Variant value;
    HRESULT hr = bag->Read(name, value.put(), log);
    if (hr == E_INVALIDARG)
        return {};
    throwIfFailed(hr, bag, IID_IPropertyBag);
    return value;
}

Variant ReadBagPropertyWithDefault(IPropertyBag* bag, const char16_t* name, const Variant& fallback, IErrorLog* log)
{
    // Only the type is passed: a bag overwrites the VARIANT without clearing what it held.
    Variant value;
    value.get()->vt = fallback.vt();
    HRESULT hr = bag->Read(name, value.get(), log);
    if (hr == E_INVALIDARG)
        return fallback;
    throwIfFailed(hr, bag, IID_IPropertyBag);
    return value;
}

void WriteBagProperty(IPropertyBag* bag, const char16_t* name, Variant& value)
{
    throwIfFailed(bag->Write(name, value.get()), bag, IID_IPropertyBag);
}

bool holdsObject(const Variant& value)
{
    return value.vt() == VT_UNKNOWN || value.vt() == VT_DISPATCH;
}

// Expects a value that holdsObject accepts. The pointer returned is the one for iid, though typed
// as IUnknown, and a failed query is reported just by an empty result.
ComPtr<IUnknown> objectOf(const Variant& value, REFIID iid)
{
    IUnknown* object = value.vt() == VT_DISPATCH ? value.dispatchValue() : value.unknownValue();
    ComPtr<IUnknown> answer;
    if (object)
        object->QueryInterface(iid, answer.putVoid());
    return answer;
}

} // namespace persistence
