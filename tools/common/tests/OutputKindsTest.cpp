// Whatever stands where a writing tool is told to write: a file is replaced, a link's target is
// written and the link kept, a device or a FIFO with a reader takes the report and stays what it
// was, and a full device, a FIFO nobody reads, a socket or a folder is a failure that names the
// reason and leaves the node as it was. The devices are the test's own, made in its folder.

#include "ToolRun.h"

#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tool_test;

namespace {

namespace fs = std::filesystem;

// An earlier report, which the print tools replace as the others replace any file.
const std::string kOld = "%PDF-1.4\n% the user's earlier file\n";

// A reader of the FIFO from before the tool starts until the tool has ended.
class FifoReader {
public:
    // No reader for an empty path.
    explicit FifoReader(const fs::path& fifo)
    {
        // Open without waiting for a writer; the reader is there when the tool opens the FIFO.
        m_fd = fifo.empty() ? -1 : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd >= 0 && ::pipe2(m_stop, O_CLOEXEC) == 0)
            m_thread = std::thread([this] { drain(); });
    }
    ~FifoReader() { finish(); }

    // What the FIFO carried, once the tool has ended.
    const std::string& finish()
    {
        if (!m_thread.joinable())
            return m_bytes;
        ::close(m_stop[1]);
        m_thread.join();
        ::close(m_stop[0]);
        ::close(m_fd);
        return m_bytes;
    }

private:
    // Reads what comes until told to stop, then what is left. Once the writer has hung up the FIFO
    // stays ready, so it is no longer waited on.
    void drain()
    {
        for (bool stopping = false, hungUp = false; !stopping;) {
            pollfd waits[] = {{hungUp ? -1 : m_fd, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
            if (::poll(waits, 2, -1) < 0 && errno != EINTR)
                return;
            stopping = waits[1].revents != 0;
            hungUp = hungUp || (waits[0].revents & POLLHUP) != 0;
            takeWhatIsThere();
        }
    }

    void takeWhatIsThere()
    {
        char chunk[65536];
        for (ssize_t got = 0; (got = ::read(m_fd, chunk, sizeof chunk)) > 0;)
            m_bytes.append(chunk, static_cast<std::size_t>(got));
    }

    int m_fd = -1;
    int m_stop[2] = {-1, -1};
    std::thread m_thread;
    std::string m_bytes;
};

enum class Ends { Written, Failed, Refused }; // refused: before any work

struct Kind {
    const char* what;
    // Makes the node at `out` in `folder`; false where the process may not make it.
    std::function<bool(const fs::path& folder, const fs::path& out)> make;
    Ends ends;
    fs::file_type after;
    std::vector<std::string> messages = {}; // one of them in the tool's message
    bool reader = false;                    // a FIFO's reader is there
    fs::path holds = {};                    // the file that holds the output when written, in the folder
};

bool makeFile(const fs::path& path)
{
    writeBytes(path, kOld);
    return fs::exists(path);
}

std::vector<Kind> kinds()
{
    using Type = fs::file_type;
    const std::vector<std::string> full = {"No space left on the device"};
    return {
        {"a regular file", [](const fs::path&, const fs::path& out) { return makeFile(out); }, Ends::Written,
            Type::regular},
        {"a link to a file",
            [](const fs::path& folder, const fs::path& out) {
                return makeFile(folder / "file") && ::symlink("file", out.c_str()) == 0;
            },
            Ends::Written, Type::symlink, {}, false, "file"},
        {"a link to nothing yet",
            [](const fs::path&, const fs::path& out) { return ::symlink("later", out.c_str()) == 0; }, Ends::Written,
            Type::symlink, {}, false, "later"},
        {"a full device", [](const fs::path&, const fs::path& out) { return duve::testing::makeMemoryDevice(out, 7); },
            Ends::Failed, Type::character, full},
        {"a link to a full device",
            [](const fs::path& folder, const fs::path& out) {
                return duve::testing::makeMemoryDevice(folder / "full", 7) && ::symlink("full", out.c_str()) == 0;
            },
            Ends::Failed, Type::symlink, full},
        {"a null device", [](const fs::path&, const fs::path& out) { return duve::testing::makeMemoryDevice(out, 3); },
            Ends::Written, Type::character},
        {"a FIFO with a reader", [](const fs::path&, const fs::path& out) { return ::mkfifo(out.c_str(), 0666) == 0; },
            Ends::Written, Type::fifo, {}, true},
        {"a FIFO nobody reads", [](const fs::path&, const fs::path& out) { return ::mkfifo(out.c_str(), 0666) == 0; },
            Ends::Failed, Type::fifo, {"No process is on the other end of the pipe"}},
        {"a socket", [](const fs::path&, const fs::path& out) { return duve::testing::makeBoundSocket(out); },
            Ends::Refused, Type::socket, {"is a socket or a block device"}},
        {"a folder", [](const fs::path&, const fs::path& out) { return fs::create_directory(out); }, Ends::Refused,
            Type::directory, {"is a directory"}},
    };
}

struct Tool {
    const char* name;
    std::function<std::vector<std::string>(const std::string& out)> arguments;
    std::string magic; // how its output begins
};

std::vector<Tool> tools()
{
    const auto print = [](const std::string& out) { return std::vector<std::string> {"trace.sor", "--out", out}; };
    return {
        {"trace-print", print, "%PDF-"},
        {"legacy-print", print, "%PDF-"},
        {"legacy-print14", print, "%PDF-"},
        {"make-demo-trace", [](const std::string& out) { return std::vector<std::string> {out}; },
            std::string("Map\0", 4)},
        {"trace-convert",
            [](const std::string& out) { return std::vector<std::string> {"trace.sor", out, "--format", "sor"}; },
            std::string("Map\0", 4)},
    };
}

class OutputKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"InstrumentOrca", "ModuleOrca", "ModuleBusServer", "TraceStore",
            "HiveFile", "SorCodec", "TraceTranscoder", "EventSolver", "LegacySolver"});
    }

    void SetUp() override
    {
        m_temporary = m_root.path() / "tmp";
        fs::create_directories(m_temporary);
        useRuntimeFolderIn(m_root.path());
        m_trace = readBytes(duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor"));
    }

    // A work folder of its own for each case, holding the trace the tools read.
    fs::path freshFolder(const std::string& name)
    {
        const auto folder = m_root.path() / name;
        fs::create_directories(folder);
        writeBytes(folder / "trace.sor", m_trace);
        return folder;
    }

    // The node made at `out`; false (and a note) where it cannot be made here.
    static bool make(const Kind& kind, const fs::path& folder, const fs::path& out)
    {
        if (kind.make(folder, out))
            return true;
        std::printf("not made here (%s): %s\n", std::strerror(errno), kind.what);
        return false;
    }

    // What the tool left where it was told to write, against what the kind says.
    static void expectOutput(const Kind& kind, const fs::path& folder, const fs::path& out, const std::string& magic,
        const std::string& carried)
    {
        EXPECT_EQ(static_cast<int>(fs::symlink_status(out).type()), static_cast<int>(kind.after))
            << "the node at the name is of the kind it was";
        const auto holder = kind.holds.empty() ? out : folder / kind.holds;
        const auto written = kind.ends == Ends::Written;
        if (kind.reader) {
            EXPECT_EQ(carried.substr(0, magic.size()), written ? magic : std::string());
        } else if (fs::is_regular_file(holder)) {
            EXPECT_EQ(readBytes(holder).substr(0, magic.size()), written ? magic : kOld.substr(0, magic.size()));
            EXPECT_EQ(readBytes(holder) == kOld, !written) << "the old file is replaced only when written";
        }
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_NE(entry.path().extension(), ".tmp") << "a temporary is left: " << entry.path();
    }

    duve::testing::ScratchFolder m_root {"output-kinds"};
    fs::path m_temporary;
    std::string m_trace;
};

bool messageNamed(const Kind& kind, const std::string& errors)
{
    for (const auto& message : kind.messages) {
        if (errors.find(message) != std::string::npos)
            return true;
    }
    return kind.messages.empty();
}

TEST_F(OutputKinds, EachToolWritesEachKindOfOutputOrNamesWhyNot)
{
    int number = 0;
    for (const auto& tool : tools()) {
        for (const auto& kind : kinds()) {
            SCOPED_TRACE(std::string(tool.name) + ", " + kind.what);
            const auto folder = freshFolder("case-" + std::to_string(++number));
            const auto out = folder / "out";
            if (!make(kind, folder, out))
                continue;
            FifoReader reader(kind.reader ? out : fs::path());
            const auto outcome = runIn(folder, m_temporary, tool.name, tool.arguments("out"));
            const auto& carried = reader.finish();
            EXPECT_EQ(outcome.exitCode, kind.ends == Ends::Written ? 0 : 1) << outcome.errors;
            EXPECT_TRUE(messageNamed(kind, outcome.errors)) << outcome.errors;
            expectOutput(kind, folder, out, tool.magic, carried);
            EXPECT_TRUE(fs::is_empty(m_temporary)) << "a spool is left";
        }
    }
}

// trace-acquire measures once and saves to every --out, each kind in a folder of its own: those
// it could not save name the reason, and the others are saved all the same. A kind refused before
// the measurement stops it.
TEST_F(OutputKinds, TraceAcquireSavesToEachKindOfOutputOrNamesWhyNot)
{
    const std::string magic("Map\0", 4);
    const auto folder = freshFolder("acquire");
    std::vector<std::string> measuring {"--range", "40000", "--pulse", "1000", "--time", "1"};
    std::vector<std::pair<Kind, fs::path>> saved;
    int number = 0;
    for (const auto& kind : kinds()) {
        SCOPED_TRACE(kind.what);
        const auto place = folder / ("kind-" + std::to_string(++number));
        fs::create_directories(place);
        const auto out = place / "out.sor";
        if (!make(kind, place, out))
            continue;
        const auto name = out.lexically_relative(folder).string();
        if (kind.ends != Ends::Refused) {
            measuring.insert(measuring.end(), {"--out", name});
            saved.emplace_back(kind, out);
            continue;
        }
        const auto outcome = runIn(folder, m_temporary, "trace-acquire", {"--time", "1", "--out", name});
        EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
        EXPECT_TRUE(messageNamed(kind, outcome.errors)) << outcome.errors;
        EXPECT_EQ(outcome.errors.find("measuring"), std::string::npos) << "refused before the measurement";
        expectOutput(kind, place, out, magic, {});
    }
    std::vector<std::unique_ptr<FifoReader>> readers;
    for (const auto& [kind, out] : saved)
        readers.push_back(std::make_unique<FifoReader>(kind.reader ? out : fs::path()));
    const auto outcome = runIn(folder, m_temporary, "trace-acquire", measuring);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.errors;
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const auto& [kind, out] = saved[i];
        SCOPED_TRACE(kind.what);
        const auto& carried = readers[i]->finish();
        const auto at = outcome.errors.find(out.lexically_relative(folder).string() + ": ");
        EXPECT_EQ(at != std::string::npos, kind.ends == Ends::Failed) << outcome.errors;
        if (at != std::string::npos) {
            EXPECT_TRUE(messageNamed(kind, outcome.errors.substr(at, outcome.errors.find('\n', at) - at)))
                << outcome.errors;
        }
        expectOutput(kind, out.parent_path(), out, magic, carried);
    }
}

} // namespace
