#include "files/HiveFile/TreeFile.h"

#include "files/HiveFile/TreeImage.h"
#include "platform/com/AtomicFile.h"
#include "platform/com/BoundedRead.h"
#include "platform/com/OpenWithoutWaiting.h"
#include "platform/com/WindowsError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <utility>

namespace {

TreeResult systemFailure(ETreeResult code, const std::string& what, const std::filesystem::path& path, int error)
{
    return TreeResult::failure(code, what + " \"" + path.string() + "\": " + std::strerror(error), WindowsErrorOf(error));
}

class FileHandle {
public:
    explicit FileHandle(int fd = -1) : m_fd(fd) { }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    int release() { return std::exchange(m_fd, -1); }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// Holds the existing target exclusively while it is replaced, so that a file open in a reader
// of ours is refused as a sharing violation instead of being pulled from under it. A device or a
// FIFO is written through, not replaced: nothing to lock, and no reader to wait for.
TreeResult lockTarget(const std::filesystem::path& path, FileHandle& lock)
{
    lock.reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (lock.valid() && (::fstat(lock.get(), &status) != 0 || !S_ISREG(status.st_mode)))
        lock.reset(-1);
    if (!lock.valid())
        return {}; // nothing there to share, or nothing we could lock
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) != 0)
        return systemFailure(ETreeResult::SharingViolation, "cannot write", path, errno);
    return {};
}

TreeResult replaceFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    FileHandle lock;
    if (auto result = lockTarget(path, lock); !result.ok())
        return result;
    AtomicFile file(path);
    if (const int error = file.create())
        return systemFailure(ETreeResult::CannotCreate, "cannot create a file beside", path, error);
    if (const int error = file.write(bytes.data(), bytes.size()))
        return systemFailure(ETreeResult::WriteFailed, "cannot write", path, error);
    if (const int error = file.commit())
        return systemFailure(error == EIO || error == ENOSPC || error == EDQUOT ? ETreeResult::WriteFailed : ETreeResult::CannotCreate,
            "cannot replace", path, error);
    return {};
}

TreeResult loadImages(CNodeTree& tree, const std::filesystem::path& path, bool readOnly, bool preview)
{
    std::vector<std::uint8_t> bytes;
    if (auto result = readTreeFileBytes(path, bytes); !result.ok())
        return result;
    std::size_t first = 0;
    if (auto result = TreeFileReader(tree, bytes, readOnly, first); !result.ok())
        return result;
    // Both reads compare the position with the file size less one header, as files depend on.
    const auto lastHeader = bytes.size() - kTreeHeaderSize;
    if (preview) {
        if (first > lastHeader)
            return TreeResult::failure(ETreeResult::NoPreview, "there is no preview section in \"" + path.string() + "\"");
        return {};
    }
    if (first >= lastHeader)
        return {};
    std::size_t second = 0;
    return TreeFileReader(tree, std::span(bytes).subspan(first), readOnly, second);
}

} // namespace

TreeResult readTreeFileBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes)
{
    // A FIFO nobody writes reads as empty instead of holding the open for ever.
    FileHandle file(OpenWithoutWaiting(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return systemFailure(ETreeResult::ReadFailed, "cannot open", path, errno);
    if (::flock(file.get(), LOCK_SH | LOCK_NB) != 0)
        return systemFailure(ETreeResult::ReadFailed, "cannot read", path, errno);
    // A file of another kind is refused on its first bytes (the header says what is wrong), one
    // larger than any tree file before it is read.
    auto read = ReadDescriptorWithin(file.get(), { kLargestTraceFile, kTreeHeaderSize, IsTreeFileStart });
    if (read.m_outcome == BoundedReadOutcome::Failed)
        return systemFailure(ETreeResult::ReadFailed, "cannot read", path, read.m_error);
    if (read.m_outcome == BoundedReadOutcome::TooLarge)
        return TreeResult::failure(ETreeResult::BadFormat,
            std::string("\"").append(path.string()) + "\" is larger than any tree file ("
                + std::to_string(kLargestTraceFile >> 20) + " MB)");
    bytes = std::move(read.m_bytes);
    return {};
}

TreeResult SaveTreeToFile(const CNodeTree& tree, const std::filesystem::path& path, bool compress)
{
    std::vector<std::uint8_t> bytes;
    if (auto result = TreeFileWriter(tree, compress, bytes); !result.ok())
        return result;
    return replaceFile(path, bytes);
}

TreeResult SaveTreeWithPreview(const CNodeTree& preview, const CNodeTree& main, const std::filesystem::path& path)
{
    std::vector<std::uint8_t> bytes;
    if (auto result = TreeFileWriter(preview, true, bytes); !result.ok())
        return result;
    if (auto result = TreeFileWriter(main, true, bytes); !result.ok())
        return result;
    return replaceFile(path, bytes);
}

TreeResult LoadTreeFromFile(CNodeTree& tree, const std::filesystem::path& path, bool readOnly)
{
    return loadImages(tree, path, readOnly, false);
}

TreeResult LoadPreviewFromFile(CNodeTree& tree, const std::filesystem::path& path, bool readOnly)
{
    return loadImages(tree, path, readOnly, true);
}
