#pragma once
// The entries of a button list: an ordered collection of CButton, positions from 1, keyed by
// text without regard to case.

#include "controls/ReraButtonList/ButtonListModule.h"
#include "controls/ReraButtonList/ReraButtonList.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

namespace rerabuttonlist {

class colButtons : public ObjectRoot, public DispatchImpl<_colButtons>, public ButtonListObject {
public:
    using Interfaces = InterfaceList<_colButtons, Entry<IDispatch, _colButtons>>;

    HRESULT Add(VARIANT Caption, VARIANT Picture, VARIANT AppName, VARIANT AppID, VARIANT sKey,
        _CButton** pVal) override;
    HRESULT get_Item(VARIANT vntIndexKey, _CButton** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT vntIndexKey) override;
    HRESULT Clear() override;
    HRESULT get_NewEnum(IUnknown** pVal) override;

    // The entry at a 0-based position, for the control that shows them.
    ComPtr<_CButton> At(size_t position) const;

private:
    ItemCollection m_items;
};

} // namespace rerabuttonlist
