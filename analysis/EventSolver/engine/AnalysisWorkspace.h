#pragma once
// The per-sample arrays of an engine run, kept by the engine between runs. A long trace's arrays
// are megabytes; handed back to the system after every run, each of their pages costs a fault
// when the next run writes it again. The layer and the detectors borrow them for their lifetime
// and give them back, so a second borrower at the same time simply starts with empty arrays.

#include "analysis/EventSolver/engine/LargeArray.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace DuveSignalProcessing {

struct CAnalysisWorkspace {
    // The trace layer's.
    LargeArray<float> levels;
    LargeArray<float> envelope;
    SparseArray<float> linearEnvelope;
    std::vector<std::uint64_t> linearKnown;
    LargeArray<std::uint16_t> flattened;
    SparseArray<std::uint32_t> flattenedSums;
    LargeArray<std::uint32_t> sampleSums;
    // The detectors', one detector at a time.
    LargeArray<float> smoothed;
    LargeArray<float> derivative;
};

// Swaps an array with the workspace's when there is a workspace: lends it, or gives it back.
template <typename Array>
void Exchange(CAnalysisWorkspace* workspace, Array CAnalysisWorkspace::* array, Array& own)
{
    if (workspace)
        std::swap(workspace->*array, own);
}

} // namespace DuveSignalProcessing
