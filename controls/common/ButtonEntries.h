#pragma once
// The entries of a button list: an ordered collection of ButtonEntry, positions from 1, keyed by
// text without regard to case. I is the collection's interface, EntryI the entries' one.

#include "platform/activex/ItemCollection.h"
#include "platform/activex/OleObjects.h"
#include "platform/com/Bstr.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/Variant.h"
#include "platform/dispatch/DispatchImpl.h"

namespace rerabuttonlist {

// An omitted or empty argument gives the empty text.
Bstr OptionalText(const VARIANT& value);
// The picture a variant holds; none when it holds no picture.
ComPtr<IPictureDisp> OptionalPicture(const VARIANT& value);

template <class I, class EntryI, class EntryClass, class Module>
class ButtonEntries : public ObjectRoot, public DispatchImpl<I>, public Module {
public:
    using Interfaces = InterfaceList<I, Entry<IDispatch, I>>;

    HRESULT Add(VARIANT Caption, VARIANT Picture, VARIANT AppName, VARIANT AppID, VARIANT sKey, EntryI** pVal) override
    {
        auto button = ComObject<EntryClass>::make();
        if (!button)
            return E_OUTOFMEMORY;
        button->put_Caption(OptionalText(Caption).get());
        button->put_AppName(OptionalText(AppName).get());
        button->put_AppID(OptionalText(AppID).get());
        if (auto picture = OptionalPicture(Picture))
            button->putref_Picture(picture.get());
        const Bstr key = OptionalText(sKey);
        auto* entry = static_cast<EntryI*>(button.get());
        if (HRESULT hr = m_items.Add(entry, key.view()); FAILED(hr))
            return hr;
        if (pVal) {
            *pVal = entry;
            entry->AddRef();
        }
        return S_OK;
    }
    HRESULT get_Item(VARIANT vntIndexKey, EntryI** pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = nullptr;
        ComPtr<IDispatch> item;
        if (HRESULT hr = m_items.Item(vntIndexKey, item.put()); FAILED(hr))
            return hr;
        return item->QueryInterface(EntryI::iid, reinterpret_cast<void**>(pVal));
    }
    HRESULT get_Count(LONG* pVal) override
    {
        if (!pVal)
            return E_POINTER;
        *pVal = m_items.Count();
        return S_OK;
    }
    HRESULT Remove(VARIANT vntIndexKey) override { return m_items.Remove(vntIndexKey); }
    HRESULT Clear() override
    {
        for (LONG position = m_items.Count(); position >= 1; --position)
            m_items.RemoveAt(static_cast<size_t>(position - 1));
        return S_OK;
    }
    HRESULT get_NewEnum(IUnknown** pVal) override { return m_items.NewEnum(pVal); }

private:
    ItemCollection m_items;
};

} // namespace rerabuttonlist
