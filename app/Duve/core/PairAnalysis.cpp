/*
 * Creates a bidirectional analysis and hands it both traces of a pair.
 */
#include "app/Duve/core/PairAnalysis.h"

#include "platform/server/ObjectCalls.h"

ComPtr<IBidirectionalAnalysis> NewPairAnalysis(IBidirectionalTrace* trace)
{
    // Checked before anything is created. The two traces themselves are not checked and are passed
    // on as the pair returns them.
    if (!trace)
        throwIfFailed(E_POINTER);
    auto analysis = object_calls::Create<IBidirectionalAnalysis>(CLSID_BidirectionalAnalysis);
    ComPtr<ITrace> ab;
    ComPtr<ITrace> ba;
    throwIfFailed(trace->get_TraceAB(ab.put()), trace);
    throwIfFailed(trace->get_TraceBA(ba.put()), trace);
    throwIfFailed(analysis->put_TraceAB(ab.get()), analysis.get());
    throwIfFailed(analysis->put_TraceBA(ba.get()), analysis.get());
    return analysis;
}
