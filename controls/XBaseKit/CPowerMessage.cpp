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

