#pragma once
// One value of the tuning list with its two flags: whether the delete command may remove it and
// whether the selection has landed on it.

#include "controls/XTrimmer/TrimmerModule.h"
#include "controls/XTrimmer/XTrimmer.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

namespace xtrimmer {

class CListItem : public ObjectRoot, public DispatchImpl<_CListItem>, public TrimmerObject {
public:
    using Interfaces = InterfaceList<_CListItem, Entry<IDispatch, _CListItem>>;
    static constexpr const CLSID& kClassId = CLSID_CListItem;

    HRESULT get_ItemValue(VARIANT* pVal) override;
    HRESULT put_ItemValue(VARIANT newVal) override;
    DUVE_STORED_PROPERTY(_CListItem, CanBeDeleted, m_canBeDeleted)
    DUVE_STORED_PROPERTY(_CListItem, Selected, m_selected)

    const VARIANT& Value() const { return *m_value.get(); }
    bool CanBeDeleted() const { return m_canBeDeleted; }

private:
    Variant m_value;
    bool m_canBeDeleted = false;
    bool m_selected = false;
};

} // namespace xtrimmer
