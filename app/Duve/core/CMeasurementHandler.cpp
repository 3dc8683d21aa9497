/*
 * Drives a measurement from instrument notifications to a finished document trace. While it runs,
 * the status text is rebuilt from the instrument's state and each intermediate trace replaces the
 * current one in the data manager; at completion the final trace is stored, given its fibre
 * characteristics and thresholds, and then analysed. Apart from the save-all-data option, the
 * state lives behind the frame, so SetFrame must come before the calls that use it. COM failures
 * surface as exceptions, and the one place that catches them here is the analysis step of
 * OnMeasurementCompleted.
 */
#include "app/Duve/core/CMeasurementHandler.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/TraceSpans.h"
#include "platform/server/ObjectCalls.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/registry/Registry.h"

#include <cmath>
#include <cstdio>

using object_calls::Create;
using object_calls::Query;
using object_calls::Require;
namespace io = instrument_orca;

namespace {

// String ids, loaded through the frame when the status text is built.
constexpr UINT kLaserWarning = 61600;
constexpr UINT kTimeRemaining = 61631;
constexpr UINT kTimeElapsed = 61632;
constexpr UINT kNanometres = 608;
constexpr UINT kChannel = 61845;
// A source on for longer than this shows no countdown.
constexpr double kLongestCountdown = 1800.0; // s
// Compared with "less than": a 4 s acquisition is documented without analysis, a 5 s one can be
// analysed.
constexpr LONG kShortestAnalysedDuration = 5; // s

// Text beyond 1023 characters is cut off. The arguments go through C varargs, so strings must be
// passed as character pointers, not as std::string.
template <class... Args>
std::string format(const char* pattern, Args... args)
{
    char text[1024];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The characteristics at index 0, which stand for the whole trace in this code. A missing
// collection or item is raised as E_POINTER, so callers can use the result without a null test.
ComPtr<IPhysicalFiberSectionCharacteristics> firstSectionOf(ITrace* trace)
{
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    if (!sections)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    throwIfFailed(sections->get_Item(0, section.put()), sections.get());
    if (!section)
        throwIfFailed(E_POINTER);
    return section;
}

// Copies the three event detection limits one after another. A failure throws at once, leaving
// those already written in the target.
void copyThresholds(ITrace* from, ITrace* to)
{
    auto source = Require<IEventDetectionThresholds>(from);
    auto target = Require<IEventDetectionThresholds>(to);
    double value = 0.0;
    throwIfFailed(source->get_SpliceLoss(&value), source.get());
    throwIfFailed(target->put_SpliceLoss(value), target.get());
    throwIfFailed(source->get_Reflectance(&value), source.get());
    throwIfFailed(target->put_Reflectance(value), target.get());
    throwIfFailed(source->get_EndOfFiber(&value), source.get());
    throwIfFailed(target->put_EndOfFiber(value), target.get());
}

} // namespace

// Loads the option for this user. It keeps its default of false when the key or value is absent or
// has another form. The key path is repeated here and in SetSaveAllData as UTF-16 text, and both
// must stay equal to kRegistryKey.
CMeasurementHandler::CMeasurementHandler()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Rera\\Duve", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD type = 0;
    DWORD value = 0;
    DWORD size = sizeof value;
    // The size goes in as the buffer's capacity and comes back as the stored length, so type and
    // length are both checked before the value counts. Any non-zero number means true.
    if (RegQueryValueExW(key, u"SaveAllDataInTrcFile", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)
            == ERROR_SUCCESS
        && type == REG_DWORD && size == sizeof value)
        m_bSaveAllData = value != 0;
    RegCloseKey(key);
}

long CMeasurementHandler::SetSaveAllData(bool save)
{
    m_bSaveAllData = save;
    HKEY key = nullptr;
    // Opens the key or creates it if it does not exist yet, so the first save works for a user who
    // has no settings.
    const LONG created = RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Rera\\Duve", 0, nullptr,
        REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
    if (created != ERROR_SUCCESS)
        return created;
    const DWORD value = save ? 1 : 0;
    const LONG written = RegSetValueExW(key, u"SaveAllDataInTrcFile", 0, REG_DWORD,
        reinterpret_cast<const BYTE*>(&value), sizeof value);
    RegCloseKey(key);
    return written;
}

// An acquisition in progress decides the text by its mode; otherwise the light sources that are
// switched on do. With neither, the text is empty except for a possible channel suffix.
CString CMeasurementHandler::BuildStatusText()
{
    const ComPtr<IUnknown> instrument = frame().GetInstrument();
    const std::string warning = frame().LoadText(kLaserWarning).str();
    const std::string nm = frame().LoadText(kNanometres).str();
    const std::string remainingLabel = frame().LoadText(kTimeRemaining).str();
    std::string text;
    auto status = Require<io::IStatus>(instrument.get());
    EAcquisitionState state = Idle;
    throwIfFailed(status->get_AcquisitionState(&state), status.get());
    if (state == Duve) {
        auto config = Require<io::IAcquisitionConfig>(instrument.get());
        EAcquisitionMode mode = Time;
        double wavelength = 0.0;
        throwIfFailed(config->get_Mode(&mode), config.get());
        throwIfFailed(config->get_Wavelength(&wavelength), config.get());
        // Time mode counts down and continuous averaging counts up, which also selects the label.
        // With 125 s the clock reads 2:05; a wavelength of 1.55e-6 m is scaled by 1e9 and shown as
        // 1550.
        if (mode == Time || mode == ContinuousAveraging) {
            LONG t = 0;
            throwIfFailed(mode == Time ? status->get_TimeRemaining(&t) : status->get_TimeElapsed(&t), status.get());
            const auto seconds = static_cast<unsigned>(t);
            const std::string label = mode == Time ? remainingLabel : frame().LoadText(kTimeElapsed).str();
            text = format("%s  %.0f %s: %s %d:%02d", warning.c_str(), wavelength * 1e9, nm.c_str(), label.c_str(),
                static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
        } else if (mode == RealTime || mode == Averaging) {
            text = format("%s  %.0f %s", warning.c_str(), wavelength * 1e9, nm.c_str());
        }
    } else {
        // Queried rather than required, since an instrument may lack this source; the laser below
        // is handled the same way.
        if (auto vfl = Query<io::IVfl>(instrument.get())) {
            VARIANT_BOOL on = VARIANT_FALSE;
            throwIfFailed(vfl->get_Enable(&on), vfl.get());
            if (on) {
                auto times = Require<io::ISourceModeTime>(instrument.get());
                double onTime = 0.0;
                throwIfFailed(times->get_VflOnTime(&onTime), times.get());
                // Exactly 1800 s still gets a countdown; anything longer shows the bare warning.
                if (onTime > kLongestCountdown) {
                    text = warning;
                } else {
                    double left = 0.0;
                    throwIfFailed(times->get_VflOnTimeRemaining(&left), times.get());
                    // Fractions of a second are dropped: 90.7 s left shows as 1:30.
                    const int r = static_cast<int>(left);
                    text = format("%s  %s: %d:%02d", warning.c_str(), remainingLabel.c_str(), r / 60, r % 60);
                }
            }
        }
        // Tested second and assigned, not appended, so the laser's text replaces the one above
        // when both sources are on.
        if (auto laser = Query<io::ILaser>(instrument.get())) {
            VARIANT_BOOL on = VARIANT_FALSE;
            throwIfFailed(laser->get_Enable(&on), laser.get());
            if (on) {
                auto times = Require<io::ISourceModeTime>(instrument.get());
                double onTime = 0.0;
                double wavelength = 0.0;
                throwIfFailed(times->get_SourceOnTime(&onTime), times.get());
                throwIfFailed(laser->get_Wavelength(&wavelength), laser.get());
                if (onTime > kLongestCountdown) {
                    text = format("%s  %.0f %s", warning.c_str(), wavelength * 1e9, nm.c_str());
                } else {
                    double left = 0.0;
                    throwIfFailed(times->get_SourceOnTimeRemaining(&left), times.get());
                    const int r = static_cast<int>(left);
                    text = format("%s  %.0f %s: %s: %d:%02d", warning.c_str(), wavelength * 1e9, nm.c_str(),
                        remainingLabel.c_str(), r / 60, r % 60);
                }
            }
        }
    }
    // Added whatever the branches above produced. Channel 0 is a real channel; a negative number
    // means there is none to show.
    const int channel = frame().GetDataManager().GetCurrentChannel();
    if (channel >= 0)
        text += format(" (%s %d)", frame().LoadText(kChannel).GetString(), channel);
    return CString(text);
}

// For acquisition kind 3 the view is first switched to the slot of the current settings. The text
// is built once, so shell and status bar show the same reading.
void CMeasurementHandler::UpdateStatusText()
{
    if (frame().GetAcquisitionKind() == 3)
        if (CAcquisitionSettings* settings = frame().GetCurrentSettings())
            frame().ShowAcquisitionSlot(settings->GetCurrentSlot());
    const CString text = BuildStatusText();
    frame().SendStatusToShell(text);
    frame().SetStatusBarText(text);
}

// Shows the current trace with its fibre; without a current trace the views are left as they are.
void CMeasurementHandler::refreshViews(bool fromFirstRecord)
{
    CTraceStoreManager& data = frame().GetDataManager();
    CTraceInfo* current = data.GetCurrentTraceInfo();
    if (!current)
        return;
    CFiberInfo* fiber = data.GetCurrentFiberInfo();
    // The flag comes from the fibre's first trace on request, otherwise from the current one. It
    // is the current one too if there is no fibre record.
    const CTraceInfo* flagged = fromFirstRecord && fiber ? fiber->GetTraceInfo(0) : current;
    // Bidirectional mode forces the flag off whatever the record holds; a missing first record
    // also counts as off.
    const bool flag = frame().GetApplicationMode() != 2 && flagged && flagged->GetFlag() != 0;
    frame().ShowTraceAndFiber(current, flag, fiber);
}

// Takes over an intermediate trace while the measurement goes on. It is neither analysed nor
// documented here; that is left to OnMeasurementCompleted.
void CMeasurementHandler::OnAcquisitionIsReady()
{
    const ComPtr<IUnknown> instrument = frame().GetInstrument();
    auto results = Require<io::IAcquisitionResults2>(instrument.get());
    ComPtr<ITrace> trace;
    throwIfFailed(results->get_TraceWithoutSummedAcquisitionsSamples(trace.put()), results.get());
    CTraceStoreManager& data = frame().GetDataManager();
    // Removing before adding keeps successive intermediate traces from piling up. The removal
    // happens even when the instrument delivers no trace, so there may be no new current record
    // afterwards.
    data.RemoveCurrentTrace(false);
    if (trace)
        data.AddTrace(trace.get());
    if (CFiberInfo* fiber = data.GetCurrentFiberInfo())
        if (CTraceInfo* first = fiber->GetTraceInfo(0))
            first->SetViewState(data.GetSavedViewState(), &frame().GetDistanceUnit(), false);
    // Must follow AddTrace, because it works on the data manager's current record and not on a
    // trace passed to it.
    ApplyFiberCharacteristics();
    // In template mode the per-trace flag is cleared in both the frame's copy and the fibre
    // record, before refreshViews reads it.
    if (frame().GetApplicationMode() == 3) {
        frame().SetTraceFlagCopy(0);
        if (CFiberInfo* fiber = data.GetCurrentFiberInfo())
            fiber->SetTraceFlag(0);
    }
    refreshViews(false);
    frame().RefreshAfterIntermediateTrace();
}

// Stores the final trace and analyses it. A light source run, kind 4, yields no trace to keep and
// ends here.
void CMeasurementHandler::OnMeasurementCompleted()
{
    if (frame().GetAcquisitionKind() == 4)
        return;
    const ComPtr<IUnknown> instrument = frame().GetInstrument();
    auto results = Require<io::IAcquisitionResults2>(instrument.get());
    ComPtr<ITrace> trace;
    // The option decides whether the trace is fetched with or without its summed acquisition
    // samples; intermediate traces are fetched without them in either case.
    throwIfFailed(m_bSaveAllData ? results->get_Trace(trace.put())
                                 : results->get_TraceWithoutSummedAcquisitionsSamples(trace.put()),
        results.get());
    CTraceStoreManager& data = frame().GetDataManager();
    // The fibre takes the code of the settings in use, provided that record, fibre object and
    // settings all exist.
    if (CFiberInfo* fiber = data.GetCurrentFiberInfo())
        if (fiber->GetFiber())
            if (CAcquisitionSettings* settings = frame().GetCurrentSettings())
                throwIfFailed(fiber->GetFiber()->put_FiberCode(static_cast<EFiberCode>(settings->GetFiberCodeInUse())),
                    fiber->GetFiber());
    // Stays 0 for a trace without the single pulse interface, which is then treated like an empty
    // one and not stored.
    LONG samples = 0;
    if (auto pulse = Query<ISinglePulseTrace>(trace.get()))
        throwIfFailed(pulse->get_NumberOfSamples(&samples), pulse.get());
    if (trace && samples >= 1) {
        // Done inside the condition, so an empty result leaves the trace already in the document
        // in place, unlike in OnAcquisitionIsReady.
        data.RemoveCurrentTrace(false);
        ComPtr<ISoftwareContext> context;
        throwIfFailed(trace->get_SoftwareContext(context.put()), trace.get());
        if (context) {
            // Mode title and program version, joined by a blank, record which software made the
            // trace.
            const CString version = frame().GetModeTitle() + " " + frame().GetProgramFileVersion();
            throwIfFailed(context->put_AcquisitionSoftwareVersion(Bstr::fromUtf8(version.str())), context.get());
        }
        data.AddTrace(trace.get());
        if (CFiberInfo* fiber = data.GetCurrentFiberInfo())
            if (CTraceInfo* first = fiber->GetTraceInfo(0))
                first->SetViewState(data.GetSavedViewState(), &frame().GetDistanceUnit(), true);
        ApplyFiberCharacteristics();
    }
    // Analysis works on whatever record is current now, even if no new trace was stored above. A
    // ComError from it is reported and the refresh below still runs; other exceptions pass
    // through.
    try {
        analyse();
    } catch (const ComError& error) {
        // The trace stays in the document, unanalysed; the views still show it.
        frame().ShowComError(error);
    }
    refreshViews(true);
}

// Decides by duration, mode and setup how much is done: documentation alone, analysis alone, or
// documentation followed by analysis and spans.
void CMeasurementHandler::analyse()
{
    CTraceInfo* record = frame().GetDataManager().GetCurrentTraceInfo();
    if (!record || !record->GetTrace())
        return;
    ITrace* trace = record->GetTrace();
    auto settings = Require<IAcquisitionSettings>(trace);
    VARIANT_BOOL realTime = VARIANT_FALSE;
    LONG duration = 0;
    double wavelength = 0.0;
    throwIfFailed(settings->get_RealTime(&realTime), settings.get());
    throwIfFailed(settings->get_Duration(&duration), settings.get());
    // Real-time traces and very short ones get their job information but no events or spans.
    if (realTime || duration < kShortestAnalysedDuration) {
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        frame().DocumentMeasurement(wavelength);
        return;
    }
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    // A template mode trace is analysed regardless of the setup's analyse option, and is neither
    // documented nor given spans here.
    if (frame().GetApplicationMode() == 3) {
        throwIfFailed(analysis->put_Trace(trace), analysis.get());
        throwIfFailed(analysis->Analyse(), analysis.get());
        return;
    }
    throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
    // Comes before the option test and the analysis, so the information is present even when
    // analysis is switched off or fails.
    frame().DocumentMeasurement(wavelength);
    CSrzSetupAcquisition& setup = frame().GetAcquisitionSetup();
    if (!setup.GetAnalyzeAfterAcquisition())
        return;
    throwIfFailed(analysis->put_Trace(trace), analysis.get());
    throwIfFailed(analysis->Analyse(), analysis.get());
    // Runs after the analysis and places the spans for the fibre end passed to the callback.
    // Despite its name, m_spanEnd is handed on as a length, counted from the span start or, with
    // the flag set, back from the fibre end.
    SetSpansFromFiberEnd(trace, [&setup](double fiberEnd, double* start, double* end) {
        ComputeSpanLimits(fiberEnd, setup.m_spanStart, setup.m_spanEnd, setup.m_spanEndFromFiberEnd != 0, start, end);
        return true;
    });
}

// Keeps the span within the fibre. With the fibre end at 10000, start 1000 and length 2000, the
// span is 1000 to 3000, or 1000 to 8000 when measured from the end. A length of 9500 fits neither
// way, and the span then ends at 10000. Either output pointer may be null.
void CMeasurementHandler::ComputeSpanLimits(double fiberEnd, double setupStart, double setupLength, bool fromEnd,
    double* start, double* end)
{
    // A start at or beyond the fibre end falls back to 0.
    const double s = setupStart < fiberEnd ? setupStart : 0.0;
    double e = 0.0;
    if (fromEnd)
        e = fiberEnd - setupLength > s ? fiberEnd - setupLength : fiberEnd;
    else
        e = s + setupLength <= fiberEnd ? s + setupLength : fiberEnd;
    if (start)
        *start = s;
    if (end)
        *end = e;
}

bool CMeasurementHandler::SetupSpanLimits(const CSrzSetupAcquisition& setup, double fiberEnd, double* start,
    double* end)
{
    // Zero and negative values count as not set, and one positive value is enough to go on: start
    // 0 with length 2000 gives 0 to 2000 on a longer fibre.
    if (setup.m_spanStart <= 0.0 && setup.m_spanEnd <= 0.0)
        return false;
    ComputeSpanLimits(fiberEnd, setup.m_spanStart, setup.m_spanEnd, setup.m_spanEndFromFiberEnd != 0, start, end);
    return true;
}

// Gives the current trace its helix factor, refractive index, backscatter, fibre code and
// detection thresholds. Template mode copies them from a reference trace; the other modes take
// them from setup and instrument. It returns quietly when there is no trace or it has no samples.
void CMeasurementHandler::ApplyFiberCharacteristics()
{
    CTraceStoreManager& data = frame().GetDataManager();
    CTraceInfo* record = data.GetCurrentTraceInfo();
    if (!record || !record->GetTrace())
        return;
    auto trace = Require<ISinglePulseTrace>(record->GetTrace());
    LONG samples = 0;
    throwIfFailed(trace->get_NumberOfSamples(&samples), trace.get());
    if (samples < 1)
        return;
    // The reference is the trace of the selected fibre that FindNearestTrace returns for the new
    // one. If any link to it is missing, the new trace keeps the values it came with.
    if (frame().GetApplicationMode() == 3) {
        CFiberInfo* selected = data.FindSelectedFiber();
        if (!selected || !selected->GetFiber())
            return;
        ComPtr<ITraceCollection> traces;
        throwIfFailed(selected->GetFiber()->get_Traces(traces.put()), selected->GetFiber());
        if (!traces)
            return;
        ComPtr<ITrace> reference;
        throwIfFailed(traces->FindNearestTrace(trace.get(), reference.put()), traces.get());
        if (!reference)
            return;
        auto from = firstSectionOf(reference.get());
        auto to = firstSectionOf(trace.get());
        double value = 0.0;
        throwIfFailed(from->get_HelixFactor(&value), from.get());
        throwIfFailed(to->put_HelixFactor(value), to.get());
        throwIfFailed(from->get_Ior(&value), from.get());
        throwIfFailed(to->put_Ior(value), to.get());
        throwIfFailed(from->get_Rbs(&value), from.get());
        throwIfFailed(to->put_Rbs(value), to.get());
        // The second interface is optional on both sides. Without it on the new trace no fibre
        // code is written; without it on the reference alone, the code comes from the new trace's
        // module information.
        auto from2 = Query<IPhysicalFiberSectionCharacteristics2>(from.get());
        if (auto to2 = Query<IPhysicalFiberSectionCharacteristics2>(to.get())) {
            EFiberCode code = FiberB;
            if (from2) {
                throwIfFailed(from2->get_FiberCode(&code), from2.get());
            } else {
                ComPtr<IModuleInformation> module;
                throwIfFailed(trace->get_ModuleInformation(module.put()), trace.get());
                if (!module)
                    throwIfFailed(E_POINTER);
                throwIfFailed(module->get_FiberCode(&code), module.get());
            }
            throwIfFailed(to2->put_FiberCode(code), to2.get());
        }
        // Template thresholds also come from the reference, so the new trace is analysed by the
        // same limits.
        copyThresholds(reference.get(), trace.get());
        return;
    }
    const ComPtr<IUnknown> instrument = frame().GetInstrument();
    auto section = firstSectionOf(trace.get());
    CSrzSetupAcquisitionSpecific& specific = frame().GetAcquisitionSpecific();
    throwIfFailed(section->put_HelixFactor(specific.GetHelixFactor()), section.get());
    EFiberCode code = FiberB;
    // Newer configuration interface first, module information of the instrument as the fallback.
    // The code is needed right away, since index and backscatter are looked up by wavelength and
    // fibre code together.
    auto config3 = Query<io::IAcquisitionConfig3>(instrument.get());
    if (config3) {
        throwIfFailed(config3->get_FiberCode(&code), config3.get());
    } else {
        auto module = Require<io::IModuleInfo>(instrument.get());
        throwIfFailed(module->get_FiberCode(&code), module.get());
    }
    double wavelength = 0.0;
    auto settings = Require<IAcquisitionSettings>(trace.get());
    throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
    throwIfFailed(section->put_Ior(specific.GetIorFor(wavelength, code)), section.get());
    throwIfFailed(section->put_Rbs(specific.GetRbsFor(wavelength, code)), section.get());
    if (auto section2 = Query<IPhysicalFiberSectionCharacteristics2>(section.get())) {
        // Without the newer interface, the code stored in the section is read again from the
        // trace's own module information, not from the instrument's as for the lookup above.
        if (!config3) {
            ComPtr<IModuleInformation> module;
            throwIfFailed(trace->get_ModuleInformation(module.put()), trace.get());
            if (!module)
                throwIfFailed(E_POINTER);
            throwIfFailed(module->get_FiberCode(&code), module.get());
        }
        throwIfFailed(section2->put_FiberCode(code), section2.get());
    }
    // Written before OnMeasurementCompleted starts the analysis, which runs on this same trace.
    auto thresholds = Require<IEventDetectionThresholds>(trace.get());
    const CSrzSetupAcquisition& setup = frame().GetAcquisitionSetup();
    throwIfFailed(thresholds->put_SpliceLoss(setup.m_spliceLossThreshold), thresholds.get());
    throwIfFailed(thresholds->put_Reflectance(setup.m_reflectanceThreshold), thresholds.get());
    throwIfFailed(thresholds->put_EndOfFiber(setup.m_endOfFiberThreshold), thresholds.get());
}

void CMeasurementHandler::OnInitDone() { frame().OnInstrumentReady(); }

// Takes the range, pulse and time the instrument found into the current slot. The frame is
// notified even without selected settings; in that case nothing is stored.
void CMeasurementHandler::OnAutoSettingsCompleted(double range, double pulse, double time)
{
    frame().ClearStatusPane1();
    const int slot = frame().GetCurrentSlot();
    if (CAcquisitionSettings* settings = frame().GetCurrentSettings()) {
        // The range is put in place before it is selected by value, and pulse and time follow it.
        settings->SelectRangeOrAdd(slot, range, true);
        settings->SelectRangeByValue(slot, range);
        settings->SelectPulseByValue(slot, pulse);
        // The time is cut to a whole number: 30.9 becomes 30.
        settings->SelectTimeByValue(slot, static_cast<LONG>(time));
        frame().OnSlotSettingsChanged(slot);
        settings->SaveFile();
    } else {
        frame().OnSlotSettingsChanged(slot);
    }
}

// Clears away what a measurement left without data: first the empty trace, then the document if
// nothing remains in it.
void CMeasurementHandler::OnLiveFiberDetected()
{
    CTraceStoreManager& data = frame().GetDataManager();
    if (CTraceInfo* record = data.GetCurrentTraceInfo()) {
        LONG samples = 0;
        auto pulse = Query<ISinglePulseTrace>(record->GetTrace());
        if (pulse)
            throwIfFailed(pulse->get_NumberOfSamples(&samples), pulse.get());
        // A record whose trace has no single pulse interface counts as empty too; one with at
        // least one sample is kept.
        if (!pulse || samples < 1)
            data.RemoveCurrentTrace(true);
    }
    // Fetched after the removal, so the count reflects it; a document that still has a trace is
    // left alone.
    CFiberInfo* fiber = data.GetCurrentFiberInfo();
    if (!fiber || fiber->GetTraceCount() == 0)
        data.DeleteCurrentDocument();
}
