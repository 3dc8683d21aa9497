#pragma once
// A collection in the data model's shape: Item as DISPID_VALUE, _NewEnum as DISPID_NEWENUM.

#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/dispatch/tests/Sample.h"

#include <vector>

class SampleCollection : public ObjectRoot, public DispatchImpl<_ISampleCollection2> {
public:
    using Interfaces = InterfaceList<_ISampleCollection2, Entry<_ISampleCollection, _ISampleCollection2>,
        Entry<IDispatch, _ISampleCollection2>>;

    HRESULT get_Item(LONG Index, IDispatch** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        if (Index < 0 || static_cast<size_t>(Index) >= m_items.size())
            return E_INVALIDARG;
        return m_items[static_cast<size_t>(Index)].copyTo(pVal);
    }
    HRESULT get__NewEnum(IUnknown** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        // Enumeration belongs to the collections of the data model; here the collection itself stands in.
        return QueryInterface(IID_IUnknown, reinterpret_cast<void**>(pVal));
    }
    HRESULT get_Count(LONG* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = static_cast<LONG>(m_items.size());
        return S_OK;
    }
    HRESULT Add(IDispatch* Item) override
    {
        if (!Item)
            return E_INVALIDARG;
        m_items.emplace_back(Item);
        return S_OK;
    }
    HRESULT Clear() override
    {
        m_items.clear();
        return S_OK;
    }

private:
    std::vector<ComPtr<IDispatch>> m_items;
};
