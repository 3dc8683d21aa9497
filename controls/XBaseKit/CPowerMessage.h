#pragma once
// The warning for a command refused for lack of power: a modal stop box with a title and a text
// the client may replace.

#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class CPowerMessage : public ObjectRoot, public DispatchImpl<_PowerMessage>, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_PowerMessage;
    using Interfaces = InterfaceList<_PowerMessage, Entry<IDispatch, _PowerMessage>>;

    HRESULT Show() override;
    DUVE_STORED_PROPERTY(_PowerMessage, Caption, m_caption)
    DUVE_STORED_PROPERTY(_PowerMessage, Info, m_info)

private:
    std::u16string m_caption = u"Power Management";
    std::u16string m_info = u"There is not enough power available to execute the command.\r\n"
                            u"Close a module application that is currently not in use and try again.";
};
