/*
 * Checks file arguments up front and turns each into a path that can be opened by name, throwing a
 * Failure that names the file and the problem. For "-" that path is a temporary spool: InputFile
 * fills it from the standard input while it is constructed, and OutputFile's spool reaches the
 * standard output only through commit(). Accepted inputs enter a list that lasts as long as the
 * process; requireWritable compares outputs with it, and shownMessage uses it to replace spool
 * paths. Inputs must therefore be constructed before the outputs that are to be checked against
 * them.
 */
#include "tools/common/FileArguments.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/Utf8.h"
#include "tools/common/ToolMain.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tool {
namespace {

[[noreturn]] void failWith(const std::string& name, const std::string& problem)
{
    throw Failure(shownName(name) + ": " + problem);
}

std::string systemText(int error) { return std::strerror(error); }

enum class Copied { All, Failed, TooLarge };

// Bytes are counted before they are written, so a stream of exactly `largest` bytes passes and one
// byte more gives TooLarge. By then earlier chunks may already be in `to`, so the caller has to
// discard the target.
Copied copyStream(int from, int to, std::size_t largest = SIZE_MAX)
{
    std::vector<char> buffer(1 << 16);
    for (std::size_t total = 0;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got == 0)
            return Copied::All;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Copied::Failed;
        }
        total += std::size_t(got);
        if (total > largest)
            return Copied::TooLarge;
        // One write may take only part of the chunk: if 65536 bytes were read and 40000 taken, the
        // next call offers the remaining 25536 from offset 40000. An interrupted write adds
        // nothing to `done` and is tried again.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer.data() + done, std::size_t(got - done));
            if (put < 0 && errno != EINTR)
                return Copied::Failed;
            done += put > 0 ? put : 0;
        }
    }
}

// What the run reads, as messages name it: a file by its device and inode (links followed), the
// standard input by its temporary copy and, when it is a file, by that file.
struct NamedInput {
    std::string shown;
    // Set only for the temporary copy, which shownMessage looks for in texts; empty in an entry
    // that refuseAnInput matches by device and inode.
    std::string spool;
    dev_t device = 0;
    ino_t inode = 0;
};

// Entries outlive the InputFile that added them, so an output checked after its input is closed is
// still refused.
std::vector<NamedInput>& namedInputs()
{
    static std::vector<NamedInput> inputs;
    return inputs;
}

void rememberFile(const struct stat& status, std::string shown)
{
    namedInputs().push_back({std::move(shown), {}, status.st_dev, status.st_ino});
}

// Writing over an input would lose what the run reads, or have it read what it half wrote.
void refuseAnInput(const std::string& name)
{
    struct stat status{};
    // A name that cannot be looked up, such as a file yet to be created, matches no input.
    if (::stat(name.c_str(), &status) != 0)
        return;
    for (const auto& input : namedInputs()) {
        if (input.spool.empty() && input.device == status.st_dev && input.inode == status.st_ino)
            failWith(name, "is the same file as " + input.shown + "; an output is never written over an input");
    }
}

} // namespace

std::string shownName(const std::string& name)
{
    std::string shown;
    for (std::string_view rest = name; !rest.empty();) {
        const auto before = rest;
        // takeUtf8 shortens `rest`, so the difference in length from `before` gives the bytes just
        // consumed, whether they are copied or escaped.
        const bool wellFormed = takeUtf8(rest).has_value();
        const auto taken = before.substr(0, before.size() - rest.size());
        if (wellFormed) {
            shown += taken;
            continue;
        }
        for (const char c : taken) {
            // Holds a backslash, an x, two digits and the terminator. The cast keeps a negative
            // char from widening: byte 0xE9 prints as \xE9, not as eight digits.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            shown += escaped;
        }
    }
    return shown;
}

std::string shownMessage(std::string text)
{
    // Spool paths are replaced before the text is escaped, because escaping could alter a path
    // that is not UTF-8 and hide it from the search.
    for (const auto& input : namedInputs()) {
        if (input.spool.empty())
            continue;
        for (auto at = text.find(input.spool); at != std::string::npos; at = text.find(input.spool, at))
            text.replace(at, input.spool.size(), input.shown);
    }
    return shownName(text);
}

void requireUtf8Name(const std::string& name)
{
    if (!isUtf8(name))
        failWith(name, "the name is not valid UTF-8, and the file would be read or written under another name; "
                       "rename it");
}

std::string temporaryFolder()
{
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return folder && *folder ? folder : "/tmp";
}

std::string createTemporaryFile(const std::string& stem, const std::string& suffix)
{
    std::string name = (std::filesystem::path(temporaryFolder()) / (stem + "-XXXXXX" + suffix)).string();
    // mkstemps fills in the six X's inside `name` itself and needs the suffix length to find them,
    // 4 for ".pdf". The file stays until the caller removes it.
    const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0)
        failWith(name, "cannot be created (" + systemText(errno) + ")");
    ::close(fd);
    return name;
}

InputFile::InputFile(const std::string& argument, Names names, std::size_t largest)
    : m_path(argument), m_shown(argument)
{
    // Only the bare "-" means the standard input; a file of that name can be given as "./-".
    if (argument == "-") {
        m_path = createTemporaryFile("duve-input", "");
        m_shown = "standard input";
        m_spooled = true;
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_TRUNC);
        const auto copied = fd >= 0 ? copyStream(STDIN_FILENO, fd, largest) : Copied::Failed;
        // Saved at once, since close and unlink may overwrite errno before the message is built.
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        // A constructor that throws has no destructor to remove its spool.
        if (copied != Copied::All)
            ::unlink(m_path.c_str());
        if (copied == Copied::TooLarge)
            throw Failure("the standard input is larger than any file this tool reads");
        if (copied == Copied::Failed)
            throw Failure("the standard input cannot be read (" + systemText(error) + ")");
        namedInputs().push_back({m_shown, m_path});
        struct stat status{};
        // With the standard input redirected from a regular file, a second entry records that
        // file, so an --out naming it is refused too. A pipe or terminal has no such entry.
        if (::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode))
            rememberFile(status, "the standard input");
        return;
    }
    if (names == Names::Utf8Only)
        requireUtf8Name(argument);
    struct stat status {};
    if (::stat(argument.c_str(), &status) != 0)
        failWith(argument, errno == ENOENT ? "no such file" : "cannot be read (" + systemText(errno) + ")");
    if (S_ISDIR(status.st_mode))
        failWith(argument, "is a directory");
    // stat succeeds without read permission on the file itself, so that is asked separately.
    if (::access(argument.c_str(), R_OK) != 0)
        failWith(argument, "cannot be read (" + systemText(errno) + ")");
    rememberFile(status, "the input " + shownName(argument));
}

InputFile::~InputFile()
{
    if (m_spooled)
        ::unlink(m_path.c_str());
}

void requireWritable(const std::string& name)
{
    requireUtf8Name(name);
    // The atomic write's own rule: a read-only file or folder is refused even to root.
    switch (const int error = AtomicFile::refusal(name)) {
    case 0:
        // Reached only when the atomic write would accept the name, so its own refusals are
        // reported first.
        refuseAnInput(name);
        return;
    case EISDIR:
        // failWith does not return, so the cases from here on cannot fall into one another.
        failWith(name, "is a directory");
    case ENOENT:
        failWith(name, "the folder " + shownName(AtomicFile::placeOf(name).parent_path().string()) + " does not exist");
    case EOPNOTSUPP:
        failWith(name, "is a socket or a block device; only a file, a character device or a FIFO takes the output");
    default:
        failWith(name, "cannot be written (" + systemText(error) + ")");
    }
}

OutputFile::OutputFile(const std::string& argument, const std::string& suffix) : m_path(argument), m_shown(argument)
{
    if (argument == "-") {
        m_path = createTemporaryFile("duve-output", suffix);
        m_shown = "standard output";
        m_spooled = true;
        return;
    }
    requireWritable(argument);
}

OutputFile::~OutputFile()
{
    // Runs whether or not commit() was called: spooled output that was never committed is dropped.
    if (m_spooled)
        ::unlink(m_path.c_str());
}

void OutputFile::commit()
{
    if (!m_spooled)
        return;
    // The copy writes straight to the descriptor, so text still buffered in stdout has to go out
    // first to keep its place before it.
    std::fflush(stdout);
    const int fd = ::open(m_path.c_str(), O_RDONLY);
    const bool copied = fd >= 0 && copyStream(fd, STDOUT_FILENO) == Copied::All;
    if (fd >= 0)
        ::close(fd);
    if (!copied)
        throw Failure("the standard output cannot be written (" + systemText(errno) + ")");
}

} // namespace tool
