#pragma once
// One tab of the side menu: its caption, a free key of the host's (any value, or an object kept
// by reference), its icon and whether it is enabled and shown. Puts only store: the menu shows a
// change at its next rebuild.

#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "controls/XEdgeMenu/XEdgeMenu.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xedgemenu {

class CTab : public ObjectRoot, public DispatchImpl<_CTab>, public EdgeMenuObject {
public:
    using Interfaces = InterfaceList<_CTab, Entry<IDispatch, _CTab>>;

    DUVE_STORED_PROPERTY(_CTab, Visible, m_visible)
    DUVE_STORED_PROPERTY(_CTab, Enabled, m_enabled)
    DUVE_STORED_PROPERTY_REF(_CTab, Icon, m_icon)
    HRESULT put_Key(VARIANT newVal) override;
    HRESULT putref_Key(VARIANT newVal) override;
    HRESULT get_Key(VARIANT* pVal) override;
    DUVE_STORED_PROPERTY(_CTab, Caption, m_caption)

private:
    std::u16string m_caption;
    Variant m_key;
    ComPtr<IPictureDisp> m_icon;
    bool m_enabled = false;
    bool m_visible = false;
};

} // namespace xedgemenu
