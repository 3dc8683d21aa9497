#pragma once
// What the automatic-settings sequences share: their probe acquisitions (prepare, acquire, build,
// search for the fibre end), the end steps with their events, and the choice of range and pulse
// from the fibre end and the loss to cover. Each kind of fibre and laser measures and decides in
// its own way; the range steps and the acceptance rules are theirs too.

#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionParameters.h"
#include "modules/ModuleOrcaD/engine/CFpgaAcquisition.h"
#include "modules/ModuleOrcaD/engine/CModuleContext.h"
#include "modules/ModuleOrcaD/engine/CSequence.h"
#include "modules/ModuleOrcaD/engine/DitherMemory.h"
#include "modules/ModuleOrcaD/engine/FiberEndSearch.h"
#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"

#include <memory>
#include <vector>

namespace module_orcad {

struct CFiberEndFound {
    bool Found = false;
    bool StrongEnd = false;
    double Position = 0.0;   // s of round-trip time from the output connector
    double Window = 0.0;     // s
    double LossToEnd = 0.0;  // dB
    double DepthToEnd = 0.0; // dB
    bool Saturated = false;
    double Pulse = 0.0;      // s

    double End() const { return Position + Window; }
};

// The fibre end to measure to: round-trip time, loss to cover, and whether it was extrapolated.
struct CFiberEndDecision {
    double Loss = 0.0;
    double End = 0.0;
    bool Extrapolated = false;
};

class CAutoSettingsSequence : public CSequence {
public:
    CAutoSettingsSequence(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
        CAcquisitionHardware& hardware, TraceGeneratorFactory generators);
    ~CAutoSettingsSequence() override;

    void Abort(bool notify) override;

protected:
    void Run() override;
    // The probe acquisitions; they check the abort flag themselves.
    virtual void Measure() = 0;
    // Range (m) and pulse (s) to propose, under the engine lock.
    virtual void ChooseRangeAndPulse(double& range, double& pulse) = 0;

    void Prepare(CTraceData& trace, CAcquisitionData& record, const AcquisitionWindow& window, double pulse,
        LONG gainMode);
    void Build(ITraceGenerator& generator, const CAcquisitionData& record, CTraceData& trace, bool restart);
    void Search(const CAcquisitionData& record, const CTraceData& trace, const FiberEndOptions& options,
        CFiberEndFound& result);
    std::unique_ptr<ITraceGenerator> NewGenerator() const;
    void SetAttenuations(ITraceGenerator& generator) const;
    const CLaser& Laser() const;
    // Calibration order; the pulses of the selected wavelength's laser.
    std::vector<double> Pulses() const;
    double LongestPulseBelow(double limit) const;
    // The highest gain mode of the pulse when it is not normal gain, else -1.
    LONG SecondGainMode(double pulse) const;
    static double Headroom(const CTraceData& trace);
    static double MeasuredDynamicRange(const CTraceData& trace);

    CRegisterBus& m_bus;
    CModuleContext& m_context;
    CLaserControl& m_laser;
    CAcquisitionHardware& m_hardware;
    CFpgaAcquisition m_fpga;
    CAcquisitionParameters m_parameters;
    CAcquisitionGeometry m_geometry;
    LONG m_time;
    CDitherMemory m_dither;
    TraceGeneratorFactory m_generators;

private:
    void EndSteps(bool failed, double range, double pulse);
};

} // namespace module_orcad
