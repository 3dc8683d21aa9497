// The main window's starts: which processes a press of Start runs (the light source in the source
// view, else the measurement, on the switch channels the setup lists or the user chooses), and
// the source tab they read.

#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CProcessDuveNovice.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CSourceProcess.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/core/SourceCalls.h"
#include "app/Duve/dialogs/CDialogSelectChannel.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/MainWinTexts.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComError.h"
#include "platform/moniker/MonikerApi.h"

#include <memory>
#include <string>

namespace {

// A switch name goes into a moniker text as a serial number: only letters, digits, '-' and '_',
// so that no other moniker item can be slipped in.
bool isPlainSerial(const std::string& name)
{
    if (name.empty() || name.size() > 64)
        return false;
    for (const char c : name) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-'
            || c == '_';
        if (!plain)
            return false;
    }
    return true;
}

} // namespace

CSourceMainPage* CMainWin::GetSourcePage() const { return m_pMainView ? m_pMainView->GetSourcePage() : nullptr; }

void CMainWin::showSourceStatus()
{
    CSourceMainPage* page = GetSourcePage();
    const CSourceSettings* settings = page ? page->GetSettings() : nullptr;
    if (!settings)
        return;
    const auto load = [](unsigned id) {
        CString text;
        text.LoadString(id);
        return std::string(text.GetString());
    };
    SetStatusText(SourceStatusText(settings->IsFirstOptionOn(), static_cast<int>(settings->GetVflModulation()),
        static_cast<int>(settings->GetLaserModulation()), load)
                      .c_str());
}

void CMainWin::SetSourcePageRunning(bool running)
{
    if (CSourceMainPage* page = GetSourcePage())
        page->EnableControls(running);
}

void CMainWin::RefillSourcePage()
{
    if (CSourceMainPage* page = GetSourcePage())
        page->FillFromInstrument();
}

void CMainWin::AddSourcePage()
{
    if (!m_pMainView || !IsInstrumentAvailable())
        return;
    if (m_pModeSetup && m_pModeSetup->GetMode() == CSrzSetupMode::Auto)
        return;
    if (CSourceMainPage* page = m_pMainView->AddInstrumentPage(this, m_spInstrument.get(),
            GetConfigurationPath(m_hRegistryRoot), ModuleText()))
        page->RefreshFromInstrument();
}

bool CMainWin::StartMeasurement()
{
    m_channels.clear();
    auto& processes = m_pSequenceManager->GetProcessManager();
    CModeManager& modes = GetModeManager();
    if (modes.GetViewState() == CSourceMainPage::kSourceViewState) {
        std::unique_ptr<CSourceProcess> source = makeSourceProcess();
        // Nothing to emit: an earlier run's processes must not run again in its place.
        if (!source) {
            processes.RemoveAllProcesses();
            return false;
        }
        m_nAcquisitionKind = CSourceMainPage::kSourceViewState;
        processes.AddProcess(source.release(), 0);
        ConfigureSequence();
        if (CSourceMainPage* page = GetSourcePage())
            page->EnableControls(true);
        return true;
    }
    if (!GetCurrentSettings())
        return false;
    if (modes.GetVariant() == CModeManager::kAutomatic) {
        std::unique_ptr<CProcessDuveNovice> novice = CreateNoviceProcess();
        if (!novice) {
            processes.RemoveAllProcesses();
            return false;
        }
        addAfterFirstConnectorCheck(novice.release(), firstConnectorCheckOn());
        return true;
    }
    // Another variant has no measurement of its own.
    if (modes.GetVariant() != CModeManager::kAdvanced) {
        processes.RemoveAllProcesses();
        return false;
    }
    if (!m_bRetest && !collectChannels())
        return false;
    // A retest checks the connector when the stored measurements were checked.
    const bool check = m_bRetest ? m_pRetestDataManager->GetStatusFlag() != 0 : firstConnectorCheckOn();
    std::unique_ptr<CProcessDuveExpert> expert = CreateExpertProcess();
    if (!expert)
        return false;
    addAfterFirstConnectorCheck(expert.release(), check);
    return true;
}

// A frame without an acquisition setup of its own (the bidirectional one) checks nothing.
bool CMainWin::firstConnectorCheckOn()
{
    return m_pAcquisitionSetup && m_pAcquisitionSetup->GetFirstConnectorCheck() != 0;
}

void CMainWin::addAfterFirstConnectorCheck(CBaseProcess* measurement, bool check)
{
    CProcessManager& processes = m_pSequenceManager->GetProcessManager();
    if (!check) {
        processes.AddProcess(measurement, 0);
        return;
    }
    processes.AddProcess(CreateFirstConnectorProcess(), 0);
    processes.AddProcess(measurement, 1);
}

std::unique_ptr<CSourceProcess> CMainWin::makeSourceProcess()
{
    const CSourceSettings* settings = sourceSettings();
    if (!settings)
        return nullptr;
    if (settings->IsFirstOptionOn()) {
        switch (settings->GetVflModulation()) {
        case CSourceSettings::VflBlink1Hz: return CreateVFL1HzProcess();
        case CSourceSettings::VflCw: return CreateVFLCWProcess();
        default: return nullptr;
        }
    }
    // The laser needs a wavelength the module has.
    if (settings->GetWavelengthCount() == 0)
        return nullptr;
    switch (settings->GetLaserModulation()) {
    case CSourceSettings::Laser2kHz: return Create2KhzProcess();
    case CSourceSettings::LaserCw: return CreateCWProcess();
    case CSourceSettings::Laser1kHz: return Create1KhzProcess();
    default: return nullptr;
    }
}

// The source goes off; the instrument's report of it ends the source process.
void CMainWin::stopSource()
{
    if (m_nAcquisitionKind != CSourceMainPage::kSourceViewState || !m_spInstrument)
        return;
    if (object_calls::Query<instrument_orca::ILaser2>(m_spInstrument.get()))
        source_calls::ModulatedLaser(m_spInstrument.get()).Enable(false);
    if (object_calls::Query<instrument_orca::IVfl>(m_spInstrument.get()))
        source_calls::Locator(m_spInstrument.get()).Enable(false);
}

void CMainWin::sourceRunEnded()
{
    if (CSourceMainPage* page = GetSourcePage())
        page->EnableControls(false);
}

IUnknown* CMainWin::switchDevice()
{
    const CString name = m_pSwitchSetup ? m_pSwitchSetup->GetCurrentSwitchName() : CString();
    if (name == m_strSwitchDevice && m_spSwitchDevice)
        return m_spSwitchDevice.get();
    m_spSwitchDevice = nullptr;
    m_strSwitchDevice = "";
    if (name.IsEmpty() || name.CompareNoCase(LoadText(IDS_NONE)) == 0)
        return nullptr;
    if (!isPlainSerial(name.GetString()))
        throw ComError(E_INVALIDARG);
    const std::u16string moniker = u"Rera.Instrument:sn(" + CString(name).toUtf16() + u")";
    ComPtr<IUnknown> device;
    throwIfFailed(CoGetObject(moniker.c_str(), nullptr, IID_IUnknown, device.putVoid()));
    m_spSwitchDevice = device;
    m_strSwitchDevice = name;
    return m_spSwitchDevice.get();
}

bool CMainWin::collectChannels()
{
    CSrzSetupSwitch* plan = m_pSwitchSetup.get();
    if (!plan || plan->GetCurrentChannelCount() < 1 || m_nAcquisitionKind == CSourceMainPage::kSourceViewState)
        return true;
    // A switch for other fibres is left alone: the run goes on at the instrument's own port.
    if (!IsSwitchSequenceActive())
        return true;
    // A channel name that is no number names no channel of the switch.
    std::vector<LONG> listed;
    for (LONG i = 0; i < plan->GetCurrentChannelCount(); ++i) {
        if (const LONG channel = plan->GetCurrentChannelNumber(i); channel > 0)
            listed.push_back(channel);
    }
    if (plan->GetSwitchControl() == 0) {
        m_channels = listed;
        return true;
    }
    if (plan->GetSwitchControl() != 1)
        return true;
    CDialogSelectChannel dialog(this);
    for (const LONG channel : listed)
        dialog.AddChannel(static_cast<unsigned>(channel));
    const bool chosen = dialog.DoModal() == IDOK && dialog.GetSelectedChannel() != CDialogSelectChannel::kNoChannel;
    if (!chosen) {
        RefreshTraceDisplay();
        m_pSequenceManager->Stop();
        return false;
    }
    m_channels.push_back(dialog.GetSelectedChannel());
    return true;
}
