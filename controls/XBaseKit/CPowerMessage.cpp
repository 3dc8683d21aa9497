#include "controls/XBaseKit/CPowerMessage.h"

#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/win/WinApi.h"

namespace {

HRESULT textOut(const std::u16string& text, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

std::u16string textOf(BSTR value) { return value ? std::u16string(value, SysStringLen(value)) : std::u16string(); }

} // namespace

HRESULT CPowerMessage::Show()
{
    ::MessageBoxW(::GetActiveWindow(), m_info.c_str(), m_caption.c_str(), MB_OK | MB_ICONHAND);
    return S_OK;
}

HRESULT CPowerMessage::get_Caption(BSTR* pVal) { return textOut(m_caption, pVal); }

HRESULT CPowerMessage::put_Caption(BSTR newVal)
{
    m_caption = textOf(newVal);
    return S_OK;
}

HRESULT CPowerMessage::get_Info(BSTR* pVal) { return textOut(m_info, pVal); }

HRESULT CPowerMessage::put_Info(BSTR newVal)
{
    m_info = textOf(newVal);
    return S_OK;
}
