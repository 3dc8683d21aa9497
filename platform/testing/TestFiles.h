#pragma once
// Whole files read and written by the tests, as bytes.

#include "platform/com/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace duve::testing {

// The bytes of the file; empty when it cannot be read.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path);
// The same bytes as a string, for files the tests compare as text.
std::string readWholeText(const std::filesystem::path& path);

// The file made of these bytes, replacing what it held.
void writeWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A new empty folder "<prefix>-XXXXXX" of the system's temporary folder, for one test to remove;
// throws std::runtime_error when none can be made.
inline std::filesystem::path makeScratchFolder(std::string_view prefix) { return makeTemporaryFolder(prefix); }

// Such a folder removed with everything in it when the object goes.
using ScratchFolder = TemporaryFolder;

// A memory device of the test's own (minor 3: null, 7: full), never the machine's; false where the
// process may not make one.
bool makeMemoryDevice(const std::filesystem::path& path, unsigned minor);
// A socket bound at the path; its descriptor stays open until the process ends, as a server's.
bool makeBoundSocket(const std::filesystem::path& path);

} // namespace duve::testing
