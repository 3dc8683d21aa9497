#pragma once
// One bidirectional trace of a pair: the trace records of both directions and the trace.

#include "app/Duve/core/CTraceInfo.h"

#include <memory>

struct CBidirTraceEntry : std::enable_shared_from_this<CBidirTraceEntry> {
    std::shared_ptr<CTraceInfo> traceAB;
    std::shared_ptr<CTraceInfo> traceBA;
    ComPtr<IBidirectionalTrace> trace;
};
