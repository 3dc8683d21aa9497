// Every command-line tool against the inputs a user gets wrong: a missing file, a folder, an empty,
// text or random file, a name that is not UTF-8, a name too long, unknown options, options without
// their value and values that make no sense, an output that is one of the inputs. Each gives its
// message on the standard error, one line naming the file and the problem (and the usage for a
// wrong command line), exits 1 (2 for a wrong command line), writes nothing to the standard output
// and leaves the folder as it was.

#include "ToolRun.h"

#include "platform/com/Utf8.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace tool_test;

namespace {

const std::string kNotUtf8 = "bad\xff.sor";
// A damaged file under a name that is UTF-8 but for one byte.
const std::string kPartlyUtf8 = "cut-\xc3\xa9\xff.sor";
const std::string kTooLong = std::string(300, 'x') + ".sor";

class ToolConventions : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers(
            {"TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "EventSolver", "LegacySolver"});
    }

    void SetUp() override
    {
        m_root = duve::testing::makeScratchFolder("tool-conventions");
        m_folder = m_root / "work";
        m_temporary = m_root / "tmp";
        std::filesystem::create_directories(m_folder / "dir");
        std::filesystem::create_directories(m_temporary);
        useRuntimeFolderIn(m_root);
        const auto demo = readBytes(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"));
        writeBytes(m_folder / "good.sor", demo);
        writeBytes(m_folder / kNotUtf8, demo);
        // The trace by two more names: a hard link and a symbolic link.
        std::filesystem::create_hard_link(m_folder / "good.sor", m_folder / "hard.sor");
        std::filesystem::create_symlink("good.sor", m_folder / "soft.sor");
        writeBytes(m_folder / "cut.sor", demo.substr(0, 100));
        writeBytes(m_folder / kPartlyUtf8, demo.substr(0, 100));
        writeBytes(m_folder / "existing.sor", "a file the tool must not change\n");
        writeBytes(m_folder / "empty.trc", "");
        writeBytes(m_folder / "text.txt", "hello, this is no trace\n");
        std::string random;
        for (unsigned value = 12345; random.size() < 4096;) {
            value = value * 1103515245u + 12345u;
            random += static_cast<char>(value >> 16);
        }
        writeBytes(m_folder / "random.sor", random);
    }

    void TearDown() override { std::filesystem::remove_all(m_root); }

    ToolOutcome run(const std::string& tool, const std::vector<std::string>& arguments,
        const std::filesystem::path& input = "/dev/null")
    {
        return runIn(m_folder, m_temporary, tool, arguments, input);
    }

    std::filesystem::path m_root;
    std::filesystem::path m_folder;
    std::filesystem::path m_temporary;
};

struct BadInput {
    const char* tool;
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;                       // in the one line the tool prints
    std::filesystem::path input = "/dev/null"; // the standard input, a relative one in the work folder
};

std::vector<BadInput> badInputs()
{
    std::vector<BadInput> cases;
    // The tools that read one trace file, given a bad one.
    const struct {
        const char* tool;
        std::vector<std::string> before;
        std::vector<std::string> after;
        bool bytesKept; // it opens the file itself, by its bytes
    } readers[] = {
        {"trace-analyse", {}, {}, false},
        {"trace-analyse", {"--reference"}, {"good.sor"}, false},
        {"trace-convert", {}, {"existing.sor"}, false},
        {"sor-dump", {}, {}, true},
        {"tree-dump", {}, {}, true},
    };
    for (const auto& reader : readers) {
        const auto with = [&](const std::string& file) {
            auto arguments = reader.before;
            arguments.push_back(file);
            arguments.insert(arguments.end(), reader.after.begin(), reader.after.end());
            return arguments;
        };
        cases.push_back({reader.tool, with("missing.sor"), 1, "missing.sor: no such file"});
        cases.push_back({reader.tool, with("dir"), 1, "dir: is a directory"});
        cases.push_back({reader.tool, with("empty.trc"), 1, "empty.trc"});
        cases.push_back({reader.tool, with("text.txt"), 1, "text.txt"});
        cases.push_back({reader.tool, with("random.sor"), 1, "random.sor"});
        cases.push_back({reader.tool, with(kTooLong), 1, "File name too long"});
        if (!reader.bytesKept)
            cases.push_back({reader.tool, with(kNotUtf8), 1, "bad\\xFF.sor: the name is not valid UTF-8"});
        if (reader.before.empty())
            cases.push_back({reader.tool, with("--bogus"), 2, "unknown option --bogus"});
    }
    const std::vector<BadInput> more = {
        {"trace-analyse", {}, 2, "no file named"},
        {"trace-analyse", {"good.sor", "--reference"}, 2, "--reference needs a value"},
        {"trace-analyse", {"good.sor", "good.sor"}, 2, "one file at a time"},
        {"trace-convert", {"good.sor"}, 2, "name an input and an output file"},
        {"trace-convert", {"good.sor", "out"}, 2, "cannot tell the output format of 'out'"},
        {"trace-convert", {"good.sor", "out.sor", "--format"}, 2, "--format needs a value"},
        {"trace-convert", {"good.sor", "out.sor", "--format", "bogus"}, 2,
            "unknown format 'bogus'; one of trc, sor, sor100, qvt250, qvt270, qvt290"},
        {"trace-convert", {"good.sor", "dir", "--format", "sor"}, 1, "dir: is a directory"},
        {"trace-convert", {"good.sor", "nowhere/out.sor"}, 1, "nowhere/out.sor: the folder nowhere does not exist"},
        {"trace-convert", {"good.sor", "good.sor/out.sor"}, 1, "good.sor/out.sor: cannot be written (Not a directory)"},
        {"trace-convert", {"good.sor", kNotUtf8}, 1, "bad\\xFF.sor: the name is not valid UTF-8"},
        {"trace-convert", {"good.sor", kTooLong}, 1, "File name too long"},
        {"sor-dump", {}, 2, "name one file"},
        {"sor-dump", {"good.sor", "good.sor"}, 2, "name one file"},
        {"tree-dump", {}, 2, "name one file"},
        {"make-demo-trace", {}, 2, "name one output file"},
        {"make-demo-trace", {"--bogus"}, 2, "unknown option --bogus"},
        {"make-demo-trace", {"dir"}, 1, "dir: is a directory"},
        {"make-demo-trace", {"nowhere/demo.sor"}, 1, "the folder nowhere does not exist"},
        {"make-demo-trace", {kNotUtf8}, 1, "bad\\xFF.sor: the name is not valid UTF-8"},
        {"make-demo-trace", {kTooLong}, 1, "File name too long"},
        {"make-demo-trace", {"a.sor", "b.sor"}, 2, "name one output file"},
        {"make-demo-trace", {"--samples"}, 2, "--samples needs a value"},
        {"make-demo-trace", {"--samples", "1023", "a.sor"}, 2, "--samples takes a whole number from 1024 to 1048576"},
        {"make-demo-trace", {"--samples", "1048577", "a.sor"}, 2, "--samples takes a whole number"},
        {"make-demo-trace", {"--samples", "4k", "a.sor"}, 2, "--samples takes a whole number"},
        // Refused before the instrument is touched.
        {"trace-acquire", {"--time", "0.5"}, 2, "--time needs whole seconds from 1 to 3600, not '0.5'"},
        {"trace-acquire", {"--time", "0"}, 2, "--time needs whole seconds from 1 to 3600, not '0'"},
        {"trace-acquire", {"--time", "1e30"}, 2, "--time needs whole seconds from 1 to 3600, not '1e30'"},
        {"trace-acquire", {"--time", "3601"}, 2, "--time needs whole seconds from 1 to 3600"},
        {"trace-acquire", {"--time", "99999999999999999999"}, 2, "--time needs whole seconds"},
        {"trace-acquire", {"--hold", "-1"}, 2, "--hold needs whole seconds from 0 to 86400, not '-1'"},
        {"trace-acquire", {"--hold", "2.5"}, 2, "--hold needs whole seconds"},
        {"trace-acquire", {"--range", "nan"}, 2, "--range needs a positive number, not 'nan'"},
        {"trace-acquire", {"--pulse", "inf"}, 2, "--pulse needs a positive number, not 'inf'"},
        {"trace-acquire", {"--wavelength", "-1310"}, 2, "--wavelength needs a positive number"},
        {"trace-acquire", {"--time"}, 2, "--time needs a value"},
        {"trace-acquire", {"--bogus"}, 2, "unknown option --bogus"},
        {"trace-acquire", {"stray"}, 2, "unexpected argument 'stray'"},
        {"trace-acquire", {"--out", "trace.txt"}, 2, "--out names a .trc or .sor file, not trace.txt"},
        {"trace-acquire", {"--out", "nowhere/a.trc"}, 1, "nowhere/a.trc: the folder nowhere does not exist"},
        {"trace-acquire", {"--out", "good.sor/a.trc"}, 1, "good.sor/a.trc: cannot be written (Not a directory)"},
        {"trace-acquire", {"--out", kNotUtf8}, 1, "bad\\xFF.sor: the name is not valid UTF-8"},
        {"trace-acquire", {"--out", kTooLong}, 1, "File name too long"},
        {"trace-acquire", {"--out", "a.trc", "--out", "dir/sub/b.sor"}, 1, "dir/sub/b.sor: the folder dir/sub does not exist"},
        {"regsvr", {"--bogus"}, 2, "regsvr: unknown option --bogus\nusage: regsvr"},
        {"regsvr", {"-u"}, 2, "regsvr: name the server libraries\nusage: regsvr"},
        {"regsvr", {"missing.so"}, 1, "cannot load"},
        {"device-agent", {"--bogus"}, 2, "unknown option --bogus"},
        {"device-agent", {"--address", "999.0.0.1"}, 2, "--address needs four numbers of 0 to 255"},
        {"setup-dump", {}, 2, "name one file"},
        {"setup-dump", {"--kind"}, 2, "--kind needs a value"},
        {"setup-dump", {"--kind", "bogus", "x.cfg"}, 2, "no kind bogus"},
        {"setup-dump", {"-"}, 2, "name it with --kind"},
        {"setup-dump", {"--kind", "cables", "missing.cfg"}, 1, "missing.cfg: no such file"},
        {"setup-dump", {"--kind", "cables", "dir"}, 1, "dir: is a directory"},
        {"setup-dump", {"--kind", "cables", "empty.trc"}, 1, "the file ends 2 byte(s) early"},
        {"setup-dump", {"--kind", "general", "random.sor"}, 1, "which this program does not read"},
        {"setup-dump", {"text.txt"}, 1, "text.txt: not a setup file this tool knows by its name (try --kind)"},
        {"reg", {}, 2, "name a command and a key"},
        {"reg", {"query", "HKXX\\Software", "/v", "A"}, 2, "no registry root in HKXX"},
        {"reg", {"remove", "HKLM\\Software", "/v", "A"}, 2, "no command remove"},
    };
    for (const char* tool : {"trace-print", "legacy-print"}) {
        const std::vector<BadInput> print = {
            {tool, {}, 2, "no file named"},
            {tool, {"good.sor"}, 2, "--out names the PDF file to write, or --printer the printer"},
            {tool, {"good.sor", "--out", "a.pdf", "--printer", "P"}, 2, "--out names the PDF file to write"},
            {tool, {"good.sor", "--out", "a.pdf", "--style", "bold"}, 2,
                "--style takes normal, compressed or light, not bold"},
            {tool, {"good.sor", "good.sor", "--out", "a.pdf"}, 2,
                std::string(tool) == "trace-print" ? "several files go with --style light" : "one file at a time"},
            {tool, {"good.sor", "--bogus"}, 2, "unknown option --bogus"},
            {tool, {"missing.sor", "--out", "a.pdf"}, 1, "missing.sor: no such file"},
            {tool, {"good.sor", "--out", "dir"}, 1, "dir: is a directory"},
            {tool, {"good.sor", "--out", "nowhere/a.pdf"}, 1, "nowhere/a.pdf: the folder nowhere does not exist"},
            {tool, {"good.sor", "--out", kNotUtf8}, 1, "bad\\xFF.sor: the name is not valid UTF-8"},
            {tool, {"random.sor", "--out", "a.pdf"}, 1, "random.sor"},
        };
        cases.insert(cases.end(), print.begin(), print.end());
    }
    // An output that is an input, under its name, a hard link or a symbolic link, or given as the
    // standard input: refused before any work, so that the input stays as it was.
    for (const char* out : {"good.sor", "hard.sor", "soft.sor"}) {
        const std::string refused = std::string(out)
            + ": is the same file as the input good.sor; an output is never written over an input";
        const std::vector<BadInput> overInput = {
            {"trace-convert", {"good.sor", out, "--format", "qvt250"}, 1, refused},
            {"trace-print", {"good.sor", "--out", out}, 1, refused},
            {"trace-print", {"random.sor", "--reference", "good.sor", "--out", out}, 1, refused},
            {"trace-print", {"random.sor", "--style", "light", "--cover", "good.sor", "--out", out}, 1, refused},
            {"legacy-print", {"good.sor", "--out", out}, 1, refused},
            {"legacy-print14", {"good.sor", "--out", out}, 1, refused},
            {"trace-acquire", {"--link", "good.sor", "--out", out}, 1, refused},
            {"trace-acquire", {"--config", "good.sor", "--out", out}, 1, refused},
            {"trace-convert", {"-", out, "--format", "qvt250"}, 1,
                std::string(out) + ": is the same file as the standard input", "good.sor"},
            {"trace-print", {"-", "--out", out}, 1, std::string(out) + ": is the same file as the standard input",
                "good.sor"},
        };
        cases.insert(cases.end(), overInput.begin(), overInput.end());
    }
    // The messages name the standard input by its name, not its temporary copy, and show a name that
    // is not UTF-8 with its bytes as \xNN.
    const std::vector<BadInput> shown = {
        {"sor-dump", {"-"}, 1, "sor-dump: standard input: Map: a string without its terminating NUL", "cut.sor"},
        {"trace-analyse", {"-"}, 1, "trace-analyse: standard input: ", "cut.sor"},
        {"trace-convert", {"-", "out.sor"}, 1, "trace-convert: standard input: ", "cut.sor"},
        {"sor-dump", {kPartlyUtf8}, 1, "sor-dump: cut-\xc3\xa9\\xFF.sor: Map: "},
        {"tree-dump", {kPartlyUtf8}, 1, "tree-dump: cut-\xc3\xa9\\xFF.sor: "},
        {"trace-acquire", {"--link", kNotUtf8}, 1, "trace-acquire: bad\\xFF.sor: holds binary data, not text"},
        {"trace-acquire", {"--config", kPartlyUtf8}, 1, "trace-acquire: cut-\xc3\xa9\\xFF.sor: holds binary data"},
        {"trace-acquire", {"--link", "missing.link"}, 1, "trace-acquire: missing.link: no such file"},
        {"trace-acquire", {"--config", "missing.cfg"}, 1, "trace-acquire: missing.cfg: no such file"},
        {"trace-acquire", {"--link", "dir"}, 1, "trace-acquire: dir: is a directory"},
        {"trace-acquire", {"--link", "-"}, 2, "--config and --link name a file, not the standard input"},
    };
    cases.insert(cases.end(), shown.begin(), shown.end());
    // Several files and a reference: each checked before any work.
    const std::vector<BadInput> several = {
        {"trace-print", {"good.sor", "--reference"}, 2, "--reference needs a value"},
        {"trace-print", {"-", "-", "--style", "light", "--out", "a.pdf"}, 2,
            "the standard input (-) can be named once"},
        {"trace-print", {"-", "--reference", "-", "--out", "a.pdf"}, 2, "the standard input (-) can be named once"},
        {"trace-print", {"good.sor", "missing.sor", "--style", "light", "--out", "a.pdf"}, 1,
            "missing.sor: no such file"},
        {"trace-print", {"good.sor", "--reference", "missing.sor", "--out", "a.pdf"}, 1, "missing.sor: no such file"},
        {"trace-print", {"good.sor", "--reference", "dir", "--out", "a.pdf"}, 1, "dir: is a directory"},
        {"trace-print", {"good.sor", "--reference", "random.sor", "--out", "a.pdf"}, 1, "random.sor"},
    };
    cases.insert(cases.end(), several.begin(), several.end());
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

std::string commandOf(const BadInput& c)
{
    std::string command = c.tool;
    for (const auto& argument : c.arguments)
        command += " " + argument.substr(0, 40);
    return command;
}

TEST_F(ToolConventions, EachBadInputGivesItsMessageAndExitCodeAndLeavesTheFolderAsItWas)
{
    for (const auto& c : badInputs()) {
        SCOPED_TRACE(commandOf(c));
        const auto before = stateOf(m_folder);
        const auto outcome = run(c.tool, c.arguments, c.input.is_relative() ? m_folder / c.input : c.input);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
        EXPECT_TRUE(outcome.errors.starts_with(std::string(c.tool) + ": ")) << outcome.errors;
        EXPECT_TRUE(isUtf8(outcome.errors)) << "a name's bytes printed as they are";
        EXPECT_EQ(outcome.errors.find(m_temporary.string()), std::string::npos) << "a temporary copy named";
        // The print tools report the print states of a job before its failure.
        const bool reportsStates = std::string(c.tool) == "trace-print" || std::string(c.tool) == "legacy-print";
        if (c.exitCode == 1 && std::string(c.tool) != "regsvr" && !reportsStates) {
            EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
            EXPECT_EQ(outcome.errors.find("0x"), std::string::npos) << "no bare code: " << outcome.errors;
        }
        EXPECT_TRUE(outcome.output.empty()) << outcome.output;
        EXPECT_TRUE(stateOf(m_folder) == before) << "a file was created, removed or changed";
        EXPECT_TRUE(std::filesystem::is_empty(m_temporary)) << "a temporary file was left";
    }
}

TEST_F(ToolConventions, HelpPrintsTheUsageToTheStandardOutputAndDoesNothingElse)
{
    for (const char* tool : {"trace-acquire", "trace-analyse", "trace-convert", "sor-dump", "tree-dump",
             "make-demo-trace", "regsvr", "device-agent", "setup-dump", "reg", "trace-print", "legacy-print"}) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(tool) + " " + help);
            const auto before = stateOf(m_folder);
            const auto outcome = run(tool, {help});
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_TRUE(outcome.output.starts_with("usage: ")) << outcome.output;
            EXPECT_TRUE(outcome.errors.empty()) << outcome.errors;
            EXPECT_TRUE(stateOf(m_folder) == before) << "make-demo-trace once wrote a file called --help";
        }
    }
}

// The windowed programs too, run without a display so that nothing they open could show: asked
// how they are run, each names itself in its usage on the standard output, ends with 0 and leaves
// the folders as they were.
TEST_F(ToolConventions, EveryWindowedProgramSaysItsUsageWhenAskedAndOpensNothing)
{
    ::unsetenv("DISPLAY");
    for (const char* program : {"Duve", "MonitorOrca", "EHLogSkeleton", "rera-shell", "duve-explore", "control-gallery",
             "controls-gallery", "data-pages-demo", "display-dialogs-gallery", "docview-demo", "file-browsers-gallery",
             "file-dialog-demo", "legacy-print14", "print-setup-gallery", "print-setup-gallery14", "result-pages-demo",
             "ruro-gallery", "services-gallery", "setup-gallery", "windemo"}) {
        for (const char* help : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(program) + " " + help);
            const auto before = stateOf(m_folder);
            const auto outcome = run(program, {help});
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_TRUE(outcome.output.starts_with("usage: " + std::string(program) + " ")) << outcome.output;
            EXPECT_TRUE(outcome.errors.empty()) << outcome.errors;
            EXPECT_TRUE(stateOf(m_folder) == before);
            EXPECT_TRUE(std::filesystem::is_empty(m_temporary)) << "a temporary file was left";
        }
    }
}

// No trace file of any format is as large as a gigabyte, and a device gives bytes for ever: each
// reader refuses both at once, holding no more than the bound, instead of reading all it is given.
TEST_F(ToolConventions, EachReaderRefusesAHugeFileAndAnEndlessDeviceWithinItsBound)
{
    // Outside the work folder, whose state the test takes byte by byte.
    const auto huge = (m_root / "huge.sor").string();
    writeBytes(huge, "");
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 30);
    constexpr long kMostKb = 512 * 1024; // far below the gigabyte
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        std::string message;
        std::filesystem::path input = "/dev/null";
    } cases[] = {
        {"sor-dump", {huge}, "larger than any trace file"},
        {"sor-dump", {"/dev/zero"}, "/dev/zero: Map: 0 blocks listed"},
        {"sor-dump", {"-"}, "the standard input is larger than any file this tool reads", "/dev/zero"},
        {"tree-dump", {huge}, "larger than any tree file"},
        {"tree-dump", {"/dev/zero"}, "tree-file magic"},
        {"trace-analyse", {huge}, "is larger than any trace file"},
        {"trace-analyse", {"/dev/zero"}, "is no file but a device or pipe"},
        {"trace-analyse", {"-"}, "the standard input is larger than any file this tool reads", "/dev/zero"},
        {"trace-convert", {huge, "out.sor"}, "is larger than any trace file"},
        {"trace-convert", {"/dev/zero", "out.sor"}, "is no file but a device or pipe"},
        {"setup-dump", {"--kind", "cables", huge}, "the file is larger than any setup file"},
        {"setup-dump", {"--kind", "cables", "/dev/zero"}, "the file is larger than any setup file"},
        {"setup-dump", {"--kind", "acquisition-settings", "/dev/zero"}, "CAcquisitionSettings"},
        {"setup-dump", {"--kind", "cables", "-"}, "the standard input is larger than any file this tool reads", "/dev/zero"},
        {"trace-print", {huge, "--out", "a.pdf"}, "is larger than any trace file"},
        {"legacy-print", {huge, "--out", "a.pdf"}, "huge.sor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments.back());
        const auto before = stateOf(m_folder);
        const auto outcome = run(c.tool, c.arguments, c.input);
        EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
        EXPECT_LT(outcome.peakMemoryKb, kMostKb) << "read what it was given";
        EXPECT_TRUE(stateOf(m_folder) == before);
        EXPECT_TRUE(std::filesystem::is_empty(m_temporary)) << "a temporary file was left";
    }
}

// A link or platform configuration file holds a few kilobytes: one larger than any settings file
// can be is refused unread, and a device that gives bytes for ever is read no further than that,
// in a fraction of the memory the whole would take. The device is the test's own node.
TEST_F(ToolConventions, ALinkOrConfigurationFileIsReadNoFurtherThanTheLargestSettingsFile)
{
    const auto huge = (m_root / "huge.link").string();
    writeBytes(huge, "");
    std::filesystem::resize_file(huge, std::uintmax_t(1) << 30);
    const auto zero = (m_root / "zero").string();
    const bool device = ::mknod(zero.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0;
    // The peak a child reports includes this process's own, taken over before the tool starts: the
    // bound is on what the tool takes beyond a run that reads a small file.
    constexpr long kMoreKb = 100 * 1024;
    const std::string refused = "is larger than any such file (16 MB)";
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        bool onDevice;
    } cases[] = {
        {"trace-acquire", {"--link", huge}, false},
        {"trace-acquire", {"--config", huge}, false},
        {"device-agent", {"--link", huge}, false},
        {"trace-acquire", {"--link", zero}, true},
        {"trace-acquire", {"--config", zero}, true},
        {"device-agent", {"--link", zero}, true},
        {"device-agent", {"--config", zero}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments[0] + " " + c.arguments[1]);
        if (c.onDevice && !device) {
            std::printf("no device of the test's own here: %s\n", std::strerror(errno));
            continue;
        }
        const auto small = run(c.tool, {c.arguments[0], "text.txt"});
        const auto outcome = run(c.tool, c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(refused), std::string::npos) << outcome.errors;
        EXPECT_LT(outcome.peakMemoryKb, small.peakMemoryKb + kMoreKb) << "read on past the bound";
        EXPECT_TRUE(std::filesystem::is_empty(m_temporary)) << "a temporary file was left";
    }
}

// A FIFO nobody writes where a reader looks for a file, such as Duve's working context or a
// document's file of it, is answered at once with its name and the reason, never waited on, and
// stays as it was.
TEST_F(ToolConventions, EachReaderAnswersAFifoNobodyWritesAtOnce)
{
    // Outside the work folder, whose state the test takes byte by byte.
    const auto context = m_root / "DuveContextual.cfg";
    const auto copy = m_root / "DuveContextual.cfg_F_0";
    for (const auto& fifo : {context, copy})
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0) << std::strerror(errno);
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {"tree-dump", {context}, "DuveContextual.cfg: image 1 at byte 0: the file holds 0 bytes"},
        {"tree-dump", {copy}, "DuveContextual.cfg_F_0: image 1 at byte 0: the file holds 0 bytes"},
        {"sor-dump", {copy}, "DuveContextual.cfg_F_0: Map: "},
        {"trace-analyse", {copy}, "DuveContextual.cfg_F_0\" is no file but a device or pipe"},
        {"trace-convert", {copy, "out.sor"}, "DuveContextual.cfg_F_0\" is no file but a device or pipe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.arguments[0]);
        const auto before = stateOf(m_folder);
        const auto outcome = run(c.tool, c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
        EXPECT_NE(outcome.errors.find(c.message), std::string::npos) << outcome.errors;
        EXPECT_TRUE(stateOf(m_folder) == before);
        EXPECT_TRUE(std::filesystem::is_fifo(c.arguments[0]));
    }
}

// A FIFO or a device where the registry's hive belongs: every program that reads the registry
// names the hive and the reason at once, none waits on it or reads on without end, and a write is
// refused, leaving the node as it was. The registry folder is the test's own.
TEST_F(ToolConventions, EveryProgramNamesAHiveThatIsNoFileAtOnceAndChangesNothing)
{
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
    } hives[] = {
        {"a FIFO nobody writes", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
            std::filesystem::file_type::fifo},
        {"a device of endless zeros",
            [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
            std::filesystem::file_type::character},
    };
    const struct {
        const char* tool;
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    } programs[] = {
        {"reg", {"query", "HKLM\\Software\\Rera\\shell\\1.0", "/v", "DataPath"}, 1, "has no value DataPath"},
        {"reg", {"add", "HKLM\\Software\\Rera\\shell\\1.0", "/v", "DataPath", "/d", "/data/"}, 1,
            "it is no file but a device or pipe\nreg: HKLM\\Software\\Rera\\shell\\1.0: cannot be written"},
        {"regsvr", {"--list"}, 0, "0 classes registered in"},
        {"trace-analyse", {"good.sor"}, 1, " is not registered in "},
    };
    const std::string saved = std::getenv("DUVE_REGISTRY_DIR") ? std::getenv("DUVE_REGISTRY_DIR") : "";
    const auto registryFolder = m_root / "registry";
    const auto hive = registryFolder / "HKLM.reg";
    ::setenv("DUVE_REGISTRY_DIR", registryFolder.c_str(), 1);
    for (const auto& kind : hives) {
        for (const auto& program : programs) {
            SCOPED_TRACE(std::string(kind.what) + ": " + program.tool + " " + program.arguments[0]);
            std::filesystem::remove_all(registryFolder);
            std::filesystem::create_directories(registryFolder);
            kind.make(hive);
            const auto before = stateOf(m_folder);
            const auto outcome = run(program.tool, program.arguments);
            EXPECT_EQ(outcome.exitCode, program.exitCode) << outcome.errors;
            EXPECT_NE(outcome.errors.find(
                          "registry: cannot read " + hive.string() + " (it is no file but a device or pipe)"),
                std::string::npos)
                << outcome.errors;
            EXPECT_NE((outcome.errors + outcome.output).find(program.message), std::string::npos) << outcome.errors;
            EXPECT_EQ(std::filesystem::status(hive).type(), kind.type) << "left as it was";
            for (const auto& entry : std::filesystem::directory_iterator(registryFolder))
                EXPECT_FALSE(entry.path().filename().string().starts_with("HKLM.reg.")) << entry.path();
            EXPECT_TRUE(stateOf(m_folder) == before);
        }
    }
    ::setenv("DUVE_REGISTRY_DIR", saved.c_str(), 1);
}

// A damaged trace of the older native format is refused with what its reader found, not with the
// system's text of a device that cannot be read.
TEST_F(ToolConventions, ADamagedOlderTraceSaysWhatIsWrongWithIt)
{
    ASSERT_EQ(run("trace-convert", {"good.sor", "whole.qvt270", "--format", "qvt270"}).exitCode, 0);
    const auto whole = readBytes(m_folder / "whole.qvt270");
    auto flipped = whole;
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0xFF);
    flipped[whole.size() / 2 + 1] = static_cast<char>(flipped[whole.size() / 2 + 1] ^ 0x55);
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() / 3), "is damaged: the file ends in the section at byte "},
        {"a section that does not decode", flipped, "is damaged: the compressed data of the section at byte "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(m_folder / "damaged.qvt270", c.bytes);
        const auto outcome = run("trace-analyse", {"damaged.qvt270"});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.errors.find("The file \"damaged.qvt270\" " + c.message), std::string::npos) << outcome.errors;
        EXPECT_EQ(outcome.errors.find("specified device"), std::string::npos) << outcome.errors;
    }
}

// A tree file (a native trace, the older tree layout) whose header gives a version no tree file
// has, or whose tree lacks a value every file of the layout holds, is refused with what its reader
// found, not with "Catastrophic failure" or a bare code ("Application error.  Code: 8007000d").
// The damage is made here: three of the four bytes of each image's version, a node's kind, or a
// key's name changed by a letter.
TEST_F(ToolConventions, ADamagedTreeFileSaysWhatItsReaderFound)
{
    const auto corpus = duve::testing::inSource("files/TraceFileIO/tests/fuzz/corpus/qvt270/bidirectional.qvt270");
    writeBytes(m_folder / "pair.qvt270", readBytes(corpus));
    ASSERT_EQ(run("trace-convert", {"pair.qvt270", "pair.trc"}).exitCode, 0);
    ASSERT_EQ(run("trace-convert", {"pair.qvt270", "pair.qvt290"}).exitCode, 0);
    ASSERT_EQ(run("trace-convert", {"good.sor", "good.qvt290"}).exitCode, 0);
    const auto plain = readBytes(
        duve::testing::inSource("files/TraceTranscoder/tests/fuzz/corpus/older/pair-plain.qvt290"));
    writeBytes(m_folder / "plain.qvt290", plain);
    ASSERT_EQ(run("trace-convert", {"plain.qvt290", "plain.trc"}).exitCode, 0) << "the undamaged file reads";

    struct Damaged {
        std::string what;
        std::string bytes;
        std::string message;
    };
    std::vector<Damaged> cases;
    for (const char* file : {"pair.trc", "pair.qvt290", "good.qvt290", "plain.qvt290"}) {
        const auto whole = readBytes(m_folder / file);
        for (const std::string magic : {"AppReg File Format", "AppReg Format Ex  "}) {
            for (auto at = whole.find(magic); at != std::string::npos; at = whole.find(magic, at + 1)) {
                auto bytes = whole;
                // Little-endian at 20: the low byte stays, 0x2A7F1201 and up.
                bytes.replace(at + 21, 3, "\x12\x7F\x2A");
                const auto version = 0x2A7F1200u + static_cast<unsigned char>(whole[at + 20]);
                cases.push_back({std::string(file) + ", the image at byte " + std::to_string(at), bytes,
                    "The tree-file header gives version " + std::to_string(version)
                        + "; this program reads versions up to 2."});
            }
        }
    }
    // The plain body follows the 36-byte header: the root's table at the offset its second word
    // gives, whose first entry is the offset of the first node's record: its name's offset, its kind.
    const auto word = [](const std::string& bytes, std::size_t at) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, sizeof value);
        return value;
    };
    constexpr std::size_t kBody = 36;
    auto strangeKind = plain;
    const auto record = kBody + word(plain, kBody + word(plain, kBody + 4));
    ASSERT_LT(record + 8, plain.size());
    strangeKind[record + 4] = 7;
    cases.push_back({"plain.qvt290, its first node of kind 7", strangeKind,
        "The node \"DUVE TESTS\" is of kind 7, which no tree file holds."});
    // The reader goes on past a fibre that fails: the last one's is the failure it reports.
    auto renamed = plain;
    const auto key = renamed.rfind("HIGH GAIN NOISE RMS");
    ASSERT_NE(key, std::string::npos);
    renamed[key + 18] = 'X';
    cases.push_back({"plain.qvt290, the last trace's noise key renamed", renamed,
        "The file \"damaged\" is damaged: a value that every file of its layout holds is missing or out of range."});
    ASSERT_GE(cases.size(), 7u) << "each file has its images";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(m_folder / "damaged", c.bytes);
        const auto outcome = run("trace-analyse", {"damaged"});
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.errors, "trace-analyse: damaged: " + c.message + "\n");
    }
}

// A link or configuration file that is a FIFO nobody writes, or a device that gives nothing, is
// named for what it is rather than read as an empty file (a link without its end, a platform
// without its modules). The nodes are the test's own.
TEST_F(ToolConventions, ALinkOrConfigurationThatIsNoFileIsNamedForWhatItIs)
{
    const auto fifo = m_root / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const auto null = m_root / "null";
    const bool device = duve::testing::makeMemoryDevice(null, 3);
    if (!device)
        std::printf("no device of the test's own here: %s\n", std::strerror(errno));
    for (const char* option : {"--link", "--config"}) {
        for (const auto& node : {fifo, null}) {
            SCOPED_TRACE(std::string(option) + " " + node.filename().string());
            if (node == null && !device)
                continue;
            const auto outcome = run("trace-acquire", {option, node.string()});
            EXPECT_EQ(outcome.exitCode, 1);
            EXPECT_EQ(outcome.errors,
                "trace-acquire: " + node.string()
                    + ": is no file but a device or pipe, and nothing was written to it\n");
        }
    }
}

TEST_F(ToolConventions, ADashReadsTheStandardInputOrWritesTheStandardOutput)
{
    const auto good = m_folder / "good.sor";
    const auto dumped = run("sor-dump", {"-"}, good);
    EXPECT_EQ(dumped.exitCode, 0) << dumped.errors;
    EXPECT_EQ(dumped.output, run("sor-dump", {"good.sor"}).output);

    const auto converted = run("trace-convert", {"-", "-", "--format", "sor"}, good);
    EXPECT_EQ(converted.exitCode, 0) << converted.errors;
    EXPECT_TRUE(converted.output.starts_with(std::string("Map\0", 4))) << "a SOR 2.00 file";
    ASSERT_EQ(run("trace-convert", {"good.sor", "copy.sor"}).exitCode, 0);
    EXPECT_EQ(converted.output, readBytes(m_folder / "copy.sor"));

    const auto made = run("make-demo-trace", {"-"});
    EXPECT_EQ(made.exitCode, 0) << made.errors;
    EXPECT_TRUE(made.output.starts_with(std::string("Map\0", 4)));
    EXPECT_TRUE(std::filesystem::is_empty(m_temporary)) << "the spooled streams are removed";
}

TEST_F(ToolConventions, ToolsThatOpenFilesThemselvesKeepANameThatIsNotUtf8)
{
    const auto outcome = run("sor-dump", {kNotUtf8});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors;
    EXPECT_EQ(outcome.output, run("sor-dump", {"good.sor"}).output);
}

TEST_F(ToolConventions, AFileThatCannotBeReadIsNamedWithTheReason)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    std::filesystem::permissions(m_folder / "good.sor", std::filesystem::perms::none);
    for (const char* tool : {"trace-analyse", "sor-dump", "tree-dump"}) {
        const auto outcome = run(tool, {"good.sor"});
        EXPECT_EQ(outcome.exitCode, 1) << tool;
        EXPECT_NE(outcome.errors.find("good.sor: cannot be read (Permission denied)"), std::string::npos)
            << outcome.errors;
    }
}

// Run against an empty registry, a tool names the class it misses, where it looked and how to
// register it.
TEST_F(ToolConventions, AClassThatIsNotRegisteredIsNamedWithHowToRegisterIt)
{
    const std::string saved = std::getenv("DUVE_REGISTRY_DIR") ? std::getenv("DUVE_REGISTRY_DIR") : "";
    const auto empty = m_root / "empty-registry";
    ::setenv("DUVE_REGISTRY_DIR", empty.c_str(), 1);
    const auto analysed = run("trace-analyse", {"good.sor"});
    const auto acquired = run("trace-acquire", {"--time", "1"});
    ::setenv("DUVE_REGISTRY_DIR", saved.c_str(), 1);
    EXPECT_EQ(analysed.exitCode, 1);
    EXPECT_NE(analysed.errors.find("trace-analyse: class {"), std::string::npos) << analysed.errors;
    EXPECT_EQ(acquired.exitCode, 1);
    EXPECT_NE(acquired.errors.find("trace-acquire: binding Rera.Instrument:addr(0.0.0.1):no_hosted: a class it needs"),
        std::string::npos)
        << acquired.errors;
    for (const auto* outcome : {&analysed, &acquired}) {
        EXPECT_NE(outcome->errors.find(" is not registered in " + empty.string() + "; register the build's component "
                                                                                     "servers there with regsvr"),
            std::string::npos)
            << outcome->errors;
    }
}

// ./run.sh answers --help without building anything, and refuses what it does not take, naming
// the problem before the usage.
TEST_F(ToolConventions, RunScriptPrintsItsUsageWithoutBuilding)
{
    const auto script = duve::testing::inSource("run.sh").string();
    const struct {
        std::vector<std::string> arguments;
        int exitCode;
        std::string problem;
    } cases[] = {
        {{script, "--help"}, 0, ""},
        {{script, "-h"}, 0, ""},
        {{script, "--bogus"}, 2, "unknown option --bogus"},
        {{script, "a", "b"}, 2, "one file at a time"},
        {{script, "--acquire", "extra"}, 2, "--acquire takes no argument (given: extra)"},
        {{script, "--analyse"}, 2, "--analyse takes one file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const auto outcome = runIn(m_folder, m_temporary, "/bin/bash", c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.errors;
        EXPECT_NE((c.exitCode ? outcome.errors : outcome.output).find("usage: ./run.sh"), std::string::npos);
        if (!c.problem.empty()) {
            EXPECT_EQ(outcome.errors.rfind("run.sh: " + c.problem + "\n", 0), 0u) << outcome.errors;
        }
    }
}

} // namespace
