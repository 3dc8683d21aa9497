#include "controls/XBaseKit/CPowerMessage.h"

#include "controls/XBaseKit/CallbackValues.h"

#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/win/WinApi.h"

HRESULT CPowerMessage::Show()
{
    ::MessageBoxW(::GetActiveWindow(), m_info.c_str(), m_caption.c_str(), MB_OK | MB_ICONHAND);
    return S_OK;
}

HRESULT CPowerMessage::get_Caption(BSTR* pVal) { return xbasekit::TextOut(m_caption, pVal); }

HRESULT CPowerMessage::put_Caption(BSTR newVal)
{
    m_caption = xbasekit::TextOf(newVal);
    return S_OK;
}

HRESULT CPowerMessage::get_Info(BSTR* pVal) { return xbasekit::TextOut(m_info, pVal); }

HRESULT CPowerMessage::put_Info(BSTR newVal)
{
    m_info = xbasekit::TextOf(newVal);
    return S_OK;
}
