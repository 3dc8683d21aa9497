// The side bar's file commands of the main window: open, save and close, through the file side's
// flows (the converter, the save offer, the browsers the program installs).

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/DocumentName.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/CDlgCloseFiles.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/files/GraphicContext.h"
#include "app/Duve/files/SaveFileList.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/controls/ControlConstants.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Milliseconds from the end of a save until kSaveTimer fires: the long delay follows a completed
// save, the short one a save that wrote nothing.
constexpr UINT kSavedDelay = 1200;
constexpr UINT kNothingSavedDelay = 1;

// The folder keeps its closing separator, so folder + name gives the path back: "C:\data\a.trc"
// becomes "C:\data\" and "a.trc". A path with no separator is all name, with an empty folder.
std::pair<CString, CString> splitPath(const CString& path)
{
    const std::string whole(path);
    const auto separator = whole.find_last_of("\\/");
    if (separator == std::string::npos)
        return { CString(), path };
    return { CString(whole.substr(0, separator + 1)), CString(whole.substr(separator + 1)) };
}

// The name up to its last point replaced by `extension`, or with it appended.
CString withExtension(const CString& name, const CString& extension)
{
    const std::string whole(name);
    const auto point = whole.rfind('.');
    const auto separator = whole.find_last_of("\\/");
    // A point counts only after the last separator. "C:\job.1\fibre" therefore gets its extension
    // appended, giving "C:\job.1\fibre.trc", and the folder name is not cut.
    const bool has = point != std::string::npos && (separator == std::string::npos || point > separator);
    return CString((has ? whole.substr(0, point) : whole) + "." + std::string(extension));
}

// Cuts at the first point, unlike withExtension, which cuts at the last: "A.1.sor" gives "A".
// Without a point, find returns npos and substr keeps the whole name.
CString stem(const CString& name)
{
    const std::string whole(name);
    return CString(whole.substr(0, whole.find('.')));
}

// The size test must come first, as the unsigned subtraction would wrap for a text shorter than
// the ending. The comparison is case-sensitive: ".TRC" does not match ".trc".
bool endsWith(const CString& text, const char* end)
{
    const std::string whole(text);
    const std::string tail(end);
    return whole.size() >= tail.size() && whole.compare(whole.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

// The extension comes without its point, which withExtension adds. A format not listed gives an
// empty string.
CString CMainWin::ExtensionForSaveFormat(int format)
{
    switch (format) {
    case Qvt290:
    case TraceStoreFormat:
        return "trc";
    case Bellcore:
    case Bellcore100:
        return "sor";
    case Qvt250:
        return "qvt250";
    case Qvt270:
        return "qvt270";
    case Ascii:
    case AsciiPlus:
        return "asc";
    default:
        return CString();
    }
}

// Created and read from its configuration file on first use, then shared by the commands here and
// the automatic save after a measurement.
CDataStorageDuve& CMainWin::DataStorage()
{
    if (!m_pDataStorage) {
        m_pDataStorage = std::make_unique<CDataStorageDuve>(GetUserFilesPath(m_hRegistryRoot));
        m_pDataStorage->Reload(GetConfigurationPath(m_hRegistryRoot) + "DuveSto.cfg", "TRACE", "TRC");
    }
    return *m_pDataStorage;
}

// The numbering lives in the cable list's file: a restart must not name the next fibre again.
void CMainWin::KeepCableNumbering()
{
    CableSetups().Save(GetConfigurationPath(m_hRegistryRoot) + "SetupCable.cfg");
}

// Loaded on first use from the same file KeepCableNumbering writes, so the numbering carries on
// across restarts. The colour code list comes from a separate file.
CSerializableMultipleSetupCable& CMainWin::CableSetups()
{
    if (!m_pCableSetup) {
        m_pCableSetup = std::make_unique<CSerializableMultipleSetupCable>(
            GetColorCodeConfigPath() + "ColorCodeList.cfg");
        m_pCableSetup->LoadOrDefault(GetConfigurationPath(m_hRegistryRoot) + "SetupCable.cfg");
    }
    return *m_pCableSetup;
}

void CMainWin::OpenCommandLineFile()
{
    if (m_strCommandLineFile.empty())
        return;
    const CString path(m_strCommandLineFile.c_str());
    // The working context may have brought the file back already: shown, not loaded twice.
    if (const int open = m_pDataManager->FindDocumentByPath(path); open >= 0) {
        // Making the open document current is enough here; the steps below then serve both the
        // found and the newly loaded file.
        m_pDataManager->SetCurrentIndex(open);
    } else if (!OpenOrRevertTraceFile(*m_pDataManager, path, nullptr, false)) {
        MessageBox(LoadText(IDS_INCOMPATIBLE_FILE), LoadText(IDS_ERROR), MB_OK | MB_ICONERROR);
        return;
    }
    if (CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo())
        fiber->SetCurrentTrace(0);
    m_pDataManager->SetModified(true);
    RefreshTraceDisplay();
    if (m_pMainView)
        UpdateDataViews(0);
}

// Opens the chosen files one after another, then refreshes the display once for all of them. A
// cancelled browser still reaches the refresh at the end, but drops no template document.
void CMainWin::OpenFiles()
{
    CDataStorageDuve& storage = DataStorage();
    CString folder = storage.GetSecondFolder();
    if (const int count = m_pDataManager->GetDataInfoCount(); count > 0) {
        // The browser starts in the folder of the last document in the list; the stored folder
        // serves when there is no document or the last one was never saved.
        const CString last = m_pDataManager->GetDataInfo(count - 1)->m_strPath;
        if (!last.IsEmpty())
            folder = splitPath(last).first;
    }
    const auto& browser = GetOpenBrowser();
    const std::vector<CString> paths = browser ? browser(folder) : std::vector<CString> {};
    // In template mode an opened file replaces document 1 and is compared with the reference.
    if (!paths.empty() && !DropTemplateDocument())
        return;
    bool opened = false;
    bool warn = true;
    for (const CString& path : paths) {
        // Document 0 is the reference in template mode. Choosing its own file again is refused
        // with a message, and the remaining files are still tried.
        if (IsTemplateMode() && path == m_pDataManager->GetDataInfo(0)->m_strPath) {
            CString text;
            text.Format(LoadText(IDS_REFERENCE_ALREADY_LOADED).GetString(), path.GetString());
            MessageBox(text, LoadText(IDS_ERROR), MB_OK);
            continue;
        }
        if (!OpenOrRevertTraceFile(*m_pDataManager, path, nullptr, true)) {
            if (!warn)
                continue;
            // Abort ends the loop but keeps the files already opened. Retry goes on to the next
            // file and leaves the warning on, while Ignore goes on and silences it: with three
            // unreadable files, Ignore at the first means one question in all.
            const int answer = MessageBox(LoadText(IDS_CONTINUE_LOADING), LoadText(IDS_ERROR_TITLE),
                MB_ABORTRETRYIGNORE | MB_ICONWARNING);
            if (answer == IDABORT)
                break;
            warn = answer != IDIGNORE;
            continue;
        }
        opened = true;
        if (CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo())
            fiber->SetCurrentTrace(0);
        m_pDataManager->SetModified(true);
        CheckTemplateNewEvents();
    }
    // The folder is remembered from the first chosen path, even if that file failed to load.
    if (!paths.empty())
        storage.SetSecondFolder(splitPath(paths.front()).first);
    CModeManager& modes = GetModeManager();
    // Only a view state of 0 is replaced, so a state already chosen survives opening a file.
    if (modes.GetViewState() == 0)
        modes.SetViewStateValue(IsInstrumentAvailable() ? 3 : 2);
    if (opened)
        RefreshTraceDisplay();
    // The file opened last is the current trace, in the pages and on the side bar as a measurement.
    UpdateDataViews(4);
    ApplyUserRights();
    if (opened)
        ShowFiberPassFailResult(m_pDataManager->GetCurrentFiberInfo(), true);
}

// Settles a path and format, lets the user change them, then writes one or several files. Until
// the browser has been answered neither the documents nor the disk are touched, so cancelling it
// has nothing to undo.
void CMainWin::Save(bool alwaysAsk)
{
    CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
    if (!document || !document->GetDocument()) {
        SetTimer(kSaveTimer, kNothingSavedDelay, nullptr);
        return;
    }
    CDataStorageDuve& storage = DataStorage();
    CFiberAutoIncrement naming(CableSetups().GetCurrentCable());
    CString folder;
    CString name;
    CString automaticName;
    CString path;
    ESaveFormat format;
    if (document->m_strPath.IsEmpty()) {
        folder = storage.GetNewFileFolder();
        name = AutomaticFileName(CableSetups().GetCurrentCable(), static_cast<ESaveFormat>(storage.m_saveFormat));
        // Stays empty for a document that already has a path, which keeps the numbering check at
        // the end from counting a repeated save as a new automatic name.
        automaticName = name;
        path = folder + name;
        format = static_cast<ESaveFormat>(storage.m_saveFormat);
    } else {
        std::tie(folder, name) = splitPath(document->m_strPath);
        path = document->m_strPath;
        format = static_cast<ESaveFormat>(document->m_nFormat);
    }
    // A store file's name follows the format now set: with Bellcore chosen, "F7.trc" is proposed
    // as "F7.sor". Path and name are changed together so that the browser is given a matching
    // pair.
    if (storage.m_saveFormat != TraceStoreFormat && endsWith(path, ".trc")) {
        const CString extension = ExtensionForSaveFormat(storage.m_saveFormat);
        path = withExtension(path, extension);
        name = withExtension(name, extension);
    }
    SaveBrowserRequest request;
    request.filter = "*.*";
    request.offerAlwaysShow = !alwaysAsk;
    // Carries the proposal in and the user's choice out; all four values are read back below,
    // because the user may have changed them.
    SaveBrowserChoice chosen{path, name, folder, format};
    if (!AskSaveBrowser(request, chosen, !naming.IsAutoNamingOn() || alwaysAsk || storage.m_confirmOnSave, storage))
        return;
    format = chosen.format;
    path = chosen.path;
    name = chosen.fileName;
    folder = chosen.folder;
    // An ASCII export ends here: it is a report written from the document, so it neither reaches
    // OnFileSaved nor advances the numbering.
    if (format == Ascii || format == AsciiPlus) {
        const AsciiReportSetups setups { *m_pAcceptanceSetup, *m_pEventTableSetup,
            static_cast<int>(m_pGeneralSetup->GetPulseWidthDisplay()), m_distanceUnit, *m_pGeneralSetup };
        ExportTraceToAscii(document->GetDocument(), path, format, setups);
        return;
    }
    CStringArray paths;
    // Holds the whole original document if the list preparation splits it into one document per
    // file. It must live until the outcome of the save is known, as a failure puts it back.
    std::unique_ptr<CTraceStoreInfo> split;
    if (!PrepareSaveFileList(*m_pDataManager, path, paths, format, &split))
        return;
    SetSoftwareStamp(SoftwareStamp(GetModeTitle(), m_strVersion));
    auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    const int count = paths.GetSize();
    std::vector<std::pair<CTraceStoreInfo*, CString>> documents;
    for (int i = 0; i < count; ++i) {
        // The documents of a split are the last ones in the list. With 5 documents and 3 paths, i
        // = 0, 1, 2 takes documents 2, 3 and 4, in the order of the paths.
        CTraceStoreInfo* target = count == 1 ? m_pDataManager->GetCurrentDataInfo()
                                             : m_pDataManager->GetDataInfo(m_pDataManager->GetDataInfoCount() - count + i);
        WriteGraphicContext(target);
        StampSoftwareVersionIfAny(target, GetSoftwareStamp());
        documents.emplace_back(target, paths[i]);
    }
    // A measurement's files are all saved or none is; a split not saved gives the document back
    // whole, unsaved as it was.
    const bool saved = SaveDocumentsTogether(*converter, documents, format, splitPath(path).first);
    // Undoes the split: the last `count` documents are the parts, so deleting the last one that
    // many times removes exactly those. The original is then added again, and release() hands its
    // ownership to the manager.
    if (!saved && split) {
        for (int i = 0; i < count; ++i)
            m_pDataManager->DeleteDocument(m_pDataManager->GetDataInfoCount() - 1);
        m_pDataManager->AddDataInfo(split.release());
    }
    // A split replaced the document: the pages take its per-wavelength documents.
    UpdateDataViews(4);
    if (!saved) {
        SetTimer(kSaveTimer, kNothingSavedDelay, nullptr);
        return;
    }
    if (!folder.IsEmpty())
        storage.SetSecondFolder(folder);
    OnFileSaved(0, 0);
    // The counter moves on only if the file was saved under the proposed name. Comparing stems
    // lets the extension differ: "F007.trc" proposed and "F007.sor" saved still uses up the
    // number, while a name typed by the user does not.
    if (stem(name) == stem(automaticName) && naming.IsAutoNamingOn() && format != Ascii && format != AsciiPlus) {
        naming.Next();
        KeepCableNumbering();
    }
    SetTimer(kSaveTimer, kSavedDelay, nullptr);
}

// Closes through the save offer: a single document is offered directly, several go through a
// dialog. Outside the early template branch, the numbering, display, pages and user rights are
// brought up to date whatever the user answered.
void CMainWin::CloseFiles()
{
    // The reference stays while the mode lasts: only the compared document closes.
    if (IsTemplateMode()) {
        DropTemplateDocument();
        RefreshTraceDisplay();
        UpdateDataViews(0);
        return;
    }
    CDataStorageDuve& storage = DataStorage();
    const auto format = static_cast<ESaveFormat>(storage.m_saveFormat);
    const int count = m_pDataManager->GetDataInfoCount();
    const bool templateMode = GetModeManager().GetApplicationMode() == CModeManager::kTemplate;
    // In template mode document 0 is the reference: only the trace compared with it closes.
    if (templateMode && count == 2) {
        // A document is deleted only when the offer returns true; otherwise it stays open and
        // current as it was.
        if (OfferToSaveDocument(m_pDataManager->GetDataInfo(1), storage, format, &CableSetups())) {
            m_pDataManager->DeleteDocument(1);
            showCurrentTrace();
        }
    } else if (count == 1) {
        if (OfferToSaveDocument(m_pDataManager->GetDataInfo(0), storage, format, &CableSetups()))
            m_pDataManager->DeleteDocument(0);
    } else if (count > 1) {
        CDlgCloseFiles dialog(m_pDataManager.get(), &storage, &CableSetups(), this);
        dialog.DoModal();
        showCurrentTrace();
    }
    // The save offer and the dialog both receive the cable list and may have moved its numbering,
    // so it is written back whichever branch ran.
    KeepCableNumbering();
    // The count is read again because the user may have kept some documents; the view state is
    // reset only when none is left.
    if (m_pDataManager->GetDataInfoCount() == 0)
        m_pDataManager->ResetViewState();
    RefreshTraceDisplay();
    // The pages must let go of the closed documents' traces.
    UpdateDataViews(0);
    ApplyUserRights();
}

// A close can leave a hidden trace current: it is shown again.
void CMainWin::showCurrentTrace()
{
    // With no document left there is no current trace, and nothing is done.
    if (CTraceInfo* trace = m_pDataManager->GetCurrentTraceInfo(); trace && !trace->IsVisible())
        trace->SetVisible(true);
}
