/*
 * Creates acquisitions and keeps a pulse segment's sample buffer and its stored count in step.
 */
#include "files/TraceFileIO/TraceFileData.h"

#include <algorithm>

std::vector<std::uint16_t> StoredSamples(const PulseSegment& segment)
{
    std::vector<std::uint16_t> samples(segment.info.SampleCount, 0);
    // Count and buffer can differ, so the copy takes the smaller: a SampleCount of 5 with 3 values
    // gives those 3 and two zeros.
    const auto given = std::min(samples.size(), segment.samples.size());
    std::copy_n(segment.samples.begin(), given, samples.begin());
    return samples;
}

std::uint16_t* ResizeSamples(PulseSegment& segment, std::uint16_t count)
{
    segment.samples.assign(count, 0);
    segment.hasSamples = true;
    segment.info.SampleCount = count;
    return segment.samples.data();
}

std::unique_ptr<AcquisitionEntry> NewAcquisition()
{
    return std::make_unique<AcquisitionEntry>();
}
