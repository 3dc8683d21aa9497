#pragma once
// The measurement behind StartAcquisition: the gain-mode sub-acquisitions the plan schedules,
// each merged into the module's result trace while the next one is acquired, a complete trace
// announced at every analysis step, until the time is up, the caller stops it, or (Averaging) the
// one sub-acquisition is processed. The engine lock is taken for each set-up and processing
// step and left during the FPGA acquisitions, so that the engine's getters read between steps.

#include "modules/ModuleOrcaD/engine/CAcquisitionGeometry.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionParameters.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionPlan.h"
#include "modules/ModuleOrcaD/engine/CFpgaAcquisition.h"
#include "modules/ModuleOrcaD/engine/CSequence.h"
#include "modules/ModuleOrcaD/engine/DitherMemory.h"

#include <array>
#include <memory>

namespace module_orcad {

class CDuveStandardTraceSequence : public CSequence {
public:
    CDuveStandardTraceSequence(CEventQueue& queue, CRegisterBus& bus, CModuleContext& context, CLaserControl& laser,
        CAcquisitionHardware& hardware, bool saveDumps, bool interleavePhases, double outputConnectorOffset,
        TraceGeneratorFactory generators);
    ~CDuveStandardTraceSequence() override;

    void Start() override;
    void Abort(bool notify) override;
    double GetTimeRemaining() override;
    double GetTimeElapsed() override;
    const char* GetName() const override { return "DuveStandardTraceSequence"; }

protected:
    // One of the two alternating work records with what its FPGA acquisition was programmed with.
    struct Slot {
        CAcquisitionData record;
        ULONG addedSamples = 0;
        USHORT epp = 0;
        ULONG ep = 0;
    };

    void Run() override;
    virtual void BuildPlan(double dynamicRange);
    // Sets the gain up for a step; returns the APD gain.
    virtual double SetUpGain(LONG gainMode, bool resetKeep);
    virtual bool IsFinished(bool afterProcessing);
    virtual bool ProcessAcquisition(Slot& acquired, Slot& free);
    virtual bool InvertsDitherBit() const;
    virtual bool RestartsElapsedForUltraLowPower() const { return true; }
    // Whether a step after the first sets its gain up again (in RealTime mode only on request).
    virtual bool SetsGainEachStep() const;
    bool PrepareNextAcquisition(Slot& free);
    void StoreDuration();
    void MergeAndPrepare(Slot& acquired, bool restart);
    double Now() const;
    bool RealTime() const { return m_context.Settings.Mode == 1; }

    CRegisterBus& m_bus;
    CModuleContext& m_context;
    CLaserControl& m_laser;
    CAcquisitionHardware& m_hardware;
    CFpgaAcquisition m_fpga;
    CAcquisitionParameters m_parameters;
    CAcquisitionPlan m_plan;
    std::unique_ptr<ITraceGenerator> m_generator;
    CAcquisitionGeometry m_geometry;
    ULONG m_processingStart = 0;
    ULONG m_processingEnd = 0;
    ULONG m_acquisitionStart = 0;
    std::array<LONG, 3> m_dumpCounters{};
    double m_outputConnectorOffset;
    bool m_saveDumps;
    bool m_interleavePhases;
    CDitherMemory m_dither;
    double m_previousRealTimeLevel = 0.0;
    bool m_recompute = false;
    bool m_ditheringActive = false;
    bool m_singleMode = false;
    AcquisitionWindow m_window;
    LONG m_gainMode = 1;
    double m_apdGain = 0.0;

private:
    void Configure(Slot& first);
    void ProgramSlot(Slot& slot);
    void KeepDitherValue(LONG gainMode);
    void SaveDump(LONG gainMode);
    void CleanUp(bool finished);
};

} // namespace module_orcad
