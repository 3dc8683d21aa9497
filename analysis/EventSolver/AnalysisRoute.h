#pragma once
// The analysis a trace gets: the rule lives with the data objects, which the file formats share.

#include "model/TraceStore/AnalysisRoute.h"

namespace event_solver {

using trace_store::AnalysisRoute;
using trace_store::AnalysisRouteName;
using trace_store::ChooseAnalysisRoute;
using trace_store::kFirstSignalProcessingModel;
using trace_store::kLastLegacyServerModel;
using trace_store::kLegacyServerSampleLimit;
using trace_store::UsesLegacyEngine;

} // namespace event_solver
