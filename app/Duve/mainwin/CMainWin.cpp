#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinAcquisitionHost.h"
#include "app/Duve/setup/CSourceMainPage.h"

#include "app/Duve/dialogs/CTemplateAnalyse.h"
#include "app/Duve/dialogs/CTraceStoreViewer.h"
#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"

#include "app/Duve/files/ProgramBrowsers.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/frame/BindInstrumentMoniker.h"
#include "app/Duve/frame/CMainApp.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/core/CFiberIdStorage.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/MainWinTexts.h"
#include "app/Duve/mainwin/MeasurementFiles.h"
#include "app/Duve/pages/CDlgEventEditChange.h"
#include "app/Duve/pages/CDlgEventEditInsert.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/setup/SetupNames.h"
#include "app/Duve/setup/SetupPickLists.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "app/SetupModel/DamagedSettings.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/PrintStates.h"
#include "app/SheetPress/SheetPressExports.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "platform/moniker/MonikerInterfaces.h"
#include "platform/shell/ShellProtocol.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/resources/ResourceApi.h"
#include "platform/server/ComApi.h"
#include "platform/win/ModalLoops.h"
#include "platform/win/WinApi.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kShellFoldersKey = "Software\\Rera\\shell\\1.0\\";
// HiveFile's tree-file class: the program cannot keep its files without it.
constexpr CLSID kRegistryFileClsid = { 0xE1E888AD, 0xEF70, 0x495D, { 0x8F, 0xF0, 0x0F, 0xDC, 0x7D, 0xF4, 0x66, 0xD8 } };

CString machineFolder(const char* value, const char* defaultText)
{
    const auto text = registry::readString(HKEY_LOCAL_MACHINE, kShellFoldersKey, value);
    return text ? CString(text->c_str()) : CString(defaultText);
}

// The folder joined with "DUVE\", a backslash between when the folder has none at its end.
CString duveFolder(CString folder)
{
    // A folder of the file system may end with "/" as well.
    const char last = folder.IsEmpty() ? '\0' : folder[folder.GetLength() - 1];
    if (last != '\\' && last != '/')
        folder += '\\';
    return folder + "DUVE\\";
}

CString versionOfProgram()
{
    char16_t path[4096] = {};
    GetModuleFileNameW(nullptr, path, 4096);
    DWORD handle = 0;
    const auto size = GetFileVersionInfoSizeW(path, &handle);
    if (!size)
        return {};
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path, handle, size, block.data()))
        return {};
    void* text = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &text, &length) || !text)
        return {};
    return utf16ToUtf8(static_cast<const char16_t*>(text)).c_str();
}

} // namespace

IMPLEMENT_DYNCREATE(CMainWin, CBaseWinMultiDuve)

BEGIN_MESSAGE_MAP(CMainWin, CBaseWinMultiDuve)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(kFirstIdleMessage, OnFirstIdle)
    ON_MESSAGE(kProcessEndedMessage, OnProcessEndedMessage)
    ON_MESSAGE(kSequenceFinishedMessage, OnSequenceFinished)
    ON_MESSAGE(kSequenceCountdownMessage, OnSequenceCountdown)
    ON_MESSAGE(kSequenceWaitingMessage, OnSequenceWaiting)
    ON_MESSAGE(kProgressMessage, OnProgress)
    ON_MESSAGE(kNewDocumentRequestMessage, OnNewDocumentRequest)
    ON_MESSAGE(kApplySlotSettingsMessage, OnApplySlotSettings)
    ON_MESSAGE(CInstrumentOrcaEvents::kDeliverMessage, OnDeliverInstrumentEvents)
    DUVE_ON_MESSAGE_CALL(CMainApp::kAutomationMessage, CMainApp::AutomationDispatched(); return 0;)
    ON_MESSAGE(CGraphWnd::kTickPicked, OnEventPicked)
    ON_MESSAGE(CDataView::kPageShown, OnPageShown)
    ON_MESSAGE(0x6EB, OnZoomMode)
    ON_MESSAGE(kFileSavedMessage, OnFileSaved)
    ON_MESSAGE(0x6EC, OnRefreshEventPage)
    ON_MESSAGE(0x73A, OnResetTraceFlags)
    ON_MESSAGE(0x6E7, OnRefreshTraces)
    ON_MESSAGE(kFullRefreshMessage, OnFullRefresh)
    ON_MESSAGE(CGraphWnd::kMarkerMoved, OnGraphMarkerMoved)
    ON_MESSAGE(CGraphWnd::kMarkerPlaced, OnGraphMarkerMoved)
    ON_MESSAGE(CGraphWnd::kDragIconPressed, OnGraphViewChanged)
    ON_MESSAGE(CGraphWnd::kViewChanged, OnGraphViewChanged)
    ON_MESSAGE(shp::PS_UNREGISTERED, OnPrintFailed)
    ON_MESSAGE(shp::PS_PRINTING, OnPrinting)
    ON_MESSAGE(shp::PS_STOPPED, OnPrintStopped)
    ON_MESSAGE(shp::PS_PRINTER_FAILED, OnPrintFailed)
    ON_MESSAGE(shp::PS_ALL_DONE, OnPrintDone)
    ON_MESSAGE(shp::PS_ALL_DONE + 1, OnPrintFailed)
    ON_MESSAGE(shp::PS_COMPOSE_FAILED, OnPrintNothing)
END_MESSAGE_MAP()

CMainWin::CMainWin()
    : m_pDataManager(std::make_unique<CTraceStoreManager>(0)), m_pRetestDataManager(std::make_unique<CTraceStoreManager>(0)),
      m_pSequenceManager(std::make_unique<CSequenceManager>())
{
    m_strVersion = versionOfProgram();
    m_measurementHandler.SetFrame(this);
}

void CMainWin::OnDestroy()
{
    if (m_pSequenceManager->m_hWnd) {
        m_pSequenceManager->Stop();
        m_pSequenceManager->DestroyWindow();
    }
    ReleaseInstrument();
    ReleaseShellRegistry();
    if (m_pRetestChannels)
        m_pRetestChannels->SaveIfPath(GetConfigurationPath(m_hRegistryRoot) + "RetestChannels.cfg");
    SetSaveBrowser(nullptr);
    SetOpenBrowser(nullptr);
    // The application's mode manager outlives the frame and its graph.
    CModeManager& modes = GetModeManager();
    modes.SetFrame(nullptr);
    modes.SetGraphWnd(nullptr);
    CBaseWinMultiDuve::OnDestroy();
}

CMainWin::~CMainWin()
{
    ReleaseInstrument();
}

// The instrument is let go while the window still exists: its release may wait on its threads
// with a message pump, which must not take the program's quit message.
void CMainWin::ReleaseInstrument()
{
    abandonLiveAcquisition();
    if (m_pInstrumentEvents) {
        m_pInstrumentEvents->SetTarget(nullptr);
        if (m_spInstrument && m_pInstrumentEvents->m_dwCookie != CInstrumentOrcaEvents::kNotAdvised) {
            ComPtr<IConnectionPointContainer> container;
            ComPtr<IConnectionPoint> point;
            if (SUCCEEDED(m_spInstrument->QueryInterface(IConnectionPointContainer::iid, container.putVoid()))
                && SUCCEEDED(container->FindConnectionPoint(instrument_orca::_IInstrumentOrcaEvents::iid, point.put())))
                point->Unadvise(m_pInstrumentEvents->m_dwCookie);
        }
        m_pInstrumentEvents->m_dwCookie = CInstrumentOrcaEvents::kNotAdvised;
    }
    m_pInstrumentEvents = nullptr;
    if (m_spInstrument && GetSourcePage())
        GetSourcePage()->ReleaseInstrument();
    m_spInstrument = nullptr;
}

CString CMainWin::GetBinPath(HKEY)
{
    return ProgramParentFolder();
}

CString CMainWin::GetConfigurationPath(HKEY)
{
    return duveFolder(machineFolder("ConfigPath", "C:\\Program files\\Rera\\Crate\\configuration files\\"));
}

CString CMainWin::GetUserFilesPath(HKEY)
{
    return duveFolder(machineFolder("DataPath", "C:\\Program files\\Rera\\Crate\\user files\\"));
}

CString CMainWin::GetHelpPath(HKEY)
{
    return machineFolder("HelpPath", "C:\\Program files\\Rera\\Crate\\help");
}

CString CMainWin::LoadText(UINT id)
{
    CString text;
    text.LoadString(id);
    return text;
}

void CMainWin::ReportStatus(const CString& text)
{
    SendStatusToShell(static_cast<int>(m_nShellAppId), text.GetString());
    SetStatusText(text);
}

// The report library prints in the user's language, else in the system's.
void CMainWin::SetReportLanguage()
{
    const bool chosen = registry::readString(HKEY_CURRENT_USER, "SOFTWARE\\Rera\\Qvt", "Language").has_value();
    const CString language = chosen ? GetLanguage(HKEY_CURRENT_USER) : CString(CMainApp::SystemLanguageKey().c_str());
    shp_SetLanguage(static_cast<int>(std::strtoul(language.GetString(), nullptr, 16)));
}

int CMainWin::OnCreate(LPCREATESTRUCT cs)
{
    SetReportLanguage();
    if (CBaseWinMultiDuve::OnCreate(cs) == -1)
        return -1;
    CreateSetups();
    NameDefaultCablePrefixes();
    InstallProgramBrowsers(this);
    ConnectViews();
    RestoreContextAtStart();
    ApplyUserRights();
    UpdateTitle();
    if (m_spInstrument && m_pStatusBar)
        ReportStatus(LoadText(IDS_INITIALIZING_CARD));
    return 0;
}

BOOL CMainWin::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context)
{
    // Taken before the line is upper-cased: file names keep their case.
    m_strCommandLineFile = DuveCommandLine::LeadingFile(ProgramCommandLine());
    UpperCaseProgramCommandLine();
    if (DuveCommandLine::HasInstrumentOption(ProgramCommandLine()))
        BindInstrument();
    RegisterWithShellRegistry();
    if (!m_pSequenceManager->Create(nullptr, "seqManager", WS_CHILD, CRect(0, 0, 20, 20), this, 0))
        return FALSE;
    m_pSequenceManager->SetErrorPresenter([](const ComError& error) { ::ShowComError(error); });
    m_pPrintData = std::make_unique<shp::CPrintData>(GetConfigurationPath(m_hRegistryRoot), PrintOptionsFileName());
    m_pPrintData->LoadData();
    // The side bar and the views made next read the modes.
    AttachModeManager(GetModeManager());
    if (!CBaseWinMultiDuve::OnCreateClient(cs, context))
        return FALSE;
    m_pMainView = dynamicDowncast<CMainView>(FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
    if (!m_pMainView) {
        m_pMainView = NewMainView();
        if (!m_pMainView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST,
                nullptr))
            return FALSE;
    }
    SetUpGraph();
    return TRUE;
}

CMainView* CMainWin::NewMainView()
{
    return new CMainView;
}

// The renamed document's name shows in the title.
void CMainWin::SetHelpText()
{
    if (m_pMainView)
        m_pMainView->SetTitle(LoadText(IsInstrumentAvailable() ? IDS_HELP_INSTRUMENT : IDS_HELP_NO_INSTRUMENT));
}

void CMainWin::BindInstrument()
{
    const auto moniker = DuveCommandLine::InstrumentMoniker(ProgramCommandLine());
    if (!moniker) {
        AfxMessageBox(DuveCommandLine::AddressProblem(ProgramCommandLine()).c_str(), MB_ICONERROR);
        CMainApp::StartFailed();
        PostMessage(WM_CLOSE);
        return;
    }
    try {
        ComPtr<IInstrument> instrument;
        BindInstrumentMoniker(utf8ToUtf16(*moniker), nullptr, IInstrument::iid, instrument.putVoid());
        auto sink = CInstrumentOrcaEvents::create();
        sink->SetTarget(this);
        sink->SetDeliveryWindow(m_hWnd);
        ComPtr<IConnectionPointContainer> container;
        ComPtr<IConnectionPoint> point;
        HRESULT advised = instrument->QueryInterface(IConnectionPointContainer::iid, container.putVoid());
        if (SUCCEEDED(advised))
            advised = container->FindConnectionPoint(instrument_orca::_IInstrumentOrcaEvents::iid, point.put());
        if (SUCCEEDED(advised))
            advised = point->Advise(static_cast<instrument_orca::_IInstrumentOrcaEvents*>(sink.get()), &sink->m_dwCookie);
        if (FAILED(advised))
            throw ComError(advised);
        m_pInstrumentEvents = sink;
        EInstrumentState state{};
        throwIfFailed(instrument->get_InstrumentState(&state), instrument.get());
        if (state != InstrumentInitializeInProgress) {
            throwIfFailed(instrument->get_InstrumentState(&state), instrument.get());
            if (state != InstrumentDefective)
                m_bInitDonePending = true;
        }
        m_spInstrument = instrument;
    } catch (const ComError& error) {
        if (IsModuleError(error))
            ShowModuleFault(error);
        else
            ShowComError(error);
        CMainApp::StartFailed();
        PostMessage(WM_CLOSE);
    }
}

void CMainWin::ActivateFrame(int cmdShow)
{
    if (!m_pTemplateAnalyse)
        CreateTemplateAnalyse();
    CBaseWinMultiDuve::ActivateFrame(cmdShow);
    // The bars are laid out once the frame is shown (hidden bars take no room).
    RecalcLayout();
    m_bActivated = true;
    if (m_bInitDonePending && m_spInstrument)
        OnInitDone(0, 0);
}

bool CMainWin::IsInstrumentAvailable()
{
    if (!m_spInstrument)
        return false;
    EInstrumentState state{};
    throwIfFailed(m_spInstrument->get_InstrumentState(&state), m_spInstrument.get());
    if (state == InstrumentInitializeInProgress)
        return false;
    throwIfFailed(m_spInstrument->get_InstrumentState(&state), m_spInstrument.get());
    return state != InstrumentDefective;
}

LRESULT CMainWin::OnCloseRequest(WPARAM wParam, LPARAM lParam)
{
    CBaseWinMultiDuve::OnCloseRequest(wParam, lParam);
    return 1;
}

LRESULT CMainWin::OnFirstIdle(WPARAM, LPARAM)
{
    ComPtr<IClassFactory> factory;
    if (FAILED(CoGetClassObject(kRegistryFileClsid, CLSCTX_INPROC_SERVER, nullptr, IClassFactory::iid,
            factory.putVoid()))) {
        MessageBox(LoadText(IDS_NO_TREE_FILE), LoadText(IDS_ERROR_TITLE), MB_OK);
        CMainApp::StartFailed();
        PostMessage(WM_CLOSE);
        return 0;
    }
    factory = nullptr;
    UpperCaseProgramCommandLine();
    if (const auto id = DuveCommandLine::ShellAppId(ProgramCommandLine())) {
        m_nShellAppId = *id;
        EnableShellStatus();
        SendStatusToShell(static_cast<int>(m_nShellAppId), LoadText(IDS_INIT_SUCCESSFUL).GetString());
    }
    SetHelpText();
    UpdateTitle();
    ReportDamagedSettings();
    return 1;
}

// Settings files that could not be read have been kept aside and their records reset: the user
// is told which, before a save of the defaults makes the loss look like a choice.
void CMainWin::ReportDamagedSettings()
{
    const auto text = DamagedSettingsText(TakeDamagedSettings());
    if (!text.empty())
        MessageBox(text.c_str(), nullptr, MB_OK | MB_ICONWARNING);
}

namespace {

void pressButton(HWND popup, int id)
{
    ::PostMessageW(popup, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(popup, id)));
}

// A question with Yes and No but no Cancel takes no close: it is answered No, which keeps what
// it asked about as it is (a file not overwritten, a sequence not continued). The program's own
// box numbers its buttons from the first, the platform's by their answers.
void closeQuestion(HWND popup)
{
    if (auto* box = dynamic_cast<CMultlangMessageBox*>(CWnd::FromHandlePermanent(popup))) {
        if (const int cancel = box->ButtonIdFor(IDCANCEL))
            return pressButton(popup, cancel);
    } else if (!::GetDlgItem(popup, IDCANCEL) && ::GetDlgItem(popup, IDNO)) {
        return pressButton(popup, IDNO);
    }
    ::PostMessageW(popup, WM_CLOSE, 0, 0);
}

} // namespace

void CMainWin::OnClose()
{
    m_bClosing = true;
    // What the frame waits on goes first: the window of the innermost modal loop running (a
    // question asked from inside a dialog, or one without an owner), else its last pop-up. The
    // frame itself goes only once no handler below this one waits in a loop, so that nothing of
    // it runs after its window is gone; the close is tried again after a delay rather than
    // posted at once, which would starve the paints and timers the question may need.
    HWND popup = win::innermostModalWindow();
    if (!popup || popup == m_hWnd)
        popup = LastActivePopup();
    if (popup && popup != m_hWnd)
        closeQuestion(popup);
    if ((popup && popup != m_hWnd) || win::dispatchDepth() > 1) {
        SetTimer(kCloseTimer, kCloseRetryDelay, nullptr);
        return;
    }
    if (!CanClose()) {
        // A page that keeps refusing its data must not hold the program in endless retries.
        if (++m_nCloseRetries <= kCloseRetries)
            PostMessage(WM_CLOSE);
        else
            m_nCloseRetries = 0;
        return;
    }
    m_nCloseRetries = 0;
    // A stopped measurement ends through its sequence's last messages, which settle its
    // documents (a run stopped before its first samples leaves none); the context is saved after
    // them. A module that never ends its run holds the close for a while only.
    if ((m_bMeasuring || m_bStartedFromSideBar) && stillWaitingForStop()) {
        SetTimer(kCloseTimer, kCloseRetryDelay, nullptr);
        return;
    }
    SaveWorkingContext();
    PostToShell(shell::kLeavingMessage, static_cast<WPARAM>(GetSlot()), 1);
    CBaseWinMultiDuve::OnClose();
}

bool CMainWin::stillWaitingForStop()
{
    const DWORD now = ::GetTickCount();
    if (!m_stopWaitStart)
        m_stopWaitStart = now;
    return now - *m_stopWaitStart < kStopWaitLimit;
}

// The page shown keeps what was typed into it; a measurement is stopped for good (the frame is
// closing), once.
int CMainWin::CanClose()
{
    if (CDataView* view = GetDataView()) {
        CWnd* page = view->GetTabPage(view->GetCurrentTab());
        if (page && page->GetSafeHwnd() && !page->UpdateData(TRUE))
            return 0;
    }
    if ((m_bMeasuring || m_bStartedFromSideBar) && !m_bStopRequested)
        return StopMeasurement();
    return 1;
}

void CMainWin::OnTimer(UINT_PTR id)
{
    if (id == kProgressTimer) {
        PostMessage(kProgressMessage, 0, 0);
    } else if (id == kSaveTimer) {
        KillTimer(kSaveTimer);
    } else if (id == kCloseTimer) {
        KillTimer(kCloseTimer);
        PostMessage(WM_CLOSE);
    }
    Default();
}

LRESULT CMainWin::OnDeliverInstrumentEvents(WPARAM, LPARAM)
{
    // An event may let the instrument go: the sink outlives its own delivery.
    if (const ComPtr<CInstrumentOrcaEvents> sink = m_pInstrumentEvents)
        sink->DeliverQueuedEvents();
    return 1;
}

LRESULT CMainWin::OnProgress(WPARAM, LPARAM)
{
    if (m_bIdle)
        return 1;
    m_measurementHandler.UpdateStatusText();
    if (CDataView* view = GetDataView())
        view->SelectWavelength(m_nCurrentSlot);
    return 1;
}

LRESULT CMainWin::OnProcessEnded(WPARAM, LPARAM)
{
    reportReady();
    KillTimer(kProgressTimer);
    const bool liveEnded = m_bRealTimeRunning
        && GetModeManager().GetViewState() != CSourceMainPage::kSourceViewState;
    // A completion reported after the run has ended belongs to no measurement: the trace shown by
    // then may be another document's.
    const bool acquiring = m_bMeasuring || liveEnded;
    if (liveEnded) {
        m_bMeasuring = false;
        m_bRealTimeRunning = false;
        m_bStartedFromSideBar = false;
    }
    try {
        if (acquiring)
            m_measurementHandler.OnMeasurementCompleted();
    } catch (const ComError& error) {
        // The live state ends whatever the last trace did.
        if (!liveEnded)
            throw;
        ::ShowComError(error);
    }
    if (liveEnded)
        EndLiveAcquisition();
    ApplyUserRights();
    return 1;
}

LRESULT CMainWin::OnSequenceFinished(WPARAM, LPARAM)
{
    reportReady();
    // Whatever ended the retest, the references not measured again are not lost.
    restoreRetestReferences();
    // A stop before the first samples leaves a trace with nothing to show or save; after the
    // references are back, so that the retest's own document goes only once.
    try {
        DiscardEmptyTrace();
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    // A sequence the close ended is not checked against the template: its report would be a
    // question nobody is left to answer, asked while the window goes (the instrument's release
    // delivers this message from inside the window's destruction).
    if (!m_bClosing)
        endTemplateComparison();
    m_templateMatch.reset();
    EndMeasurement(0, 0);
    m_pAcquisitionPlan = nullptr;
    m_pDataManager->SetCurrentChannel(-1);
    // The processes go: an instrument event still on its way (the end of a stopped acquisition)
    // must reach the main window, not a process no longer there.
    if (m_pInstrumentEvents)
        m_pInstrumentEvents->SetTarget(this);
    m_pSequenceManager->GetProcessManager().RemoveAllProcesses();
    sourceRunEnded();
    if (m_pAcquisitionSetup && m_pAcquisitionSetup->GetBeepWhenComplete())
        MessageBeep(MB_OK);
    return 1;
}

LRESULT CMainWin::OnSequenceCountdown(WPARAM minutes, LPARAM seconds)
{
    SetStatusText(CountdownText(LoadText(IDS_TIME_BEFORE_NEXT).GetString(), static_cast<int>(minutes),
        static_cast<int>(seconds))
                      .c_str());
    return 1;
}

int CMainWin::OnAcquisitionCompleted(int a, int b)
{
    return PostMessage(kProcessEndedMessage, static_cast<WPARAM>(a), static_cast<LPARAM>(b));
}

int CMainWin::OnLaserEnableChanged(bool value)
{
    if (!value)
        PostMessage(kProcessEndedMessage, 0, 0);
    return 1;
}

int CMainWin::OnVflEnableChanged(bool value)
{
    if (!value)
        PostMessage(kProcessEndedMessage, 0, 0);
    return 1;
}

CString CMainWin::ModuleText()
{
    if (!IsInstrumentAvailable())
        return {};
    ComPtr<IMonoModuleInstrument> module;
    Bstr serial;
    if (FAILED(m_spInstrument->QueryInterface(IMonoModuleInstrument::iid, module.putVoid()))
        || FAILED(module->get_SerialNumber(serial.put())))
        return {};
    return serial.utf8().c_str();
}

bool CMainWin::HasMultimodeFiberCodes()
{
    if (!m_spInstrument)
        return false;
    ComPtr<instrument_orca::IAcquisitionConfig3> config;
    if (SUCCEEDED(m_spInstrument->QueryInterface(instrument_orca::IAcquisitionConfig3::iid, config.putVoid()))) {
        SAFEARRAY* codes = nullptr;
        throwIfFailed(config->get_SupportedFiberCodes(&codes), config.get());
        const SafeArrayValue array(codes);
        const auto values = array.toVector<LONG>();
        if (!values)
            throw ComError(E_INVALIDARG);
        return HasMultimodeCode(std::vector<long>(values->begin(), values->end()));
    }
    ComPtr<instrument_orca::IAcquisitionConfig> plain;
    if (FAILED(m_spInstrument->QueryInterface(instrument_orca::IAcquisitionConfig::iid, plain.putVoid())))
        return false;
    EAcquisitionMode mode{};
    throwIfFailed(plain->get_Mode(&mode), plain.get());
    return mode != 0;
}

int CMainWin::OnInitDone(int, int)
{
    if (!m_bActivated) {
        m_bInitDonePending = true;
        return 0;
    }
    if (m_bInitDone)
        return 1;
    m_bInitDone = true;
    SetHelpText();
    RestoreWorkingContext();
    EnableWindow(TRUE);
    // A frame without the acquisition records (the bidirectional one) loads none of them.
    m_measurementHandler.OnInitDone();
    if (!m_pAcquisitionSetup && !m_pAcquisitionSpecific && CreateAcquisitionSetup() && m_pAcquisitionSetup) {
        const CString configuration = GetConfigurationPath(m_hRegistryRoot);
        m_pAcquisitionSetup->LoadOrDefault(configuration + "SetupAcquisition.cfg");
        m_pAcquisitionSpecific->LoadOrDefault(setup_names::ModuleAcquisitionPath(configuration, ModuleText()));
    }
    if (!m_pSwitchSetup && CreateSwitchSetup()) {
        m_pSwitchSetup->LoadOrDefault(GetConfigurationPath(m_hRegistryRoot) + "SetupSwitch.cfg");
        BOOL found = FALSE;
        m_pSwitchSetup->SelectSwitch(LoadText(IDS_NONE), found);
    }
    ShowRetestOnResultPage();
    AddSourcePage();
    ApplyUserRights();
    if (m_pStatusBar) {
        SendStatusToShell(static_cast<int>(m_nShellAppId), "");
        SetStatusText("");
    }
    ReportDamagedSettings();
    CMainApp::InstrumentStarted();
    return 1;
}

int CMainWin::showStatusEvent(int step)
{
    SetStatusText(LoadText(StatusEventStringId(step)));
    return 1;
}

int CMainWin::showModuleMessage(int code, bool box)
{
    EnableWindow(TRUE);
    RestoreWorkingContext();
    GetModeManager().LayoutPages();
    if (const auto id = ModuleMessageStringId(code)) {
        const CString text = *id ? LoadText(*id) : CString();
        SetStatusText(text);
        if (box)
            MessageBox(text, "", MB_OK);
    }
    EnableWindow(TRUE);
    UpdateDataViews(0);
    ApplyUserRights();
    return 1;
}

void CMainWin::InitButtonBar()
{
    CBaseWinMultiDuve::InitButtonBar();
    GetModeManager().UpdateSideBar();
    ApplyUserRights();
}

// Start is offered once there is an instrument to measure with; its pages join the data view.
void CMainWin::OnInstrumentReady()
{
    ShowButton(kStartButton, TRUE);
    GetModeManager().LayoutPages();
    if (CDataView* view = GetDataView())
        view->SendMessage(CDataView::kInstrumentStateChanged, 0, 0);
    EnableWindow(TRUE);
    if (CDataView* view = GetDataView())
        view->ActivateCurrentPage();
}

