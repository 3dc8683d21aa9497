#pragma once
// The trace held by one slot: a file header, the acquisitions with their records, pulse segments,
// samples and event places, and the bidirectional pairs. Every record lives in its own allocation
// so that a pointer handed to a client stays valid while acquisitions or pairs are added or
// removed around it.

#include "files/TraceFileIO/TraceFileRecords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

inline constexpr std::size_t kEventPlaces = 200;
inline constexpr std::size_t kSubEventPlaces = 20;

using SubEventPlaces = std::array<std::unique_ptr<SubEventRecord>, kSubEventPlaces>;

struct EventEntry {
    EventRecord record {};
    SubEventPlaces subEvents;
};

struct BidirEventEntry {
    BidirEventRecord record {};
    SubEventPlaces subEvents;
};

struct PulseSegment {
    PulseInfoRecord info {};
    bool hasSamples = false; // no buffer until samples are given
    std::vector<std::uint16_t> samples;
};

struct AcquisitionEntry {
    AcquisitionInfoRecord info {};
    AcquisitionHeaderRecord header {};
    std::vector<std::unique_ptr<PulseSegment>> segments;
    std::array<std::unique_ptr<EventEntry>, kEventPlaces> events;
};

struct BidirPair {
    BidirAlignRecord align {};
    std::array<std::unique_ptr<BidirEventEntry>, kEventPlaces> events;
};

struct TraceFileData {
    std::unique_ptr<FileHeaderRecord> header; // null until the trace is given one
    std::vector<std::unique_ptr<AcquisitionEntry>> acquisitions;
    std::vector<std::unique_ptr<BidirPair>> bidirPairs;
};

// The samples of a segment as stored: its first SampleCount values, zeros standing for values
// that were never given.
std::vector<std::uint16_t> StoredSamples(const PulseSegment& segment);

// Gives the segment a zeroed buffer of count samples and stores the count.
std::uint16_t* ResizeSamples(PulseSegment& segment, std::uint16_t count);

// A new acquisition with zeroed records, no pulse segment and no events.
std::unique_ptr<AcquisitionEntry> NewAcquisition();
