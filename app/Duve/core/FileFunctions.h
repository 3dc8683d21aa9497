#pragma once
// Files, traces and modules: a folder made sure of, a name checked for use as a file name, where a
// trace's samples end above the noise, a sample index as a distance, and the module models of a
// fixed list.

#include <cstdint>
#include <span>
#include <string>

// Creates each missing level of the folder; failures show later, when something is written there.
void EnsureDirectoryExists(std::string path);
// Whether a file (or folder) exists at a Windows path; never for a letter that names no drive.
bool FileExists(const std::string& path);
// 1 to 80 characters, none of \ / : * = ? " < > |.
bool IsValidFileName(const std::string& name);
// The last sample above `level` dB (raw samples in 1/1024 dB above 3 dB), scanning back in tenths
// of the trace; the last index when none is found (and always for fewer than 10 samples), -1
// without samples.
std::int32_t FindLastSampleAbove(double level, std::span<const std::uint16_t> samples);
// The one-way distance of sample i + offset for the sampling period, group index and helix factor
// (percent).
double SampleToDistance(int index, double samplingPeriod, double groupIndex, double helixFactor, int offset);
bool IsUnlistedModelNumber(unsigned modelNumber);
