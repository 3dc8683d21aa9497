#pragma once
// Files read and written whole: a load reads the file into memory once and every reader works on
// those bytes; a save builds the file in memory and puts it in place in one step.

#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <vector>

// 0, or the Windows error code of the failure. modified receives the file's modification time.
std::uint32_t ReadFileImage(const std::string& path, std::vector<std::uint8_t>& bytes, std::time_t& modified);

// Puts the file in place whole (AtomicFile), so that a failed save leaves no half-written file. Without overwrite an existing file is refused (80).
std::uint32_t WriteFileImage(const std::string& path, std::span<const std::uint8_t> bytes, bool overwrite);

bool FileExists(const std::string& path);
