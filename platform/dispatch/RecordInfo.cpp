#include "platform/dispatch/RecordInfo.h"

#include <cstring>
#include <string_view>

namespace {

std::byte* fieldData(void* record, const RecordField& field) { return static_cast<std::byte*>(record) + field.offset; }

// A VARIANT that points at the field, for reading it.
VARIANT fieldReference(void* record, const RecordField& field)
{
    VARIANT reference {};
    reference.vt = field.vt | VT_BYREF;
    reference.byref = fieldData(record, field);
    return reference;
}

// Releases what a field holds and leaves it zero.
void clearField(void* record, const RecordField& field)
{
    std::byte* data = fieldData(record, field);
    if (field.vt == VT_VARIANT) {
        VariantClear(reinterpret_cast<VARIANT*>(data));
        return;
    }
    VARIANT held {};
    held.vt = field.vt;
    std::memcpy(&held.llVal, data, vartypeSize(field.vt));
    VariantClear(&held);
    std::memset(data, 0, vartypeSize(field.vt));
}

} // namespace

HRESULT RecordInfo::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown || riid == IID_IRecordInfo)
        *ppv = static_cast<IRecordInfo*>(this);
    else if (riid == IID_IRecordTypeLib)
        *ppv = static_cast<IRecordTypeLib*>(this);
    return *ppv ? S_OK : E_NOINTERFACE;
}

const RecordField* RecordInfo::field(LPCOLESTR name) const
{
    if (!name)
        return nullptr;
    for (const auto& field : m_desc.fields) {
        if (std::u16string_view(field.name) == name)
            return &field;
    }
    return nullptr;
}

HRESULT RecordInfo::RecordInit(void* pvNew)
{
    if (!pvNew)
        return E_INVALIDARG;
    std::memset(pvNew, 0, m_desc.size);
    return S_OK;
}

HRESULT RecordInfo::RecordClear(void* pvExisting)
{
    if (!pvExisting)
        return E_INVALIDARG;
    for (const auto& field : m_desc.fields)
        clearField(pvExisting, field);
    return S_OK;
}

HRESULT RecordInfo::RecordCopy(void* pvExisting, void* pvNew)
{
    if (!pvExisting || !pvNew)
        return E_INVALIDARG;
    if (pvExisting == pvNew)
        return S_OK;
    RecordClear(pvNew);
    for (const auto& field : m_desc.fields) {
        VARIANT value {};
        if (HRESULT hr = GetField(pvExisting, field.name, &value); FAILED(hr))
            return hr;
        const HRESULT hr = PutField(INVOKE_PROPERTYPUT, pvNew, field.name, &value);
        VariantClear(&value);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT RecordInfo::GetGuid(GUID* pguid)
{
    if (!pguid)
        return E_POINTER;
    *pguid = m_desc.guid;
    return S_OK;
}

HRESULT RecordInfo::GetName(BSTR* pbstrName)
{
    if (!pbstrName)
        return E_POINTER;
    *pbstrName = SysAllocString(m_desc.name);
    return *pbstrName ? S_OK : E_OUTOFMEMORY;
}

HRESULT RecordInfo::GetSize(ULONG* pcbSize)
{
    if (!pcbSize)
        return E_POINTER;
    *pcbSize = static_cast<ULONG>(m_desc.size);
    return S_OK;
}

HRESULT RecordInfo::GetTypeInfo(ITypeInfo** ppTypeInfo)
{
    if (ppTypeInfo)
        *ppTypeInfo = nullptr;
    return E_NOTIMPL;
}

HRESULT RecordInfo::GetField(void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField)
{
    if (!pvData || !pvarField)
        return E_INVALIDARG;
    const RecordField* found = field(szFieldName);
    if (!found)
        return DISP_E_UNKNOWNNAME;
    const VARIANT reference = fieldReference(pvData, *found);
    return VariantCopyInd(pvarField, &reference);
}

HRESULT RecordInfo::GetFieldNoCopy(void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField, void** ppvDataCArray)
{
    if (ppvDataCArray)
        *ppvDataCArray = nullptr;
    return GetField(pvData, szFieldName, pvarField);
}

HRESULT RecordInfo::PutField(ULONG wFlags, void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField)
{
    if (!pvData || !pvarField || !(wFlags & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)))
        return E_INVALIDARG;
    const RecordField* found = field(szFieldName);
    if (!found)
        return DISP_E_UNKNOWNNAME;
    if (found->vt == VT_VARIANT)
        return VariantCopyInd(reinterpret_cast<VARIANT*>(fieldData(pvData, *found)), pvarField);
    VARIANT converted {};
    if (HRESULT hr = VariantChangeType(&converted, pvarField, 0, found->vt); FAILED(hr))
        return hr;
    clearField(pvData, *found);
    std::memcpy(fieldData(pvData, *found), &converted.llVal, vartypeSize(found->vt));
    return S_OK;
}

HRESULT RecordInfo::PutFieldNoCopy(ULONG wFlags, void* pvData, LPCOLESTR szFieldName, VARIANT* pvarField)
{
    return PutField(wFlags, pvData, szFieldName, pvarField);
}

HRESULT RecordInfo::GetFieldNames(ULONG* pcNames, BSTR* rgBstrNames)
{
    if (!pcNames)
        return E_INVALIDARG;
    const auto count = static_cast<ULONG>(m_desc.fields.size());
    if (!rgBstrNames) {
        *pcNames = count;
        return S_OK;
    }
    const ULONG written = std::min(*pcNames, count);
    for (ULONG i = 0; i < written; ++i) {
        rgBstrNames[i] = SysAllocString(m_desc.fields[i].name);
        if (!rgBstrNames[i]) {
            for (ULONG j = 0; j < i; ++j)
                SysFreeString(rgBstrNames[j]);
            return E_OUTOFMEMORY;
        }
    }
    *pcNames = written;
    return S_OK;
}

BOOL RecordInfo::IsMatchingType(IRecordInfo* pRecordInfo)
{
    GUID other {};
    return pRecordInfo && SUCCEEDED(pRecordInfo->GetGuid(&other)) && other == m_desc.guid;
}

void* RecordInfo::RecordCreate()
{
    return RecordAlloc(this, static_cast<ULONG>(m_desc.size));
}

HRESULT RecordInfo::RecordCreateCopy(void* pvSource, void** ppvDest)
{
    if (!pvSource || !ppvDest)
        return E_INVALIDARG;
    *ppvDest = RecordCreate();
    if (!*ppvDest)
        return E_OUTOFMEMORY;
    if (HRESULT hr = RecordCopy(pvSource, *ppvDest); FAILED(hr)) {
        RecordDestroy(*ppvDest);
        *ppvDest = nullptr;
        return hr;
    }
    return S_OK;
}

HRESULT RecordInfo::RecordDestroy(void* pvRecord)
{
    if (!pvRecord)
        return S_OK;
    RecordClear(pvRecord);
    RecordFree(pvRecord);
    return S_OK;
}

HRESULT RecordInfo::GetLibAttr(GUID* libid, WORD* majorVersion, WORD* minorVersion, LCID* lcid)
{
    if (!libid || !majorVersion || !minorVersion || !lcid)
        return E_POINTER;
    *libid = m_desc.libid;
    *majorVersion = m_desc.majorVersion;
    *minorVersion = m_desc.minorVersion;
    *lcid = m_desc.lcid;
    return S_OK;
}
