/*
 * Compares the settings before and after an edit to decide which work must follow, and runs the
 * dialog that supplies the earlier values. The two results are independent, so one edit can ask
 * for both new positions and a new analysis.
 */
#include "app/Duve/pages/TraceSettingsChange.h"

#include <cmath>

namespace {

constexpr double kEpsilon = 1e-10;
constexpr double kShortestRecomputedDuration = 5.0; // s

bool Differs(double a, double b)
{
    return std::fabs(a - b) > kEpsilon;
}

} // namespace

TraceSettingsChange DecideSettingsChange(
    const TraceSettingsValues& before, const TraceSettingsValues& after, bool realTime, double durationSeconds)
{
    TraceSettingsChange change;
    // Exactly 5 s still counts as long enough; below that both flags stay false whatever was
    // edited.
    if (realTime || durationSeconds < kShortestRecomputedDuration)
        return change;
    change.recalculatePositions = Differs(after.ior, before.ior) || Differs(after.helixFactor, before.helixFactor);
    change.reanalyse = Differs(after.spliceLoss, before.spliceLoss) || Differs(after.reflectance, before.reflectance)
        || Differs(after.endOfFiber, before.endOfFiber) || Differs(after.rbs, before.rbs);
    return change;
}

int AskTraceSettings(CWnd* parent, CTraceInfo& record, bool useDefaultThresholds, CEditTraceSettings::Frame frame,
    TraceSettingsValues& initial)
{
    CEditTraceSettings dialog(parent, &record, useDefaultThresholds ? 1 : 0, std::move(frame));
    const int answer = static_cast<int>(dialog.DoModal());
    const auto& shown = dialog.GetInitialValues();
    // Filled whatever the answer, so callers must check the return value. The order has to match
    // the member order of TraceSettingsValues, because all six are doubles and a swap would
    // compile.
    initial = {shown[CEditTraceSettings::InitialIor], shown[CEditTraceSettings::InitialRbs],
        shown[CEditTraceSettings::InitialHelix], shown[CEditTraceSettings::InitialSpliceLoss],
        shown[CEditTraceSettings::InitialReflectance], shown[CEditTraceSettings::InitialEndOfFiber]};
    return answer;
}
