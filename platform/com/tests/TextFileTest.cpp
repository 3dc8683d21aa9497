// A configuration or link file is read whole, but never more than such a file can be: a larger
// file is refused unread, a FIFO is read no further than the bound, and a FIFO nobody writes is
// refused for what it is, neither a wait for ever nor an empty file.

#include "platform/com/BoundedRead.h"
#include "platform/com/TextFile.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Feeds the FIFO from another thread, its end opened before the reader's so that the reader
// finds a writer there: the bytes given, or fewer once the reader is done.
class FifoWriter {
public:
    FifoWriter(const fs::path& fifo, std::string bytes)
        // Both ends at once: an open that waits for nobody, and no EPIPE when the reader leaves.
        : m_fd(::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC))
    {
        if (m_fd >= 0 && ::pipe2(m_done, O_CLOEXEC) == 0)
            m_thread = std::thread([this, bytes = std::move(bytes)] { feed(bytes); });
    }
    // Once the reader is done.
    ~FifoWriter()
    {
        if (!m_thread.joinable())
            return;
        ::close(m_done[1]);
        m_thread.join();
        ::close(m_done[0]);
    }

private:
    void feed(const std::string& bytes)
    {
        for (std::size_t given = 0; given < bytes.size();) {
            pollfd waits[] = {{m_fd, POLLOUT, 0}, {m_done[0], POLLIN, 0}};
            if ((::poll(waits, 2, -1) < 0 && errno != EINTR) || waits[1].revents != 0)
                break;
            const auto put = ::write(m_fd, bytes.data() + given, bytes.size() - given);
            given += put > 0 ? static_cast<std::size_t>(put) : 0;
        }
        // The end of the stream for the reader.
        ::close(m_fd);
    }

    int m_fd = -1;
    int m_done[2] = {-1, -1};
    std::thread m_thread;
};

TEST(TextFile, EachFileIsReadOrRefusedWithWhatIsWrong)
{
    const duve::testing::ScratchFolder folder("text-file");
    // Root reads a file whatever its mode.
    const bool readableByAll = ::geteuid() == 0;
    const auto write = [](const fs::path& path, const std::string& text) {
        duve::testing::writeWholeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    };
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string fed = {}; // what a writer gives the FIFO made
        std::optional<std::string> text = {};
        std::string reason = {};
    } cases[] = {
        {"a text", [&](const fs::path& p) { write(p, "link helix=0\n\tend\r\n"); }, {}, "link helix=0\n\tend\r\n"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, {}, std::nullopt, "is a directory"},
        {"nothing", [](const fs::path&) {}, {}, std::nullopt, "no such file"},
        {"a file the process may not read",
            [&](const fs::path& p) {
                write(p, "end\n");
                fs::permissions(p, fs::perms::none);
            },
            {}, readableByAll ? std::optional<std::string>("end\n") : std::nullopt,
            readableByAll ? "" : "cannot be read (Permission denied)"},
        {"an empty file", [&](const fs::path& p) { write(p, ""); }, {}, ""},
        {"binary data", [&](const fs::path& p) { write(p, std::string("a\0b", 3)); }, {}, std::nullopt,
            "holds binary data, not text"},
        {"a sparse file one byte past the bound",
            [&](const fs::path& p) {
                write(p, "");
                fs::resize_file(p, kLargestSettingsFile + 1);
            },
            {}, std::nullopt, "is larger than any such file (16 MB)"},
        {"a FIFO nobody writes", [](const fs::path& p) { ::mkfifo(p.c_str(), 0666); }, {}, std::nullopt,
            "is no file but a device or pipe, and nothing was written to it"},
        {"a FIFO that gives a text", [](const fs::path& p) { ::mkfifo(p.c_str(), 0666); }, "end\n", "end\n"},
        {"a FIFO that gives more than the bound", [](const fs::path& p) { ::mkfifo(p.c_str(), 0666); },
            std::string(kLargestSettingsFile + (1 << 20), 'a'), std::nullopt, "is larger than any such file (16 MB)"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = folder.file("file-" + std::to_string(++number));
        c.make(path);
        std::optional<FifoWriter> writer;
        if (!c.fed.empty())
            writer.emplace(path, c.fed);
        std::string reason;
        const auto text = readTextFile(path, reason);
        writer.reset();
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(reason, c.reason);
    }
}

} // namespace
