#include "platform/dispatch/ProvideClassInfoImpl.h"

namespace {

const CoclassEntry* defaultSourceOf(const CoclassDesc& coclass)
{
    constexpr USHORT kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
    for (const CoclassEntry& entry : coclass.interfaces)
        if ((entry.flags & kDefaultSource) == kDefaultSource)
            return &entry;
    return nullptr;
}

} // namespace

HRESULT classInfoOf(const TypeLib& library, REFCLSID clsid, ITypeInfo** typeInfo)
{
    if (!typeInfo)
        return E_POINTER;
    HRESULT hr = library.GetTypeInfoOfGuid(clsid, typeInfo);
    if (SUCCEEDED(hr))
        (*typeInfo)->AddRef();
    return hr;
}

HRESULT classGuidOf(const TypeLib& library, REFCLSID clsid, DefaultSourceGuid sourceGuid, DWORD guidKind,
    GUID* guid)
{
    if (!guid)
        return E_POINTER;
    *guid = GUID_NULL;
    if (sourceGuid == DefaultSourceGuid::Withheld)
        return E_FAIL;
    if (guidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    const CoclassDesc* coclass = library.findCoclass(clsid);
    const CoclassEntry* source = coclass ? defaultSourceOf(*coclass) : nullptr;
    if (!source)
        return E_FAIL;
    *guid = *source->iid;
    return S_OK;
}
