#pragma once
// The check of the connection between the module and the fibre under test: a short trace whose
// backscatter right after the connector shows how much light gets in, and one with the shortest
// pulse whose first reflection gives the connector's reflectance. Single-mode fibre passes within
// the connector-loss setting and at most -25 dB of reflectance; multimode fibre passes once the
// check has run to its end.

#include "modules/ModuleOrcaD/engine/CAcquisitionParameters.h"
#include "modules/ModuleOrcaD/engine/CFpgaAcquisition.h"
#include "modules/ModuleOrcaD/engine/CModuleContext.h"
#include "modules/ModuleOrcaD/engine/CSequence.h"
#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"

#include <memory>

namespace module_orcad {

class CDuveFirstConnectorCheck : public CSequence {
public:
    enum class Kind { Level, Reflectance };

    CDuveFirstConnectorCheck(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
        CAcquisitionHardware& hardware, TraceGeneratorFactory generators);
    ~CDuveFirstConnectorCheck() override;

    void Abort(bool notify) override;
    const char* GetName() const override { return "FirstConnectorCheck"; }

    // The window of a check acquisition of the pulse with the Tz code's least dEPP.
    void FillCheckWindow(AcquisitionWindow& window, double pulse, BYTE tzCode, Kind kind) const;
    // dB; the peak of the first two pulse widths against the expected backscatter of the pulse.
    double Reflectance(const CTraceData& trace, double pulse) const;

protected:
    void Run() override;

private:
    void Acquire(double pulse, LONG gainMode, Kind kind, CTraceData& trace);
    void EndSteps(bool done, double noiseCrossing, bool crossingFound, double reflectance);
    double LongestPulseBelow(double limit) const;
    double ShortestPulseAbove(double limit) const;

    CRegisterBus& m_bus;
    CModuleContext& m_context;
    CLaserControl& m_laser;
    CAcquisitionHardware& m_hardware;
    CFpgaAcquisition m_fpga;
    CAcquisitionParameters m_parameters;
    CTraceData m_levelTrace;
    CTraceData m_reflectanceTrace;
    std::unique_ptr<ITraceGenerator> m_generator;
};

} // namespace module_orcad
