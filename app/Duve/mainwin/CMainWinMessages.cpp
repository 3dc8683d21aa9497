// Messages of the analysis servers shown to the user.

#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/MainWinTexts.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CWinApp.h"

namespace {

// Shows an analysis code as a message box, its wording built by AnalysisMessageText, which gets
// loadText to fetch string resources.
std::string loadText(unsigned id)
{
    CString text;
    text.LoadString(id);
    return text.GetString();
}

} // namespace

void CMainWin::ShowAnalysisMessage(int code, const CString& prefix)
{
    const std::string text = AnalysisMessageText(code, prefix.GetString(), loadText);
    // A code that yields empty text passes silently.
    if (!text.empty())
        MessageBox(text.c_str(), nullptr, MB_OK);
}
