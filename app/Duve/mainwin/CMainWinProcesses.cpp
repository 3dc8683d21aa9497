// The main window's process creators: the expert and novice measurements and the five
// light-source and locator processes, each bound to the frame's instrument and event sink.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CProcessDuve1Khz.h"
#include "app/Duve/core/CProcessDuve2Khz.h"
#include "app/Duve/core/CProcessDuveCW.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CProcessDuveNovice.h"
#include "app/Duve/core/CProcessDuveVFL1Hz.h"
#include "app/Duve/core/CProcessDuveVFLCW.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/InstrumentCalls.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {


// Seconds a slot without a time of its own is measured.
constexpr LONG kDefaultTime = 15;

// Builds any of the source processes from the source page's settings, which are read once, here.
// The process type is the only difference between the callers. Without settings there is no
// process, and the callers pass the null on.
template <class Process>
std::unique_ptr<CSourceProcess> sourceProcess(const CSourceSettings* settings, IUnknown* instrument,
    CEventSinkTarget* sink)
{
    if (!settings)
        return nullptr;
    auto process = std::make_unique<Process>();
    process->m_dOnTime = settings->GetAutoOffTime();
    process->m_dWavelength = settings->GetWavelength(-1);
    process->m_bBlink = settings->IsSecondOptionOn() ? 1 : 0;
    process->m_spInstrument = instrument;
    process->m_pSink = sink;
    return process;
}

// The shell shows what the source does while it runs.
std::unique_ptr<CSourceProcess> announced(CMainWin& frame, UINT text, std::unique_ptr<CSourceProcess> process)
{
    // The status is sent when the process is created, before the caller runs it. A null process
    // sends nothing, so the shell does not show a source that cannot start.
    if (process)
        frame.SendStatusToShell(frame.LoadText(text));
    return process;
}

} // namespace

// Builds the measurement plan from one of three origins: the retest data, the selected reference
// fibre or the current settings. A retest goes before template mode when both are on. Null means
// there is nothing to measure.
std::unique_ptr<CProcessDuveExpert> CMainWin::CreateExpertProcess()
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    if (!settings)
        return nullptr;
    auto process = std::make_unique<CProcessDuveExpert>();
    const double endOfFiber = GetAcquisitionSetup().m_endOfFiberThreshold;
    if (m_bRetest) {
        OnWavelengthStarting(settings->GetWavelength(settings->GetCurrentSlot()), -2);
        // The retest fills both the plan and the channels from its own data; the frame's
        // m_channels are not used. The end-of-fibre threshold is not among the arguments, so it is
        // set on the plan afterwards, while the other two origins receive it in their call.
        measurement_planning::FromRetest(process->m_plan, process->m_channels, *m_pRetestDataManager,
            settings->GetFiberCodeInUse());
        process->m_plan.endOfFiberDefinition = endOfFiber;
    } else if (IsTemplateMode()) {
        // Without a selected fibre the plan is left as it was constructed, and the count test
        // below decides.
        if (CFiberInfo* reference = m_pDataManager->FindSelectedFiber()) {
            const CAcquisitionSettingsContainer& container = GetSetupList();
            IUnknown* instrument = m_spInstrument.get();
            // The template asks through these two functions for the settings of a wavelength and
            // for the range the module uses in place of the one given. The second asks with FiberC
            // for the multimode family and with FiberB for any other. They borrow the setup list,
            // the settings and the instrument without owning them.
            const measurement_planning::TemplateModule module{
                [&container](double wavelength) { return container.FindSettings(wavelength, false); },
                [instrument, settings](double range) {
                    return instrument_calls::RangeForModule(instrument, range,
                        settings->GetFamily() == CAcquisitionSettings::Multimode ? FiberC : FiberB);
                }};
            measurement_planning::FromTemplate(process->m_plan, *reference, module, endOfFiber);
        }
    } else {
        measurement_planning::FromSettings(process->m_plan, *settings, kDefaultTime, endOfFiber, [] { });
        process->m_channels = m_channels;
    }
    // Tested before m_pAcquisitionPlan is set, so the frame is not left pointing into a process
    // that is destroyed on this return.
    if (process->m_plan.count == 0)
        return nullptr;
    // Only a list of channels walks the switch.
    if (!process->m_channels.empty()) {
        process->SetSwitchDevice(switchDevice());
        process->m_bSwitchUsed = 1;
    }
    process->m_spInstrument = GetInstrument();
    process->m_pSink = m_pInstrumentEvents.get();
    process->m_pOwner = this;
    // The frame keeps a pointer into the process, which the caller owns. Handing over the
    // unique_ptr does not move the plan, but the pointer is valid only as long as the process
    // lives. It is set before ConfigureSequence is called.
    m_pAcquisitionPlan = &process->m_plan;
    ConfigureSequence();
    return process;
}

// The novice plan comes from the current settings alone: retest, template mode and channels play
// no part. An empty plan gives null, as in the expert case.
std::unique_ptr<CProcessDuveNovice> CMainWin::CreateNoviceProcess()
{
    CAcquisitionSettings* settings = GetCurrentSettings();
    if (!settings)
        return nullptr;
    auto process = std::make_unique<CProcessDuveNovice>();
    measurement_planning::FromSettingsNovice(process->m_plan, *settings, kDefaultTime,
        GetAcquisitionSetup().m_endOfFiberThreshold);
    if (process->m_plan.count == 0)
        return nullptr;
    // The same 15 seconds went into the plan above; the process also keeps them as its own
    // default.
    process->m_nDefaultTime = kDefaultTime;
    process->m_spInstrument = GetInstrument();
    process->m_pSink = m_pInstrumentEvents.get();
    process->m_pOwner = this;
    // As with the expert process, this points into the returned object and must not be used after
    // it is gone.
    m_pAcquisitionPlan = &process->m_plan;
    ConfigureSequence();
    return process;
}

// Null when there is no source page; each of the five creators below then returns null and
// announces nothing.
const CSourceSettings* CMainWin::sourceSettings() const
{
    CSourceMainPage* page = GetSourcePage();
    return page ? page->GetSettings() : nullptr;
}

std::unique_ptr<CSourceProcess> CMainWin::Create1KhzProcess()
{
    return announced(*this, IDS_SOURCE_IN_OPERATION,
        sourceProcess<CProcessDuve1Khz>(sourceSettings(), GetInstrument().get(), m_pInstrumentEvents.get()));
}

std::unique_ptr<CSourceProcess> CMainWin::Create2KhzProcess()
{
    return announced(*this, IDS_SOURCE_IN_OPERATION,
        sourceProcess<CProcessDuve2Khz>(sourceSettings(), GetInstrument().get(), m_pInstrumentEvents.get()));
}

std::unique_ptr<CSourceProcess> CMainWin::CreateCWProcess()
{
    return announced(*this, IDS_SOURCE_IN_OPERATION,
        sourceProcess<CProcessDuveCW>(sourceSettings(), GetInstrument().get(), m_pInstrumentEvents.get()));
}

// The two VFL creators differ from the three above only in the process type and in the status text
// they announce.
std::unique_ptr<CSourceProcess> CMainWin::CreateVFL1HzProcess()
{
    return announced(*this, IDS_VFL_IN_OPERATION,
        sourceProcess<CProcessDuveVFL1Hz>(sourceSettings(), GetInstrument().get(), m_pInstrumentEvents.get()));
}

std::unique_ptr<CSourceProcess> CMainWin::CreateVFLCWProcess()
{
    return announced(*this, IDS_VFL_IN_OPERATION,
        sourceProcess<CProcessDuveVFLCW>(sourceSettings(), GetInstrument().get(), m_pInstrumentEvents.get()));
}
