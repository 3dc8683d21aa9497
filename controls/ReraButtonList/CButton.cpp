/*
 * Stores an entry's texts, picture and help id without notifying anyone; the button list shows a
 * change when CButtonList::RefreshButtons next reads the entry.
 */
#include "controls/ReraButtonList/CButton.h"

#include "platform/activex/PropertyOut.h"

namespace rerabuttonlist {

namespace {

// A null BSTR has length 0 and becomes an empty string. Taking the length from SysStringLen keeps
// characters that follow an embedded null.
void store(std::u16string& field, BSTR value) { field.assign(value ? value : u"", SysStringLen(value)); }

} // namespace

HRESULT CButton::get_AppID(BSTR* pVal) { return textOut(m_appId, pVal); }

HRESULT CButton::put_AppID(BSTR newVal)
{
    store(m_appId, newVal);
    return S_OK;
}

HRESULT CButton::get_AppName(BSTR* pVal) { return textOut(m_appName, pVal); }

HRESULT CButton::put_AppName(BSTR newVal)
{
    store(m_appName, newVal);
    return S_OK;
}

HRESULT CButton::get_Picture(IPictureDisp** pVal) { return m_picture.copyTo(pVal); }

HRESULT CButton::putref_Picture(IPictureDisp* newVal)
{
    m_picture = newVal;
    return S_OK;
}

HRESULT CButton::get_Caption(BSTR* pVal) { return textOut(m_caption, pVal); }

HRESULT CButton::put_Caption(BSTR newVal)
{
    store(m_caption, newVal);
    return S_OK;
}

HRESULT CButton::get_WhatsThisHelpID(LONG* pVal) { return valueOut(m_helpId, pVal); }

HRESULT CButton::put_WhatsThisHelpID(LONG newVal)
{
    m_helpId = newVal;
    return S_OK;
}

} // namespace rerabuttonlist
