#pragma once
// A trace's physical events as numbered tick marks on its curve; the span's two ends carry arrow
// heads pointing into the span.

class CGraphWnd;
struct ITrace;

// Returns the number of tick marks added. COM errors are raised.
int AddTraceEventMarks(CGraphWnd& graph, int curve, ITrace* trace, bool reversed);
