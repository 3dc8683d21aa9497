// The side bar after every change of state, and the buttons held back around a modal operation.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/SideBarRights.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CMenu.h"
#include "platform/win/MenuApi.h"

namespace {

// Start's and the real-time button's face while their acquisition runs, and while the frame is
// ready for one.
constexpr COLORREF kRunningColour = 0x0000FF;
// COLORREF is laid out as 0x00BBGGRR, so this is green and the 0x0000FF above is red, not blue.
constexpr COLORREF kReadyColour = 0x00FF00;

} // namespace

// Derives m_bIdle from the button faces first, because the facts gathered below and the real-time
// rule depend on it. SideBarFor then decides from the facts and the user's rights, and the
// decisions are applied in order, a later one overriding an earlier one for the same button.
void CMainWin::ApplyUserRights()
{
    // The buttons are decided afresh here, so a RestoreButtons that follows reports false.
    m_bAboutKept = false;
    CXQvtButtonBar* bar = GetButtonBar();
    paintStartButton();
    paintRealTimeButton();
    // The running faces of the start and real-time buttons say whether the frame is busy; a stop
    // under way keeps it busy until the run has ended.
    m_bIdle = !m_bStopping
        && (!bar || (bar->GetState(side_bar::kStart) == 0 && bar->GetState(side_bar::kRealTime) == 0));
    SideBarFacts facts;
    facts.instrumentBound = m_spInstrument != nullptr;
    facts.initDone = m_bInitDone;
    facts.idle = m_bIdle;
    facts.stopping = m_bStopping;
    facts.templateMode = GetModeManager().GetApplicationMode() == CModeManager::kTemplate;
    facts.documents = m_pDataManager->GetDataInfoCount();
    CTraceInfo* record = m_pDataManager->GetCurrentTraceInfo();
    facts.traceVisible = record && record->IsVisible();
    // traceVisible implies a record, which is why record is used without a null test. On a busy
    // frame or without a visible trace, these three facts keep their initial values.
    if (facts.idle && facts.traceVisible) {
        facts.savePermitted = (CurrentDocumentPermission() & ESave) != 0;
        facts.traceRealTime = IsLiveTrace(record->GetTrace());
        const CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
        facts.fiberSelected = fiber && fiber->IsSelected();
    }
    const SideBarEnabling enabling = SideBarFor(facts, UserRights::Read());
    for (int button = 0; button < side_bar::kCount; ++button) {
        // An entry without a value leaves its button as it is; only one holding true or false
        // changes it.
        if (const auto& enabled = enabling.enabled[static_cast<size_t>(button)])
            EnableButton(button, *enabled);
    }
    // Runs after the loop so that the real-time button's own rule has the last word on an idle
    // frame.
    if (m_bIdle)
        applyRealTimeButton(RealTimeFacts(false));
    // Comes last so that nothing above enables Exit again. The system menu's Close is greyed with
    // it, and this function does not enable it again.
    if (enabling.lockExit) {
        EnableButton(side_bar::kExit, FALSE);
        EnableCloseCommand(false);
    }
}

// Takes the colour from the state the bar already holds, any nonzero state counting as running.
void CMainWin::paintStartButton()
{
    if (CXQvtButtonBar* bar = GetButtonBar()) {
        const COLORREF colour = bar->GetState(side_bar::kStart) ? kRunningColour : kReadyColour;
        bar->SetColours(side_bar::kStart, colour, colour);
    }
}

void CMainWin::paintRealTimeButton()
{
    if (CXQvtButtonBar* bar = GetButtonBar()) {
        const COLORREF colour = bar->GetState(side_bar::kRealTime) ? kRunningColour : kReadyColour;
        bar->SetColours(side_bar::kRealTime, colour, colour);
    }
}

// Stops at the first fact that settles the matter: in the automatic mode, or without a ready
// instrument, the remaining fields keep their initial values.
RealTimeButtonFacts CMainWin::RealTimeFacts(bool whileMeasuring)
{
    RealTimeButtonFacts facts;
    facts.autoMode = m_pModeSetup && m_pModeSetup->GetMode() == CSrzSetupMode::Auto;
    if (facts.autoMode)
        return facts;
    facts.instrumentReady = IsInstrumentAvailable() && m_bInitDone;
    if (!facts.instrumentReady)
        return facts;
    // The settings in use as they are: asking makes none (the source and the measurement make them).
    CAcquisitionSettingsContainer& container = GetSetupList();
    CAcquisitionSettings* settings = container.GetSettings(container.m_settingsInUse);
    // Missing settings count as a missing range. The template mode is exempt, as its live trace
    // takes the range from the reference's plan.
    facts.rangeMissing = (!settings || settings->IsRangeUnselected(settings->GetCurrentSlot()))
        && GetModeManager().GetApplicationMode() != CModeManager::kTemplate;
    // With only m_bMeasuring set, UpdateRealTimeButton sees a running measurement, while
    // ApplyUserRights, which passes false, does not.
    facts.measurementRuns = m_bStartedFromSideBar || m_bStopping || (whileMeasuring && m_bMeasuring);
    facts.realTimeRuns = m_bRealTimeRunning;
    facts.sourceView = GetModeManager().GetViewState() == CSourceMainPage::kSourceViewState;
    return facts;
}

void CMainWin::applyRealTimeButton(const RealTimeButtonFacts& facts)
{
    // Visibility and enabling are decided separately, and either may be left without a value to
    // keep what the button has.
    const RealTimeButtonState state = RealTimeButtonFor(facts);
    if (state.shown)
        ShowButton(side_bar::kRealTime, *state.shown);
    if (state.enabled)
        EnableButton(side_bar::kRealTime, *state.enabled);
}

void CMainWin::UpdateRealTimeButton()
{
    applyRealTimeButton(RealTimeFacts(true));
}

// Records which buttons were enabled, then disables them, for RestoreButtons to undo. There is a
// single snapshot, so calls must not nest: a second one overwrites the first.
void CMainWin::DisableButtons(bool keepAbout)
{
    for (int button = 0; button < side_bar::kCount; ++button) {
        if (keepAbout && button == side_bar::kAbout)
            continue;
        CWnd* control = GetButton(button);
        // A button without a window is recorded as disabled, so the restore passes over it.
        m_buttonsEnabled[static_cast<size_t>(button)] = control && control->IsWindowEnabled();
        EnableButton(button, FALSE);
    }
    if (keepAbout)
        m_bAboutKept = true;
}

// Only enables, never disables: if Start was enabled and Exit was not, Start alone comes back. The
// result tells whether About was kept out of the disabling, unless ApplyUserRights has run in
// between.
bool CMainWin::RestoreButtons()
{
    const bool kept = m_bAboutKept;
    m_bAboutKept = false;
    for (int button = 0; button < side_bar::kCount; ++button) {
        if (m_buttonsEnabled[static_cast<size_t>(button)])
            EnableButton(button, TRUE);
    }
    return kept;
}

void CMainWin::EnableCloseCommand(bool enable)
{
    // FALSE gets the window's own copy of the system menu to change; TRUE would reset it to the
    // default.
    if (CMenu* menu = GetSystemMenu(FALSE))
        menu->EnableMenuItem(SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
}

void CMainWin::SetSideButtonText(int index, const CString& text, int state, int lines, int format)
{
    // The line count shrinks to a multi-line flag: 1 gives false, 2 and 3 both give true.
    SetButtonText(index, text, state, lines > 1, static_cast<UINT>(format));
}
