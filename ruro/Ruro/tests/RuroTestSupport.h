#pragma once
// A scratch folder per test, and whole-file reads and writes for golden images.

#include "platform/testing/TestFiles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace ruro::testing {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

using duve::testing::readWholeFile;
using duve::testing::writeWholeFile;
// "41 42 0a" → {0x41, 0x42, 0x0A}.
std::vector<std::uint8_t> hexBytes(const std::string& hex);

} // namespace ruro::testing
