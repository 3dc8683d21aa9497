// The real-time button: a live acquisition on the instrument with the current slot's choices, the
// graph following every refresh the module makes, until the button (or Start) stops it. The end
// is the instrument's report of it, so that the last trace it gives lands in the live document.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CDataManagerView.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/SideBarRights.h"
#include "app/Duve/results/CResultMainPage.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/ComError.h"

void CMainWin::StartLiveAcquisition()
{
    if (m_bRealTimeRunning) {
        StopLiveAcquisition();
        return;
    }
    // The button is greyed while Start measures; reached anyway, the measurement only ends: a live
    // acquisition started on top of it would find the instrument busy.
    if (m_bStartedFromSideBar || m_bMeasuring) {
        StopMeasurement();
        return;
    }
    if (!PrepareForNewMeasurement()) {
        showRealTimeButton(false);
        return;
    }
    try {
        beginLiveAcquisition();
    } catch (const ComError& error) {
        // A start the instrument refused leaves no empty live document behind.
        if (m_bRealTimeRunning) {
            m_bRealTimeRunning = false;
            m_pDataManager->DeleteCurrentDocument();
            UpdateDataViews(0);
        }
        showRealTimeButton(false);
        ApplyUserRights();
        ::ShowComError(error);
        return;
    }
    lockTraceNavigator(true);
    // The source would need the laser the live acquisition holds.
    if (m_pMainView)
        m_pMainView->EnableInstrumentPage(FALSE);
    showRealTimeButton(true);
    ApplyUserRights();
}

void CMainWin::beginLiveAcquisition()
{
    if (!m_spInstrument || !m_pInstrumentEvents)
        throw ComError(E_POINTER);
    m_pInstrumentEvents->SetTarget(this);
    if (GetAcquisitionSetup().GetClearFiles() != 0 || IsTemplateMode())
        m_pDataManager->ResetTraceIndexes();
    auto config = object_calls::Require<instrument_orca::IAcquisitionConfig>(m_spInstrument.get());
    auto control = object_calls::Require<instrument_orca::IAcquisitionControl>(m_spInstrument.get());
    ApplyLiveAcquisitionSettings();
    throwIfFailed(config->put_Mode(RealTime), config.get());
    auto document = object_calls::Create<ITraceStore>(CLSID_TraceStore);
    m_pDataManager->AddDocument(document.get(), "");
    // The graph starts empty: the module's first refresh is the live document's first curve.
    RefreshTraceDisplay();
    m_nAcquisitionKind = 1;
    // A new run: a stop asked of an earlier one must not keep the close from stopping this one.
    m_bStopRequested = false;
    // Set first: the instrument reports the start from inside the call.
    m_bRealTimeRunning = true;
    throwIfFailed(control->StartAcquisition(), control.get());
}

void CMainWin::StopLiveAcquisition()
{
    lockTraceNavigator(false);
    try {
        if (auto control = object_calls::Query<instrument_orca::IAcquisitionControl>(m_spInstrument.get()))
            throwIfFailed(control->Stop(), control.get());
    } catch (const ComError& error) {
        // The instrument will not report an end it could not make: the live state ends here.
        ::ShowComError(error);
        m_bMeasuring = false;
        m_bRealTimeRunning = false;
        KillTimer(kProgressTimer);
        EndLiveAcquisition();
        ApplyUserRights();
        return;
    }
    SetStatusText("");
    showRealTimeButton(false);
}

void CMainWin::MeasureAfterLiveAcquisition()
{
    m_bMeasureAfterLive = true;
    setStartButton(true);
    StopLiveAcquisition();
}

void CMainWin::EndLiveAcquisition()
{
    lockTraceNavigator(false);
    if (m_pMainView)
        m_pMainView->GetResultPage().SetState(1);
    showRealTimeButton(false);
    try {
        discardEmptyLiveDocument();
    } catch (const ComError& error) {
        ::ShowComError(error);
    }
    if (m_pMainView && !(m_pModeSetup && m_pModeSetup->GetMode() == CSrzSetupMode::Auto))
        m_pMainView->EnableInstrumentPage(TRUE);
    UpdateDataViews(0);
    if (!m_bMeasureAfterLive)
        return;
    m_bMeasureAfterLive = false;
    m_bStartedFromSideBar = true;
    setStartButton(true);
    BeginMeasurement(false);
}

// A live acquisition stopped before the module's first refresh leaves a document with nothing
// to show or keep.
void CMainWin::discardEmptyLiveDocument()
{
    const CTraceStoreInfo* document = m_pDataManager->GetCurrentDataInfo();
    if (!document)
        return;
    const CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    const CTraceInfo* record = m_pDataManager->GetCurrentTraceInfo();
    bool empty = document->GetFiberCount() == 0 || !fiber || fiber->GetTraceCount() == 0 || !record;
    if (!empty) {
        LONG samples = 0;
        auto pulse = object_calls::Query<ISinglePulseTrace>(record->GetTrace());
        if (pulse)
            throwIfFailed(pulse->get_NumberOfSamples(&samples), pulse.get());
        empty = pulse && samples < 1;
    }
    if (empty)
        m_pDataManager->DeleteCurrentDocument();
}

void CMainWin::abandonLiveAcquisition()
{
    if (!m_bRealTimeRunning || !m_spInstrument)
        return;
    m_bRealTimeRunning = false;
    // Nothing is left to show an error to.
    if (auto control = object_calls::Query<instrument_orca::IAcquisitionControl>(m_spInstrument.get()))
        control->Stop();
}

bool CMainWin::IsLiveTrace(ITrace* trace)
{
    auto settings = object_calls::Query<IAcquisitionSettings>(trace);
    VARIANT_BOOL live = VARIANT_FALSE;
    if (settings)
        throwIfFailed(settings->get_RealTime(&live), settings.get());
    return live != VARIANT_FALSE;
}

bool CMainWin::isCurrentTraceLive()
{
    const CTraceInfo* record = m_pDataManager->GetCurrentTraceInfo();
    return record && IsLiveTrace(record->GetTrace());
}

void CMainWin::showRealTimeButton(bool running)
{
    if (CXQvtButtonBar* bar = GetButtonBar())
        bar->SetState(side_bar::kRealTime, running ? 1 : 0);
    paintRealTimeButton();
}

