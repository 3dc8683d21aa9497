#pragma once
// Where the graph zooms and the markers go for a selected event-table item: a physical event's
// sub-cursors (its cursors for the launch level), a fibre section from its start to its end.

#include "model/TraceStore/TraceStore.h"

#include <optional>

class CTraceInfo;

struct SelectionZoom {
    int centre = 0, start = 0, end = 0; // sample indexes of the zoom
    int a = 0, A = 0, B = 0, b = 0;     // sample indexes of the markers
};

std::optional<SelectionZoom> ZoomOfItem(IEvent* item);
// The selected item of the record's trace when the graph follows it (ZoomOnEvent exactly 1).
std::optional<SelectionZoom> ZoomOfSelection(const CTraceInfo& record);
