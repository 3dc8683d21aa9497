#pragma once
// One named profile: the member controls, each under its member key (Name, or Name|Index for a
// member of a control array).

#include "controls/XPresetSheet/XPresetSheet.h"
#include "controls/XPresetSheet/XPresetSheetModule.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xpresetsheet {

class CProfile : public ObjectRoot, public DispatchImpl<_CProfile>, public XPresetSheetObject {
public:
    using Interfaces = InterfaceList<_CProfile, Entry<IDispatch, _CProfile>>;

    DUVE_STORED_PROPERTY(_CProfile, Profile, m_name)
    HRESULT Add(IDispatch* oItem, BSTR sKey) override;
    HRESULT get_Item(VARIANT vIndexKey, IDispatch** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Exists(VARIANT vIndexKey, VARIANT_BOOL* pVal) override;
    HRESULT Remove(VARIANT vIndexKey) override;
    HRESULT Clear() override;
    HRESULT get_NewEnum(IUnknown** pVal) override;

    const std::u16string& Name() const { return m_name; }
    const ItemCollection& Members() const { return m_items; }

private:
    std::u16string m_name;
    ItemCollection m_items;
};

// The key of a member: its Name, or Name|Index for an element of a control array.
std::u16string MemberKey(const std::u16string& name, SHORT index);

} // namespace xpresetsheet
