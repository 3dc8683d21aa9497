#pragma once
// A scratch folder per test, and whole-file reads and writes for golden images.

#include "platform/testing/TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ruro::testing {

using duve::testing::ScratchFolder;

using duve::testing::readWholeFile;
using duve::testing::writeWholeFile;
// "41 42 0a" → {0x41, 0x42, 0x0A}.
std::vector<std::uint8_t> hexBytes(const std::string& hex);

} // namespace ruro::testing
