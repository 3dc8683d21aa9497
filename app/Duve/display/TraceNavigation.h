#pragma once
// The trace navigator's steps through the open data: the previous or next fibre (over every
// document, cyclic) and the previous or next visible trace, which goes on into the neighbouring
// fibres. Bidirectional data steps by pairs: its trace steps are fibre steps.

class CTraceStoreManager;

namespace trace_navigation {

void NextFiber(CTraceStoreManager& data, bool bidirectional);
void PreviousFiber(CTraceStoreManager& data, bool bidirectional);
void NextTrace(CTraceStoreManager& data, bool bidirectional);
void PreviousTrace(CTraceStoreManager& data, bool bidirectional);

// Documents holding a visible trace in any fibre (a document without fibres counts its pairs).
int DocumentsWithVisibleTraces(const CTraceStoreManager& data);

struct Buttons {
    bool spacing = false;
    bool fibres = false;
    bool traces = false;
    bool operator==(const Buttons&) const = default;
};
Buttons ButtonStates(const CTraceStoreManager& data, bool locked, bool bidirectionalMode);

} // namespace trace_navigation
