#pragma once
// Multi-phase acquisitions carry one offset per phase. The offsets recorded with the laser off show
// it, except where the laser's own light reaches them: that zone is found and left out, and each
// phase's mean outside it is removed from the phase's samples.

#include <vector>

namespace DuveSignalProcessing {

class CAcquisitionRecord;

// First and last offset index; both 0 is no zone.
struct OffsetZone {
    int first = 0;
    int last = 0;
    bool IsNone() const { return first == 0 && last == 0; }
};

// offsets: the prepared (normalised) offsets; the acquisition's raw ones are read too. With a zone
// found, the acquisition takes it and its raw-data noises, and held becomes it.
bool FindExcludedOffsetZone(CAcquisitionRecord& a, const std::vector<float>& offsets, OffsetZone& held);

// Only when every phase's offsets sum to within ±1: each phase's mean offset outside the zone
// leaves its offsets and samples (and the acquisition's repetition-rate samples).
void SubtractPhaseMeans(CAcquisitionRecord& a, std::vector<float>& offsets, std::vector<float>& samples,
    const OffsetZone& zone);

} // namespace DuveSignalProcessing
