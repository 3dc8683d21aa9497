#pragma once
// One bidirectional trace of a pair: the trace records of both directions and the trace.

#include "app/Duve/core/CTraceInfo.h"

#include <memory>

struct CBidirTraceEntry {
    std::unique_ptr<CTraceInfo> traceAB;
    std::unique_ptr<CTraceInfo> traceBA;
    ComPtr<IBidirectionalTrace> trace;
};
