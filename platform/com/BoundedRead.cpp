#include "platform/com/BoundedRead.h"

#include "platform/com/OpenWithoutWaiting.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kChunk = std::size_t(1) << 16;

BoundedRead outcome(BoundedReadOutcome what, int error = 0)
{
    BoundedRead read;
    read.m_outcome = what;
    read.m_error = error;
    return read;
}

// Appends up to `wanted` bytes; false on a read error (errno set). Fewer at the end of the file.
bool append(int fd, std::vector<std::uint8_t>& bytes, std::size_t wanted)
{
    const std::size_t start = bytes.size();
    bytes.resize(start + wanted);
    std::size_t done = 0;
    while (done < wanted) {
        const auto got = ::read(fd, bytes.data() + start + done, wanted - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            bytes.resize(start + done);
            return false;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(start + done);
    return true;
}

} // namespace

BoundedRead ReadDescriptorWithin(int fd, const ReadBounds& bounds)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return outcome(BoundedReadOutcome::Failed, errno);
    if (S_ISDIR(status.st_mode))
        return outcome(BoundedReadOutcome::Failed, EISDIR);
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > bounds.m_largest)
        return outcome(BoundedReadOutcome::TooLarge);
    BoundedRead read;
    // A stream has no size: room for all it may give, taken only as it comes, so that growing the
    // buffer does not hold old copies of it too.
    read.m_bytes.reserve(S_ISREG(status.st_mode) ? static_cast<std::size_t>(status.st_size) : bounds.m_largest + 1);
    if (!append(fd, read.m_bytes, std::min(bounds.m_headerSize, bounds.m_largest)))
        return outcome(BoundedReadOutcome::Failed, errno);
    if (bounds.m_header && !bounds.m_header(read.m_bytes)) {
        read.m_outcome = BoundedReadOutcome::NotOfKind;
        return read;
    }
    // One byte past the bound tells a stream that goes on from one that ends there.
    for (std::size_t before = read.m_bytes.size(); read.m_bytes.size() <= bounds.m_largest;) {
        const auto wanted = std::min(kChunk, bounds.m_largest + 1 - read.m_bytes.size());
        if (!append(fd, read.m_bytes, wanted))
            return outcome(BoundedReadOutcome::Failed, errno);
        if (read.m_bytes.size() - before < wanted)
            break;
        before = read.m_bytes.size();
    }
    if (read.m_bytes.size() > bounds.m_largest)
        return outcome(BoundedReadOutcome::TooLarge);
    read.m_outcome = BoundedReadOutcome::Read;
    return read;
}

BoundedRead ReadFileWithin(const std::filesystem::path& path, const ReadBounds& bounds)
{
    const int fd = OpenWithoutWaiting(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return outcome(BoundedReadOutcome::Failed, errno);
    auto read = ReadDescriptorWithin(fd, bounds);
    ::close(fd);
    return read;
}
