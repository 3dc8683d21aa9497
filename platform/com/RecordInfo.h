#pragma once
// Records (user-defined types) in VARIANTs: IRecordInfo, and the memory of a record.
//
// The platform's VARIANT keeps the 16 bytes of 32-bit Windows, which leave room for one pointer:
// a VT_RECORD value holds pvRecord only, and the record's information is found in front of the
// record's memory. So a VT_RECORD value must hold a record made by IRecordInfo::RecordCreate or
// RecordCreateCopy of the platform (RecordAlloc below), never a record of the caller's own.

#include "platform/com/Variant.h"

struct ITypeInfo;

struct IRecordInfo : IUnknown {
    static constexpr IID iid = makeGuid("{0000002F-0000-0000-C000-000000000046}");
    virtual HRESULT RecordInit(void* pvNew) = 0;
    virtual HRESULT RecordClear(void* pvExisting) = 0;
    virtual HRESULT RecordCopy(void* pvExisting, void* pvNew) = 0;
    virtual HRESULT GetGuid(GUID* pguid) = 0;
    virtual HRESULT GetName(BSTR* pbstrName) = 0;
    virtual HRESULT GetSize(ULONG* pcbSize) = 0;
    virtual HRESULT GetTypeInfo(ITypeInfo** ppTypeInfo) = 0;
    virtual HRESULT GetField(void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField) = 0;
    virtual HRESULT GetFieldNoCopy(void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField, void** ppvDataCArray) = 0;
    virtual HRESULT PutField(ULONG wFlags, void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField) = 0;
    virtual HRESULT PutFieldNoCopy(ULONG wFlags, void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField) = 0;
    // Called with null names it answers the count only.
    virtual HRESULT GetFieldNames(ULONG* pcNames, BSTR* rgBstrNames) = 0;
    virtual BOOL IsMatchingType(IRecordInfo* pRecordInfo) = 0;
    virtual void* RecordCreate() = 0;
    virtual HRESULT RecordCreateCopy(void* pvSource, void** ppvDest) = 0;
    virtual HRESULT RecordDestroy(void* pvRecord) = 0;
};
inline constexpr IID IID_IRecordInfo = IRecordInfo::iid;

// The type library that declares a record type, as its library attributes give it. The
// platform's type information has no containing library; its record information answers this.
struct IRecordTypeLib : IUnknown {
    static constexpr IID iid = makeGuid("{3F1B7C2E-8A45-4D6B-9E13-5C0A2D7F4B81}");
    virtual HRESULT GetLibAttr(GUID* libid, WORD* majorVersion, WORD* minorVersion, LCID* lcid) = 0;
};
inline constexpr IID IID_IRecordTypeLib = IRecordTypeLib::iid;

// Memory for a record of size bytes, zeroed, that knows its information (one reference held
// until RecordFree); null when out of memory.
void* RecordAlloc(IRecordInfo* info, ULONG size);
void RecordFree(void* pvRecord);
// The information of a record from RecordAlloc; null for null.
IRecordInfo* RecordInfoOf(const void* pvRecord);
