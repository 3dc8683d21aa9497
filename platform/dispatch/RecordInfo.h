#pragma once
// The record information of a declared record type. Like the platform's type information it lives
// as long as the module that declares the type and keeps no reference count.

#include "platform/dispatch/RecordType.h"

class RecordInfo final : public IRecordInfo, public IRecordTypeLib {
public:
    explicit RecordInfo(const RecordTypeDesc& desc) : m_desc(desc) { }

    const RecordTypeDesc& desc() const { return m_desc; }

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }

    HRESULT RecordInit(void* pvNew) override;
    HRESULT RecordClear(void* pvExisting) override;
    HRESULT RecordCopy(void* pvExisting, void* pvNew) override;
    HRESULT GetGuid(GUID* pguid) override;
    HRESULT GetName(BSTR* pbstrName) override;
    HRESULT GetSize(ULONG* pcbSize) override;
    // The platform has no type information for records.
    HRESULT GetTypeInfo(ITypeInfo** ppTypeInfo) override;
    HRESULT GetField(void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField) override;
    // Fields are not handed out in place: as GetField, with no array data.
    HRESULT GetFieldNoCopy(void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField, void** ppvDataCArray) override;
    // The value is converted to the field's type (DISP_E_TYPEMISMATCH when it does not convert).
    HRESULT PutField(ULONG wFlags, void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField) override;
    HRESULT PutFieldNoCopy(ULONG wFlags, void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField) override;
    HRESULT GetFieldNames(ULONG* pcNames, BSTR* rgBstrNames) override;
    BOOL IsMatchingType(IRecordInfo* pRecordInfo) override;
    void* RecordCreate() override;
    HRESULT RecordCreateCopy(void* pvSource, void** ppvDest) override;
    HRESULT RecordDestroy(void* pvRecord) override;

    HRESULT GetLibAttr(GUID* libid, WORD* majorVersion, WORD* minorVersion, LCID* lcid) override;

private:
    const RecordField* field(LPCOLESTR name) const;

    const RecordTypeDesc& m_desc;
};
