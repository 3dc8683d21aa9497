#pragma once
// Values that older files store wrongly or not at all, corrected after every load.

#include "model/TraceStore/TraceStore.h"

#include <array>

namespace transcoder {

class DerivedValues;

// The version of the instrument library that made a trace, from its software stamp
// ("InstrumentOrca.dll 1.14.2.82"); -1 for each number that is unknown.
std::array<int, 4> ReadInstrumentVersion(ITrace* trace);

// Section characteristics take the fibre code of the module that took the trace when they have
// none or when an instrument library up to 1.14.2.82 wrote them.
void FixSectionFiberCodes(ITraceStore* document);

// A trace without the backscatter of the module's internal fibre gets the default for its
// wavelength, fibre code and module generation.
void FixInternalFiberBackscatter(ITraceStore* document);

// Positions of both sides of every bidirectional event in metres from the launch level of that
// side's trace; nothing without a bidirectional collection or the analysis server.
void UpdateBidirectionalPositions(ITraceStore* document);

// Cursor positions in metres from their sample indexes; nothing without the analysis server.
void UpdateEventPositions(ITraceStore* document, DerivedValues* measurements);

} // namespace transcoder
