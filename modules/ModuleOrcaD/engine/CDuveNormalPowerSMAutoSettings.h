#pragma once
// Automatic settings on single-mode fibre: a long and a short probe pulse, each at normal gain
// and again at the pulse's highest gain mode, searched for the fibre end; a decision over the four
// results gives the end and the loss to cover; then the laser's pulses are tried in order with
// the least rounded range that holds the end, until one's dynamic range for the measurement time
// covers the loss with margin.

#include "modules/ModuleOrcaD/engine/CAutoSettingsSequence.h"

namespace module_orcad {

class CDuveNormalPowerSMAutoSettings : public CAutoSettingsSequence {
public:
    CDuveNormalPowerSMAutoSettings(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context,
        CLaserControl& laser, CAcquisitionHardware& hardware, TraceGeneratorFactory generators);

    const char* GetName() const override { return "DuveNormalPowerSMAutoSettings"; }

    // The decision over the four search results (long and short pulse, normal and top gain).
    virtual CFiberEndDecision DecideFiberEnd();

    CFiberEndFound B2, B1, A2, A1;
    double HA = 0.0; // dB of injection headroom of the long and the short pulse
    double HB = 0.0;
    double DR = 0.0; // dB measured on the last long-pulse trace

protected:
    void Measure() override;
    void ChooseRangeAndPulse(double& range, double& pulse) override;

    virtual void LongPulseStep();
    virtual void ShortPulseStep();
    // The total time of a probe window past the connector.
    virtual double ProbeSpan(double pulse) const;
    virtual double ExtrapolationLevel() const;
    virtual double RangeStep(double metres) const;
    // The range after a refused one; true when it is to be taken as it is.
    virtual bool NextRange(double& range, double pulse, bool lastPulse) const;
    virtual bool Accepts(double gain, double loss, double end, double pulse) const;
    virtual double MinimumRangeMetres() const { return 100.0; }
    virtual bool SkipsPulse(double) const { return false; }
    virtual double EstimateDynamicRange(double pulse, double rangeTime, double loss);
    // The period of a verification acquisition, of the averages count and of the probe analysis.
    virtual double VerificationPeriod(double pulse, double rangeTime, double rangeEnd) const;
    virtual double MinimumAnalysisPeriod(double pulse, double rangeTime) const;
    virtual double CountingPeriod(double rangeEnd, double rangeTime) const;

    void FillProbeWindow(AcquisitionWindow& window, double pulse, LONG gainMode);
    // The short probe's trace built from its acquired normal-gain record and searched (B1), then
    // acquired again at the second gain mode, when the pulse has one, and searched (B2).
    void ShortProbeSearches(ITraceGenerator& generator, const CAcquisitionData& record, double pulse, LONG second);
    // The range after a refused one, held to the pulse's maximum range on the last pulse.
    bool NextRangeWithinPulse(double& range, double pulse, bool lastPulse) const;
    double ShortProbePulse() const;
    double RoundedRange(double metres) const;

    CTraceData m_longTrace;
    CTraceData m_shortTrace;
    CTraceData m_verificationTrace;
    AcquisitionWindow m_shortWindow;
    AcquisitionWindow m_longWindow;
    CFiberEndDecision m_decision;

private:
    bool FromFoundResults(double& loss, double& end) const;
    bool FromShortTop(double& loss, double& end) const;
    bool FromLongTop(double& loss, double& end) const;
    double LongestPulseEstimate() const;
};

} // namespace module_orcad
