#pragma once
// Which of the library's formats a file holds, loading it by its format group, and saving a
// trace by save-format number.

#include "files/TraceFileIO/TraceAccess.h"

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <vector>

struct DetectedType {
    std::uint32_t type = 0;  // 6 single-ended, 7 bidirectional; 1..99 counts as known
    std::uint32_t group = 0; // the format group, 0 when nothing matched
    std::optional<bool> oldVersion; // native binary files: below the current version
};

// The content tests in their order; the group filter's bit 0 must be set for any test to run.
DetectedType DetectFileType(std::span<const std::uint8_t> file, std::uint32_t groupFilter);

struct LoadOptions {
    bool allowBidirFiles = false;
    bool allowOldAndCompetitorFiles = true;
    std::time_t fileTime = 0; // stands for the creation time of files that carry no date
};

struct LoadOutcome {
    std::uint32_t result = 0;
    bool modified = false; // the other makers' traces are converted, hence changed
};

// Reads the file into the trace (empty, of state 1) by its detected group.
LoadOutcome LoadByGroup(std::span<const std::uint8_t> file, const DetectedType& detected, const LoadOptions& options,
    TraceFileData& trace);

// The file of the trace in the save format; index is the file's place in the list of names.
std::uint32_t SaveByFormat(const TraceAccess& trace, std::int32_t format, std::int32_t index, std::vector<std::uint8_t>& file);
