// Where the print tools write their report, as the converters write theirs: the output is checked
// before any work, written whole beside the file it replaces and put in place only once complete,
// so that a read-only file or folder, a folder, a full disk or a tool killed in the middle of its
// write leaves the old file as it was, and a failure names the output with the reason. A report
// replaces an earlier report or an empty file only: a file that holds anything else (a trace file
// above all) is refused and kept.

#include "ToolRun.h"

#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>

#include <sys/stat.h>

using namespace tool_test;

namespace {

namespace fs = std::filesystem;

const std::string kOld = "%PDF-1.4\n% the user's earlier report\n";
// Far below a report's size, far above the tools' messages.
constexpr long long kFullAfter = 16 * 1024;

class PrintOutput : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers(
            {"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "EventSolver", "LegacySolver"});
    }

    void SetUp() override
    {
        m_folder = m_root.path() / "work";
        m_temporary = m_root.path() / "tmp";
        fs::create_directories(m_folder);
        fs::create_directories(m_temporary);
        useRuntimeFolderIn(m_root.path());
        writeBytes(m_folder / "trace.sor", readBytes(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor")));
    }

    ToolOutcome print(const std::string& tool, const std::string& out, const FileSizeLimit& limit = {})
    {
        return runIn(m_folder, m_temporary, tool, {"trace.sor", "--out", out}, "/dev/null", limit);
    }

    // The entries of the work folder that were not there before: the report's temporaries.
    std::vector<std::string> temporaries() const
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder)) {
            if (entry.path().extension() == ".tmp")
                found.push_back(entry.path().filename().string());
        }
        return found;
    }

    static mode_t modeOf(const fs::path& path)
    {
        struct stat status {};
        ::stat(path.c_str(), &status);
        return status.st_mode & 07777;
    }

    duve::testing::ScratchFolder m_root {"print-output"};
    fs::path m_folder;
    fs::path m_temporary;
};

struct OutputCase {
    const char* what;
    std::string out;
    std::function<void(const fs::path& folder)> prepare;
    FileSizeLimit limit;
    int exitCode;
    std::string message; // in the one line the tool prints
};

std::vector<OutputCase> outputCases()
{
    const auto existing = [](const char* name, mode_t mode, const std::string& bytes) {
        return [name, mode, bytes](const fs::path& folder) {
            writeBytes(folder / name, bytes);
            ::chmod((folder / name).c_str(), mode);
        };
    };
    const auto old = [existing](const char* name, mode_t mode) { return existing(name, mode, kOld); };
    const auto trace = readBytes(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"));
    const std::string refused = ": holds something other than a PDF, which the report would replace";
    return {
        {"a new file", "new.pdf", [](const fs::path&) {}, {}, 0, "wrote "},
        {"an existing file", "old.pdf", old("old.pdf", 0640), {}, 0, "wrote "},
        {"an empty file", "old.pdf", existing("old.pdf", 0640, ""), {}, 0, "wrote "},
        {"a trace file", "old.sor", existing("old.sor", 0640, trace), {}, 1, "old.sor" + refused},
        {"a trace file named as a report", "old.pdf", existing("old.pdf", 0640, trace), {}, 1, "old.pdf" + refused},
        {"a link to a trace file", "link.pdf",
            [trace](const fs::path& folder) {
                writeBytes(folder / "old.sor", trace);
                fs::create_symlink("old.sor", folder / "link.pdf");
            },
            {}, 1, "link.pdf" + refused},
        {"a text file", "old.txt", existing("old.txt", 0640, "notes\n"), {}, 1, "old.txt" + refused},
        {"a read-only file, even for root", "old.pdf", old("old.pdf", 0444), {}, 1,
            "old.pdf: cannot be written (Permission denied)"},
        {"a file in a read-only folder", "locked/old.pdf",
            [](const fs::path& folder) {
                fs::create_directories(folder / "locked");
                writeBytes(folder / "locked/old.pdf", kOld);
                ::chmod((folder / "locked").c_str(), 0555);
            },
            {}, 1, "locked/old.pdf: cannot be written (Permission denied)"},
        {"an empty folder", "folder", [](const fs::path& folder) { fs::create_directories(folder / "folder"); }, {}, 1,
            "folder: is a directory"},
        {"a folder with files", "folder",
            [](const fs::path& folder) {
                fs::create_directories(folder / "folder");
                writeBytes(folder / "folder/kept.pdf", kOld);
            },
            {}, 1, "folder: is a directory"},
        {"a folder that does not exist", "nowhere/new.pdf", [](const fs::path&) {}, {}, 1,
            "nowhere/new.pdf: the folder nowhere does not exist"},
        {"a full disk", "old.pdf", old("old.pdf", 0644), {kFullAfter, false}, 1,
            "old.pdf: the report cannot be written: The file size exceeds the limit allowed and cannot be saved."},
        {"a full disk with no old file", "new.pdf", [](const fs::path&) {}, {kFullAfter, false}, 1,
            "new.pdf: the report cannot be written: The file size exceeds the limit allowed"},
    };
}

TEST_F(PrintOutput, EachOutputGivesTheConvertersExitCodeAndMessageAndKeepsTheOldFile)
{
    for (const char* tool : {"trace-print", "legacy-print", "legacy-print14"}) {
        for (const auto& c : outputCases()) {
            SCOPED_TRACE(std::string(tool) + ": " + c.what);
            fs::remove_all(m_folder / "locked");
            for (const char* name : {"old.pdf", "new.pdf", "folder", "nowhere", "old.sor", "old.txt", "link.pdf"})
                fs::remove_all(m_folder / name);
            c.prepare(m_folder);
            const auto before = stateOf(m_folder);
            const auto outcome = print(tool, c.out, c.limit);
            ::chmod((m_folder / "locked").c_str(), 0755);
            EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.errors;
            EXPECT_NE(outcome.errors.find(std::string(tool) + ": " + c.message), std::string::npos) << outcome.errors;
            EXPECT_TRUE(temporaries().empty()) << temporaries().front();
            EXPECT_TRUE(fs::is_empty(m_temporary)) << "a temporary file was left";
            if (c.exitCode != 0) {
                EXPECT_TRUE(stateOf(m_folder) == before) << "a file was created, removed or changed";
                continue;
            }
            EXPECT_EQ(readBytes(m_folder / c.out).substr(0, 5), "%PDF-");
            EXPECT_NE(readBytes(m_folder / c.out), kOld) << "the report replaced the old one";
            if (before.contains(c.out)) {
                EXPECT_EQ(modeOf(m_folder / c.out), 0640u) << "the replaced file keeps its mode";
            }
        }
    }
}

// SIGXFSZ ends the tool in the middle of its write, as a kill -9 would: the old file stays whole,
// and the next run takes away what the killed one left.
TEST_F(PrintOutput, AToolKilledInTheMiddleOfItsWriteLeavesTheOldFile)
{
    for (const char* tool : {"trace-print", "legacy-print"}) {
        SCOPED_TRACE(tool);
        writeBytes(m_folder / "old.pdf", kOld);
        const auto killed = print(tool, "old.pdf", {kFullAfter, true});
        EXPECT_EQ(killed.signal, SIGXFSZ) << killed.errors;
        EXPECT_EQ(readBytes(m_folder / "old.pdf"), kOld);
        EXPECT_FALSE(temporaries().empty()) << "it was killed while writing beside the file";
        const auto again = print(tool, "old.pdf");
        EXPECT_EQ(again.exitCode, 0) << again.errors;
        EXPECT_EQ(readBytes(m_folder / "old.pdf").substr(0, 5), "%PDF-");
        EXPECT_TRUE(temporaries().empty()) << "the killed writer's temporary is gone";
    }
}

TEST_F(PrintOutput, ADashWritesTheReportToTheStandardOutput)
{
    for (const char* tool : {"trace-print", "legacy-print"}) {
        SCOPED_TRACE(tool);
        const auto before = stateOf(m_folder);
        const auto outcome = print(tool, "-");
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
        EXPECT_EQ(outcome.output.substr(0, 5), "%PDF-");
        EXPECT_TRUE(stateOf(m_folder) == before);
        EXPECT_TRUE(fs::is_empty(m_temporary)) << "the spooled report is removed";
    }
}

} // namespace
