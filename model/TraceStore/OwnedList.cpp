#include "model/TraceStore/OwnedList.h"

#include "model/TraceStore/ErrorHelpers.h"
#include "platform/server/ComApi.h"

namespace trace_store {

ComPtr<IUnknown> createOwnedList(REFCLSID clsid, REFIID iid)
{
    return CreateInstanceOrThrow(clsid, nullptr, CLSCTX_ALL, iid);
}

void saveOwnedList(StreamWriter& out, IUnknown* list, BOOL clearDirty)
{
    auto persist = comQuery<IPersistStreamInit>(list);
    if (!persist)
        ThrowError(E_POINTER);
    ThrowIfFailed(persist->Save(out.stream(), clearDirty), persist.get(), IID_IPersistStreamInit);
}

void loadOwnedList(StreamReader& in, IUnknown* list)
{
    auto persist = comQuery<IPersistStreamInit>(list);
    if (!persist)
        ThrowError(E_POINTER);
    NestingGuard depth;
    ThrowIfFailed(persist->Load(in.stream()), persist.get(), IID_IPersistStreamInit);
}

void saveOwnedListToBag(IPropertyBag* bag, const char16_t* name, IUnknown* list)
{
    auto dispatch = comQuery<IDispatch>(list);
    if (!dispatch)
        return;
    Variant value(dispatch.get());
    WriteBagProperty(bag, name, value);
}

void loadOwnedListFromBag(IPropertyBag* bag, IErrorLog* log, const char16_t* name, REFIID iid, ComPtr<IUnknown>& list)
{
    Variant value = ReadBagProperty(bag, name, log);
    if (auto replacement = objectOf(value, iid))
        list = std::move(replacement);
}

} // namespace trace_store
