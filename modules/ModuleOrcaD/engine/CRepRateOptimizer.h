#pragma once
// How far along the fibre there is anything worth measuring: one short probe acquisition with a
// long pulse and 256 averages, the noise and end analysis of its trace, and the range estimate
// that limits the repetition period. Positions are round-trip times in seconds. Runs on a
// sequence thread under the engine lock.

#include "modules/ModuleOrcaD/engine/AcquisitionWindow.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionParameters.h"
#include "modules/ModuleOrcaD/engine/CFpgaAcquisition.h"
#include "modules/ModuleOrcaD/engine/CModuleContext.h"
#include "modules/ModuleOrcaD/engine/DitherMemory.h"
#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"

namespace module_orcad {

class CRepRateOptimizer {
public:
    CRepRateOptimizer(CRegisterBus& bus, CModuleContext& context, CLaserControl& laser, CAcquisitionHardware& hardware,
        TraceGeneratorFactory generators);
    ~CRepRateOptimizer();
    CRepRateOptimizer(const CRepRateOptimizer&) = delete;
    CRepRateOptimizer& operator=(const CRepRateOptimizer&) = delete;

    double ChooseProbePulse(double referenceWidth) const;
    void AnalyseProbeTrace(const CTraceData& trace, double minimumPeriod, double maximumRange);
    void ComputeDynamicRange(double wavelength, double pulse, double range);
    double RunProbe(double range, double referenceWidth);

    double EstimateRangeEnd(const CTraceData& trace, double wavelength, double pulseWidth, double range);
    double FindLossEventLevel(double range, const CTraceData& trace, const CAcquisitionData& record) const;
    double FindEndByLevelDrop(double range, const CTraceData& trace, const CAcquisitionData& record) const;
    double EstimateEndFromLoss(double range, double wavelength, double pulseWidth, const CTraceData& trace,
        const CAcquisitionData& record) const;
    void FindQuietestPosition(const CTraceData& trace, double x);
    void PrepareRepRateAcquisition(double range, AcquisitionWindow& request, double pulseWidth, BYTE tzCode) const;

    double EndCandidateA() const { return m_endA; }
    double EndCandidateB() const { return m_endB; }
    double MeasuredDynamicRange() const { return m_measuredDynamicRange; }
    double DynamicRange() const { return m_dynamicRange; }
    double MaximumRange() const { return m_maximumRange; }
    double LevelThreshold() const { return m_levelThreshold; }
    double Result() const { return m_result; }
    const CTraceData& ProbeTrace() const { return m_probeTrace; }

private:
    // The walk along the trace in strides of about 0.1 dB of fibre loss.
    struct Stride {
        size_t step = 1;
        double expectedLoss = 0.1;
        double metresPerSample = 0.0;
        double attenuation = 0.0;
    };
    Stride StrideOf(const CTraceData& trace, const CAcquisitionData& record) const;
    size_t LastIndex(double range, const CAcquisitionData& record) const;
    double Reach(double wavelength, double pulseWidth, double excessLoss) const;

    CModuleContext& m_context;
    CAcquisitionHardware& m_hardware;
    CFpgaAcquisition m_fpga;
    CAcquisitionParameters m_parameters;
    CTraceData m_probeTrace;
    double m_endA = 0.0;
    double m_endB = 0.0;
    double m_measuredDynamicRange = 0.0;
    double m_dynamicRange = 0.0;
    double m_maximumRange = 0.0;
    double m_levelThreshold = 0.0;
    double m_requestedRange = 0.0;
    double m_result = 0.0;
    CDitherMemory m_dither;
    TraceGeneratorFactory m_generators;
};

} // namespace module_orcad
