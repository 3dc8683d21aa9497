#pragma once
// One value of the tuning list with its two flags: whether the delete command may remove it and
// whether the selection has landed on it.

#include "controls/XTrimmer/TrimmerModule.h"
#include "controls/XTrimmer/XTrimmer.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchImpl.h"

namespace xtrimmer {

class CListItem : public ObjectRoot, public DispatchImpl<_CListItem>, public TrimmerObject {
public:
    using Interfaces = InterfaceList<_CListItem, Entry<IDispatch, _CListItem>>;
    static constexpr const CLSID& kClassId = CLSID_CListItem;

    HRESULT get_ItemValue(VARIANT* pVal) override;
    HRESULT put_ItemValue(VARIANT newVal) override;
    HRESULT get_CanBeDeleted(VARIANT_BOOL* pVal) override;
    HRESULT put_CanBeDeleted(VARIANT_BOOL newVal) override;
    HRESULT get_Selected(VARIANT_BOOL* pVal) override;
    HRESULT put_Selected(VARIANT_BOOL newVal) override;

    const VARIANT& Value() const { return *m_value.get(); }
    bool CanBeDeleted() const { return m_canBeDeleted; }

private:
    Variant m_value;
    bool m_canBeDeleted = false;
    bool m_selected = false;
};

} // namespace xtrimmer
