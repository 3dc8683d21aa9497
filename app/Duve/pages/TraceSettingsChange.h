#pragma once
// What a change of a trace's settings needs: positions follow a new group index or helix factor,
// a new backscatter or threshold needs the analysis again. Short or real-time acquisitions are
// never recomputed.

#include "app/Duve/dialogs/CEditTraceSettings.h"

struct TraceSettingsValues {
    double ior = 0.0;
    double rbs = 0.0;
    double helixFactor = 0.0;
    double spliceLoss = 0.0;
    double reflectance = 0.0;
    double endOfFiber = 0.0;
};

struct TraceSettingsChange {
    bool recalculatePositions = false;
    bool reanalyse = false;
    bool operator==(const TraceSettingsChange&) const = default;
};

TraceSettingsChange DecideSettingsChange(
    const TraceSettingsValues& before, const TraceSettingsValues& after, bool realTime, double durationSeconds);

// The trace's settings dialog shown for the record; `initial` gets the values it showed at opening.
int AskTraceSettings(CWnd* parent, CTraceInfo& record, bool useDefaultThresholds, CEditTraceSettings::Frame frame,
    TraceSettingsValues& initial);
