#pragma once

#include "model/TraceStore/TraceStore.h"

#include <memory>

namespace transcoder {

// The values the converter takes from the analysis server's TraceMeasurements: span totals and
// the distance of a sample index on the trace given last.
class DerivedValues {
public:
    virtual ~DerivedValues() = default;

    virtual void setTrace(ITrace* trace) = 0;
    // Counts the span-start and span-end events in the span totals.
    virtual void includeSpanMarks() = 0;
    virtual double totalOrl() = 0;
    virtual double spansLoss() = 0;
    virtual double spansLength() = 0;
    virtual double indexToDistance(LONG index) = 0;
};

// The analysis server's measurements, or null while its class cannot be created: the values
// that only it gives are then left not set.
std::unique_ptr<DerivedValues> createDerivedValues();

// The trace's span totals (ORL, loss, length) measured between its span's events as they stand,
// the span marks counted; not set without the analysis server.
void StoreSpanTotals(ITrace* trace, DerivedValues* measurements);

} // namespace transcoder
