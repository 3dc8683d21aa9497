#pragma once
// IProvideClassInfo and IProvideClassInfo2 (one face) for the class behind a coclass of a generated
// library:
//
//   class CSample : public ObjectRoot, public ProvideClassInfoImpl<&TypeLib_DuveSample, CLSID_Sample> {
//   public:
//       using Interfaces = InterfaceList<..., Entry<IProvideClassInfo, IProvideClassInfo2>,
//                                        IProvideClassInfo2, ...>;
//   };

#include "platform/dispatch/TypeLib.h"

// What GetGUID answers for GUIDKIND_DEFAULT_SOURCE_DISP_IID.
enum class DefaultSourceGuid {
    Declared, // the coclass's default source interface (E_FAIL when it declares none)
    Withheld, // none: the source is published through the coclass's type information only
};

// The calls over the coclass (the parts that need no template).
HRESULT classInfoOf(const TypeLib& library, REFCLSID clsid, ITypeInfo** typeInfo);
HRESULT classGuidOf(const TypeLib& library, REFCLSID clsid, DefaultSourceGuid sourceGuid, DWORD guidKind,
    GUID* guid);

template <const TypeLib& (*Library)(), const CLSID& Clsid, DefaultSourceGuid SourceGuid = DefaultSourceGuid::Declared>
class ProvideClassInfoImpl : public IProvideClassInfo2 {
public:
    HRESULT GetClassInfo(ITypeInfo** typeInfo) override { return classInfoOf(Library(), Clsid, typeInfo); }
    HRESULT GetGUID(DWORD guidKind, GUID* guid) override
    {
        return classGuidOf(Library(), Clsid, SourceGuid, guidKind, guid);
    }
};
