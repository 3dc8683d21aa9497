#pragma once
// A new empty folder "<prefix>-XXXXXX" in the system's temporary folder, removed with everything
// in it when the object goes: the scratch space of a tool run or a test.

#include <filesystem>
#include <string_view>

// The folder made, left for the caller to remove; throws std::runtime_error when none can be made.
std::filesystem::path makeTemporaryFolder(std::string_view prefix);

class TemporaryFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    explicit TemporaryFolder(std::string_view prefix = "duve") : m_path(makeTemporaryFolder(prefix)) {}
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path file(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};
