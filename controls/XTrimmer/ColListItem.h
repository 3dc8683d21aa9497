#pragma once
// The tuning list's values in order, positions from 1, optionally keyed; sorted insertion when
// asked. Every Add, Remove and Clear raises CollectionChanged.

#include "controls/XTrimmer/CListItem.h"
#include "controls/XTrimmer/TrimmerModule.h"
#include "controls/XTrimmer/XTrimmer.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/ConnectionPointContainerImpl.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

namespace xtrimmer {

class ColListItem : public ObjectRoot,
                    public DispatchImpl<_ColListItem>,
                    public ConnectionPointContainerImpl<__ColListItem>,
                    public TrimmerObject {
public:
    using Interfaces = InterfaceList<_ColListItem, Entry<IDispatch, _ColListItem>, IConnectionPointContainer>;
    static constexpr const CLSID& kClassId = CLSID_ColListItem;

    HRESULT Add(VARIANT ItemValue, VARIANT_BOOL CanBeDeleted, VARIANT_BOOL ItemSelected, VARIANT sKey,
        _CListItem** pVal) override;
    HRESULT get_Item(VARIANT vntIndexKey, _CListItem** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT vntIndexKey) override;
    HRESULT get_NewEnum(IUnknown** pVal) override;
    HRESULT Clear() override;
    DUVE_STORED_PROPERTY(_ColListItem, Sorted, m_sorted)

    int Count() const { return static_cast<int>(m_items.Count()); }
    // The item at a 1-based position; null outside the items.
    CListItem* At(int position) const;

private:
    ItemCollection m_items;
    bool m_sorted = false;
};

// Whether a is at most b: numbers numerically, anything else by its text.
bool ValueAtMost(const VARIANT& a, const VARIANT& b);

} // namespace xtrimmer
