#pragma once
// A built tool run in a folder of the test's, with its standard input from a file and its two
// output streams kept apart, and what the folder holds before and after.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tool_test {

struct ToolOutcome {
    int exitCode = -1; // -1 when a signal ended it
    int signal = 0;
    long peakMemoryKb = 0; // the most memory it held at once
    std::string output; // standard output
    std::string errors; // standard error
};

// A full disk without one (platform/testing/FileSizeLimit.h): the tool may write no file beyond
// this many bytes.
struct FileSizeLimit {
    long long bytes = -1; // none
    bool kills = false;
};

// Runs the tool (a built program, or a program by its absolute path) in `folder`, TMPDIR pointing at `temporary`, DUVE_REGISTRY_DIR as the test has it.
ToolOutcome runIn(const std::filesystem::path& folder, const std::filesystem::path& temporary, const std::string& tool,
    const std::vector<std::string>& arguments, const std::filesystem::path& input = "/dev/null",
    const FileSizeLimit& limit = {});

// A private runtime folder "run" in `root`, named by XDG_RUNTIME_DIR for the tools this process
// starts: Qt keeps its own there, not in the temporary folder the tools must leave empty.
void useRuntimeFolderIn(const std::filesystem::path& root);

// Every file below `folder` with its bytes and time of change; folders as entries without bytes.
using FolderState = std::map<std::string, std::pair<std::string, long long>>;
FolderState stateOf(const std::filesystem::path& folder);

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);

} // namespace tool_test
