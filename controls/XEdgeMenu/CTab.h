#pragma once
// One tab of the side menu: its caption, a free key of the host's (any value, or an object kept
// by reference), its icon and whether it is enabled and shown. Puts only store: the menu shows a
// change at its next rebuild.

#include "controls/XEdgeMenu/EdgeMenuModule.h"
#include "controls/XEdgeMenu/XEdgeMenu.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

namespace xedgemenu {

class CTab : public ObjectRoot, public DispatchImpl<_CTab>, public EdgeMenuObject {
public:
    using Interfaces = InterfaceList<_CTab, Entry<IDispatch, _CTab>>;

    HRESULT put_Visible(VARIANT_BOOL newVal) override;
    HRESULT get_Visible(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT putref_Icon(IPictureDisp* newVal) override;
    HRESULT get_Icon(IPictureDisp** pVal) override;
    HRESULT put_Key(VARIANT newVal) override;
    HRESULT putref_Key(VARIANT newVal) override;
    HRESULT get_Key(VARIANT* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;

private:
    std::u16string m_caption;
    Variant m_key;
    ComPtr<IPictureDisp> m_icon;
    bool m_enabled = false;
    bool m_visible = false;
};

} // namespace xedgemenu
