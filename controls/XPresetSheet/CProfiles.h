/*
 * Exposes one ItemCollection as the automation collection of a control's profiles, with lookups,
 * removal and enumeration forwarded to it unchanged.
 */
#pragma once
// The profiles of a control by name, in the order they were added; names ignore case.

#include "controls/XPresetSheet/XPresetSheet.h"
#include "controls/XPresetSheet/XPresetSheetModule.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

namespace xpresetsheet {

class CProfiles : public ObjectRoot, public DispatchImpl<_Profiles>, public XPresetSheetObject {
public:
    using Interfaces = InterfaceList<_Profiles, Entry<IDispatch, _Profiles>>;

    HRESULT Add(IDispatch* Item, BSTR Key) override;
    HRESULT get_Item(VARIANT Index, IDispatch** pVal) override { return m_items.Item(Index, pVal); }
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT Index) override { return m_items.Remove(Index); }
    HRESULT get_NewEnum(IUnknown** pVal) override { return m_items.NewEnum(pVal); }

    // Gives C++ callers positions from 0 and Find directly, as ProfileHolder uses them, whereas
    // page code going through get_Item counts from 1.
    const ItemCollection& Items() const { return m_items; }

private:
    ItemCollection m_items;
};

} // namespace xpresetsheet
