#pragma once
// One application entry of the button list: its caption, picture (shared, not copied),
// application name and id, and the context-help id its button gets.

#include "controls/ReraButtonList/ButtonListModule.h"
#include "controls/ReraButtonList/ReraButtonList.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

namespace rerabuttonlist {

class CButton : public ObjectRoot, public DispatchImpl<_CButton>, public ButtonListObject {
public:
    using Interfaces = InterfaceList<_CButton, Entry<IDispatch, _CButton>>;

    HRESULT get_AppID(BSTR* pVal) override;
    HRESULT put_AppID(BSTR newVal) override;
    HRESULT get_AppName(BSTR* pVal) override;
    HRESULT put_AppName(BSTR newVal) override;
    HRESULT get_Picture(IPictureDisp** pVal) override;
    HRESULT putref_Picture(IPictureDisp* newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_WhatsThisHelpID(LONG* pVal) override;
    HRESULT put_WhatsThisHelpID(LONG newVal) override;

private:
    std::u16string m_caption;
    ComPtr<IPictureDisp> m_picture;
    std::u16string m_appName;
    std::u16string m_appId;
    LONG m_helpId = 0;
};

} // namespace rerabuttonlist
