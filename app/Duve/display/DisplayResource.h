#pragma once
// Resource numbers of the trace display.

#define IDD_GRAPH_PAGE 372
