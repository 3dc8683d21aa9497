#pragma once
// One application entry of a button list: its caption, picture (shared, not copied), application
// name and id, and the context-help id its button gets. The button list and the launch pad each
// register it under an interface of their own (I).

#include "platform/activex/OleObjects.h"
#include "platform/activex/StoredProperty.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

namespace rerabuttonlist {

template <class I, class Module>
class ButtonEntry : public ObjectRoot, public DispatchImpl<I>, public Module {
public:
    using Interfaces = InterfaceList<I, Entry<IDispatch, I>>;

    DUVE_STORED_PROPERTY(I, AppID, m_appId)
    DUVE_STORED_PROPERTY(I, AppName, m_appName)
    DUVE_STORED_PROPERTY_REF(I, Picture, m_picture)
    DUVE_STORED_PROPERTY(I, Caption, m_caption)
    DUVE_STORED_PROPERTY(I, WhatsThisHelpID, m_helpId)

private:
    std::u16string m_caption;
    ComPtr<IPictureDisp> m_picture;
    std::u16string m_appName;
    std::u16string m_appId;
    LONG m_helpId = 0;
};

} // namespace rerabuttonlist
