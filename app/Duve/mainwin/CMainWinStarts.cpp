// The main window's starts: which processes a press of Start runs (the light source in the source
// view, else the measurement, on the switch channels the setup lists or the user chooses), and
// the source tab they read.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CProcessDuve1Khz.h"
#include "app/Duve/core/CProcessDuve2Khz.h"
#include "app/Duve/core/CProcessDuveCW.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CProcessDuveNovice.h"
#include "app/Duve/core/CProcessDuveVFL1Hz.h"
#include "app/Duve/core/CProcessDuveVFLCW.h"
#include "app/Duve/core/CSequenceManager.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/Duve/core/ComCalls.h"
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

#include <string>

namespace {

// Seconds a slot without a time of its own is measured.
constexpr LONG kDefaultTime = 15;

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

template <class Process>
Process* sourceProcess(const CSourceSettings& settings)
{
    auto* process = new Process;
    process->m_dOnTime = settings.GetAutoOffTime();
    process->m_dWavelength = settings.GetWavelength(-1);
    process->m_bBlink = settings.IsSecondOptionOn() ? 1 : 0;
    return process;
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
        CBaseProcess* source = makeSourceProcess();
        // Nothing to emit: an earlier run's processes must not run again in its place.
        if (!source) {
            processes.RemoveAllProcesses();
            return false;
        }
        m_nAcquisitionKind = CSourceMainPage::kSourceViewState;
        processes.AddProcess(source, 0);
        ConfigureSequence();
        if (CSourceMainPage* page = GetSourcePage())
            page->EnableControls(true);
        return true;
    }
    CAcquisitionSettings* settings = GetCurrentSettings();
    if (!settings)
        return false;
    if (modes.GetVariant() == CModeManager::kAutomatic)
        return startNovice(*settings);
    // Another variant has no measurement of its own.
    if (modes.GetVariant() != CModeManager::kAdvanced) {
        processes.RemoveAllProcesses();
        return false;
    }
    if (!m_bRetest && !collectChannels())
        return false;
    // A retest checks the connector when the stored measurements were checked.
    const bool check = m_bRetest ? m_pRetestDataManager->GetStatusFlag() != 0 : firstConnectorCheckOn();
    auto* process = new CProcessDuveExpert;
    if (m_bRetest) {
        OnWavelengthStarting(settings->GetWavelength(settings->GetCurrentSlot()), -2);
        measurement_planning::FromRetest(process->m_plan, process->m_channels, *m_pRetestDataManager,
            settings->GetFiberCodeInUse());
        process->m_plan.endOfFiberDefinition = GetAcquisitionSetup().m_endOfFiberThreshold;
        process->SetSwitchDevice(switchDevice());
        process->m_bSwitchUsed = 1;
    } else if (IsTemplateMode()) {
        planFromReference(process->m_plan, *settings);
    } else {
        measurement_planning::FromSettings(process->m_plan, *settings, kDefaultTime,
            GetAcquisitionSetup().m_endOfFiberThreshold, [] { });
        if (!m_channels.empty()) {
            process->m_channels = m_channels;
            process->SetSwitchDevice(switchDevice());
            process->m_bSwitchUsed = 1;
        }
    }
    if (process->m_plan.count == 0) {
        delete process;
        return false;
    }
    process->m_spInstrument = GetInstrument();
    process->m_pSink = m_pInstrumentEvents.get();
    process->m_pOwner = this;
    m_pAcquisitionPlan = &process->m_plan;
    addAfterFirstConnectorCheck(process, check);
    ConfigureSequence();
    return true;
}

// Template mode measures again what the reference holds, as far as this module can.
void CMainWin::planFromReference(CMeasurementPlan& plan, CAcquisitionSettings& settings)
{
    const CFiberInfo* reference = m_pDataManager->FindSelectedFiber();
    if (!reference) {
        plan.Clear();
        return;
    }
    const CAcquisitionSettingsContainer& container = GetSettingsContainer();
    IUnknown* instrument = m_spInstrument.get();
    const LONG limitsCode = settings.GetFiberCodeInUse() == FiberC ? FiberC : FiberB;
    measurement_planning::FromTemplate(plan, *reference,
        [&container](double wavelength) { return container.FindSettings(wavelength, false); },
        [instrument, limitsCode](double range) { return instrument_calls::RangeForModule(instrument, range, limitsCode); },
        settings.GetFiberCodeInUse(), GetAcquisitionSetup().m_endOfFiberThreshold);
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

bool CMainWin::startNovice(CAcquisitionSettings& settings)
{
    const bool check = firstConnectorCheckOn();
    auto* process = new CProcessDuveNovice;
    measurement_planning::FromSettingsNovice(process->m_plan, settings, kDefaultTime,
        GetAcquisitionSetup().m_endOfFiberThreshold);
    if (process->m_plan.count == 0) {
        delete process;
        m_pSequenceManager->GetProcessManager().RemoveAllProcesses();
        return false;
    }
    process->m_nDefaultTime = kDefaultTime;
    process->m_spInstrument = GetInstrument();
    process->m_pSink = m_pInstrumentEvents.get();
    process->m_pOwner = this;
    m_pAcquisitionPlan = &process->m_plan;
    addAfterFirstConnectorCheck(process, check);
    ConfigureSequence();
    return true;
}

CBaseProcess* CMainWin::makeSourceProcess()
{
    CSourceMainPage* page = GetSourcePage();
    CSourceSettings* settings = page ? page->GetSettings() : nullptr;
    if (!settings)
        return nullptr;
    CSourceProcess* process = nullptr;
    if (settings->IsFirstOptionOn()) {
        switch (settings->GetVflModulation()) {
        case CSourceSettings::VflBlink1Hz: process = sourceProcess<CProcessDuveVFL1Hz>(*settings); break;
        case CSourceSettings::VflCw: process = sourceProcess<CProcessDuveVFLCW>(*settings); break;
        default: break;
        }
    } else if (settings->GetWavelengthCount() > 0) {
        // The laser needs a wavelength the module has.
        switch (settings->GetLaserModulation()) {
        case CSourceSettings::Laser2kHz: process = sourceProcess<CProcessDuve2Khz>(*settings); break;
        case CSourceSettings::LaserCw: process = sourceProcess<CProcessDuveCW>(*settings); break;
        case CSourceSettings::Laser1kHz: process = sourceProcess<CProcessDuve1Khz>(*settings); break;
        default: break;
        }
    }
    if (process) {
        process->m_spInstrument = GetInstrument();
        process->m_pSink = m_pInstrumentEvents.get();
    }
    return process;
}

// The source goes off; the instrument's report of it ends the source process.
void CMainWin::stopSource()
{
    if (m_nAcquisitionKind != CSourceMainPage::kSourceViewState || !m_spInstrument)
        return;
    if (com_calls::Query<instrument_orca::ILaser2>(m_spInstrument.get()))
        source_calls::ModulatedLaser(m_spInstrument.get()).Enable(false);
    if (com_calls::Query<instrument_orca::IVfl>(m_spInstrument.get()))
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
