#pragma once
// One record of the engine's event table. Every event is followed by a fibre-section record that
// describes the backscatter up to the next event.

namespace legacy_solver {

// The engine's type codes.
enum EventCode : int {
    kFibreContinues = 1,    // end of range with the fibre continuing
    kEndOfRange = 2,        // last sample, or an end inserted at the start of the noise region
    kEndOnDrop = 3,
    kDrop = 4,
    kEndOnPeak = 5,         // as the only record at position 0: no fibre
    kPeak = 6,
    kEndOnGain = 7,
    kGain = 8,
    kStart = 11,
    kSection = 12,
    kGroupCloser = 13,
    kGroupedDrop = 14,
    kGroupedPeak = 15,
    kGroupedGain = 16,
    kGroupedStart = 17,
    kGroupedSection = 23,   // also the first section when it is the launch dead zone
    kGroupedEndOnPeak = 24,
    kGroupedEndOnDrop = 25,
    kGroupedEndOnGain = 26,
    kEchoBeyondEnd = 29,
    kEndOnEcho = 30,
    kEcho = 31,
    kGroupedEcho = 32,
    kGroupedEndOnEcho = 33,
};

// Loss, reflectance and level fields hold this for "none".
inline constexpr float kNone = 1000.0f;
// A detector value marking a large or well-matched step.
inline constexpr float kLargeStep = 99.0f;

inline constexpr int kCreatedFlag = 0x0001;
inline constexpr int kSaturatedFlag = 0x0400;

struct ft_EVENT_SLOT {
    int type = 0;
    int flags = 0;
    int markerL1 = 0; // start of the line fitted before the event
    int markerL2 = 0; // end of the fit before; for events the event position
    int position = 0;
    int markerR1 = 0; // start of the line fitted after the event
    int markerR2 = 0; // end of the fit after
    int sectionEnd = 0; // position of the next record; the last record's is the last sample
    int tailEnd = 0;    // where a reflection's receiver tail has settled, past sectionEnd; 0 for none
    int code = 0;       // detector code: 2 by default, 3 on group closers and inserted ends
    float value = 0.0f; // the detector's value: loss estimate, threshold or local noise
    float loss = kNone;        // dB
    float secondValue = kNone; // set, never measured
    float reflectance = kNone; // dB
    float level = 0.0f;        // dB
    int extraCount = 0;
    int extraBlock = 0;
};

} // namespace legacy_solver
