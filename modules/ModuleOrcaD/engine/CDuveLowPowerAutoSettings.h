#pragma once
// Automatic settings on single-mode fibre with an ultra-low-power laser: the short pulse is
// measured first and its reflections give an echo span that lengthens the verification period;
// each probe trace has a generator of its own that knows the fibre's attenuations; the probe
// window is shorter, and the range steps and acceptance rules suit a weak laser.

#include "modules/ModuleOrcaD/engine/CDuveNormalPowerSMAutoSettings.h"

namespace module_orcad {

class CDuveLowPowerAutoSettings : public CDuveNormalPowerSMAutoSettings {
public:
    CDuveLowPowerAutoSettings(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
        CAcquisitionHardware& hardware, TraceGeneratorFactory generators);

    const char* GetName() const override { return "DuveLowPowerAutoSettings"; }

    double EchoSpan = 0.0; // s of round-trip time

protected:
    void Measure() override;
    void LongPulseStep() override;
    void ShortPulseStep() override;
    double ProbeSpan(double pulse) const override;
    double ExtrapolationLevel() const override { return DR + 3.0; }
    double RangeStep(double metres) const override;
    bool NextRange(double& range, double pulse, bool lastPulse) const override;
    bool Accepts(double gain, double loss, double end, double pulse) const override;
    double VerificationPeriod(double pulse, double rangeTime, double rangeEnd) const override;
    double CountingPeriod(double rangeEnd, double) const override { return rangeEnd; }

private:
    std::unique_ptr<ITraceGenerator> m_longGenerator;
    std::unique_ptr<ITraceGenerator> m_shortGenerator;
};

} // namespace module_orcad
