// The main window's first-connector check: the process that checks the instrument's output
// connector before a measurement, its status texts and the warning a failed check raises.

#include "app/Duve/core/CProcessDuveTestFirstConn.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CDialogLowInjWarning.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"

#include <algorithm>

namespace {

constexpr UINT kTestingFirstConnector = 61637;
constexpr UINT kTestingFirstConnectorOnPort = 61638;

// The longest wavelength the measurement will use; 0 when no slot is enabled.
double checkWavelength(CAcquisitionSettings& settings)
{
    double longest = 0.0;
    for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
        if (settings.IsSlotEnabled(slot))
            longest = std::max(longest, settings.GetWavelength(slot));
    }
    return longest;
}

} // namespace

CBaseProcess* CMainWin::CreateFirstConnectorProcess()
{
    auto* process = new CProcessDuveTestFirstConn;
    process->m_pOwner = this;
    process->m_spInstrument = GetInstrument();
    process->m_pSink = m_pInstrumentEvents.get();
    if (CAcquisitionSettings* settings = GetCurrentSettings()) {
        process->m_dWavelength = checkWavelength(*settings);
        process->m_nFiberCode = settings->GetFiberCodeInUse();
    }
    process->m_bNoHardware = 0;
    if (m_bRetest) {
        for (int d = 0; d < m_pRetestDataManager->GetDataInfoCount(); ++d) {
            if (CFiberInfo* fiber = m_pRetestDataManager->GetDataInfo(d)->GetFirstFiberInfo())
                process->m_channels.push_back(fiber->m_nSwitchChannel);
        }
        process->SetSwitchDevice(switchDevice());
        process->m_bSwitchUsed = 1;
        return process;
    }
    // The channels the start listed are those the switch can serve for this module.
    if (!m_channels.empty() && GetModeManager().GetApplicationMode() != CModeManager::kTemplate) {
        process->m_channels = m_channels;
        process->SetSwitchDevice(switchDevice());
        process->m_bSwitchUsed = 1;
    }
    return process;
}

void CMainWin::OnFirstConnectorCheckStarting(int channel)
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    CString text;
    if (settings && settings->IsApplyToAll())
        text = LoadText(IDS_LASER_ON);
    else if (channel < 0)
        text = LoadText(kTestingFirstConnector);
    else
        text.Format(LoadText(kTestingFirstConnectorOnPort).GetString(), channel);
    ReportStatus(text);
    m_pDataManager->SetStatusFlag(1);
}

// The setup's first-connector switch also decides whether its warning is shown. A check the
// user stopped reports a failure that says nothing of the connector.
void CMainWin::OnFirstConnectorCheckFailed(int)
{
    if (m_bIdle || m_bStopRequested || !m_pAcquisitionSetup || !m_pAcquisitionSetup->GetFirstConnectorCheck())
        return;
    CDialogLowInjWarning warning(this);
    if (warning.DoModal() != IDOK)
        m_pSequenceManager->Stop();
}
