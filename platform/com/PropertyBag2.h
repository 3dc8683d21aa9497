/*
 * Declares an abstract interface that handles whole arrays of property records in one call, and
 * the record itself.
 */
#pragma once
// The second property-bag interface: properties written and read in batches, each described by a
// PROPBAG2 record.

#include "platform/com/Interfaces.h"
#include "platform/com/Variant.h"

using CLIPFORMAT = WORD;

struct PROPBAG2 {
    DWORD dwType = 0;
    VARTYPE vt = VT_EMPTY;
    CLIPFORMAT cfType = 0;
    DWORD dwHint = 0;
    // The record has no destructor, so a name placed here is not freed with it.
    LPOLESTR pstrName = nullptr;
    CLSID clsid{};
};

struct IPropertyBag2 : IUnknown {
    static constexpr IID iid = makeGuid("{22F55882-280B-11D0-A8A9-00A0C90C2004}");
    // The arrays run in parallel: values[i] and errors[i] belong to properties[i].
    virtual HRESULT Read(ULONG count, PROPBAG2* properties, IErrorLog* errorLog, VARIANT* values, HRESULT* errors) = 0;
    virtual HRESULT Write(ULONG count, PROPBAG2* properties, VARIANT* values) = 0;
    virtual HRESULT CountProperties(ULONG* count) = 0;
    virtual HRESULT GetPropertyInfo(ULONG first, ULONG count, PROPBAG2* properties, ULONG* returned) = 0;
    virtual HRESULT LoadObject(LPCOLESTR name, DWORD hint, IUnknown* object, IErrorLog* errorLog) = 0;
};
