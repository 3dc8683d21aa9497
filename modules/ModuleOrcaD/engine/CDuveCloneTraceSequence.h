#pragma once
// A measurement that repeats a model trace: the same sub-acquisitions with the same APD gains and
// at least the same averages, normalised to the model's levels so that the two compare. Follows
// the standard measurement step for step except where it overrides.

#include "modules/ModuleOrcaD/engine/CDuveStandardTraceSequence.h"

namespace module_orcad {

class CDuveCloneTraceSequence : public CDuveStandardTraceSequence {
public:
    // The model must outlive the sequence.
    CDuveCloneTraceSequence(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context, const CTraceData& model,
        CLaserControl& laser, CAcquisitionHardware& hardware, bool saveDumps, bool interleavePhases,
        double outputConnectorOffset, TraceGeneratorFactory generators);

    double GetTimeRemaining() override;
    const char* GetName() const override { return "DuveCloneTraceSequence"; }
    // Every record of the model has one at the same position with at least its averages.
    bool IsComplete() const;

protected:
    void BuildPlan(double dynamicRange) override;
    double SetUpGain(LONG gainMode, bool resetKeep) override;
    bool IsFinished(bool afterProcessing) override;
    bool ProcessAcquisition(Slot& acquired, Slot& free) override;
    bool InvertsDitherBit() const override { return RealTime(); }
    bool RestartsElapsedForUltraLowPower() const override { return false; }
    bool SetsGainEachStep() const override { return !RealTime(); }

private:
    const CTraceData& m_model;
};

} // namespace module_orcad
