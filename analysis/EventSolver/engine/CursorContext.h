#pragma once
// What the cursor passes share over one run: the trace layer, the measurement engine bound to
// its record, and the windows and line fits they all use around a candidate record.

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EventCandidateTable.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/TraceLayerForAnalysis.h"

#include <map>
#include <tuple>

namespace DuveSignalProcessing {

class CCursorContext {
public:
    CCursorContext(const CTraceLayerForAnalysis& layer, const CDuveTraceMeasurements& measurements);

    const CTraceLayerForAnalysis& Layer() const { return *m_Layer; }
    const CDuveTraceMeasurements& Measurements() const { return *m_Measurements; }
    int SampleCount() const { return m_Layer->SampleCount(); }
    double T() const { return m_Layer->SamplingPeriod(); }
    // The fibre's expected fall per sample.
    double Tr() const { return T() * m_Layer->m_AttenuationRate; }
    double Deviation() const { return m_Layer->m_Deviation; }
    double Rms() const { return m_Layer->Record().m_RmsNoise; }
    float Level(int x) const { return m_Layer->Level(x); }
    int UsableEnd() const { return m_Layer->m_EndIndex; }
    int Pulse(const CEventCandidate& r) const { return m_Layer->GetPulseWidthSamples(r.gainMode); }
    int EffectivePulse(const CEventCandidate& r) const { return m_Layer->GetPulseDurationSamples(r.gainMode); }
    double FilterTimeConstants(int gainMode) const;

    // Line of the levels over [first, last] (clamped and ordered), with residuals when asked.
    CLSA FitLevels(int first, int last, bool residuals) const;
    CLSA FitRaw(int first, int last, bool residuals) const;
    // The fibre slope −Tr replaces a fitted slope that strays from it by limitPercent or more.
    double SlopeRule(double slope, double limitPercent) const;

    int BeforeStart(const CEventCandidateTable& table, int i) const;
    int AfterEnd(const CEventCandidateTable& table, int i) const;
    void FlatWindow(int a, int b, int& lo, int& hi) const;
    float HighestLevel(int from, int to, int* at = nullptr) const;
    float LowestLevel(int from, int to, int* at = nullptr) const;
    int HighestSample(int from, int to) const;

private:
    int Window(const CEventCandidate& r) const;

    const CTraceLayerForAnalysis* m_Layer;
    const CDuveTraceMeasurements* m_Measurements;
    // Each pass over the candidates fits the same stretches again, over samples that stay as
    // they are for the run: each raw fit is worked out once.
    mutable std::map<std::tuple<int, int, bool>, CLSA> m_RawFits;
};

} // namespace DuveSignalProcessing
