#pragma once
// What the trace settings and the group index dialogs read of a trace: its first fibre section,
// the span-end sample and the group index range of its module.

#include "analysis/EventSolver/EventSolver.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

namespace trace_fiber_values {

// Item 0 of the trace's fibre characteristics; E_POINTER when there is none.
ComPtr<IPhysicalFiberSectionCharacteristics> FirstSection(ITrace* trace);

// The span-end event's CursorA when the table has a span start and a span end, else 0.
LONG SpanEndSample(ITrace* trace);

// Modules of the older family (model number below 155) take 1.3 to 1.7; the others the
// analysis server's range.
struct IorRange {
    double minimum = 0.0;
    double maximum = 0.0;
};
IorRange IorBounds(ITrace* trace, IDuveValues* values);
bool IsOlderModule(ITrace* trace);

// Backscatter bounds shown with two decimals stay inside the server's range (a minimum rounded up,
// a maximum down); the default is rounded half away from zero.
double RbsBound(double value, bool minimum);
double RbsDefault(double value);

// Puts the section's group index back when the probing that changed it ends in any way.
class IorRestorer {
public:
    explicit IorRestorer(IPhysicalFiberSectionCharacteristics* section);
    ~IorRestorer();
    IorRestorer(const IorRestorer&) = delete;
    IorRestorer& operator=(const IorRestorer&) = delete;

private:
    ComPtr<IPhysicalFiberSectionCharacteristics> m_spSection;
    double m_dIor = 0.0;
};

} // namespace trace_fiber_values
