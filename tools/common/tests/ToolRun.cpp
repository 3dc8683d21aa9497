/*
 * Starts a tool as a child process, waits for it, and hands back its exit state, peak memory and
 * both output streams as strings. The child gets a copy of this process's environment made at each
 * run, so a runtime folder set here beforehand reaches the tools started later. Folder snapshots
 * are plain maps, so a state taken before a run can be compared with one taken after it.
 */
#include "ToolRun.h"

#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <cstdlib>
#include <fstream>
#include <optional>

#include <fcntl.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tool_test {

std::string readBytes(const std::filesystem::path& path) { return duve::testing::readWholeText(path); }

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream is flushed and closed at the end of this statement, so a tool started
    // next reads the whole file.
    std::ofstream(path, std::ios::binary) << bytes;
}

ToolOutcome runIn(const std::filesystem::path& folder, const std::filesystem::path& temporary, const std::string& tool,
    const std::vector<std::string>& arguments, const std::filesystem::path& input, const FileSizeLimit& limit)
{
    // The captures lie beside the temporary folder, not in it, so they don't count as something
    // the tool left there. Runs sharing that parent overwrite each other's captures; the outcome
    // holds its own copies.
    const auto capture = temporary.parent_path();
    const auto outputFile = capture / "stdout";
    const auto errorFile = capture / "stderr";
    std::vector<std::string> words {tool.starts_with("/") ? tool : (duve::testing::binDir() / tool).string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // The pointers are taken only once `words` is complete, since a growing vector may move its
    // strings. The same holds for `envp` below.
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment {"TMPDIR=" + temporary.string()};
    for (char** entry = environ; *entry; ++entry) {
        // The inherited TMPDIR is dropped, which leaves the child a single entry with that name.
        if (!std::string(*entry).starts_with("TMPDIR="))
            environment.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added, so a relative `input` is opened from the
    // caller's working folder, before the child changes to `folder`.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    ToolOutcome outcome;
    pid_t child = -1;
    std::optional<duve::testing::FileSizeLimit> scope;
    // Zero is a real limit; a negative number means none. The scope covers just the spawn and ends
    // before the captures are read.
    if (limit.bytes >= 0)
        scope.emplace(limit.bytes, limit.kills ? duve::testing::FileSizeLimit::Write::Kills : duve::testing::FileSizeLimit::Write::Fails);
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    scope.reset();
    posix_spawn_file_actions_destroy(&actions);
    // A tool that could not be started yields exit code -1 with signal 0; one ended by a signal
    // has -1 with a signal above 0.
    if (spawned != 0)
        return outcome;
    int status = 0;
    rusage usage {};
    ::wait4(child, &status, 0, &usage);
    outcome.peakMemoryKb = usage.ru_maxrss;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    outcome.output = readBytes(outputFile);
    outcome.errors = readBytes(errorFile);
    return outcome;
}

// Changes this process's own environment, so it must be called before the `runIn` that needs it.
void useRuntimeFolderIn(const std::filesystem::path& root)
{
    const auto folder = root / "run";
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

FolderState stateOf(const std::filesystem::path& folder)
{
    FolderState state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat status {};
        ::lstat(entry.path().c_str(), &status);
        // A folder's own time changes with the probe of a file created and removed in it.
        const long long changed = entry.is_regular_file() ? status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec : 0;
        // Names are relative to `folder`, as in "out/trace.sor", so the states of two folders with
        // different roots can be compared.
        const std::string name = entry.path().lexically_relative(folder).string();
        state[name] = {entry.is_regular_file() ? readBytes(entry.path()) : std::string(), changed};
    }
    return state;
}

} // namespace tool_test
