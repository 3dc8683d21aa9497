#pragma once
// The converter's pipeline adds short bumps to the summed samples: a rise of more than its trigger
// within the patch length that falls back to the level before it. Such a bump, when it is small
// against the level (at most 4 times) yet large enough to distort the trace, is replaced by the
// level before it plus recorded offset noise.

#include <vector>

namespace DuveSignalProcessing {

class CAcquisitionRecord;

// Acts only when the acquisition has an ADC patch record that its high bandwidth reaches.
void RepairAdcGlitches(const CAcquisitionRecord& a, std::vector<float>& samples);

} // namespace DuveSignalProcessing
