#pragma once
// The cycle of gain-mode sub-acquisitions of one measurement: which gain mode comes next, for how
// long and with how many averages, at which repetition period, and how long the window of each
// is. Built from fixed templates by the laser, the pulse's gain modes and the options, or from the
// acquisitions of a trace to repeat. Plain data with no lock: one sequence uses it at a time.

#include "modules/ModuleOrcaD/engine/AcquisitionWindow.h"
#include "modules/ModuleOrcaD/engine/CAcquisitionHardware.h"
#include "modules/ModuleOrcaD/engine/CLaserControl.h"
#include "modules/ModuleOrcaD/engine/CModuleContext.h"
#include "modules/ModuleOrcaD/engine/ITraceGenerator.h"

#include <array>

namespace module_orcad {

struct CPlanStep {
    double Share = 0.0;
    ULONG Averages = 0; // 0: computed when the step is taken
    LONG GainMode = 1;
    bool Reanalysis = false;
    bool GainRecheck = false;
    double RepetitionPeriod = 0.001;
};

enum PlanKind : LONG { kPlanStandard = 0, kPlanRealTime = 1, kPlanSingle = 2, kPlanStandardToo = 3 };

class CAcquisitionPlan {
public:
    static constexpr int kMaxSteps = 20;

    CAcquisitionPlan(CRegisterBus& bus, CModuleContext& context, CLaserControl& laser, CAcquisitionHardware& hardware,
        double wavelength, double pulse, TraceGeneratorFactory generators);

    void Build(AcquisitionWindow& window, LONG kind, double dynamicRange);
    void BuildFromTrace(AcquisitionWindow& window, LONG kind, double dynamicRange, const CTraceData& trace);
    void NextStep(AcquisitionWindow& window, LONG& gainMode, const CTraceData& trace, double remaining, bool recheck,
        bool skip);
    ULONG AveragesForTime(AcquisitionWindow& window, double time, double period, double rangeTime);
    double GetPeriod() const { return m_stepPeriod; }
    bool IsAnalysisStep() const;
    bool IsReanalysisDue() const;
    bool TakeReplaceRequest(LONG gainMode);
    void SetSwitchTime(LONG gainMode, double seconds);
    void SetTimeScale(double measured);
    bool CheckExcludedOffsetZones(const CTraceData& trace);

    // The gain ratio of a real-time plan: log2 of the normal- over the low-gain incident level.
    double GainRatio() const { return m_gainRatio; }
    bool TailingFlag() const { return m_tailing; }
    ULONG AddedSampleCount() const { return m_addedSampleCount; }
    bool SingleMode() const { return m_singleMode; }
    void SetSingleMode(bool on) { m_singleMode = on; }
    int StepCount() const { return m_count; }
    const CPlanStep& Step(int index) const { return m_steps[index]; }
    ULONG Cursor() const { return m_cursor; }
    double MinimumPeriod() const { return m_minimumPeriod; }
    double ExtendedMinimumPeriod() const { return m_extendedMinimum; }

private:
    void AddStep(LONG gainMode, double share, bool reanalysis = false);
    void StandardPlan();
    void RealTimePlan();
    void SinglePlan();
    void Timing(AcquisitionWindow& window, double loss, double margin, LONG kind);
    void TailingWindow(AcquisitionWindow& window, double time);
    void AnalysedPeriod(double pa, AcquisitionWindow& window, double tr, double lr);
    void StepAverages(AcquisitionWindow& window, double remaining);
    double Pad(AcquisitionWindow& window, double period);
    BYTE TzCodeOf(LONG gainMode) const;
    bool SaturatesAtNormalGain() const;
    const CLaser& Laser() const;
    const CPulse& Pulse() const;
    bool IsSingleModeCode() const;
    double ExtensionLimit(const AcquisitionWindow& window) const;
    CPlanStep& At(ULONG index) { return m_steps[index % m_count]; }

    std::array<CPlanStep, kMaxSteps> m_steps{};
    int m_count = 0;
    ULONG m_cursor = 0;
    double m_builtStepPeriod = 0.001;
    double m_extendedMinimum = 0.001;
    double m_minimumPeriod = 0.001;
    double m_stepsPeriod = 0.0;
    double m_stepPeriod = 0.001;
    double m_tailingPeriod = 0.0;
    ULONG m_plainWindow = 0;
    ULONG m_highGainWindow = 0;
    ULONG m_multimodeExtension = 0;
    ULONG m_tailingExtension = 0;
    ULONG m_addedSampleCount = 0;
    std::array<double, 5> m_switchTimes{};
    double m_timeScale = 1.0;
    double m_wavelength;
    double m_pulse;
    const CCalibration& m_calibration;
    CRegisterBus& m_bus;
    CModuleContext& m_context;
    CLaserControl& m_laser;
    CAcquisitionHardware& m_hardware;
    TraceGeneratorFactory m_generators;
    double m_gainRatio = 0.0;
    std::array<bool, 3> m_replaceRequests{};
    bool m_tailing = false;
    bool m_lowAvailable = false;
    bool m_normalAvailable = false;
    bool m_highAvailable = false;
    bool m_singleMode = true;
    double m_dynamicRange = 0.0;
    LONG m_topGainMode = 1;
};

} // namespace module_orcad
