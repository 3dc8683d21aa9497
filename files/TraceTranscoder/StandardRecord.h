#pragma once
// The acquisition record a trace read from another maker's file gets: the values this system's
// modules would have recorded for one acquisition of the whole trace.

#include "model/TraceStore/TraceStore.h"

namespace transcoder {

struct StandardRecordValues {
    double samplingPeriod = 0.0; // s between samples
    double pulse = 0.0;          // s
    double nominalWavelength = 0.0;
    double exactWavelength = 0.0; // m
    LONG averages = 1;
    LONG offset = 0;      // samples
    LONG sampleCount = 0;
    double noise = 0.0;   // dB
    bool usedPortion = false; // the record covers the samples (the normal gain of a file with samples)
};

void FillStandardRecord(IAcquisitionData* record, EGainMode gain, const StandardRecordValues& values);

} // namespace transcoder
