/*
 * Builds measurement plans from three kinds of source: acquisition settings, the documents of a
 * retest and a reference fibre. Each builder clears the plan and then fills parallel vectors in
 * which one index stands for one measurement, with plan.count as the number of valid entries. The
 * remaining functions edit or search a finished plan, or work out repeats, ranges and flags from
 * plain values. Errors of the trace objects are thrown, which can leave a plan partly filled.
 */
#include "app/Duve/core/MeasurementPlanning.h"

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/SetupModel/CAcquisitionSettings.h"

#include <cmath>

using object_calls::Query;
using object_calls::Require;

// Keeps the vectors the same length, so that one index is valid in all of them. Entries already
// filled survive growth and new ones start at zero, which the builders rely on for values they
// don't set. The count is not changed here; the caller keeps it.
void CMeasurementPlan::Resize(int entries)
{
    const auto n = static_cast<std::size_t>(entries);
    wavelengths.resize(n, 0.0);
    ranges.resize(n, 0.0);
    pulses.resize(n, 0.0);
    fiberCodes.resize(n, 0);
    automatic.resize(n, 0);
    extra.resize(n, 0.0);
    times.resize(n, 0);
}

namespace measurement_planning {

namespace {

constexpr LONG kShortestHighResolutionTime = 15; // s

bool isAutomaticSlot(CAcquisitionSettings& settings, LONG slot)
{
    // One unset index is enough. A slot with a chosen pulse and range but no time is automatic
    // too, and its pulse and range are then not used.
    return settings.GetTimeIndex(slot) == -1 || settings.GetPulseIndex(slot) == -1
        || settings.GetRangeIndex(slot) == -1;
}

// The fibre code a trace was taken with: its first fibre section's, else the module's.
LONG fiberCodeOf(ITrace* trace, LONG moduleFiberCode)
{
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    if (sections) {
        LONG count = 0;
        throwIfFailed(sections->get_Count(&count), sections.get());
        if (count > 0) {
            ComPtr<IPhysicalFiberSectionCharacteristics> section;
            throwIfFailed(sections->get_Item(0, section.put()), sections.get());
            // A section without this interface cannot tell its code, so the module's code is used,
            // as for a trace without sections.
            if (auto second = Query<IPhysicalFiberSectionCharacteristics2>(section.get())) {
                EFiberCode code = FiberB;
                throwIfFailed(second->get_FiberCode(&code), second.get());
                return code;
            }
        }
    }
    return moduleFiberCode;
}

// The code of the module that took the trace; FiberB when it does not say.
LONG takingModuleFiberCode(ITrace* trace)
{
    ComPtr<IModuleInformation> module;
    throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
    EFiberCode code = FiberB;
    if (module)
        throwIfFailed(module->get_FiberCode(&code), module.get());
    return code;
}

} // namespace

bool AreFiberCodesCompatible(LONG switchCode, LONG settingsCode)
{
    // A code outside these four belongs to neither group and is compatible with nothing, not even
    // itself.
    auto singleMode = [](LONG code) { return code == FiberA || code == FiberB; };
    auto multimode = [](LONG code) { return code == FiberC || code == FiberD; };
    return (singleMode(switchCode) && singleMode(settingsCode)) || (multimode(switchCode) && multimode(settingsCode));
}

void FromSettings(CMeasurementPlan& plan, CAcquisitionSettings& settings, LONG defaultTime, double endOfFiber,
    const std::function<void()>& warnHighResolution)
{
    plan.Clear();
    const LONG slots = settings.GetSlotCount();
    // This pass has to end before the plan is filled, because plan.highResolution is read from the
    // option afterwards. Disabled slots don't count, and a time of exactly 15 s keeps the option
    // on.
    if (settings.GetOptionFlag()) {
        for (LONG slot = 0; slot < slots; ++slot) {
            if (!settings.IsSlotEnabled(slot))
                continue;
            const LONG time = isAutomaticSlot(settings, slot) ? defaultTime : settings.GetTime(slot);
            if (time < kShortestHighResolutionTime) {
                if (warnHighResolution)
                    warnHighResolution();
                // This changes the caller's settings, not just the plan, so the option stays off
                // for later plans as well. The break limits the warning to one, however many slots
                // are too short.
                settings.SetOptionFlag(0);
                break;
            }
        }
    }
    for (LONG slot = 0; slot < slots; ++slot) {
        if (!settings.IsSlotEnabled(slot))
            continue;
        // The old count is the index of the new entry. Disabled slots leave no gap, so with slots
        // 0 and 2 enabled, slot 2 becomes entry 1.
        const int i = plan.count++;
        plan.Resize(plan.count);
        const auto e = static_cast<std::size_t>(i);
        plan.wavelengths[e] = settings.GetWavelength(slot);
        if (isAutomaticSlot(settings, slot)) {
            plan.automatic[e] = 1;
            // The range and pulse of an automatic entry stay at the 0 given by Resize. Times are
            // stored in 16 bits, so they must not exceed 65535 s.
            plan.times[e] = static_cast<USHORT>(defaultTime);
        } else {
            plan.ranges[e] = settings.GetRange(slot);
            plan.pulses[e] = settings.GetPulse(slot);
            plan.times[e] = static_cast<USHORT>(settings.GetTime(slot));
        }
        plan.fiberCodes[e] = settings.GetFiberCodeInUse();
    }
    plan.highResolution = settings.GetOptionFlag() ? 1 : 0;
    plan.endOfFiberDefinition = endOfFiber;
}

void FromSettingsNovice(CMeasurementPlan& plan, CAcquisitionSettings& settings, LONG defaultTime, double endOfFiber)
{
    plan.Clear();
    for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
        if (!settings.IsSlotEnabled(slot))
            continue;
        const int i = plan.count++;
        plan.Resize(plan.count);
        const auto e = static_cast<std::size_t>(i);
        plan.wavelengths[e] = settings.GetWavelength(slot);
        // Only the range decides here, whereas FromSettings also looks at the time and pulse
        // indexes.
        plan.automatic[e] = settings.IsRangeUnselected(slot) ? 1 : 0;
        plan.extra[e] = 0.0;
        if (plan.automatic[e]) {
            plan.times[e] = static_cast<USHORT>(defaultTime);
        } else {
            plan.times[e] = static_cast<USHORT>(settings.GetTime(slot));
            plan.ranges[e] = settings.GetRange(slot);
            plan.pulses[e] = settings.GetPulse(slot);
        }
        plan.fiberCodes[e] = settings.GetFiberCodeInUse();
    }
    plan.endOfFiberDefinition = endOfFiber;
}

void FromRetest(CMeasurementPlan& plan, std::vector<LONG>& channels, CTraceStoreManager& retest,
    LONG moduleFiberCode)
{
    plan.Clear();
    // Channels are appended to what the caller passes in. A document without a first fibre adds
    // none, so positions in the list need not match document numbers.
    for (int d = 0; d < retest.GetDataInfoCount(); ++d)
        if (CFiberInfo* first = retest.GetDataInfo(d)->GetFirstFiberInfo())
            channels.push_back(first->m_nSwitchChannel);
    CTraceStoreInfo* document = retest.GetDataInfo(0);
    CFiberInfo* fiber = document ? document->GetFirstFiberInfo() : nullptr;
    if (!fiber)
        return;
    plan.Resize(fiber->GetTraceCount());
    for (int i = 0; i < fiber->GetTraceCount(); ++i) {
        ITrace* trace = fiber->GetTraceInfo(i)->GetTrace();
        auto settings = Require<IAcquisitionSettings>(trace);
        const auto e = static_cast<std::size_t>(i);
        LONG duration = 0;
        throwIfFailed(settings->get_Wavelength(&plan.wavelengths[e]), settings.get());
        throwIfFailed(settings->get_Duration(&duration), settings.get());
        plan.times[e] = static_cast<USHORT>(duration);
        throwIfFailed(settings->get_Range(&plan.ranges[e]), settings.get());
        throwIfFailed(settings->get_Pulse(&plan.pulses[e]), settings.get());
        // Without the section's own code the trace is measured again with the module's.
        plan.fiberCodes[e] = fiberCodeOf(trace, moduleFiberCode);
        plan.automatic[e] = 0;
    }
    // Set last, so an exception in the loop leaves the count as Clear left it, although the
    // vectors already have their full length.
    plan.count = fiber->GetTraceCount();
}

void FromTemplate(CMeasurementPlan& plan, CFiberInfo& reference, const TemplateModule& module, double endOfFiber)
{
    plan.Clear();
    BYTE highResolution = 0;
    for (int i = 0; i < reference.GetTraceCount(); ++i) {
        ITrace* trace = reference.GetTraceInfo(i)->GetTrace();
        auto settings = Require<IAcquisitionSettings>(trace);
        double wavelength = 0.0;
        throwIfFailed(settings->get_Wavelength(&wavelength), settings.get());
        // Skipped before the high-resolution check, so a trace that is not measured cannot switch
        // that mode on. Entry numbers can therefore be lower than trace numbers.
        if (!module.measures(wavelength))
            continue;
        VARIANT_BOOL fine = VARIANT_FALSE;
        throwIfFailed(settings->get_HighResolution(&fine), settings.get());
        // The plan has one flag for all its entries: a single measured trace taken in high
        // resolution turns it on for the whole run.
        if (fine != VARIANT_FALSE)
            highResolution = 1;
        const int entry = plan.count++;
        plan.Resize(plan.count);
        const auto e = static_cast<std::size_t>(entry);
        plan.wavelengths[e] = wavelength;
        plan.automatic[e] = 0;
        double range = 0.0;
        throwIfFailed(settings->get_Range(&range), settings.get());
        plan.ranges[e] = module.limitRange(range);
        throwIfFailed(settings->get_Pulse(&plan.pulses[e]), settings.get());
        // The module's code is read before fiberCodeOf runs, so a failure there throws even when
        // the fibre section has a code of its own.
        plan.fiberCodes[e] = fiberCodeOf(trace, takingModuleFiberCode(trace));
        LONG duration = 0;
        throwIfFailed(settings->get_Duration(&duration), settings.get());
        plan.times[e] = static_cast<USHORT>(duration);
    }
    plan.highResolution = highResolution;
    plan.endOfFiberDefinition = endOfFiber;
}

int CountEnabledSlots(CAcquisitionSettings& settings)
{
    int enabled = 0;
    for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
        if (settings.IsSlotEnabled(slot))
            ++enabled;
    }
    return enabled;
}

void WriteSlotChoice(CMeasurementPlan& plan, int entry, double range, double pulse, LONG time, bool everyEntry)
{
    const auto write = [&](int entry) {
        const auto e = static_cast<std::size_t>(entry);
        // The count and the vector lengths are separate values, so the index is checked against
        // the vectors that are written.
        if (e >= plan.ranges.size() || e >= plan.pulses.size() || e >= plan.times.size())
            return;
        plan.times[e] = static_cast<USHORT>(time);
        plan.ranges[e] = range;
        plan.pulses[e] = pulse;
    };
    if (!everyEntry) {
        if (entry >= 0 && entry < plan.count)
            write(entry);
        return;
    }
    for (int e = 0; e < plan.count; ++e)
        write(e);
}

int FindPlanEntry(const CMeasurementPlan& plan, double wavelength)
{
    for (int e = 0; e < plan.count && static_cast<std::size_t>(e) < plan.wavelengths.size(); ++e) {
        // The tolerance is 0.1 nm: 1550.05 nm finds an entry of 1550 nm, 1551 nm does not. With
        // duplicates the first entry wins.
        if (std::fabs(plan.wavelengths[static_cast<std::size_t>(e)] - wavelength) <= 1e-10)
            return e;
    }
    return -1;
}

SequenceRepeat RepeatOfSequence(bool single, int sequenceMode, int repeatKind, long loops, int hours, int minutes,
    SequenceRepeat current)
{
    // Tested first, so that `single` overrides every mode. The empty braces give the defaults, one
    // run and no delay.
    if (single || sequenceMode == 1)
        return {};
    if (sequenceMode != 0)
        return current;
    // With 1 hour, 30 minutes and 5 loops, kind 1 gives {0, 90} and kind 2 gives {5, 90}.
    const int delay = hours * 60 + minutes;
    switch (repeatKind) {
    case 0: return {};
    case 1: return {0, delay};
    case 2: return {static_cast<int>(loops), delay};
    default: return current;
    }
}

double SnapRangeToList(double range, const std::vector<double>& ranges)
{
    if (ranges.empty())
        return range;
    // Walks down from the end and relies on an ascending list. With 5000, 10000 and 20000, a range
    // of 7000 passes the upper two, exceeds 5000 and gives the next one up, 10000. A range of
    // 30000 gives 20000, and 1000 falls through to 5000. Within 0.5 of an entry, that entry is
    // taken.
    for (std::size_t n = ranges.size(); n-- > 0;) {
        const double r = ranges[n];
        if (range - r <= 0.5 && r - range <= 0.5)
            return r;
        if (range > r + 0.5)
            return n + 1 < ranges.size() ? ranges[n + 1] : r;
    }
    return ranges.front();
}

int LastWavelengthFlag(int channelMode, int repetition)
{
    if (channelMode != 0)
        return 0;
    // Repetitions 1 and 2 give 1 and other values give 0, provided the channel mode is 0.
    return repetition == 1 || repetition == 2 ? 1 : 0;
}

} // namespace measurement_planning
