#pragma once
// How the main window's process builders fill a measurement plan and decide on the switch.

#include "app/Duve/core/CMeasurementPlan.h"

#include <functional>
#include <vector>

class CAcquisitionSettings;
class CFiberInfo;
class CTraceStoreManager;

namespace measurement_planning {

// Single-mode codes (FiberB 0, FiberA 5) go together, and multimode ones (FiberC 1, FiberD 2).
bool AreFiberCodesCompatible(LONG switchCode, LONG settingsCode);

// The plan of the enabled slots of the acquisition settings. A slot whose time, pulse or range
// index is unset is automatic and measured for the default time. With the high-resolution
// option on, a time under 15 s switches it off (warn tells the user first).
void FromSettings(CMeasurementPlan& plan, CAcquisitionSettings& settings, LONG defaultTime, double endOfFiber,
    const std::function<void()>& warnHighResolution);

// The novice plan: a slot without a selected range is automatic.
void FromSettingsNovice(CMeasurementPlan& plan, CAcquisitionSettings& settings, LONG defaultTime, double endOfFiber);

// The plan of a retest: the traces of the first fibre of the first retest document, and one
// switch channel per retest document. A trace whose fibre section does not say its fibre code
// is measured with the module's fibre code.
void FromRetest(CMeasurementPlan& plan, std::vector<LONG>& channels, CTraceStoreManager& retest,
    LONG moduleFiberCode);

// What a template plan asks of the module: whether it measures a wavelength (m), and a
// reference's range (m) brought within what it can measure.
struct TemplateModule {
    std::function<bool(double)> measures;
    std::function<double(double)> limitRange;
};
// The plan of a template run: the reference fibre's traces again, in order, each with its own
// settings; a wavelength the module does not measure is skipped. A trace whose fibre section
// does not say its fibre code is measured with the code of the module that took it.
void FromTemplate(CMeasurementPlan& plan, CFiberInfo& reference, const TemplateModule& module, double endOfFiber);

// The slots whose on/off flag is set.
int CountEnabledSlots(CAcquisitionSettings& settings);

// A range, pulse and time chosen go into the plan: into every entry, or only into `entry` (none
// when it is not one of the plan's).
void WriteSlotChoice(CMeasurementPlan& plan, int entry, double range, double pulse, LONG time, bool everyEntry);

// The plan's entry of that wavelength (m); -1 when the plan does not measure it.
int FindPlanEntry(const CMeasurementPlan& plan, double wavelength);

// How often a sequence runs (0: until stopped) and the minutes between two runs.
struct SequenceRepeat {
    int count = 1;
    int delayMinutes = 0;
};
// The repeat of a run from the switch setup's sequence mode (1 a single measurement, 0 by the
// repeat kind: 0 once, 1 until stopped, 2 `loops` times, each after the delay); `single` forces one
// run without delay. Another mode or kind keeps `current`.
SequenceRepeat RepeatOfSequence(bool single, int sequenceMode, int repeatKind, long loops, int hours, int minutes,
    SequenceRepeat current);

// A template range snapped to the module's range list (model numbers below 155).
double SnapRangeToList(double range, const std::vector<double>& ranges);

// The last-wavelength notification: only when every channel is tested and the run repeats.
int LastWavelengthFlag(int channelMode, int repetition);

} // namespace measurement_planning
