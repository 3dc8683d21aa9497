#pragma once
// What a simulated trace is known to hold, to check an analysis against. Positions are metres on
// the trace's distance axis (group index of the first section, helix factor of the link) from the
// module connector; indexes are sample indexes, fractional where the event falls between samples.

#include <vector>

namespace simulation {

enum class EventKind {
    Splice,     // a loss or an apparent gain without reflection
    Reflection, // a connector or other reflective event
    End,        // the fibre end
    Ghost,      // the echo of a reflection at twice its distance; nothing is there
};

struct TrueEvent {
    EventKind kind = EventKind::Splice;
    double position = 0.0;
    double index = 0.0;   // where the event starts
    int peakIndex = -1;   // highest noise-free sample of a reflection, ghost or reflective end
    // dB, one way, as the trace shows it: the element's loss plus half the fall of the backscatter
    // coefficient across it. NaN for the end and for ghosts.
    double loss = 0.0;
    // dB; NaN when not reflective, and for a ghost beyond the fibre end (no backscatter to refer to).
    double reflectance = 0.0;
    bool saturated = false; // the noise-free peak reaches the saturation level
};

struct TrueSection {
    double startPosition = 0.0;
    double endPosition = 0.0;
    double startIndex = 0.0;
    double endIndex = 0.0;
    double fibreLength = 0.0;      // m of fibre
    double groupIndex = 0.0;
    double backscatter = 0.0;      // dB for a 1 ns pulse
    double fibreAttenuation = 0.0; // dB/km of fibre
    double attenuation = 0.0;      // dB/km of the trace's distance axis: what an analysis measures
    double loss = 0.0;             // dB, one way
};

struct GroundTruth {
    std::vector<TrueEvent> events;     // by position; only those that start inside the trace
    std::vector<TrueSection> sections; // every section of the link, in order
    double totalLoss = 0.0;            // dB, one way, from the connector to just before the fibre end
    double fibreEnd = 0.0;             // m
};

} // namespace simulation
