// The working context: the open documents written out when the frame closes and brought back
// when it starts again (or when the instrument has initialised).

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CContextualSetupDUVE.h"
#include "app/Duve/dialogs/ContextFileName.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/controls/DialogApi.h"

#include <string>

namespace {

// The trace record's markers (a, A, B, b) and its two zoom values.
constexpr int kRestoredViewValues[] = { 0, 1, 2, 3, 8, 9 };

} // namespace

CString CMainWin::GetContextFileName()
{
    return ContextFilePath(GetConfigurationPath(m_hRegistryRoot), IsInstrumentAvailable() ? ModuleText() : CString());
}

// A context that could not be written is said, since the next start would silently lose it.
void CMainWin::SaveWorkingContext()
{
    CContextualSetupDUVE context(m_pDataManager.get());
    if (!context.Save(GetContextFileName(), false))
        MessageBox(LoadText(IDS_CONTEXT_NOT_SAVED), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

void CMainWin::RestoreWorkingContext()
{
    CContextualSetupDUVE context(m_pDataManager.get());
    const auto replaceModified = [this](int modified) {
        CString text = LoadText(IDS_CONTEXT_REPLACE_MODIFIED);
        text.Replace("%d", std::to_string(modified).c_str());
        return MessageBox(text, nullptr, MB_YESNO | MB_ICONQUESTION) == IDYES;
    };
    if (!context.Restore(GetContextFileName(), false, replaceModified))
        return;
    if (const CTraceInfo* trace = m_pDataManager->GetCurrentTraceInfo()) {
        auto& saved = m_pDataManager->GetSavedViewState().values;
        for (const int index : kRestoredViewValues)
            saved[index] = trace->GetViewState().values[index];
    }
    SelectFirstTrace();
    if (m_pMainView)
        UpdateDataViews(0);
}

bool CMainWin::SelectFirstTrace()
{
    if (CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo()) {
        fiber->SetCurrentTrace(0);
        m_pDataManager->SetModified(true);
    }
    return true;
}

// Without "/URL:" no instrument will report its initialisation: the context comes back at start,
// with the file the command line names.
void CMainWin::RestoreContextAtStart()
{
    if (ProgramCommandLine().find("/URL:") != std::string::npos)
        return;
    RestoreWorkingContext();
    OpenCommandLineFile();
}
