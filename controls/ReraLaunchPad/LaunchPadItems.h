#pragma once
// The launch pad's item classes: its own registration of the button list's entries, and its tabs
// (a caption and the tab's entries) in an ordered collection keyed without regard to case.

#include "controls/ReraLaunchPad/ReraLaunchPad.h"
#include "controls/common/ButtonEntries.h"
#include "controls/common/ButtonEntry.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace reralaunchpad {

class LaunchPadObject {
public:
    static ServerModule& serverModule();
};

class CButton : public rerabuttonlist::ButtonEntry<_CButton, LaunchPadObject> { };

class colButtons : public rerabuttonlist::ButtonEntries<_colButtons, _CButton, CButton, LaunchPadObject> { };

class CTab : public ObjectRoot, public DispatchImpl<_CTab>, public LaunchPadObject {
public:
    using Interfaces = InterfaceList<_CTab, Entry<IDispatch, _CTab>>;

    CTab();

    DUVE_STORED_PROPERTY_REF(_CTab, Buttons, m_buttons)
    DUVE_STORED_PROPERTY(_CTab, Caption, m_caption)

private:
    std::u16string m_caption;
    ComPtr<_colButtons> m_buttons;
};

class colTabs : public ObjectRoot, public DispatchImpl<_colTabs>, public LaunchPadObject {
public:
    using Interfaces = InterfaceList<_colTabs, Entry<IDispatch, _colTabs>>;

    HRESULT Add(VARIANT Caption, VARIANT sKey, _CTab** pVal) override;
    HRESULT get_Item(VARIANT vntIndexKey, _CTab** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT vntIndexKey) override { return m_items.Remove(vntIndexKey); }
    HRESULT get_NewEnum(IUnknown** pVal) override { return m_items.NewEnum(pVal); }

private:
    ItemCollection m_items;
};

} // namespace reralaunchpad
