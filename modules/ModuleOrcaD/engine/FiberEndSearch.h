#pragma once
// Searches one gain-mode record of a short probe acquisition for the end of the backscatter: the
// summed samples window by window, each window's minimum against the last ten under the expected
// fibre attenuation, a drop confirmed and its position refined. Levels in DUVE dB, positions in
// connector-relative seconds.

#include "modules/ModuleOrcaD/engine/CTraceData.h"

namespace module_orcad {

struct FiberEndOptions {
    bool stopAtReflection = false; // stop once a strong reflection after the end was seen
    bool relativeDrop = false;     // a drop of two thirds of the span above the noise counts
    bool fine = false;             // 0.05 dB windows, a smaller confirmed drop, the peak extension
};

struct FiberEndResult {
    double EndPosition = 0.0;
    double WindowLength = 0.0;
    double InjectionMargin = 0.0;
    double LevelMargin = 0.0;
    bool Saturated = false;
    bool StrongDrop = false;
    double ReflectionAfterEndPosition = 0.0;
    double ReflectionLevel = 0.0;
    bool ReflectionSeen = false;
    bool Stop = false;
};

// True when an end was found; the result holds the end or, without one, the last reference.
bool SearchFiberEnd(double startPosition, double dropThreshold, double riseLimit, const CAcquisitionData& record,
                    LONG fiberCode, FiberEndResult& result, const FiberEndOptions& options = {});

// The trace's gain records, highest gain first, until one shows an unsaturated end.
bool SearchFiberEndInTrace(const CTraceData& trace, double dropThreshold, double riseLimit, LONG fiberCode,
                           double& endPosition, double& injectionMargin, bool& saturated);

} // namespace module_orcad
