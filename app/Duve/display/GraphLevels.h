#pragma once
// A trace's raw samples as the graph's levels (1/1024 dB).

#include <cstdint>
#include <span>
#include <vector>

class CTraceInfo;
struct ITraceMeasurements;

// The factor the raw samples are in; 0 or not a number means the usual 1024.
double GraphScaleFactor(double scaleFactor);

// Only the samples both the raw array and the trace's count hold are shown; a reversed trace
// (its record's flag) is stored last sample first.
std::vector<std::int32_t> ToGraphLevels(std::span<const std::uint16_t> raw, long numberOfSamples, double scaleFactor,
    bool reversed);

// The top of the level range: the trace's display range, raised to its highest level (whole dB)
// when the display range would leave the trace above the plot.
double LevelRangeTop(std::span<const std::int32_t> levels, double displayRange);

struct GraphTrace {
    std::vector<std::int32_t> levels;
    double firstMetres = 0.0;
    double lastMetres = 0.0;
    double displayRange = 0.0;
};

// Reads the record's trace; its distances through the measurements object. COM errors are raised.
GraphTrace ReadGraphTrace(const CTraceInfo& record, ITraceMeasurements* measurements);
