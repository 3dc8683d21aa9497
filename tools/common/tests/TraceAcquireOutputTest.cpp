// A measurement whose save fails after all is kept: the output's folder goes away while the module
// measures, and trace-acquire keeps the trace in a temporary file whose name it prints. The SOR
// file names the module and the software that measured. The event table names its events in
// plain words and marks the fibre end and the reflections that saturated the receiver.

#include "ToolRun.h"

#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace tool_test;

namespace {

class TraceAcquireOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"InstrumentOrca", "ModuleOrca", "ModuleBusServer", "TraceStore",
            "EventSolver", "LegacySolver", "TraceTranscoder", "HiveFile", "SorCodec"});
    }

    void SetUp() override
    {
        // Short: the socket the instrument is published on lives in the runtime folder.
        m_root = std::filesystem::temp_directory_path() / ("ta-out-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_root / "out");
        std::filesystem::create_directories(m_root / "tmp");
        std::filesystem::create_directories(m_root / "run");
        ::chmod((m_root / "run").c_str(), 0700);
    }

    void TearDown() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path m_root;
};

TEST_F(TraceAcquireOutput, ASaveThatFailsKeepsTheTraceInATemporaryFileItNames)
{
    std::vector<std::string> words {(duve::testing::binDir() / "trace-acquire").string(), "--range", "40000", "--pulse",
        "1000", "--time", "1", "--out", (m_root / "out" / "trace.sor").string()};
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment {"TMPDIR=" + (m_root / "tmp").string(), "XDG_RUNTIME_DIR=" + (m_root / "run").string()};
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!text.starts_with("TMPDIR=") && !text.starts_with("XDG_RUNTIME_DIR="))
            environment.push_back(text);
    }
    std::vector<char*> envp;
    for (auto& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    int errors[2];
    ASSERT_EQ(::pipe(errors), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    pid_t child = -1;
    ASSERT_EQ(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(errors[1]);

    // The folder goes once the outputs were checked and the module measures.
    FILE* stream = ::fdopen(errors[0], "r");
    std::string messages;
    char line[4096];
    bool removed = false;
    while (std::fgets(line, sizeof line, stream)) {
        messages += line;
        if (!removed && std::string(line).starts_with("measuring at")) {
            std::filesystem::remove_all(m_root / "out");
            removed = true;
        }
    }
    std::fclose(stream);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(removed) << messages;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << messages;

    const std::string mark = "; the trace is kept in ";
    const auto at = messages.find(mark);
    ASSERT_NE(at, std::string::npos) << messages;
    const std::filesystem::path kept = messages.substr(at + mark.size(), messages.find('\n', at) - at - mark.size());
    EXPECT_EQ(kept.parent_path(), m_root / "tmp");
    EXPECT_EQ(kept.extension(), ".sor");
    const auto bytes = readBytes(kept);
    EXPECT_TRUE(bytes.starts_with(std::string("Map\0", 4))) << kept << " holds the measured trace as SOR";

    // Its supplier block names the module and the software that measured.
    const auto dumped = runIn(m_root, m_root / "tmp", "sor-dump", {kept.string()});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.errors;
    EXPECT_NE(dumped.output.find("\"OpticalModuleID\": \"SM "), std::string::npos) << dumped.output.substr(0, 2000);
    EXPECT_NE(dumped.output.find("\"OpticalModuleSerialNumber\": \"ORC"), std::string::npos);
    EXPECT_NE(dumped.output.find("\"SoftwareRevision\": \"libInstrumentOrca.so "), std::string::npos)
        << dumped.output.substr(0, 2000);
}

TEST_F(TraceAcquireOutput, TheTableMarksTheFibreEndAndSaturatedReflections)
{
    // A connector strong enough to saturate the receiver at 100 ns, then a weak one (not at twice
    // the first's distance, where the first's echo would be), then the end.
    writeBytes(m_root / "strong.link",
        "link helix=0\n"
        "section length=1000 attenuation=0.2\n"
        "connector loss=0.5 reflectance=-14\n"
        "section length=700 attenuation=0.2\n"
        "connector loss=0.3 reflectance=-45\n"
        "section length=1800 attenuation=0.2\n"
        "end\n");
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", (m_root / "run").c_str(), 1);
    const auto run = runIn(m_root, m_root / "tmp", "trace-acquire",
        {"--link", (m_root / "strong.link").string(), "--range", "10000", "--pulse", "100", "--time", "2"});
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::vector<std::string> kinds;
    std::istringstream lines(run.output);
    std::string line;
    std::getline(lines, line);
    EXPECT_NE(line.find("kind"), std::string::npos) << line;
    while (std::getline(lines, line)) {
        // "#", then the kind up to the position's column.
        kinds.push_back(line.substr(5, 24));
        kinds.back().erase(kinds.back().find_last_not_of(' ') + 1);
        // A clipped peak's reflectance is a bound, marked as the report marks it.
        const auto reflectance = line.substr(53, 15);
        const bool bound = reflectance.find('>') != std::string::npos;
        EXPECT_EQ(bound, kinds.back().ends_with(", saturated")) << line;
    }
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "reflection, saturated"), kinds.end()) << run.output;
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), "reflection"), kinds.end()) << run.output;
    EXPECT_EQ(std::count_if(kinds.begin(), kinds.end(), [](const std::string& k) { return k.starts_with("fibre end"); }),
        1) << run.output;
    EXPECT_EQ(run.output.find("PositiveSplice"), std::string::npos) << "kinds, not the model's type names";
}

} // namespace
