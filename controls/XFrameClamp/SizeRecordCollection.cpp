#include "controls/XFrameClamp/SizeRecordCollection.h"

#include "controls/XFrameClamp/SizeRecord.h"
#include "platform/com/ComObject.h"

HRESULT colSpecs::GetKey(LONG CurrentHwnd, VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    // The last record serving the window wins, as a full walk finds it.
    for (size_t i = 0; i < static_cast<size_t>(m_items.Count()); ++i) {
        auto record = comQuery<_CSpec>(m_items.At(i));
        LONG window = 0;
        if (record && SUCCEEDED(record->get_hWnd(&window)) && window == CurrentHwnd) {
            VariantClear(pVal);
            record->get_Key(pVal);
        }
    }
    return S_OK;
}

HRESULT colSpecs::Add(LONG hWnd, LONG MinWidth, LONG MinHeight, LONG MaxWidth, LONG MaxHeight,
    VARIANT_BOOL LimitMin, VARIANT_BOOL LimitMax, LONG PrevHwnd, BSTR sKey, _CSpec** pVal)
{
    auto record = ComObject<CSpec>::make();
    if (!record)
        return E_OUTOFMEMORY;
    record->put_hWnd(hWnd);
    record->put_MinWidth(MinWidth);
    record->put_MinHeight(MinHeight);
    record->put_MaxWidth(MaxWidth);
    record->put_MaxHeight(MaxHeight);
    record->put_LimitMin(LimitMin);
    record->put_LimitMax(LimitMax);
    record->put_PrevHwnd(PrevHwnd);
    const std::u16string_view key(sKey ? sKey : u"", SysStringLen(sKey));
    if (!key.empty()) {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = sKey;
        record->put_Key(value);
    }
    if (HRESULT hr = m_items.Add(static_cast<_CSpec*>(record.get()), key); FAILED(hr))
        return hr;
    if (pVal) {
        *pVal = static_cast<_CSpec*>(record.get());
        (*pVal)->AddRef();
    }
    return S_OK;
}

HRESULT colSpecs::get_Item(VARIANT vntIndexKey, _CSpec** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    ComPtr<IDispatch> item;
    if (HRESULT hr = m_items.Item(vntIndexKey, item.put()); FAILED(hr))
        return hr;
    return item->QueryInterface(IID__CSpec, reinterpret_cast<void**>(pVal));
}

HRESULT colSpecs::get_Count(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_items.Count();
    return S_OK;
}

HRESULT colSpecs::Remove(VARIANT vntIndexKey) { return m_items.Remove(vntIndexKey); }

HRESULT colSpecs::get_NewEnum(IUnknown** pVal) { return m_items.NewEnum(pVal); }
