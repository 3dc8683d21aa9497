#pragma once
// One application entry of a button list: its caption, picture (shared, not copied), application
// name and id, and the context-help id its button gets. The button list and the launch pad each
// register it under an interface of their own (I).

#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

namespace rerabuttonlist {

template <class I, class Module>
class ButtonEntry : public ObjectRoot, public DispatchImpl<I>, public Module {
public:
    using Interfaces = InterfaceList<I, Entry<IDispatch, I>>;

    HRESULT get_AppID(BSTR* pVal) override { return textOut(m_appId, pVal); }
    HRESULT put_AppID(BSTR newVal) override { return store(m_appId, newVal); }
    HRESULT get_AppName(BSTR* pVal) override { return textOut(m_appName, pVal); }
    HRESULT put_AppName(BSTR newVal) override { return store(m_appName, newVal); }
    HRESULT get_Picture(IPictureDisp** pVal) override { return m_picture.copyTo(pVal); }
    HRESULT putref_Picture(IPictureDisp* newVal) override
    {
        m_picture = newVal;
        return S_OK;
    }
    HRESULT get_Caption(BSTR* pVal) override { return textOut(m_caption, pVal); }
    HRESULT put_Caption(BSTR newVal) override { return store(m_caption, newVal); }
    HRESULT get_WhatsThisHelpID(LONG* pVal) override { return valueOut(m_helpId, pVal); }
    HRESULT put_WhatsThisHelpID(LONG newVal) override
    {
        m_helpId = newVal;
        return S_OK;
    }

private:
    static HRESULT store(std::u16string& field, BSTR value)
    {
        field.assign(value ? value : u"", SysStringLen(value));
        return S_OK;
    }

    std::u16string m_caption;
    ComPtr<IPictureDisp> m_picture;
    std::u16string m_appName;
    std::u16string m_appId;
    LONG m_helpId = 0;
};

} // namespace rerabuttonlist
