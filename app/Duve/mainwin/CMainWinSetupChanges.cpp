// What the setup dialog changed, applied to the open frame: the test mode with its pages, the
// distance unit on the graph, the optical switch's instrument and the pass/fail verdicts.

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/AcceptanceChange.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "platform/com/ComError.h"

namespace {

constexpr int kSetupButton = 6;

} // namespace

void CMainWin::ApplySetupChanges(SetupSnapshots& before)
{
    const SHORT mode = m_pModeSetup ? m_pModeSetup->GetMode() : static_cast<SHORT>(CSrzSetupMode::Advanced);
    // The automatic mode takes its pages again: the sheet may have changed their wavelengths.
    if (mode != m_nPreviousMode || (IsInstrumentAvailable() && m_pSettingsContainer && mode == CSrzSetupMode::Auto))
        ChangeTestMode();
    else if (mode == CSrzSetupMode::Template)
        ApplyTemplateOptions();
    m_distanceUnit.SetSystem(m_pGeneralSetup->GetDistanceUnitName().GetString());
    // A scheme or grid chosen in the setup shows at once, on the traces too.
    if (CGraphWnd* graph = GetGraphWnd()) {
        ApplyGraphDisplay(*graph);
        graph->Invalidate();
    }
    if (CDataView* view = GetDataView())
        view->SetFocus();
    if (CXQvtButtonBar* bar = GetButtonBar(); bar && bar->GetState(kSetupButton))
        bar->SetState(kSetupButton, 0);
    if (!m_bMeasuring)
        ApplyUserRights();
    // The graph relabelled in the new unit, the markers where they were on the fibre.
    UpdateDataViews(4);
    if (CDataView* view = GetDataView(); view && mode != CSrzSetupMode::Bidirectional)
        view->SendMessage(CDataView::kInstrumentStateChanged, 0, 0);
    SetHelpText();
    applySwitchChange(before.switchSetup.get());
    before.switchSetup.reset();
    if (before.acceptance && m_pAcceptanceSetup && m_pDataManager->GetDataInfoCount() > 0
        && AcceptanceChanged(*before.acceptance, *m_pAcceptanceSetup))
        ReevaluatePassFail();
    before.acceptance.reset();
    UpdateTitle();
}

// A switch chosen under another name binds its instrument now, so that a wrong serial number shows
// while the user is still at the setup; the same name in another letter case changes nothing.
void CMainWin::applySwitchChange(const CSrzSetupSwitch* before)
{
    if (!before || !m_pSwitchSetup)
        return;
    const CString& name = m_pSwitchSetup->GetCurrentSwitchName();
    if (name.CompareNoCase(before->GetCurrentSwitchName()) == 0)
        return;
    m_spSwitchDevice = nullptr;
    m_strSwitchDevice = "";
    try {
        switchDevice();
    } catch (const ComError& error) {
        ShowComError(error);
    }
}

int CMainWin::ChangeTestMode()
{
    const SHORT mode = m_pModeSetup->GetMode();
    CModeManager& modes = GetModeManager();
    if (m_nPreviousMode == CSrzSetupMode::Template && mode != CSrzSetupMode::Template)
        LeaveTemplateMode();
    if (mode == CSrzSetupMode::Template) {
        // A refused reference puts the previous mode word back; the frame stays as it was.
        if (!EnterTemplateMode(m_nPreviousMode))
            return 0;
        if (m_pMainView)
            m_pMainView->RemoveInstrumentPage();
        return 1;
    }
    if (mode == CSrzSetupMode::Auto) {
        if (m_pMainView)
            m_pMainView->RemoveInstrumentPage();
        RebuildSetupVariants(mode);
        m_pModeSetup->SetLastNonTemplateMode(CSrzSetupMode::Auto);
        modes.SetApplicationModeValue(CModeManager::kNormal);
        UpdateModeVariant();
        return 1;
    }
    if (mode == CSrzSetupMode::Advanced) {
        AddSourcePage();
        RebuildSetupVariants(mode);
        m_pModeSetup->SetLastNonTemplateMode(CSrzSetupMode::Advanced);
        modes.SetApplicationModeValue(CModeManager::kNormal);
        UpdateModeVariant();
        return 1;
    }
    return 0;
}
