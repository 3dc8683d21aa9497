#pragma once
// The second form of property bags: properties read and written in batches, each described by a
// PROPBAG2 record. The platform's interface declarations do not have it yet; both bags of the
// tree file and the XML bag answer it.

#include "platform/com/Interfaces.h"
#include "platform/com/Variant.h"

using CLIPFORMAT = WORD;

enum PROPBAG2_TYPE : DWORD {
    PROPBAG2_TYPE_UNDEFINED = 0,
    PROPBAG2_TYPE_DATA = 1,
    PROPBAG2_TYPE_URL = 2,
    PROPBAG2_TYPE_OBJECT = 3,
    PROPBAG2_TYPE_STREAM = 4,
    PROPBAG2_TYPE_STORAGE = 5,
    PROPBAG2_TYPE_MONIKER = 6,
};

struct PROPBAG2 {
    DWORD dwType;
    VARTYPE vt;
    CLIPFORMAT cfType;
    DWORD dwHint;
    LPOLESTR pstrName;
    CLSID clsid;
};

struct IPropertyBag2 : IUnknown {
    static constexpr IID iid = makeGuid("{22F55882-280B-11D0-A8A9-00A0C90C2004}");
    virtual HRESULT Read(ULONG count, PROPBAG2* properties, IErrorLog* errorLog, VARIANT* values, HRESULT* results) = 0;
    virtual HRESULT Write(ULONG count, PROPBAG2* properties, VARIANT* values) = 0;
    virtual HRESULT CountProperties(ULONG* count) = 0;
    virtual HRESULT GetPropertyInfo(ULONG first, ULONG count, PROPBAG2* properties, ULONG* found) = 0;
    virtual HRESULT LoadObject(LPCOLESTR name, DWORD hint, IUnknown* object, IErrorLog* errorLog) = 0;
};
inline constexpr IID IID_IPropertyBag2 = IPropertyBag2::iid;

struct IPersistPropertyBag2 : IPersist {
    static constexpr IID iid = makeGuid("{22F55881-280B-11D0-A8A9-00A0C90C2004}");
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag2* bag, IErrorLog* errorLog) = 0;
    virtual HRESULT Save(IPropertyBag2* bag, BOOL clearDirty, BOOL saveAllProperties) = 0;
    virtual HRESULT IsDirty() = 0;
};
inline constexpr IID IID_IPersistPropertyBag2 = IPersistPropertyBag2::iid;
