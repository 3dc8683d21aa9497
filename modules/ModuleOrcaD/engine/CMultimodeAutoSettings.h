#pragma once
// Automatic settings on multimode fibre: at most two probes (a pulse below 250 ns, then one below
// 750 ns when the first did not settle it), each a short normal-gain and a shorter low-gain
// acquisition in one trace; the end comes from the fibre-end search or, failing that, from the
// reflection finder, and the range steps go down to 50 m.

#include "modules/ModuleOrcaD/engine/CDuveNormalPowerSMAutoSettings.h"

namespace module_orcad {

class CMultimodeAutoSettings : public CDuveNormalPowerSMAutoSettings {
public:
    CMultimodeAutoSettings(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
        CAcquisitionHardware& hardware, TraceGeneratorFactory generators);

    const char* GetName() const override { return "MultimodeAutoSettings"; }
    CFiberEndDecision DecideFiberEnd() override;

    CFiberEndFound R1, R2;
    double DR1 = 0.0;
    double DR2 = 0.0;
    double EchoSpan = 0.0;

protected:
    void Measure() override;
    double RangeStep(double metres) const override;
    bool NextRange(double& range, double pulse, bool lastPulse) const override;
    bool Accepts(double gain, double loss, double end, double pulse) const override;
    double MinimumRangeMetres() const override { return 10.0; }
    bool SkipsPulse(double pulse) const override { return pulse < 7.5e-9; }
    double EstimateDynamicRange(double pulse, double rangeTime, double loss) override;

private:
    void Probe(double pulse, CTraceData& trace, ITraceGenerator& generator);
    LONG FillProbeWindow(AcquisitionWindow& window, double pulse, int kind);
    void SearchProbe(const CTraceData& trace, const FiberEndOptions& options, CFiberEndFound& result);

    CTraceData m_secondTrace;
    CTraceData m_firstTrace;
    std::unique_ptr<ITraceGenerator> m_secondGenerator;
    std::unique_ptr<ITraceGenerator> m_firstGenerator;
};

} // namespace module_orcad
