#pragma once
// Documents as a measurement leaves them: one fibre "C-12"/"F-7"/"SMF-28" whose traces carry a
// module, acquisition values, samples of a falling line and an analysed event table.

#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <vector>

namespace file_flows_test {

struct TraceSpec {
    double nanometres = 1550;
    int samples = 1000;
    bool withJob = true;
};

ComPtr<ITraceStore> MakeDocument(const std::vector<TraceSpec>& traces);
ComPtr<ITrace> TraceOf(ITraceStore* document, int fiber, int trace);
void RegisterServers();

} // namespace file_flows_test
