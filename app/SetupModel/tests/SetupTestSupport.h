#pragma once
// Shared by the setup model's tests: byte images written as hex, and a scratch folder.

#include "platform/framework/AfxTypes.h"
#include "platform/testing/TestFiles.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace setup_test {

// "08 00 01000000": pairs of hex digits, blanks ignored.
std::vector<BYTE> Hex(std::string_view digits);
std::string ToHex(const std::vector<BYTE>& bytes);

using duve::testing::readWholeFile;
using duve::testing::writeWholeFile;

using duve::testing::ScratchFolder;

} // namespace setup_test
