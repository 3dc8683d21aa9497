#pragma once
// The per-sample arrays of an engine run, kept by the engine between runs. A long trace's arrays
// are megabytes; handed back to the system after every run, each of their pages costs a fault
// when the next run writes it again. The layer and the detectors borrow them for their lifetime
// and give them back, so a second borrower at the same time simply starts with empty arrays.

#include <cstdint>
#include <utility>
#include <vector>

namespace DuveSignalProcessing {

struct CAnalysisWorkspace {
    // The trace layer's.
    std::vector<float> levels;
    std::vector<float> envelope;
    std::vector<float> linearEnvelope;
    std::vector<std::uint64_t> linearKnown;
    std::vector<std::uint16_t> flattened;
    std::vector<std::uint32_t> flattenedSums;
    std::vector<std::uint32_t> sampleSums;
    // The detectors', one detector at a time.
    std::vector<float> smoothed;
    std::vector<float> derivative;
};

// Swaps an array with the workspace's when there is a workspace: lends it, or gives it back.
template <typename T>
void Exchange(CAnalysisWorkspace* workspace, std::vector<T> CAnalysisWorkspace::*array, std::vector<T>& own)
{
    if (workspace)
        std::swap(workspace->*array, own);
}

} // namespace DuveSignalProcessing
