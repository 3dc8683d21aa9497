#pragma once
// Traces and bidirectional traces built from a few event rows, as an analysis leaves them: the
// event table alternates physical events and fibre sections.

#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <vector>

namespace results_test {

struct EventRow {
    EEventType type = NegativeSplice;
    LONG status = 0;
    double position = 0.0; // m
    double loss = 0.0;
    double reflectance = 0.0;
    LONG cursorA = 0; // sample indexes of the markers; the sub-cursors lie 10 samples out
    LONG cursorB = 0;
};

// Sections between consecutive events, with the attenuation (dB/m) given, or 0.2 dB/km.
ComPtr<ITrace> MakeTrace(const std::vector<EventRow>& events, double wavelength = 1550e-9,
    double sectionAttenuation = 0.0002);
ComPtr<IBidirectionalTrace> MakeBidirTrace(const std::vector<EventRow>& events, double wavelength = 1550e-9);
ComPtr<IEvent> EventAt(ITrace* trace, int index);
// Gives the trace `samples` samples of a falling line.
void AddSamples(ITrace* trace, int samples);

void RegisterDataModel();

} // namespace results_test
