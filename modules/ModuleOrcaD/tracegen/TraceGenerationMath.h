#pragma once
// The generator's inner steps that the tests reach on drawn samples.

#include "modules/ModuleOrcaD/CAcquisitionData.h"

#include <vector>

namespace module_orcad {

struct MeanAndDeviation {
    double mean = 0.0;
    double deviation = 0.0;
};

// Over the indices before zoneStart or from zoneEnd on.
MeanAndDeviation MeanAndRmsOutsideZone(LONG count, const float* samples, LONG zoneStart, LONG zoneEnd);

struct StitchWindow {
    bool found = false;
    double start = 0.0; // absolute
    double end = 0.0;
};

struct StitchSearch {
    double psdA = 0.0, psdB = 0.0, dtA = 0.0, dtB = 0.0;
    double from = 0.0, to = 0.0, width = 0.0;
    float lowA = 0.0f, highA = 0.0f, lowB = 0.0f, highB = 0.0f;
    bool referenceIsA = true;
    LONG mode = 0;
};

// A sliding window over A's samples in which the ratio A/B stays flat.
StitchWindow SearchStitchWindow(
    const StitchSearch& search, const std::vector<float>& samplesA, const std::vector<float>& samplesB);
// Cuts the window down to its straight stretch of level codes on the reference record.
void TrimStitchWindow(const CAcquisitionData& record, double& start, double& end, const std::vector<float>& samples);

} // namespace module_orcad
