#include "model/TraceStore/BagIo.h"

#include "model/TraceStore/ErrorHelpers.h"

namespace trace_store {

Variant ReadBagProperty(IPropertyBag* bag, const char16_t* name, IErrorLog* log)
{
    Variant value;
    HRESULT hr = bag->Read(name, value.put(), log);
    if (hr == E_INVALIDARG)
        return {};
    ThrowIfFailed(hr, bag, IID_IPropertyBag);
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
    ThrowIfFailed(hr, bag, IID_IPropertyBag);
    return value;
}

void WriteBagProperty(IPropertyBag* bag, const char16_t* name, Variant& value)
{
    ThrowIfFailed(bag->Write(name, value.get()), bag, IID_IPropertyBag);
}

ComPtr<IUnknown> objectOf(const Variant& value, REFIID iid)
{
    IUnknown* object = value.vt() == VT_DISPATCH ? value.dispatchValue() : value.unknownValue();
    ComPtr<IUnknown> answer;
    if (object)
        object->QueryInterface(iid, answer.putVoid());
    return answer;
}

} // namespace trace_store
