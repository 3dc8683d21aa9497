#include "platform/activex/ItemCollection.h"

#include "platform/com/VariantValue.h"

HRESULT ItemCollection::Add(IDispatch* item, std::u16string_view key) { return Insert(static_cast<size_t>(Count()), item, key); }

HRESULT ItemCollection::Insert(size_t before, IDispatch* item, std::u16string_view key)
{
    return m_items.Insert(before, *Variant(item).get(), key);
}

HRESULT ItemCollection::Item(const VARIANT& indexOrKey, IDispatch** item) const
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    size_t position = 0;
    if (HRESULT hr = Find(indexOrKey, position); FAILED(hr))
        return hr;
    *item = At(position);
    if (*item)
        (*item)->AddRef();
    return S_OK;
}
