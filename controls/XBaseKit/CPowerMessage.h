#pragma once
// The warning for a command refused for lack of power: a modal stop box with a title and a text
// the client may replace.

#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

class CPowerMessage : public ObjectRoot, public DispatchImpl<_PowerMessage>, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_PowerMessage;
    using Interfaces = InterfaceList<_PowerMessage, Entry<IDispatch, _PowerMessage>>;

    HRESULT Show() override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_Info(BSTR* pVal) override;
    HRESULT put_Info(BSTR newVal) override;

private:
    std::u16string m_caption = u"Power Management";
    std::u16string m_info = u"There is not enough power available to execute the command.\r\n"
                            u"Close a module application that is currently not in use and try again.";
};
