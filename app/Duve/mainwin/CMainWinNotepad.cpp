// The result page's "Report/Documentation...": the notepad of the selected trace, filled from the
// trace's data objects, edited in its dialog and written back into them; the tab shown last and
// the fibre-identification entries kept for the next time.

#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CFiberIdStorage.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CDataNotepadHolder.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/display/TraceEditRights.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/setup/CDialogNotepadDuve.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/Duve/core/DocumentName.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "ruro/Ruro/CButtonGraph2s.h"

namespace {

constexpr DWORD kBidirectionalOptions = 0x04B97FC7;
constexpr DWORD kTwoDocumentOptions = 0x0CB97FC7;
constexpr DWORD kOptions = 0x1CB97FC7;
// The side button that opens the setup, whose cable page the notepad's cable buttons stand for.
constexpr int kSetupSideButton = 10;

struct NotepadSubject {
    CFiberInfo* fiber = nullptr;
    CTraceInfo* trace = nullptr;
};

// The row's fibre and trace; of a bidirectional pair the direction the row shows.
NotepadSubject subjectOf(CTraceStoreInfo& document, int fiberIndex, int traceIndex)
{
    if (CBidirInfo* pair = document.GetBidirInfo(0)) {
        CBidirTraceEntry* entry = pair->GetEntry(0);
        if (!entry)
            return {};
        return traceIndex == 1 ? NotepadSubject{pair->GetFiberBA(), entry->traceBA.get()}
                               : NotepadSubject{pair->GetFiberAB(), entry->traceAB.get()};
    }
    CFiberInfo* fiber = document.GetFiberInfo(std::max(0, fiberIndex));
    return {fiber, fiber ? fiber->GetTraceInfo(traceIndex) : nullptr};
}

} // namespace

CFiberIdStorage& CMainWin::FiberIdStorage()
{
    if (!m_pFiberIdStorage) {
        m_pFiberIdStorage = std::make_unique<CFiberIdStorage>();
        const CString configuration = GetConfigurationPath(m_hRegistryRoot);
        // The bidirectional program names no file: its entries last as long as it runs.
        const bool bidirectional = GetModeManager().GetApplicationMode() == CModeManager::kBidirectional;
        m_pFiberIdStorage->LoadFrom(bidirectional ? configuration : configuration + CFiberIdStorage::kFileName);
    }
    return *m_pFiberIdStorage;
}

DWORD CMainWin::NotepadOptions(CTraceStoreInfo& document)
{
    if (GetWorkingMode() == CModeManager::kBidirectional)
        return kBidirectionalOptions;
    DWORD options = GetWorkingMode() == CModeManager::kTemplate ? kTwoDocumentOptions : kOptions;
    auto permission = object_calls::Create<IDuveTracePermission>(CLSID_DuveTracePermission);
    auto object = object_calls::Require<IDispatch>(document.GetDocument());
    EDuveTracePermission granted = ENothing;
    throwIfFailed(permission->CheckPermission(object.get(), static_cast<ESaveFormat>(document.m_nFormat), &granted),
        permission.get());
    CTraceInfo* current = m_pDataManager->GetCurrentTraceInfo();
    if ((granted & ENothing) != 0 || ModuleModelOf(current ? current->GetTrace() : nullptr) == kModelWithoutEditing)
        options |= CNotepadPageDuve::kReadOnly;
    return options;
}

void CMainWin::EditDocumentation(int documentIndex)
{
    CTraceStoreInfo* document = m_pDataManager->GetDataInfo(documentIndex);
    if (!document || !m_pMainView)
        return;
    CResultMainPage& page = m_pMainView->GetResultPage();
    const CResultListCtrl& list = page.GetList();
    const int row = list.GetNextItem(-1, LVNI_SELECTED);
    const NotepadSubject subject = subjectOf(*document, row >= 0 ? list.GetFiberIndex(row) : 0,
        row >= 0 ? list.GetTraceIndex(row) : 0);
    if (!subject.fiber || !subject.trace)
        return;
    const bool bidirectional = GetWorkingMode() == CModeManager::kBidirectional;
    CSerializableMultipleSetupCable& cables = CableSetups();
    const CString automaticName = cables.GetCount() > 0
        ? AutomaticFileName(cables.GetCurrentCable(), static_cast<ESaveFormat>(DataStorage().m_saveFormat))
        : CString();
    auto holder = CDataNotepadHolder::Create(subject.fiber, subject.trace, document->m_strPath, automaticName);

    CDialogNotepadDuve dialog(&page, NotepadOptions(*document), &cables, bidirectional ? FALSE : TRUE);
    CXQvtButtonBar* bar = GetButtonBar();
    CButtonGraph2s* setupButton = bar ? bar->GetButton(kSetupSideButton) : nullptr;
    dialog.SetCableSetupReachable(setupButton && setupButton->IsWindowVisible());
    dialog.SetEditable(GetWorkingMode() != CModeManager::kTemplate);
    // The configuration folder ends with its separator; the file name is joined to it as it is.
    dialog.SetData(holder->GetNotepad(), GetConfigurationPath(m_hRegistryRoot) + "\\DUVE.NPD");
    dialog.SetActivePage(page.GetNotepadTab());
    CFiberIdStorage& storage = FiberIdStorage();
    CString job;
    DataStorage().CopySecondText(job);
    dialog.SetJobText(job);
    dialog.SetFiberText(storage.GetName());
    // The storage's own default number is no comment anyone typed.
    dialog.SetCommentText(storage.GetNumber() == CFiberIdStorage::kDefaultNumber ? CString() : storage.GetNumber());
    dialog.SetStartPage(storage.GetOption());
    dialog.DoModal();

    page.SetNotepadTab(dialog.GetActivePage());
    storage.SaveName(dialog.GetFiberText());
    storage.SaveNumber(dialog.GetCommentText());
    storage.SaveOption(dialog.GetResult());
    holder->Reset();
    UpdateTitle();
}
