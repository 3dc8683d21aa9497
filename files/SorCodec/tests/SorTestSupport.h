#pragma once

#include "files/SorCodec/SorFile.h"
#include "platform/testing/TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

// "47 65 6E" (spaces, line breaks and '|' separators ignored) to bytes.
std::vector<std::uint8_t> bytesFromHex(std::string_view hex);

// The shared reference samples folder beside the repository, when it is there.
std::optional<std::filesystem::path> sorSamplesFolder();

using duve::testing::readWholeFile;

// A file with every standard block filled with distinct values, for round trips.
CSorFile richSorFile();
