#pragma once
// The measurement engine of the newer analysis: attenuations, losses, four-cursor splice losses,
// ORL, reflectances and fitted levels between sample indexes of one trace record.

#include "analysis/EventSolver/engine/FiberCharacteristics.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

namespace DuveSignalProcessing {

class CDuveTraceMeasurements {
public:
    virtual ~CDuveTraceMeasurements() = default;

    virtual void SetTrace(const CTraceRecord* record);
    void SetCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list) { m_Characteristics = list; }
    bool IsBound() const { return m_Trace && m_Characteristics && !m_Characteristics->empty(); }

    virtual double GetLevelWithSlopeGuard(int at, int start, int end, double expectedAttenuation) const;
    virtual double GetAttenuation(int start, int end) const;
    virtual double GetFitLevel(int start, int end, int at) const;
    virtual double GetSectionLoss(int a, int s, int e) const;
    virtual double GetLoss(int start, int end) const;
    virtual double GetSpliceLossBounded(int sA, int A, int B, int sB, double typical, double shallow,
                                        double steep) const;
    virtual double GetSpliceLossWithSlope(int sA, int A, int B, int sB, double expected) const;
    virtual double GetSpliceLoss(int sA, int A, int B, int sB) const;
    virtual double GetOrl(int start, int end, double reference) const;
    // limit -1 allows every cursor A.
    virtual double GetReflectance(int sA, int A, int peak, bool& saturated, int limit) const;
    virtual double GetReflectanceAtMaximum(int sA, int A, int end, bool& saturated) const;

    double GetInjectionLevel() const;
    // Whether the trace lies in the noise (below the ORL's threshold) right after the sample: the
    // link ended before it.
    bool EndsBefore(int index) const;
    // Where index lies inside a peak the covering gain clipped: one past the last sample of that
    // reflection above the ORL's threshold (the pulse and the receiver's fall, two pulses at most).
    // Elsewhere index itself.
    int ReflectionEnd(int index) const;
    // Where a peak from the index falls into the noise, two pulses at most.
    int PeakEnd(int index) const;
    double GetExpectedFiberLevel() const;
    double GetHalfGroupVelocity() const;
    double GetMetresPerSample() const;
    bool IsLongFitWindow(int start, int end) const;
    double GetTypicalAttenuationPerSample(int index) const;
    double GetMinimumAttenuationPerSample(int index) const;
    double GetMaximumAttenuationPerSample(int index) const;
    double Level(int index) const;

private:
    const CPhysicalFiberSectionCharacteristics& First() const { return m_Characteristics->front(); }
    // Read from the record at each use: samples replaced with another length must not leave a
    // dangling pointer behind.
    const std::uint16_t* Samples() const { return m_Trace->m_Samples.data(); }
    int Clamp(int index) const;
    bool ReadsClipped(double level) const;
    static bool StandsOutAsFrontReflection(double height);
    // Fits the scaled raw samples over [start, end] after bringing both inside the trace.
    const CLSA& Fit(int& start, int& end) const;
    // The step between the lines fitted over [sA, A] and [B, sB], each drawn with slopeOf(its
    // fitted slope) toward the other, less the fibre's own fall over the gap they leave:
    // |gapSlope| dB per sample.
    template <typename SlopeOf>
    double ExtendedStep(int sA, int A, int B, int sB, double gapSlope, SlopeOf slopeOf) const;

    const CTraceRecord* m_Trace = nullptr;
    const CPhysicalFiberSectionCharacteristicsList* m_Characteristics = nullptr;
    mutable CLSA m_Fit;
    mutable CLSA m_SecondFit;
};

double EstimateInjectionLevel(const CTraceRecord& record, double window, double groupIndex, double attenuation,
                              bool* found);
double ReflectanceFromHeight(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list,
                             double height, int A, int peak);
double GetFresnelCorrectionAt(const CTraceRecord& record, int index);
double GetPulseWidthNs(const CTraceRecord& record, int index);
double GetBackscatterAt(const CTraceRecord& record, const CPhysicalFiberSectionCharacteristicsList& list, int index);

} // namespace DuveSignalProcessing
