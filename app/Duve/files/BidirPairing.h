#pragma once
// How two directional trace files become a bidirectional pair: the wavelengths they share (within
// 1 nm), only the traces at those wavelengths kept, and whether each trace has events to pair.

#include "model/TraceStore/TraceStore.h"

#include <vector>

namespace bidir_pairing {

// The wavelengths (nm) of the traces of the document's first fibre, in order.
std::vector<double> WavelengthsNm(ITraceStore* document);
// Each B->A wavelength within 1 nm of an A->B one, once per match, in A->B order.
std::vector<double> CommonWavelengths(const std::vector<double>& ab, const std::vector<double>& ba);
// Removes from the first fibre every trace 1 nm or more away from all the common wavelengths.
void KeepMatchingTraces(ITraceStore* document, const std::vector<double>& common);
// Every fibre but the first removed.
void KeepFirstFiber(ITraceStore* document);
// Whether every trace of the first fibre has more than one event (one alone does not count).
bool TracesHaveEvents(ITraceStore* document);
// Whether the document holds at least one bidirectional fibre.
bool IsBidirectional(ITraceStore* document);
// Whether the document has a first fibre with a trace collection.
bool HasTraces(ITraceStore* document);

} // namespace bidir_pairing
