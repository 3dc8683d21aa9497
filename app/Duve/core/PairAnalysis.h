#pragma once
// The bidirectional analysis of a pair's two traces, as the document keeps them.

#include "analysis/EventSolver/EventSolver.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

// A new analysis given the pair's A→B and B→A traces; the tolerance is the caller's to give.
ComPtr<IBidirectionalAnalysis> NewPairAnalysis(IBidirectionalTrace* trace);
