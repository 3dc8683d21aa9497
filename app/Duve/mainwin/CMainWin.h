#pragma once
// The main frame of Duve: binds the instrument named on the command line, receives the
// instrument's events, reports to the shell, runs the measurement and closes the program.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CMeasurementFrame.h"
#include "app/Duve/core/CMeasurementHandler.h"
#include "app/Duve/core/CProcessDuveExpertReceiver.h"
#include "app/Duve/core/CProcessDuveNoviceReceiver.h"
#include "app/Duve/core/CProcessTestFirstConnReceiver.h"
#include "app/Duve/core/CSequenceManagerReceiver.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/display/CDataPageMaker.h"
#include "app/Duve/display/CModeFrame.h"
#include "app/Duve/display/CTraceNavigatorHost.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/frame/CBaseWinQvtDuve.h"
#include "app/Duve/results/CResultPageHost.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/Unknown.h"
#include "platform/moniker/ProbeTypes.h"
#include "platform/shell/LaunchTicket.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDataStorageDuve;
class CFiberIdStorage;
class SetupPickLists;
class CMainWinAcquisitionHost;
class CDuveCustomPage;
class CDlgEventEditChange;
class CDlgEventEditInsert;
class CDialogPrintProgress;
class CTraceStoreViewer;
class CDataView;
class CEventRowFormatter;
class CModeManager;
class CDuveGateway;
class CGraphWnd;
class CInstrumentOrcaEvents;
class CMainView;
class CSerializableMultipleSetupCable;
class CSerializableSetupCable;
class CSerializableSetupAcceptance;
class CSerializableSetupEventTable;
class CSrzSetup;
class CSrzSetupAcquisition;
class CSrzSetupGeneral;
class CSrzSetupMode;
class CSrzSetupAcquisitionSpecific;
class CSrzSetupSwitch;
class CSrzRetestChannels;
class CBaseProcess;
class CProcessDuveExpert;
class CProcessDuveNovice;
class CSourceProcess;
class CSourceSettings;
class CBidirInfo;
class CSourceMainPage;
struct RealTimeButtonFacts;
class CTemplateAnalyse;

class CAcquisitionSettings;
class CAcquisitionSettingsContainer;
class CSequenceManager;
class CTraceStoreInfo;
class CTraceStoreManager;
struct CMeasurementPlan;
namespace shp {
class CPrintData;
}

class CMainWin : public CBaseWinMultiDuve,
                 public CProcessDuveExpertReceiver,
                 public CProcessDuveNoviceReceiver,
                 public CProcessTestFirstConnReceiver,
                 public CSequenceManagerReceiver,
                 public CAcquisitionEventReceiver,
                 public CMeasurementFrame,
                 public CModeFrame,
                 public CResultPageHost,
                 public CDataPageMaker,
                 public CDataPageHost,
                 public CTraceNavigatorHost {
    DECLARE_DYNCREATE(CMainWin)

public:
    CMainWin();
    ~CMainWin() override;

    // Private messages of the main window.
    static constexpr UINT kFirstIdleMessage = 0x6D3;
    static constexpr UINT kProcessEndedMessage = 0x6EF;
    static constexpr UINT kSequenceFinishedMessage = 0xBD0;
    static constexpr UINT kSequenceCountdownMessage = 0xBD2;
    static constexpr UINT kSequenceWaitingMessage = 0xBD3;
    static constexpr UINT kProgressMessage = 0xC8A;
    // Nothing of the system posts it: a document for the next measurement.
    static constexpr UINT kNewDocumentRequestMessage = 0xBD4;
    // From the acquisition pages: wParam the slot whose choices changed, lParam 1 for its time only.
    static constexpr UINT kApplySlotSettingsMessage = 0x6C4;
    static constexpr UINT_PTR kProgressTimer = 2999;
    static constexpr UINT_PTR kSaveTimer = 2;
    // A close waiting for a question to go, or for a handler below it to return, is tried again.
    static constexpr UINT_PTR kCloseTimer = 3;
    static constexpr UINT kCloseRetryDelay = 50;
    // Sent by a save once it renamed a document.
    static constexpr UINT kFileSavedMessage = 0x6EA;
    // Asks for the graph, the side bar and the data view shown again; sent on to the data view.
    static constexpr UINT kFullRefreshMessage = 0x6C3;
    // How often a refused close is tried again before the close is given up.
    static constexpr int kCloseRetries = 3;
    // How long a close waits for a stopped measurement to end, counted in time: retries slow down
    // on a busy machine.
    static constexpr DWORD kStopWaitLimit = 20000;
    static constexpr int kStartButton = 10;

    int GetLogId() override { return 141; }
    CString GetApplicationName() override { return m_strVersion; }
    CString GetBinPath(HKEY) override;
    CString GetConfigurationPath(HKEY) override;
    CString GetUserFilesPath(HKEY) override;
    CString GetHelpPath(HKEY) override;
    // The data folder's "ColorCode\Config\", where the colour-code list lives.
    CString GetColorCodeConfigPath() { return GetUserFilesPath(m_hRegistryRoot) + "ColorCode\\Config\\"; }

    bool IsInstrumentAvailable() override;
    CInstrumentOrcaEvents* GetInstrumentEvents() const { return m_pInstrumentEvents.get(); }
    long GetShellAppId() const { return m_nShellAppId; }
    // The lockout mode the shell's application registry reported last; -1 before any.
    long GetShellLockoutMode() const { return m_nShellLockoutMode; }
    bool IsClosing() const { return m_bClosing; }
    bool IsInitDonePending() const { return m_bInitDonePending; }
    CMainView* GetMainView() const { return m_pMainView; }
    CGraphWnd* GetGraphWnd() const;
    CDataView* GetDataView() const;
    // The application's mode manager (the frame's own when the application keeps none).
    CModeManager& GetModeManager();
    // Rebuilds the graph from the current fibre's traces.
    int RefreshTraceDisplay() override;
    // The views brought up to date with the data: 0 the result pages, the graph and the data
    // view; 1 the graph and the data view; 2 the current trace on the graph; 3 the result pages.
    void UpdateDataViews(int level) override;
    // A trace that arrived while measuring replaces the one shown before it.
    void ShowNewTrace();
    // The current trace made current on the graph, with its span and its reference.
    void UpdateCurrentTraceOnGraph();
    // The general setup's inverted colours: the graph drawn light on black.
    bool IsDarkScheme() const;
    // The general setup's display choices on the graph: the traces' extent, the scheme, the grid.
    void ApplyGraphDisplay(CGraphWnd& graph);
    // The colour of the curves other than the current and the reference one.
    COLORREF OtherCurveColour() const;

    // What the mode manager and the data view ask of the frame.
    bool HasDocuments() override;
    bool IsAcquiring() override { return m_bMeasuring || m_bStartedFromSideBar; }
    bool IsBusy() const override { return !m_bIdle; }

    // What the result pages ask of the frame.
    int GetWorkingMode() const override;
    int GetMeasurementMode() const override;
    int GetCurrentPageMode() const override;
    bool IsZoomOnEvent() const override;
    long GetTracePermission(ITrace* trace) override;
    // The rights of the current document's current trace; nothing without one.
    long CurrentDocumentPermission();
    void RefreshCurrentDocument() override { UpdateTitle(); }
    void RefreshTitle() override { UpdateTitle(); }
    void StoreMarkerPositions(double a, double A, double B, double b) override;
    void ZoomGraphOnPositions(int centre, int start, int end, int traceIndex) override;
    using CBaseWinMultiDuve::MessageBox;
    int MessageBox(UINT textId, UINT captionId, UINT style) override;
    void ShowComError(HRESULT hr) override;
    void ShowPassFailDialog(IUnknown* subject, CDuveResultTable& table) override;

    std::unique_ptr<CWnd> MakePage(DataPage kind, CWnd* view) override;
    std::unique_ptr<CWnd> MakeAcquisitionPage(bool automatic, int group, CWnd* view) override;
    void UpdatePage(DataPage kind, CWnd& page, CTraceInfo* trace, ITraceMeasurements* measurements) override;
    int EditTraceSettings(CWnd* parent, CTraceInfo& record, bool useDefaultThresholds,
        TraceSettingsValues& initial) override;
    int EditTolerance(CWnd* parent, IBidirectionalAnalysis* analysis, int option) override;
    int UpdateSpanPosition(CWnd* parent, const std::string& startText, const std::string& endText, double start,
        double end) override;
    void ClearZoomOnEvent() override;
    bool ReanalyseCurrentPair() override;
    void ShowPairPassFail() override;
    // The fibre's verdict against the acceptance thresholds, once per fibre (its pending byte
    // m_bDisplay), shown when the acceptance setup asks for that verdict.
    int ShowFiberPassFailResult(CFiberInfo* fiber, bool show);
    // The pair's merged trace judged at every call (a pair keeps no pending byte).
    void ShowPassFailResult(CBidirInfo* pair);
    void RunDocumentCommand(UINT command, int document) override;
    // "Retest Channels...": the dialog over the retest choice, then the retest of what it picks
    // from the result list.
    void RetestChannels();
    // "Report/Documentation...": the notepad of the document's selected trace.
    void EditDocumentation(int document);
    CSrzRetestChannels* RetestChannelsRecord() const { return m_pRetestChannels.get(); }
    // "Retest Channels..." is offered once the instrument and its switch are known.
    void ShowRetestOnResultPage();
    void OpenEventDialog(CPropertyPageEvent& page, int mode, int eventIndex) override;
    // The side bar after a change of state: what the operator's rights and the frame allow.
    void ApplyUserRights() override;
    // The real-time button alone: shown once the instrument has initialised (never in the
    // automatic test mode), usable unless a measurement holds it.
    void UpdateRealTimeButton();
    // Around a modal operation: every side button disabled (About kept with the flag) and later
    // the ones that were enabled enabled again; the restore returns whether About was kept.
    void DisableButtons(bool keepAbout);
    // The mode manager's variant from the mode setup, and the data view's pages after it.
    virtual void UpdateModeVariant();
    int ModeSetupVariant() const;
    bool RestoreButtons() override;
    void EnableCloseCommand(bool enable);
    // The mode manager's side-bar labels and states.
    void SetSideButtonText(int index, const CString& text, int state, int lines, int format) override;
    void SetSideButtonMode(int index, int mode) override { SetButtonMode(index, mode); }
    void SetSourcePageRunning(bool running) override;
    void RefillSourcePage() override;
    void EnableSideButton(int index, bool enable) override { EnableButton(index, enable); }
    void ShowSideButton(int index, bool show) override { ShowButton(index, show); }

    // The acquisition, acquisition-specific and switch records, made when the instrument has
    // initialised; a frame that has none of them (the bidirectional one) returns null.
    virtual CSrzSetupAcquisitionSpecific* CreateAcquisitionSetup();
    virtual CSrzSetupSwitch* CreateSwitchSetup();
    CSrzSetupAcquisition* AcquisitionSetupRecord() const { return m_pAcquisitionSetup.get(); }
    CSrzSetupAcquisitionSpecific* AcquisitionSpecificRecord() const { return m_pAcquisitionSpecific.get(); }
    CSrzSetupSwitch* SwitchSetupRecord() const { return m_pSwitchSetup.get(); }
    CSrzSetupGeneral* GeneralSetupRecord() const { return m_pGeneralSetup.get(); }
    CSrzSetupMode* ModeSetupRecord() const { return m_pModeSetup.get(); }
    CSerializableSetupAcceptance* AcceptanceSetupRecord() const { return m_pAcceptanceSetup.get(); }
    CSerializableSetupEventTable* EventTableSetupRecord() const { return m_pEventTableSetup.get(); }
    // The setup dialog over the frame's records (side button "Setup"), then its changes applied.
    void EditSetups();
    // A copy of the acceptance record taken before the setup dialog runs; null without one.
    virtual std::unique_ptr<CSerializableSetupAcceptance> SnapshotAcceptanceSetup();
    std::unique_ptr<CSrzSetupSwitch> SnapshotSwitchSetup();
    // The records as they were before the setup dialog, to tell what it changed.
    struct SetupSnapshots {
        std::unique_ptr<CSerializableSetupAcceptance> acceptance;
        std::unique_ptr<CSrzSetupSwitch> switchSetup;
    };
    void ApplySetupChanges(SetupSnapshots& before);
    // The pages and the source tab of the mode setup's test mode; 0 when the mode has none here.
    int ChangeTestMode();
    // After an acceptance change: the pairs marked for evaluation, the current one evaluated.
    void ReevaluatePassFail();
    // The records of the mode the frame starts in, made when the window is created, then loaded.
    virtual void CreateSetups();
    // Every setup file into the records held.
    virtual void LoadSetups();
    // The location list with the string table's sixteen names, before its file is loaded.
    void CreateLocationList();
    // The mode, general, acceptance and event-table records (and the acquisition and switch records
    // where they exist) replaced by the classes of a test mode, their values kept; every view that
    // holds them is handed the new ones.
    void RebuildSetupVariants(SHORT mode);
    // "SetupMode.cfg" named no known test mode at the start, and the mode was chosen for it.
    bool IsModeCorrected() const { return m_bModeCorrected; }
    void NameDefaultCablePrefixes();
    // Whether the bound instrument's module offers a multimode fibre code.
    bool HasMultimodeFiberCodes();

    // The working context: saved when the frame closes, restored at start and when the instrument
    // has initialised (a restore finds it only once: it removes the file).
    virtual CString GetContextFileName();
    virtual void SaveWorkingContext();
    virtual void RestoreWorkingContext();
    // The current fibre's first trace becomes its current one.
    bool SelectFirstTrace();
    // The text of an analysis server's code in a message box, after "<prefix>: " when one is
    // given; a code without a text shows nothing.
    virtual void ShowAnalysisMessage(int code, const CString& prefix);

    // The hidden advanced options (a Control+click on the status bar's icon), only for an operator
    // allowed to change settings; the data viewer they show and the option to keep all data.
    void ShowAdvancedOptions() override;
    static bool AreSettingsAllowedByRights();
    bool GetSaveAllData() const;
    void SetSaveAllData(bool save);
    bool IsDataViewerVisible() const;
    void ShowDataViewer(bool show);
    CTraceStoreViewer* GetDataViewer() const { return m_pDataViewer.get(); }
    void UpdateViewerRefreshRate();

    // Whether the frame may close now: the current page keeps its data and no measurement runs
    // that refuses to stop.
    virtual int CanClose();

    // The status text to the shell (with the shell's application id) and to the status bar.
    void ReportStatus(const CString& text);
    CString LoadText(UINT id) override;

    // The measurement: the start button, the processes of a run, its stop and its end.
    // `prepareDocuments` false when the measurement goes into the live acquisition's document.
    int BeginMeasurement(bool prepareDocuments = true);
    int StopMeasurement();
    // Start tapped while a run goes: Start shows its ready face at once, and the side bar takes no
    // tap, and shows it, until the run has ended.
    void RequestMeasurementStop();
    // A stop of a repeated sequence asks "Continue with next operation?"; true when the user
    // answered Yes and the sequence goes on.
    bool ContinueWithNextOperation();
    bool IsRepeatingSequence() const;
    bool IsContinueQuestionOpen() const { return m_bContinueQuestionOpen; }
    // A current trace without samples goes, and its document when nothing else is left in it.
    void DiscardEmptyTrace();
    // The processes of a run: the light source in the source view, else the measurement on the
    // chosen switch channels. False when nothing is to run (the channel choice was cancelled).
    virtual bool StartMeasurement();
    CSequenceManager& GetSequenceManager() const { return *m_pSequenceManager; }
    // The channels the last start listed for the switch.
    const std::vector<LONG>& GetChannelList() const { return m_channels; }
    // The source tab, once the instrument is usable; null before or without one.
    CSourceMainPage* GetSourcePage() const;
    void ConfigureSequence();
    // Before the sequence starts: the source view's countdown timer, else the graph's event marks
    // cleared.
    void PrepareRun();
    // After each data-view refresh and at an acquisition's start: the trace navigator locked on
    // a live trace.
    virtual void RefreshViewMode();
    // The end of a run without waiting for the sequence manager's report.
    virtual int StopRun();
    int CountEnabledWavelengths();
    // A switch bound outside the template mode whose fibre code suits the settings' fibre code.
    bool IsSwitchSequenceActive();
    // The current slot's wavelength, range, pulse and fibre code given to the instrument before a
    // live acquisition; in template mode those of the reference's first trace.
    void ApplyLiveAcquisitionSettings();
    // The real-time button: a live acquisition into a new document, or the stop of the one that
    // runs. The stop asks the instrument; its report of the end finishes the live state.
    void StartLiveAcquisition();
    void StopLiveAcquisition();
    bool IsRealTimeRunning() const { return m_bRealTimeRunning; }
    // A trace the module took in real time (nothing without acquisition settings).
    static bool IsLiveTrace(ITrace* trace);
    // Start pressed during a live acquisition: the measurement starts once the live one has ended.
    void MeasureAfterLiveAcquisition();
    // The instrument reported the end of the live acquisition: its document kept when it holds a
    // trace, the buttons and pages back, and the measurement asked for meanwhile started.
    void EndLiveAcquisition();
    // The processes of a run, bound to the instrument and the event sink; the measurements
    // configure the sequence and become the plan the frame follows. Null when there is nothing to
    // measure (no enabled slot, no settings, no source chosen).
    std::unique_ptr<CProcessDuveExpert> CreateExpertProcess();
    std::unique_ptr<CProcessDuveNovice> CreateNoviceProcess();
    std::unique_ptr<CSourceProcess> Create1KhzProcess();
    std::unique_ptr<CSourceProcess> Create2KhzProcess();
    std::unique_ptr<CSourceProcess> CreateCWProcess();
    std::unique_ptr<CSourceProcess> CreateVFL1HzProcess();
    std::unique_ptr<CSourceProcess> CreateVFLCWProcess();
    // The check of the instrument's output connector that goes before a measurement when the
    // acquisition setup asks for it.
    CBaseProcess* CreateFirstConnectorProcess();
    // Span start and end (m) from the fibre end and the acquisition setup's span; false, the
    // outputs untouched, when the setup sets no span.
    bool ComputeSpanLimits(double fiberEnd, double* start, double* end) override;

    // A retest: the documents moved to the retest manager are measured again on the switch
    // channels of their fibres; each channel measured replaces its reference, a stop puts the
    // references not yet measured back.
    void RetestDocuments(const std::vector<int>& documents);
    void StartRetestMeasurement();
    bool IsRetesting() const { return m_bRetest; }
    CTraceStoreManager& GetRetestDataManager() { return *m_pRetestDataManager; }
    int EndMeasurement(WPARAM, LPARAM);
    // One Bellcore file per trace of the current fibre in the data folder; 0 without a trace.
    int SaveAfterMeasurement(WPARAM, LPARAM);
    bool IsMeasuring() const { return !m_bIdle; }
    bool IsWaitingForInstrument() const { return m_spInstrument && !m_bInitDone; }
    // The files the last automatic save wrote.
    const std::vector<std::string>& GetSavedFiles() const { return m_savedFiles; }

    // What the measurement core asks of the frame.
    ComPtr<IUnknown> GetInstrument() override;
    CTraceStoreManager& GetDataManager() override { return *m_pDataManager; }
    int GetApplicationMode() override { return IsTemplateMode() ? 3 : 1; }
    int GetModeVariant() override { return 1; }
    int GetAcquisitionKind() override { return m_nAcquisitionKind; }
    const CDistanceUnit& GetDistanceUnit() override { return m_distanceUnit; }
    CSrzSetupAcquisition& GetAcquisitionSetup() override;
    CSrzSetupAcquisitionSpecific& GetAcquisitionSpecific() override;
    CAcquisitionSettingsContainer& GetSetupList() override;
    CAcquisitionSettingsContainer* GetAcquisitionContainer() override
    {
        return m_spInstrument ? &GetSetupList() : nullptr;
    }
    CAcquisitionSettings* GetCurrentSettings() override;
    CString GetProgramFileVersion() override { return m_strVersion; }
    CString GetModeTitle() override;
    using CBasicCommWnd::SendStatusToShell;
    void SendStatusToShell(const CString& text) override;
    void SetStatusBarText(const CString& text) override { SetStatusText(text); }
    void ClearStatusPane1() override { CBaseWinMultiDuve::ClearStatusPane1(); }
    void ShowComError(const ComError& error) override;
    // The cable setup's names and job data written into the measured fibre and its trace.
    void DocumentMeasurement(double) override;
    void ShowTraceAndFiber(CTraceInfo*, bool, CFiberInfo*) override { }
    void RefreshAfterIntermediateTrace() override;
    void ShowAcquisitionSlot(int) override { }
    void SetTraceFlagCopy(BYTE flag) override { m_bZoomMode = flag; }
    void OnInstrumentReady() override;
    // The automatic settings found for a slot: the acquisition pages show them.
    void OnSlotSettingsChanged(int slot) override;
    int GetCurrentSlot() override { return m_nCurrentSlot; }

    // Process and sequence reports.
    void OnProcessStarting() override;
    void OnWavelengthStarting(double wavelength, int channel) override;
    void OnWavelengthMeasured(double wavelength) override;
    void OnLastWavelength() override;
    void OnChannelMeasured(int channel) override;
    void OnChannelSelected(int channel) override;
    void OnFirstConnectorCheckStarting(int channel) override;
    void OnFirstConnectorCheckFailed(int channel) override;
    void OnProcessError(unsigned code) override;
    void OnSequenceStarting() override;
    int OnAcquisitionStarted(int a, int b) override;
    int OnAcquisitionIsReady(int a, int b) override;
    int OnLiveFiberDetected(int a, int b) override;
    void OnAutoSettingsStarted() override;
    int OnAutoSettingsWorkingAt(double range, double pulse) override;
    int OnAutoSettingsCompleted(double range, double pulse, double time) override;
    int OnAutoSettingsAborted(int a, int b) override;

    // Acquisition events reaching the main window itself.
    int OnAcquisitionCompleted(int a, int b) override;
    int OnLaserEnableChanged(bool value) override;
    int OnVflEnableChanged(bool value) override;
    int OnStatusEventA(int, int) override { return showStatusEvent(0); }
    int OnStatusEventB(int, int) override { return showStatusEvent(1); }
    int OnStatusEventC(int, int) override { return showStatusEvent(2); }
    int OnStatusEventD(int, int) override { return showStatusEvent(3); }
    int OnSpareEventA(int, int) override { return 1; }
    int OnInitDone(int a, int b) override;
    int OnSpareEventB(int code, int) override { return showModuleMessage(code, true); }
    int OnSpareEventC(int code, int) override { return showModuleMessage(code, false); }
    int OnLaserModulationChanged(bool) override { return 1; }
    // The instrument's error: shown, the running sequence ended, the program closed when the
    // module is left defective.
    int OnError(BSTR additionalInfo, BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
        BSTR interfaceText) override;
    int OnVflModulationChanged(bool) override { return 1; }

    void ActivateFrame(int cmdShow = -1) override;

    // The side bar's file commands: open through the open browser, save the current document
    // (alwaysAsk: through the save browser whatever the settings say), close with the save offer.
    virtual void OpenFiles();
    virtual void Save(bool alwaysAsk);
    void CloseFiles();
    // Where files are opened and saved, and the cables that name them; loaded on first use.
    CDataStorageDuve& DataStorage();
    // The last fibre identification and notepad tab; loaded on first use.
    CFiberIdStorage& FiberIdStorage();
    // The notepad dialog's flags word for the document: what its rights let the user change.
    DWORD NotepadOptions(CTraceStoreInfo& document);
    CSerializableMultipleSetupCable& CableSetups();
    virtual void KeepCableNumbering();
    static CString ExtensionForSaveFormat(int format);

    // The open measurements printed through the report library, the progress dialog shown
    // until the job ends.
    void Print();
    // The print configuration first; the report prints when it ends with "Print".
    void OnPrintButton();
    // The "About" dialog with what the bound module tells of itself.
    void ShowAbout();
    bool IsPrinting() const { return m_pPrintProgress != nullptr; }

    // Template mode: document 0 is the reference, document 1 the trace measured or opened since.
    CTemplateAnalyse* GetTemplateAnalyse() const { return m_pTemplateAnalyse.get(); }
    bool IsTemplateMode();
    // The controller lives from the frame's activation on, whatever the mode.
    void CreateTemplateAnalyse();
    // Exit: the files recorded while the reference was built are let go before the frame closes.
    void ExitApplication();
    // The reference taken from the open documents; false (the previous mode word restored and
    // saved) when none was chosen, a document stayed open or the reference was refused.
    bool EnterTemplateMode(SHORT previousMode);
    void LeaveTemplateMode();
    // The mode setup's template options handed to the controller.
    void ApplyTemplateOptions();
    // After a sequence or an opened file: document 1 analysed against the reference.
    void CheckTemplateNewEvents();
    // The document compared with the template's reference (under that label in the notices);
    // none outside template mode or for a document that is not the one compared, else whether a
    // wavelength matched.
    std::optional<bool> CompareWithTemplate(CTraceStoreInfo& document, const CString& label);
    // Before a measurement, an open or a close: document 1 goes (after the offer to save it);
    // false when it stays.
    bool DropTemplateDocument();
    // Before a measurement or a live acquisition: the documents it replaces offered for saving and
    // closed; false when the user kept one and nothing may start.
    bool PrepareForNewMeasurement();
    bool IsReferenceUpdateSetup() const override;
    bool IsReferenceUpdateOn() const override;
    bool KeepsNewEvents() const override;
    bool AddEventToReference(int eventIndex, ITrace* trace) override;
    void UpdateAnalysedFiles() override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    static void MakeConfigurationFolder(const CString& configuration);
    LRESULT OnCloseRequest(WPARAM, LPARAM) override;

    int OnCreate(LPCREATESTRUCT cs);
    void SetReportLanguage();
    void OnClose();
    // True until the close has waited its limit for a stopped measurement to end.
    bool stillWaitingForStop();
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnFirstIdle(WPARAM, LPARAM);
    void ReportDamagedSettings();
    LRESULT OnProcessEndedMessage(WPARAM wParam, LPARAM lParam) { return OnProcessEnded(wParam, lParam); }
    LRESULT OnSequenceFinished(WPARAM, LPARAM);
    LRESULT OnSequenceCountdown(WPARAM minutes, LPARAM seconds);
    LRESULT OnSequenceWaiting(WPARAM, LPARAM) { return 1; }
    LRESULT OnProgress(WPARAM, LPARAM);
    LRESULT OnNewDocumentRequest(WPARAM, LPARAM);
    LRESULT OnApplySlotSettings(WPARAM slot, LPARAM timeOnly);
    std::unique_ptr<CDuveCustomPage> makeAdvancedPage(int group, CWnd* view);
    LRESULT OnDeliverInstrumentEvents(WPARAM, LPARAM);
    LRESULT OnEventPicked(WPARAM eventIndex, LPARAM lParam);
    LRESULT OnPageShown(WPARAM state, LPARAM);
    // The zoom navigator's zoom mode: the per-trace flag on (wParam 1) or off; lParam 1 refreshes
    // the document.
    LRESULT OnZoomMode(WPARAM flag, LPARAM refresh);
    LRESULT OnRefreshEventPage(WPARAM, LPARAM);
    LRESULT OnResetTraceFlags(WPARAM, LPARAM);
    LRESULT OnRefreshTraces(WPARAM, LPARAM);
    LRESULT OnFullRefresh(WPARAM wParam, LPARAM lParam);
    // The views get the frame's data, setups and mode manager, and lay out their pages.
    void ConnectViews();
    LRESULT OnGraphMarkerMoved(WPARAM, LPARAM);
    void RefreshMeasurePage();
    // A marker the user moved, for an open event panel.
    void TellEventPanels(int marker);
    // An edit panel left open ends as its Cancel ends it: what comes next replaces the trace
    // whose curve it stands on.
    void CancelEventPanels();
    void EventPanelClosed(bool written);
    void UpdatePageState();
    // The trace navigator's frame.
    CTraceStoreManager* GetNavigationData() override { return m_pDataManager.get(); }
    bool IsBidirectionalMode() override { return GetWorkingMode() == 2; }
    bool IsBidirectionalData() override;
    std::string GetDuveConfigFolder() override;
    void RefreshAfterNavigation() override;
    LRESULT OnGraphViewChanged(WPARAM, LPARAM);
    void captureView(bool withMarkers);
    void restoreView(CGraphWnd& graph, const CTraceInfo::ViewState& view);
    bool unitIsMiles() const;
    void SetUpGraph();
    // whileMeasuring: a running acquisition holds the button as a side-bar start does.
    RealTimeButtonFacts RealTimeFacts(bool whileMeasuring);
    void applyRealTimeButton(const RealTimeButtonFacts& facts);
    void setSpanForTrace(CTraceInfo& record);
    // The event table's setup decides what the measurements count, on screen as on paper.
    void includeEventTableOptions(ITraceMeasurements* measurements) const;
    void AddDocumentCurves(CGraphWnd& graph, CTraceInfo& current);
    void ShowReferenceCurve(CGraphWnd& graph, CTraceInfo& current, bool sameWavelength);
    void OnDestroy();
    void InitButtonBar() override;
    void setStartButton(bool running);
    // The stop tapped is over (the run ended, or goes on with its next operation): Start and Exit
    // take taps again.
    void endStopHold();
    // "Application ready." to the shell; the status bar keeps saying that the user stopped the run.
    void reportReady();
    // Red while Start stops a run (its second face), green while it starts one.
    void paintStartButton();
    // The same for the real-time button.
    void paintRealTimeButton();
    void beginLiveAcquisition();
    void showRealTimeButton(bool running);
    void discardEmptyLiveDocument();
    bool isCurrentTraceLive();
    // A live acquisition does not outlive the window: the module would go on measuring for nobody.
    void abandonLiveAcquisition();
    void saveChannel();
    void endTemplateComparison();
    // The cable's current fibre names the measured fibre (its identifier, colour and ribbon).
    void nameMeasuredFiber(IFiber* fiber, CSerializableSetupCable& cable);
    // The source tab added when the instrument has initialised (not in the automatic test mode).
    void AddSourcePage();
    // The source process the source tab's choices name; null for a choice of none.
    std::unique_ptr<CSourceProcess> makeSourceProcess();
    const CSourceSettings* sourceSettings() const;
    void applyTemplateLiveSettings();
    void lockTraceNavigator(bool locked);
    bool closeAllButReferences();
    bool closeUnnamedDocuments();
    // The status bar's word on the source that Start lights.
    void showSourceStatus();
    bool firstConnectorCheckOn();
    // The retest's share of a measured channel: its documentation from the reference, the
    // reference dropped once the channel is measured, the references left put back.
    void documentRetest();
    void retestChannelMeasured();
    void restoreRetestReferences();
    void showCurrentTrace();
    // The path of the reference of the channel being retested; empty outside a retest.
    CString retestPath();
    // The measurement replaces the listed processes, behind the first-connector check when asked.
    void addAfterFirstConnectorCheck(CBaseProcess* measurement, bool check);
    void stopSource();
    void sourceRunEnded();
    // The listed channels for an advanced run; false when the user cancelled the choice.
    bool collectChannels();
    // The switch named by the switch setup, bound on first need; null for "None".
    IUnknown* switchDevice();
    void applySwitchChange(const CSrzSetupSwitch* before);
    // The records the views, the pages, the event panels and the row formatter hold, given again.
    void handSetupsToViews();
    // The mode, general, acceptance and event-table records of a test mode, with their defaults.
    void createModeRecords(SHORT mode);
    // Those four made for the mode "SetupMode.cfg" names, the mode record holding its values.
    void createStartModeRecords(const CString& configuration);
    // The test mode whose classes the acquisition and switch records take.
    SHORT acquisitionRecordMode();
    // The whole setup over the records held now.
    std::unique_ptr<CSrzSetup> makeWholeSetup();
    // The fibre code the switch reports; 0 from a switch that does not say.
    static LONG switchFiberCode(IUnknown& device);

    virtual LRESULT OnProcessEnded(WPARAM wParam, LPARAM lParam);
    virtual void FillPrintGateway(CDuveGateway& gateway);
    virtual void SetPrintZoomEvent(CDuveGateway& gateway);
    // The print options' file in the configuration folder; empty for the report library's own.
    virtual CString PrintOptionsFileName() { return CString(); }
    // The print states the report library posts: the status text, and the progress dialog ended
    // with OK (all done) or Cancel (the job ended otherwise).
    LRESULT OnPrintFailed(WPARAM, LPARAM);
    LRESULT OnPrinting(WPARAM, LPARAM);
    LRESULT OnPrintStopped(WPARAM, LPARAM);
    LRESULT OnPrintDone(WPARAM, LPARAM);
    LRESULT OnPrintNothing(WPARAM, LPARAM);
    LRESULT endPrint(UINT text, int result);
    virtual void SetHelpText();
    virtual void UpdateTitle();
    // The application's mode manager takes the frame, in the frame's first mode.
    virtual void AttachModeManager(CModeManager& modes);
    // The client view, and the mode manager's first application mode and view state.
    virtual CMainView* NewMainView();
    virtual void SetInitialMode(CModeManager& modes);
    LRESULT OnFileSaved(WPARAM, LPARAM);

    void BindInstrument();
    void ReleaseInstrument();
    void RegisterWithShellRegistry();
    void ReleaseShellRegistry();
    void RestoreContextAtStart();
    void OpenCommandLineFile();
    void OnShellLockoutMode(long mode);
    static void OnQueryEndSession(const VARIANT& answerObject);
    int showStatusEvent(int step);
    // The module let go after a fault that leaves it unusable but the program usable.
    void LoseInstrument(const ComError& error);
    void endRunAfterError();
    int showModuleMessage(int code, bool box);

    // The module's identification; empty when the instrument gives none.
    CString ModuleText();

    CMainView* m_pMainView = nullptr;
    std::unique_ptr<CSrzSetupAcquisition> m_pAcquisitionSetup;
    std::unique_ptr<CSrzSetupAcquisitionSpecific> m_pAcquisitionSpecific;
    std::unique_ptr<CSrzSetupSwitch> m_pSwitchSetup;
    std::unique_ptr<CSrzSetup> m_pWholeSetup;
    std::unique_ptr<CSrzSetupGeneral> m_pGeneralSetup;
    std::unique_ptr<CSrzSetupMode> m_pModeSetup;
    std::unique_ptr<CSerializableSetupAcceptance> m_pAcceptanceSetup;
    std::unique_ptr<CSerializableSetupEventTable> m_pEventTableSetup;
    // Absent in the bidirectional frame.
    std::unique_ptr<CSrzRetestChannels> m_pRetestChannels;
    std::unique_ptr<CSerializableMultipleSetupCable> m_pCableSetup;
    // The location list and the cable and job pick lists.
    std::unique_ptr<SetupPickLists> m_pPickLists;
    // Remembered folders and save format.
    std::unique_ptr<CDataStorageDuve> m_pDataStorage;
    std::unique_ptr<CFiberIdStorage> m_pFiberIdStorage;
    std::unique_ptr<CEventRowFormatter> m_pEventFormatter;
    std::unique_ptr<CModeManager> m_pOwnModeManager;
    // The page the setup dialog showed last, by index and name.
    int m_nSetupPage = 0;
    // The test mode before the setup dialog ran.
    SHORT m_nPreviousMode = 0;
    bool m_bModeCorrected = false;
    CString m_strSetupPage;
    CString m_strVersion;
    ComPtr<IInstrument> m_spInstrument;
    ComPtr<CInstrumentOrcaEvents> m_pInstrumentEvents;
    long m_nShellAppId = 0;
    ComPtr<IShellAppRegistry> m_spShellRegistry;
    std::unique_ptr<EventConnection> m_pShellRegistryEvents;
    long m_nShellLockoutMode = -1;
    bool m_bClosing = false;
    int m_nCloseRetries = 0;
    std::optional<DWORD> m_stopWaitStart;
    bool m_bIdle = true;
    bool m_bMeasuring = false;
    bool m_bInitDone = false;
    bool m_bInitDonePending = false;
    std::string m_strCommandLineFile;
    bool m_bActivated = false;
    bool m_bStartedFromSideBar = false;
    // A live acquisition from the real-time button runs.
    bool m_bRealTimeRunning = false;
    // Start was pressed during the live acquisition.
    bool m_bMeasureAfterLive = false;
    bool m_bStopRequested = false;
    // A stop tapped on the side bar waits for the run's end.
    bool m_bStopping = false;
    bool m_bContinueQuestionOpen = false;
    BYTE m_bZoomMode = 0;
    // The graph's last curve is an intermediate result of the running measurement.
    bool m_bIntermediateShown = false;
    // Set when a wavelength starts, taken by its first result: the measure tab enabled again and
    // the markers placed anew.
    bool m_bRefreshPageOnResult = false;
    bool m_bRefreshMarkersOnResult = false;
    int m_nCurrentSlot = 0;
    int m_nAcquisitionKind = 1;
    std::unique_ptr<CTraceStoreManager> m_pDataManager;
    // The documents of a retest, first to last in the order of their channels.
    std::unique_ptr<CTraceStoreManager> m_pRetestDataManager;
    bool m_bRetest = false;
    // The document the retest is measuring; it goes when the retest stops before its channel ends.
    CTraceStoreInfo* m_pRetestTarget = nullptr;
    CMeasurementHandler m_measurementHandler;
    std::unique_ptr<CSequenceManager> m_pSequenceManager;
    std::unique_ptr<CAcquisitionSettingsContainer> m_pSettingsContainer;
    CDistanceUnit m_distanceUnit;
    CMeasurementPlan* m_pAcquisitionPlan = nullptr;
    std::vector<std::string> m_savedFiles;
    bool m_bChannelSaved = false;
    // The template comparison the automatic save made of the measurement, for the run's end.
    std::optional<bool> m_templateMatch;
    std::vector<LONG> m_channels;
    ComPtr<IUnknown> m_spSwitchDevice;
    CString m_strSwitchDevice;
    // The trace store viewer asked for in the advanced options.
    std::unique_ptr<shp::CPrintData> m_pPrintData;
    CDialogPrintProgress* m_pPrintProgress = nullptr;
    std::unique_ptr<CTraceStoreViewer> m_pDataViewer;
    // What the data view's acquisition pages ask of the frame.
    std::unique_ptr<CMainWinAcquisitionHost> m_pAcquisitionHost;
    // The side buttons' enabling remembered by DisableButtons.
    std::array<bool, 11> m_buttonsEnabled{};
    bool m_bAboutKept = false;
    // The event page's edit panels over the data view; each kind replaced when opened again.
    std::unique_ptr<CDlgEventEditChange> m_pSectionPanel;
    std::unique_ptr<CDlgEventEditInsert> m_pEventPanel;
    // The follow button's enabled state last given, -1 before the first.
    int m_nFollowEnabled = -1;
    std::unique_ptr<CTemplateAnalyse> m_pTemplateAnalyse;

    DECLARE_MESSAGE_MAP()
};
