// The main window's side of a measurement: the start and stop of the side bar's start button, the
// expert process of a run and its sequence, the reports of the process, the end of the sequence
// and the automatic save of the measured fibre, one Bellcore file per trace.

#include "app/Duve/core/CMeasurementPlan.h"
#include "app/Duve/core/FileNames.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/display/CDataManagerView.h"
#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/display/CGraphMainPage.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/MainWinTexts.h"
#include "app/Duve/mainwin/MeasurementFiles.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/InstrumentProfileReader.h"
#include "app/SetupModel/SetupPath.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>

namespace {

bool isBellcore(ESaveFormat format) { return format == Bellcore || format == Bellcore100; }

struct TraceFile {
    int trace = 0;
    std::string path;
    bool renamed = false; // a second trace at a wavelength already named
};

// Bellcore files hold one trace: one file for a one-trace fibre, else one per trace named after
// its wavelength.
std::vector<TraceFile> bellcoreFiles(CFiberInfo& fiber, const std::string& base)
{
    if (fiber.GetTraceCount() < 2)
        return { { 0, base + ".sor", false } };
    std::vector<TraceFile> files;
    std::set<std::string> taken;
    for (int i = 0; i < fiber.GetTraceCount(); ++i) {
        auto settings = object_calls::Require<IAcquisitionSettings>(fiber.GetTraceInfo(i)->GetTrace());
        double wavelength = 0.0;
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        TraceFile file { i, {}, false };
        file.path = WavelengthFileName(base, wavelength, [&](const std::string& n) { return taken.count(n) != 0; },
            file.renamed);
        taken.insert(file.path);
        files.push_back(std::move(file));
    }
    return files;
}

// A point in a folder's name is not the extension's.
std::string withoutExtension(const std::string& path)
{
    return std::filesystem::path(path).replace_extension().string();
}

// The files a save of the fibre under `path` writes.
std::vector<std::string> filesOfSave(CFiberInfo& fiber, const std::string& path, ESaveFormat format)
{
    if (!isBellcore(format))
        return { path };
    std::vector<std::string> paths;
    for (const auto& file : bellcoreFiles(fiber, withoutExtension(path)))
        paths.push_back(file.path);
    return paths;
}

// The files of a measurement's save, each a copy of its traces: the document counts as saved once
// every file is in place, not once one is written.
std::vector<FileToWrite> filesOfMeasurement(ITraceTranscoder& converter, CTraceStoreInfo& document, CFiberInfo& fiber,
    const std::string& path, ESaveFormat format)
{
    const auto writing = [&converter](ComPtr<ITraceStore> copy, ESaveFormat as) {
        return [&converter, copy, as](const std::string& into) {
            throwIfFailed(converter.SaveToFile(copy.get(), Bstr::fromUtf8(into), as, 1), &converter);
        };
    };
    if (!isBellcore(format))
        return {{path.c_str(), writing(CopyDataObject(document.GetDocument()).as<ITraceStore>(), TraceStoreFormat)}};
    std::vector<FileToWrite> files;
    for (const auto& file : bellcoreFiles(fiber, withoutExtension(path))) {
        auto single = SingleTraceDocument(fiber.GetFiber(), fiber.GetTraceInfo(file.trace)->GetTrace());
        files.push_back({file.path.c_str(), writing(single, format)});
        if (file.renamed)
            std::fprintf(stderr, "Duve: two traces at the same wavelength; the second is saved as %s\n",
                file.path.c_str());
    }
    return files;
}

// The automatic name under which the save replaces no file it did not write itself (`written`):
// the naming's counter goes past names whose files exist (an earlier job's, or another program's);
// a name the counter cannot change (naming off, every number taken) gets a number of its own,
// "NAME (2)".
std::string freeAutomaticPath(CFiberAutoIncrement& naming, const std::filesystem::path& folder, CFiberInfo& fiber,
    ESaveFormat format, const std::vector<std::string>& written)
{
    const auto taken = [&](const std::string& path) {
        for (const auto& file : filesOfSave(fiber, path, format)) {
            std::error_code error;
            const bool exists = std::filesystem::symlink_status(file, error).type() != std::filesystem::file_type::not_found;
            if (exists && std::find(written.begin(), written.end(), file) == written.end())
                return true;
        }
        return false;
    };
    const CString first = naming.BuildFileName(true);
    std::string path = (folder / first.GetString()).string();
    while (taken(path)) {
        naming.Next();
        const CString name = naming.BuildFileName(true);
        if (name == first)
            break;
        path = (folder / name.GetString()).string();
    }
    const auto point = path.rfind('.');
    const std::string stem = path.substr(0, point);
    const std::string extension = point == std::string::npos ? "" : path.substr(point);
    for (int n = 2; taken(path); ++n)
        path = stem + " (" + std::to_string(n) + ")" + extension;
    return path;
}

} // namespace

ComPtr<IUnknown> CMainWin::GetInstrument()
{
    ComPtr<IUnknown> instrument;
    if (m_spInstrument)
        m_spInstrument->QueryInterface(IID_IUnknown, instrument.putVoid());
    return instrument;
}

CSrzSetupAcquisition& CMainWin::GetAcquisitionSetup()
{
    if (!m_pAcquisitionSetup)
        m_pAcquisitionSetup = std::make_unique<CSrzSetupAcquisition>();
    return *m_pAcquisitionSetup;
}

CSrzSetupAcquisitionSpecific& CMainWin::GetAcquisitionSpecific()
{
    if (!m_pAcquisitionSpecific)
        m_pAcquisitionSpecific = std::make_unique<CSrzSetupAcquisitionSpecific>();
    return *m_pAcquisitionSpecific;
}

CAcquisitionSettingsContainer& CMainWin::GetSetupList()
{
    if (!m_pSettingsContainer) {
        InstrumentRef profile;
        if (m_spInstrument)
            profile = ReadInstrumentProfile(m_spInstrument.get());
        m_pSettingsContainer = std::make_unique<CAcquisitionSettingsContainer>(
            GetConfigurationPath(m_hRegistryRoot) + "_AcqSettingsCont.cfg", profile);
        m_pSettingsContainer->LoadOrDefault();
    }
    return *m_pSettingsContainer;
}

CAcquisitionSettings* CMainWin::GetCurrentSettings()
{
    auto& container = GetSetupList();
    if (auto* settings = container.GetSettings(container.m_settingsInUse))
        return settings;
    if (container.GetSettingsCount() > 0 || !container.GetInstrument())
        return container.GetSettings(0);
    // The module's first settings: every wavelength of the module, enabled, with its defaults.
    auto settings = std::make_unique<CAcquisitionSettings>(
        GetConfigurationPath(m_hRegistryRoot) + "AcqSettings.cfg", container.GetCurrentFamily(), container.GetInstrument());
    settings->LoadWithDefaults();
    for (LONG slot = 0; slot < settings->GetSlotCount(); ++slot)
        settings->SetSlotEnabled(slot, 1);
    container.AddSettings(std::move(settings));
    container.m_settingsInUse = container.GetSettingsCount() - 1;
    return container.GetSettings(container.m_settingsInUse);
}

void CMainWin::SendStatusToShell(const CString& text)
{
    SendStatusToShell(static_cast<int>(m_nShellAppId), text.GetString());
}

void CMainWin::ShowComError(const ComError& error)
{
    ::ShowComError(error);
}

void CMainWin::RefreshAfterIntermediateTrace()
{
    UpdateViewerRefreshRate();
    ShowNewTrace();
    // The first result of a new wavelength: its markers placed anew, its measure tab usable.
    if (m_bRefreshMarkersOnResult) {
        m_bRefreshMarkersOnResult = false;
        if (CGraphWnd* graph = GetGraphWnd())
            graph->UpdateMarkers(false);
    }
    if (m_bRefreshPageOnResult) {
        m_bRefreshPageOnResult = false;
        auto* view = dynamic_cast<CDataViewDuve*>(GetDataView());
        if (view && GetModeManager().GetVariant() != CModeManager::kAutomatic)
            view->EnableMeasurePageButton(true);
    }
}

void CMainWin::setStartButton(bool running)
{
    m_bIdle = !running;
    if (auto* bar = GetButtonBar())
        bar->SetState(kStartButton, running ? 1 : 0);
    paintStartButton();
    UpdateRealTimeButton();
}

int CMainWin::BeginMeasurement(bool prepareDocuments)
{
    bool started = false;
    // The side bar is held from the start of the command, while its questions are open too.
    ApplyUserRights();
    try {
        m_pDataManager->SetStatusFlag(0);
        // The navigator stays on the trace being measured until the measurement ends.
        lockTraceNavigator(true);
        CModeManager& modes = GetModeManager();
        if (modes.GetViewState() == CSourceMainPage::kSourceViewState)
            showSourceStatus();
        m_bStopRequested = false;
        // A page left with its edits pending commits them before the measurement changes the data;
        // an event panel left open is cancelled.
        CancelEventPanels();
        if (CDataView* view = GetDataView()) {
            view->DeactivateCurrentPage();
            if (modes.GetVariant() == CModeManager::kAutomatic)
                view->ShowPage(0);
        }
        m_nAcquisitionKind = modes.GetViewState();
        // A Stop tapped while a question of the preparation was open ends the start as well.
        if ((prepareDocuments && !PrepareForNewMeasurement()) || m_bStopRequested) {
            m_bStartedFromSideBar = false;
            setStartButton(false);
            lockTraceNavigator(false);
            ApplyUserRights();
            return 0;
        }
        if (CDataView* view = GetDataView())
            view->SendMessage(CDataView::kMeasurementStarts, static_cast<WPARAM>(m_nCurrentSlot), 0);
        started = m_spInstrument && StartMeasurement();
        // A run that does not start leaves no countdown timer behind.
        if (started) {
            PrepareRun();
            m_pSequenceManager->Start();
        }
    } catch (const ComError& error) {
        ::ShowComError(error);
        started = false;
    }
    if (!started) {
        m_bStartedFromSideBar = false;
        setStartButton(false);
        lockTraceNavigator(false);
        ApplyUserRights();
    }
    return 0;
}

// A source run and a retest run once.
void CMainWin::ConfigureSequence()
{
    const CSrzSetupSwitch* plan = m_pSwitchSetup.get();
    const measurement_planning::SequenceRepeat current{m_pSequenceManager->m_nCount, m_pSequenceManager->m_nDelay};
    const auto repeat = plan ? measurement_planning::RepeatOfSequence(m_nAcquisitionKind == 4 || m_bRetest,
                                   plan->GetSwitchControl(), plan->GetRepetition(), plan->GetLoops(),
                                   plan->GetIntervalHours(), plan->GetIntervalMinutes(), current)
                             : measurement_planning::SequenceRepeat{};
    m_pSequenceManager->Configure(this, repeat.count, repeat.delayMinutes);
}

int CMainWin::StopMeasurement()
{
    m_pSequenceManager->RequestStop();
    m_bStopRequested = true;
    try {
        stopSource();
        if (auto control = object_calls::Query<instrument_orca::IAcquisitionControl>(m_spInstrument.get()))
            throwIfFailed(control->Stop(), control.get());
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    if (ContinueWithNextOperation())
        return 1;
    m_pSequenceManager->Stop();
    SetStatusText(LoadText(IDS_ACQUISITION_STOPPED));
    return 1;
}

void CMainWin::OnSequenceStarting()
{
    // Only the fibres of the coming sequence keep a channel to be retested on.
    if (!m_bRetest) {
        for (int d = 0; d < m_pDataManager->GetDataInfoCount(); ++d) {
            if (CFiberInfo* fiber = m_pDataManager->GetDataInfo(d)->GetFirstFiberInfo())
                fiber->m_nSwitchChannel = -1;
        }
    }
    m_pDataManager->SetCurrentChannel(-1);
}

void CMainWin::OnProcessStarting()
{
    // The measurement asked for during a live acquisition replaces its trace in its document.
    if (isCurrentTraceLive())
        return;
    auto document = object_calls::Create<ITraceStore>(CLSID_TraceStore);
    m_pDataManager->AddDocument(document.get(), "");
    if (m_bRetest)
        m_pRetestTarget = m_pDataManager->GetCurrentDataInfo();
}

void CMainWin::OnWavelengthStarting(double wavelength, int channel)
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    if (!settings)
        return;
    settings->SelectWavelength(wavelength);
    if (channel == -2)
        return;
    m_nCurrentSlot = static_cast<int>(settings->GetCurrentSlot());
    if (CDataView* view = GetDataView())
        view->SendMessage(CDataView::kSlotChosen, static_cast<WPARAM>(m_nCurrentSlot), 0);
    m_bRefreshPageOnResult = true;
    m_bRefreshMarkersOnResult = true;
}

void CMainWin::OnChannelSelected(int channel)
{
    CString text;
    text.Format(LoadText(IDS_CHANNEL_SELECTED).GetString(), channel);
    ReportStatus(text);
    m_pDataManager->SetCurrentChannel(channel);
}

int CMainWin::OnAcquisitionStarted(int, int)
{
    m_bMeasuring = true;
    RefreshViewMode();
    // The result page's buttons would act on documents the acquisition is changing.
    if (m_pMainView)
        m_pMainView->GetResultPage().SetState(0);
    SetStatusText(LoadText(IDS_LASER_ON));
    // A live trace, current or coming, is replaced by the module's first refresh.
    const bool intoLiveTrace = m_bRealTimeRunning || isCurrentTraceLive();
    if (auto results = object_calls::Query<instrument_orca::IAcquisitionResults2>(m_spInstrument.get());
        results && !intoLiveTrace) {
        ComPtr<ITrace> trace;
        throwIfFailed(results->get_TraceWithoutSummedAcquisitionsSamples(trace.put()), results.get());
        if (trace) {
            m_pDataManager->AddTrace(trace.get());
            m_pDataManager->SetModified(true);
        }
    }
    if (CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo())
        fiber->m_nSwitchChannel = m_pDataManager->GetCurrentChannel();
    SetTimer(kProgressTimer, 1000);
    UpdateTitle();
    return 1;
}

int CMainWin::OnAcquisitionIsReady(int, int)
{
    m_measurementHandler.OnAcquisitionIsReady();
    return 1;
}

int CMainWin::OnLiveFiberDetected(int, int)
{
    // An open "Continue with next operation?" is answered No.
    m_bContinueQuestionOpen = false;
    m_pSequenceManager->Stop();
    m_measurementHandler.OnLiveFiberDetected();
    const CString text = LoadText(61619);
    SetStatusText(text);
    MessageBox(text, "", MB_OK);
    return 1;
}

void CMainWin::OnSlotSettingsChanged(int slot)
{
    if (CDataView* view = GetDataView())
        view->SendMessage(CDataView::kSlotChosen, static_cast<WPARAM>(slot), 0);
}

// A fibre the documentation could not be written into is still measured and saved.
void CMainWin::OnWavelengthMeasured(double wavelength)
{
    try {
        if (m_bRetest)
            documentRetest();
        else
            DocumentMeasurement(wavelength);
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
}

void CMainWin::OnLastWavelength()
{
    saveChannel();
    // A repeating sequence makes room for its next round as a new measurement would.
    if (m_pSwitchSetup && m_pSwitchSetup->GetSwitchControl() == 0 && m_pSwitchSetup->GetRepetition() != 0)
        PrepareForNewMeasurement();
}

// Without a switch or repetitions the process reports no last wavelength: the channel's end
// saves what it measured then.
void CMainWin::OnChannelMeasured(int)
{
    if (!m_bChannelSaved)
        saveChannel();
    m_bChannelSaved = false;
    if (CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo())
        fiber->SetFlag(m_pDataManager->GetStatusFlag());
    if (m_bRetest)
        retestChannelMeasured();
}

void CMainWin::saveChannel()
{
    m_bChannelSaved = true;
    try {
        SaveAfterMeasurement(0, 0);
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
}

void CMainWin::OnProcessError(unsigned code)
{
    m_bStartedFromSideBar = false;
    m_bStopRequested = true;
    m_pSequenceManager->Stop();
    SetStatusText(LoadText(IDS_ACQUISITION_STOPPED));
    const std::string text = ProcessErrorText(static_cast<int>(code), [](unsigned id) {
        CString loaded;
        loaded.LoadString(id);
        return std::string(loaded.GetString());
    });
    MessageBox(text.c_str(), "", MB_OK);
}

int CMainWin::EndMeasurement(WPARAM, LPARAM)
{
    m_bMeasuring = false;
    m_bStartedFromSideBar = false;
    KillTimer(kProgressTimer);
    SetStatusText("");
    if (m_pMainView)
        m_pMainView->GetResultPage().SetState(1);
    setStartButton(false);
    if (CDataView* view = GetDataView())
        view->SendMessage(CDataView::kMeasurementEnds, 0, 0);
    UpdateTitle();
    ApplyUserRights();
    try {
        UpdateDataViews(0);
        ShowFiberPassFailResult(m_pDataManager->GetCurrentFiberInfo(), true);
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    // A search the stop cut short must not leave the tab locked.
    if (GetModeManager().GetVariant() != CModeManager::kAutomatic) {
        if (auto* view = dynamic_cast<CDataViewDuve*>(GetDataView()))
            view->EnableMeasurePageButton(m_pDataManager->GetCurrentTraceInfo() != nullptr);
    }
    lockTraceNavigator(false);
    return 1;
}

void CMainWin::lockTraceNavigator(bool locked)
{
    if (CDataManagerView* strip = m_pMainView ? m_pMainView->GetGraphPage().GetDataManagerView() : nullptr)
        strip->SetTraceNavigatorLocked(locked ? TRUE : FALSE);
}

// The navigator follows a live trace alone; a measurement keeps the lock its start took.
void CMainWin::RefreshViewMode()
{
    if (m_bRealTimeRunning && !m_bStartedFromSideBar)
        lockTraceNavigator(true);
}

// A retest writes over its reference's files; outside a retest, and for a reference never saved,
// the measurement takes an automatic name.
CString CMainWin::retestPath()
{
    if (!m_bRetest)
        return "";
    CTraceStoreInfo* reference = m_pRetestDataManager->FindDataInfoByChannel(m_pDataManager->GetCurrentChannel());
    return reference ? reference->m_strPath : CString();
}

int CMainWin::SaveAfterMeasurement(WPARAM, LPARAM)
{
    CTraceStoreInfo* documentInfo = m_pDataManager->GetCurrentDataInfo();
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    if (!documentInfo || !fiber || !fiber->GetFiber() || !m_pDataManager->GetCurrentTraceInfo())
        return 0;
    CSerializableSetupCable& cable = CableSetups().GetCurrentCable();
    CFiberAutoIncrement naming(cable);
    if (auto state = object_calls::Query<IPersistStreamInit>(documentInfo->GetDocument())) {
        const HRESULT dirty = state->IsDirty();
        throwIfFailed(dirty, state.get());
        if (dirty == S_FALSE)
            return 1;
    }
    const auto format = static_cast<ESaveFormat>(DataStorage().m_saveFormat);
    auto converter = object_calls::Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    // The data folder, not the folder the browsers remember: that is only where they open.
    const auto folder = FileSystemPath(GetUserFilesPath(m_hRegistryRoot));
    if (!folder || folder->empty())
        return 0;
    // A folder that cannot be made fails the save itself, which reports it.
    std::error_code ignored;
    std::filesystem::create_directories(*folder, ignored);
    const CString retest = retestPath();
    const bool automatic = retest.IsEmpty();
    const auto retestFile = automatic ? std::nullopt : FileSystemPath(retest);
    const std::string fullPath = automatic ? freeAutomaticPath(naming, *folder, *fiber, format, m_savedFiles)
                                           : retestFile.value_or(std::string(retest));
    // The numbering may have gone past names taken: the fibre is named as its files are.
    if (automatic)
        nameMeasuredFiber(fiber->GetFiber(), cable);
    // Named as a save in that format names it, so that saving it again writes the same files.
    const std::string documentPath = isBellcore(format) ? withoutExtension(fullPath) + ".sor" : fullPath;
    // In template mode its files hold the comparison with the reference, not the analysis alone.
    try {
        m_templateMatch = CompareWithTemplate(*documentInfo, CString(file_names::FileName(documentPath)));
    } catch (const ComError& error) {
        ::ShowComError(error);
        m_templateMatch = false;
    }
    m_savedFiles.clear();
    const auto files = filesOfMeasurement(*converter, *documentInfo, *fiber, fullPath, format);
    if (!WriteTogetherWithRetry(files, (std::filesystem::path(*folder) / "").c_str()))
        return 1;
    for (const FileToWrite& file : files)
        m_savedFiles.push_back(file.path.str());
    // The files hold copies: the document itself is saved with them.
    MarkSaved(documentInfo->GetDocument());
    documentInfo->m_strPath = documentPath.c_str();
    documentInfo->m_nFormat = isBellcore(format) ? format : TraceStoreFormat;
    if (automatic) {
        naming.Next();
        KeepCableNumbering();
    }
    UpdateTitle();
    return 1;
}
