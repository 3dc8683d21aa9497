#include "app/Duve/frame/CPlatform.h"

#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/shell/ShellProtocol.h"

void CPlatform::OnPlatformEvent(int code, const char*, const char* text)
{
    // Sent, not posted: the text lives only as long as this call.
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->SendMessage(shell::kLogTextMessage, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(text));
}
