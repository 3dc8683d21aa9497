#pragma once
// The knob's items in order, positions from 1, keyed by text without regard to case. Position n
// is knob position n - 1. Changes raise nothing: the knob shows them at its next redraw.

#include "controls/XRotary/CKnobItem.h"
#include "controls/XRotary/RotaryModule.h"
#include "controls/XRotary/XRotary.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <vector>

namespace xrotary {

class colKnobItems : public ObjectRoot, public DispatchImpl<_colKnobItems>, public RotaryObject {
public:
    using Interfaces = InterfaceList<_colKnobItems, Entry<IDispatch, _colKnobItems>>;

    HRESULT Add(VARIANT sCaption, VARIANT bEnabled, VARIANT sKey, _CKnobItem** pVal) override;
    HRESULT get_Item(VARIANT vntIndexKey, _CKnobItem** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT vntIndexKey) override;
    HRESULT Clear() override;
    HRESULT get_NewEnum(IUnknown** pVal) override;

    int Count() const { return static_cast<int>(m_items.Count()); }
    // The item at a 0-based position; null outside the items.
    CKnobItem* At(int position) const;
    // Which items the knob may stop on, in order.
    std::vector<bool> EnabledFlags() const;

private:
    ItemCollection m_items;
};

} // namespace xrotary
