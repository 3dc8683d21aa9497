#pragma once
// The main frame of Duve: binds the instrument named on the command line, receives the
// instrument's events, reports to the shell, runs the measurement and closes the program.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/frame/CBaseWinQvtDuve.h"
#include "platform/com/Unknown.h"
#include "platform/moniker/ProbeTypes.h"

#include <memory>

class CInstrumentOrcaEvents;
class CMainView;
class CSrzSetup;
class CSrzSetupAcquisition;
class CSrzSetupAcquisitionSpecific;
class CSrzSetupSwitch;

class CMainWin : public CBaseWinMultiDuve, public CAcquisitionEventReceiver {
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
    static constexpr UINT_PTR kProgressTimer = 2999;
    static constexpr UINT_PTR kSaveTimer = 2;
    // How often a refused close is tried again before the close is given up.
    static constexpr int kCloseRetries = 3;

    int GetLogId() override { return 141; }
    CString GetApplicationName() override { return m_strVersion; }
    CString GetBinPath(HKEY) override;
    CString GetConfigurationPath(HKEY) override;
    CString GetUserFilesPath(HKEY) override;
    CString GetHelpPath(HKEY) override;

    bool IsInstrumentAvailable();
    IInstrument* GetInstrument() const { return m_spInstrument.get(); }
    CInstrumentOrcaEvents* GetInstrumentEvents() const { return m_pInstrumentEvents.get(); }
    long GetShellAppId() const { return m_nShellAppId; }
    bool IsClosing() const { return m_bClosing; }
    bool IsInitDonePending() const { return m_bInitDonePending; }
    CMainView* GetMainView() const { return m_pMainView; }

    // The acquisition, acquisition-specific and switch records, made when the instrument has
    // initialised; a frame that has none of them (the bidirectional one) returns null.
    virtual CSrzSetupAcquisitionSpecific* CreateAcquisitionSetup();
    virtual CSrzSetupSwitch* CreateSwitchSetup();
    CSrzSetupAcquisition* GetAcquisitionSetup() const { return m_pAcquisitionSetup.get(); }
    CSrzSetupAcquisitionSpecific* GetAcquisitionSpecific() const { return m_pAcquisitionSpecific.get(); }
    CSrzSetupSwitch* GetSwitchSetup() const { return m_pSwitchSetup.get(); }
    // Whether the bound instrument's module offers a multimode fibre code.
    bool HasMultimodeFiberCodes();

    // Whether the frame may close now: the current page keeps its data and no measurement runs
    // that refuses to stop.
    virtual int CanClose() { return 1; }

    // The status text to the shell (with the shell's application id) and to the status bar.
    void ReportStatus(const CString& text);
    CString LoadText(UINT id);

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
    int OnVflModulationChanged(bool) override { return 1; }

    void ActivateFrame(int cmdShow = -1) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    LRESULT OnCloseRequest(WPARAM, LPARAM) override;

    int OnCreate(LPCREATESTRUCT cs);
    void OnClose();
    void OnTimer(UINT_PTR id);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnFirstIdle(WPARAM, LPARAM);
    LRESULT OnProcessEndedMessage(WPARAM wParam, LPARAM lParam) { return OnProcessEnded(wParam, lParam); }
    LRESULT OnSequenceFinished(WPARAM, LPARAM);
    LRESULT OnSequenceCountdown(WPARAM minutes, LPARAM seconds);
    LRESULT OnSequenceWaiting(WPARAM, LPARAM) { return 1; }
    LRESULT OnProgress(WPARAM, LPARAM);

    virtual LRESULT OnProcessEnded(WPARAM wParam, LPARAM lParam);
    virtual void SetHelpText();
    virtual void UpdateTitle();
    virtual void ApplyUserRights() { }

    void BindInstrument();
    int showStatusEvent(int step);
    int showModuleMessage(int code, bool box);

    // The module's identification as the folder of its acquisition settings; "\" when the
    // instrument gives none that is a plain name.
    CString ModuleSettingsFolder();

    CMainView* m_pMainView = nullptr;
    std::unique_ptr<CSrzSetupAcquisition> m_pAcquisitionSetup;
    std::unique_ptr<CSrzSetupAcquisitionSpecific> m_pAcquisitionSpecific;
    std::unique_ptr<CSrzSetupSwitch> m_pSwitchSetup;
    std::unique_ptr<CSrzSetup> m_pWholeSetup;
    CString m_strVersion;
    ComPtr<IInstrument> m_spInstrument;
    ComPtr<CInstrumentOrcaEvents> m_pInstrumentEvents;
    long m_nShellAppId = 0;
    bool m_bClosing = false;
    int m_nCloseRetries = 0;
    bool m_bIdle = true;
    bool m_bMeasuring = false;
    bool m_bInitDone = false;
    bool m_bInitDonePending = false;
    bool m_bActivated = false;

    DECLARE_MESSAGE_MAP()
};
