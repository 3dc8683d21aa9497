/*
 * Serves IStream calls from a POSIX file descriptor. The stream keeps its own position in
 * m_position and passes it to pread and pwrite, so seeking costs no system call on the offset.
 * open() must come first: it stores the path and mode and chooses the direct or the transacted
 * way. After that m_fd is either the file itself or a working copy; Write and SetSize ask
 * ensureWorkingCopy for the copy before they touch m_fd, and a successful Commit or a Revert ends
 * it. The public calls that use this state hold the object lock, while the private helpers take
 * none and count on their caller.
 */
#include "platform/com/FileStream.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/StreamSupport.h"
#include "platform/com/WindowsError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The low two bits of the mode are one number, not two flags: 0 read, 1 write, 2 both. The value 3
// names no access, and open() refuses it.
constexpr DWORD kAccessMask = 3;

// Turns an errno from opening or creating into an HRESULT. The path is needed because ENOENT alone
// does not tell a missing file from a missing folder, and Windows has a separate code for each.
HRESULT openError(int error, const std::string& path)
{
    if (error == ENOENT || error == ENOTDIR) {
        std::error_code ignored;
        auto folder = std::filesystem::path(path).parent_path();
        // A bare name such as "a.txt" has an empty parent and counts as a missing file. The
        // error_code overload answers false instead of throwing when the folder cannot be
        // examined.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored))
            return HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND);
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    }
    if (error == ENOSPC || error == EDQUOT)
        return STG_E_MEDIUMFULL;
    const DWORD code = WindowsErrorOf(error, 0);
    // HRESULT_FROM_WIN32(0) is S_OK, so a zero code must become E_FAIL or a failed open would look
    // like a success.
    return code ? HRESULT_FROM_WIN32(code) : E_FAIL;
}

// Sorts write failures into two answers: no room (disk, quota or file size limit) and everything
// else.
HRESULT writeError(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG ? STG_E_MEDIUMFULL : STG_E_WRITEFAULT;
}

// Repeats until the whole block is written, since one call may take only a part. With 10 bytes at
// offset 100 and a first call that takes 4, the next one writes 6 bytes at offset 104. On false,
// errno describes the failed call and some bytes may already be in the file.
bool writeAll(int fd, const BYTE* bytes, size_t size, off_t offset)
{
    while (size > 0) {
        ssize_t done = ::pwrite(fd, bytes, size, offset);
        // A FIFO or a device written through has no offsets: its bytes go in the order written.
        if (done < 0 && errno == ESPIPE)
            done = ::write(fd, bytes, size);
        // Checked after the fallback above, so an interruption of either call leads to a retry
        // with nothing advanced.
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        bytes += done;
        size -= static_cast<size_t>(done);
        offset += done;
    }
    return true;
}

// Reads until the count or the end of the file; -1 on a read error.
ssize_t readAll(int fd, BYTE* bytes, size_t size, off_t offset)
{
    size_t total = 0;
    while (total < size) {
        // pread leaves the descriptor's own offset alone; the place to read from comes wholly from
        // the arguments.
        ssize_t done = ::pread(fd, bytes + total, size - total, offset + static_cast<off_t>(total));
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return -1;
        // Zero bytes means the end of the file; the count so far is returned and may be less than
        // size.
        if (done == 0)
            break;
        total += static_cast<size_t>(done);
    }
    return static_cast<ssize_t>(total);
}

FILETIME fileTime(const timespec& time)
{
    // FILETIME counts 100 ns ticks since 1601-01-01.
    constexpr ULONGLONG kEpochDifference = 11644473600ull;
    // The sum is done in seconds before scaling to ticks. For 1970-01-01 it is 11644473600 *
    // 10000000 = 116444736000000000. A time before 1970 has a negative tv_sec, which wraps in the
    // unsigned cast and comes out right again after the addition.
    ULONGLONG ticks = (static_cast<ULONGLONG>(time.tv_sec) + kEpochDifference) * 10000000ull + static_cast<ULONGLONG>(time.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

} // namespace

FileStream::~FileStream()
{
    // Must run before the close: the working copy owns the descriptor in m_fd, and discarding it
    // sets m_fd to -1, so the same descriptor is not closed twice.
    discardWorkingCopy();
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_mode & STGM_DELETEONRELEASE)
        ::unlink(m_path.c_str());
}

HRESULT FileStream::open(const std::string& path, DWORD mode, BOOL create)
{
    m_path = path;
    m_mode = mode;
    if ((mode & kAccessMask) == kAccessMask)
        return STG_E_INVALIDFLAG;
    // STGM_CREATE empties an existing file, which a read-only stream has no right to do.
    if ((mode & STGM_CREATE) && !writable())
        return STG_E_INVALIDFLAG;
    return transacted() ? openTransacted(create) : openDirect(create);
}

HRESULT FileStream::openDirect(BOOL create)
{
    int flags = O_CLOEXEC;
    switch (m_mode & kAccessMask) {
    case STGM_WRITE:
        flags |= O_WRONLY;
        break;
    case STGM_READWRITE:
        flags |= O_RDWR;
        break;
    default:
        flags |= O_RDONLY;
    }
    // STGM_CREATE wins over the create argument and replaces an existing file. With create alone,
    // O_EXCL makes an existing file an error; with neither, the file must already be there.
    if (m_mode & STGM_CREATE)
        flags |= O_CREAT | O_TRUNC;
    else if (create)
        flags |= O_CREAT | O_EXCL;
    m_fd = ::open(m_path.c_str(), flags, 0666);
    return m_fd < 0 ? openError(errno, m_path) : S_OK;
}

// Applies the same create rules as openDirect, but by a stat, because the file itself must not be
// created or truncated before Commit.
HRESULT FileStream::openTransacted(BOOL create)
{
    struct stat info{};
    bool exists = ::stat(m_path.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode))
        return E_ACCESSDENIED;
    if (!(m_mode & STGM_CREATE) && create && exists)
        return HRESULT_FROM_WIN32(ERROR_FILE_EXISTS);
    // Goes through openError so that a missing folder is still told apart from a missing file.
    if (!(m_mode & STGM_CREATE) && !create && !exists)
        return openError(ENOENT, m_path);
    // New or replaced content starts as an empty working copy; an existing file keeps its old
    // bytes until Commit renames the copy over it.
    if ((m_mode & STGM_CREATE) || !exists)
        return makeWorkingCopy(true);
    // Read-only is enough even for a writable stream, since the first change moves m_fd to a
    // working copy.
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    return m_fd < 0 ? openError(errno, m_path) : S_OK;
}

// The working copy keeps the file's permissions, so that Commit does not change them.
HRESULT FileStream::makeWorkingCopy(bool empty)
{
    // Held in a local until it is complete: an early return destroys it and leaves m_fd and
    // m_workingCopy as they were.
    auto copy = std::make_unique<AtomicFile>(m_path);
    if (const int error = copy->create())
        return openError(error, m_path);
    if (!empty && m_fd >= 0) {
        std::vector<BYTE> buffer(64 * 1024);
        off_t offset = 0;
        for (;;) {
            ssize_t got = readAll(m_fd, buffer.data(), buffer.size(), offset);
            // The sign of got is tested first, because a -1 cast to size_t would ask writeAll for
            // a huge block. At the end of the file got is 0 and writeAll succeeds without writing.
            if (got < 0 || !writeAll(copy->descriptor(), buffer.data(), static_cast<size_t>(got), offset))
                return got < 0 ? STG_E_READFAULT : writeError(errno);
            if (got == 0)
                break;
            offset += got;
        }
    }
    if (m_fd >= 0)
        ::close(m_fd);
    // From here m_fd is only borrowed from the AtomicFile and must not be closed directly while
    // m_workingCopy is set.
    m_fd = copy->descriptor();
    m_workingCopy = std::move(copy);
    return S_OK;
}

// Makes the copy at the first change, so a transacted stream that is only read never pays for one.
// A direct stream, or one that already has its copy, is left alone.
HRESULT FileStream::ensureWorkingCopy()
{
    if (!transacted() || m_workingCopy)
        return S_OK;
    return makeWorkingCopy(false);
}

void FileStream::discardWorkingCopy()
{
    if (!m_workingCopy)
        return;
    m_workingCopy.reset();
    // The descriptor went away with the copy, so the number must not be used again; the system may
    // hand it to another file.
    m_fd = -1;
}

// Answers 0 when there is no file behind the stream. During a transaction this is the size of the
// working copy.
ULONGLONG FileStream::currentSize() const
{
    struct stat info{};
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0)
        return 0;
    return static_cast<ULONGLONG>(info.st_size);
}

HRESULT FileStream::Read(void* buffer, ULONG size, ULONG* read)
{
    // Cleared before any check, so that a failing call reports no bytes.
    if (read)
        *read = 0;
    if (!buffer && size > 0)
        return STG_E_INVALIDPOINTER;
    ObjectLock::Guard guard(objectLock());
    if ((m_mode & kAccessMask) == STGM_WRITE)
        return STG_E_ACCESSDENIED;
    ssize_t got = 0;
    // Without a descriptor, as after reverting a file that was never committed, got stays 0 and
    // the read looks like the end of an empty file.
    if (m_fd >= 0 && size > 0) {
        got = readAll(m_fd, static_cast<BYTE*>(buffer), size, static_cast<off_t>(m_position));
        if (got < 0)
            return STG_E_READFAULT;
    }
    m_position += static_cast<ULONGLONG>(got);
    if (read)
        *read = static_cast<ULONG>(got);
    // A request for 100 bytes with 30 left answers S_FALSE and a count of 30. A request for 0
    // bytes answers S_OK.
    return static_cast<ULONG>(got) < size ? S_FALSE : S_OK;
}

HRESULT FileStream::Write(const void* buffer, ULONG size, ULONG* written)
{
    if (written)
        *written = 0;
    if (!buffer && size > 0)
        return STG_E_INVALIDPOINTER;
    ObjectLock::Guard guard(objectLock());
    if (!writable())
        return STG_E_ACCESSDENIED;
    // Returns before ensureWorkingCopy, so an empty write does not start a transaction copy.
    if (size == 0)
        return S_OK;
    if (HRESULT hr = ensureWorkingCopy(); FAILED(hr))
        return hr;
    if (!writeAll(m_fd, static_cast<const BYTE*>(buffer), size, static_cast<off_t>(m_position)))
        return writeError(errno);
    // The position moves only after the whole block is written; on failure it stays where it was
    // and *written stays 0.
    m_position += size;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT FileStream::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* newPosition)
{
    ObjectLock::Guard guard(objectLock());
    // The current size is passed along for moves counted from the end. No target means an invalid
    // move, and the position is then unchanged.
    auto target = seekTarget(m_position, currentSize(), move, origin);
    if (!target)
        return STG_E_INVALIDFUNCTION;
    m_position = *target;
    if (newPosition)
        newPosition->QuadPart = m_position;
    return S_OK;
}

HRESULT FileStream::SetSize(ULARGE_INTEGER newSize)
{
    ObjectLock::Guard guard(objectLock());
    if (!writable())
        return STG_E_ACCESSDENIED;
    // off_t is signed, so a larger size would turn negative in the cast below.
    if (newSize.QuadPart > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()))
        return STG_E_MEDIUMFULL;
    if (HRESULT hr = ensureWorkingCopy(); FAILED(hr))
        return hr;
    // Grows or shrinks the file without moving m_position; bytes added by growing read as zero.
    if (::ftruncate(m_fd, static_cast<off_t>(newSize.QuadPart)) != 0)
        return writeError(errno);
    return S_OK;
}

HRESULT FileStream::CopyTo(IStream* destination, ULARGE_INTEGER size, ULARGE_INTEGER* read, ULARGE_INTEGER* written)
{
    return copyStream(this, destination, size, read, written);
}

// The flags are ignored. A direct stream is flushed to disk with fsync; a transacted one puts its
// working copy in the file's place. With nothing open or a read-only mode there is nothing to
// store, and the answer is S_OK.
HRESULT FileStream::Commit(DWORD)
{
    ObjectLock::Guard guard(objectLock());
    if (m_fd < 0 || !writable())
        return S_OK;
    if (!m_workingCopy)
        return ::fsync(m_fd) != 0 ? writeError(errno) : S_OK;
    if (const int error = m_workingCopy->commit())
        return error == EACCES || error == EPERM || error == EROFS ? STG_E_ACCESSDENIED : writeError(error);
    // The working copy is the file now; the next change starts a new one.
    m_fd = m_workingCopy->takeDescriptor();
    // The descriptor is taken out first, since destroying the AtomicFile would otherwise end it. A
    // null m_workingCopy is what makes the next Write copy again.
    m_workingCopy.reset();
    return S_OK;
}

// Does nothing for a direct stream or an unchanged one. The position is kept, even if the reopened
// file is shorter.
HRESULT FileStream::Revert()
{
    ObjectLock::Guard guard(objectLock());
    if (!m_workingCopy)
        return S_OK;
    discardWorkingCopy();
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    // A missing file is no error here: it was new and never committed, so the stream goes back to
    // having no content, with m_fd at -1.
    if (m_fd < 0 && errno != ENOENT)
        return openError(errno, m_path);
    return S_OK;
}

// Region locks are refused for any range and lock type.
HRESULT FileStream::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT FileStream::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT FileStream::Stat(STATSTG* stat, DWORD flags)
{
    if (!stat)
        return STG_E_INVALIDPOINTER;
    ObjectLock::Guard guard(objectLock());
    *stat = STATSTG{};
    struct stat info{};
    // Without a descriptor the size and times keep the zeros set above, and the call still
    // succeeds.
    if (m_fd >= 0 && ::fstat(m_fd, &info) == 0) {
        stat->cbSize.QuadPart = static_cast<ULONGLONG>(info.st_size);
        stat->mtime = fileTime(info.st_mtim);
        stat->ctime = fileTime(info.st_ctim);
        stat->atime = fileTime(info.st_atim);
    }
    stat->type = STGTY_STREAM;
    stat->grfMode = m_mode;
    // Gives the last part of the path only, without its folders.
    stat->pwcsName = statName(utf8ToUtf16(std::filesystem::path(m_path).filename().string()), flags);
    return S_OK;
}

// As on Windows, a file stream cannot be cloned.
HRESULT FileStream::Clone(IStream** clone)
{
    if (clone)
        *clone = nullptr;
    return E_NOTIMPL;
}

HRESULT SHCreateStreamOnFileEx(LPCOLESTR path, DWORD mode, DWORD, BOOL create, IStream* templateStream, IStream** stream)
{
    if (!stream)
        return E_INVALIDARG;
    *stream = nullptr;
    if (!path || !*path || templateStream)
        return E_INVALIDARG;
    // Keeps a failed allocation from leaving this COM-style function as an exception.
    try {
        auto object = ComObject<FileStream>::make();
        std::u16string_view wide(path);
        // On failure object still holds the stream and releases it on return, and *stream stays
        // null.
        if (HRESULT hr = object->open(utf16ToUtf8(wide), mode, create); FAILED(hr))
            return hr;
        *stream = static_cast<IStream*>(object.detach());
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT SHCreateStreamOnFileW(LPCOLESTR path, DWORD mode, IStream** stream)
{
    return SHCreateStreamOnFileEx(path, mode, 0, FALSE, nullptr, stream);
}
