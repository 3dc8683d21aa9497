#pragma once
// Runs the legacy detection engine on an engine input the way the analysis bridge does: the
// parameter record filled from the trace record, the first section's scales, the thresholds and
// an empty event list.

#include "analysis/EventSolver/engine/Analysis.h"
#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/OTDRListMng.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <memory>

namespace DuveSignalProcessing::testing {

inline constexpr int kOlderFamilyModel = 142; // the simulated older-family module

struct LegacyRun {
    CTraceRecord record;
    DuveLegacyAnalysis::AnalysisParameters parameters;
    DuveLegacyAnalysis::CAnalysis analysis;
    DuveLegacyAnalysis::COTDRListMng list;
    int result = -1;
};

// The engine set up on the input, its list attached, not yet run.
inline std::unique_ptr<LegacyRun> PrepareLegacyRun(EngineInput input)
{
    auto run = std::make_unique<LegacyRun>();
    MakeTraceRecord(input, run->record);
    run->parameters.InitAnalysisParameters();
    DuveLegacyAnalysis::FillAnalysisParameters(run->parameters, run->record);
    run->analysis.Setup(run->parameters);
    run->analysis.Trace().SetSamples(run->record.m_Samples);
    const auto sections = MakeCharacteristics(input);
    run->analysis.SetFiberSection(sections.front().HelixFactor, sections.front().Ior, sections.front().Rbs);
    run->analysis.SetSpliceThreshold(input.spliceLossThreshold);
    run->analysis.SetReflectanceThreshold(input.reflectanceThreshold);
    run->analysis.SetEndOfFiberThreshold(input.endOfFiberThreshold);
    run->analysis.AttachList(run->list);
    return run;
}

inline std::unique_ptr<LegacyRun> RunLegacyEngine(EngineInput input)
{
    auto run = PrepareLegacyRun(std::move(input));
    run->result = run->analysis.Run();
    return run;
}

} // namespace DuveSignalProcessing::testing
