#pragma once
// Whole files read and written by the tests, as bytes.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace duve::testing {

// The bytes of the file; empty when it cannot be read.
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path);

// The file made of these bytes, replacing what it held.
void writeWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace duve::testing
