#pragma once
// The side menu's tab list: CTab items in order, positions from 1, each optionally under a text
// key compared without regard to case. Every change made through the list raises TabsChanged,
// which the menu answers by rebuilding its tabs; a failed change raises nothing.

#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "controls/XEdgeMenu/XEdgeMenu.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"

namespace xedgemenu {

class CTabs : public ObjectRoot,
              public DispatchImpl<_CTabs>,
              public ConnectionPointContainerImpl<__CTabs>,
              public EdgeMenuObject {
public:
    using Interfaces = InterfaceList<_CTabs, Entry<IDispatch, _CTabs>, IConnectionPointContainer>;

    HRESULT Clear() override;
    // Omitted arguments (null, or the missing-argument marker) give an enabled, visible item with
    // an empty caption and no key, icon or list key.
    HRESULT Add(VARIANT* Caption, VARIANT* Key, VARIANT* Icon, VARIANT* Enabled, VARIANT* Visible, VARIANT* sKey,
        _CTab** pVal) override;
    HRESULT get_Item(VARIANT* vntIndexKey, _CTab** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT* vntIndexKey) override;
    HRESULT get_NewEnum(IUnknown** pVal) override;
    HRESULT get_TabItemEnabled(LONG TabIndex, VARIANT_BOOL* pVal) override;
    HRESULT put_TabItemEnabled(LONG TabIndex, VARIANT_BOOL newVal) override;
    HRESULT get_TabItemCaption(LONG TabIndex, BSTR* pVal) override;
    HRESULT put_TabItemCaption(LONG TabIndex, BSTR newVal) override;
    HRESULT get_TabItemIcon(LONG TabIndex, IPictureDisp** pVal) override;
    HRESULT putref_TabItemIcon(LONG TabIndex, IPictureDisp* newVal) override;
    HRESULT get_TabItemVisible(LONG TabIndex, VARIANT_BOOL* pVal) override;
    HRESULT put_TabItemVisible(LONG TabIndex, VARIANT_BOOL newVal) override;

private:
    HRESULT itemAt(LONG position, ComPtr<_CTab>& item) const;
    // Stores through the item at that position, then tells the listeners.
    template <class Put>
    HRESULT changeItem(LONG position, Put put)
    {
        ComPtr<_CTab> item;
        if (HRESULT hr = itemAt(position, item); FAILED(hr))
            return hr;
        if (HRESULT hr = put(item.get()); FAILED(hr))
            return hr;
        Fire_TabsChanged();
        return S_OK;
    }

    ItemCollection m_items;
};

} // namespace xedgemenu
