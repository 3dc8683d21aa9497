// Files dropped on the main view from the desktop: opened through the file converter as if the
// user had opened them, unless a measurement runs or the mode keeps its own documents.

#include "app/Duve/mainwin/CMainView.h"

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/DroppedFiles.h"
#include "platform/framework/CWaitCursor.h"
#include "platform/win/ShellApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <QString>

#include <string>
#include <vector>

namespace {

// Names are read with up to 1024 characters, as the shell hands them.
constexpr UINT kNameChars = 1024;

// Copies the dropped paths out of the shell's handle as UTF-8, in the shell's order, so that they
// outlive the handle.
std::vector<std::string> namesOf(HDROP drop)
{
    std::vector<std::string> names;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        char16_t name[kNameChars] = {};
        DragQueryFileW(drop, i, reinterpret_cast<LPWSTR>(name), kNameChars);
        names.push_back(QString::fromStdU16String(name).toStdString());
    }
    return names;
}

} // namespace

void CMainView::OnDropFiles(HDROP drop)
{
    const std::vector<std::string> names = namesOf(drop);
    // The handle is released here, ahead of every early return; from now on only the copied names
    // are used.
    DragFinish(drop);
    auto* frame = dynamic_cast<CMainWin*>(GetParent());
    // These drops, like those refused for the mode below, are ignored without a message.
    if (!frame || names.empty() || frame->IsAcquiring() || frame->IsMeasuring())
        return;
    const int mode = frame->GetModeManager().GetApplicationMode();
    if (mode == CModeManager::kTemplate || mode == CModeManager::kBidirectional)
        return;
    CWaitCursor wait;
    CTraceStoreManager& data = frame->GetDataManager();
    // The first callback opens one path, the second asks the user how to go on. Both capture
    // locals by reference, so this object must not outlive the function.
    DroppedFiles files(
        [&](const std::string& path) { return OpenOrRevertTraceFile(data, CString(path.c_str()), nullptr, true); },
        [&] {
            CString text;
            CString caption;
            text.LoadString(IDS_CONTINUE_LOADING);
            caption.LoadString(IDS_ERROR_TITLE);
            CMultlangMessageBox box(text, caption, MB_ABORTRETRYIGNORE | MB_ICONWARNING, 0, &m_font, nullptr);
            const int answer = box.DoModal(this);
            // Any answer but Abort or Retry counts as Ignore.
            return answer == IDABORT ? DroppedFiles::Answer::Abort
                : answer == IDRETRY  ? DroppedFiles::Answer::Retry
                                     : DroppedFiles::Answer::Ignore;
        });
    // On false the views, rights and pass/fail display are left as they were.
    if (!files.Open(names))
        return;
    frame->UpdateDataViews(0);
    frame->ApplyUserRights();
    frame->ShowFiberPassFailResult(data.GetCurrentFiberInfo(), true);
}
