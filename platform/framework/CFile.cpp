/*
 * Implements a binary file over a POSIX descriptor, which is either opened directly or borrowed
 * from an AtomicFile when the target is to be created afresh for writing. Open drops whatever was
 * open before, the reading, writing and positioning calls work on m_fd, and Close commits the
 * replacement or closes the descriptor. Abort, which the destructor also runs, ends without
 * committing. m_fd is -1 while nothing is open.
 */
#include "platform/framework/CFile.h"

#include "platform/com/AtomicFile.h"
#include "platform/com/OpenWithoutWaiting.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace {

int accessFlags(UINT openFlags)
{
    // modeRead is 0 and has no bit to test, so reading is what remains when neither write bit is
    // set.
    if (openFlags & CFile::modeReadWrite)
        return O_RDWR;
    if (openFlags & CFile::modeWrite)
        return O_WRONLY;
    return O_RDONLY;
}

bool replacesTarget(UINT openFlags)
{
    // modeCreate | modeWrite (0x1001) replaces the target; adding modeNoTruncate (0x3001) opens
    // the existing file in place, as does modeCreate without write access.
    return (openFlags & CFile::modeCreate) && !(openFlags & CFile::modeNoTruncate) &&
           (openFlags & (CFile::modeWrite | CFile::modeReadWrite));
}

} // namespace

CFile::CFile(LPCTSTR fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile() { Abort(); }

bool CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    Abort();
    if (!fileName || !*fileName) {
        if (error)
            *error = CFileException(CFileException::badPath, ENOENT, fileName);
        return false;
    }
    m_path = fileName;
    int flags = accessFlags(openFlags) | O_CLOEXEC;
    int osError = 0;
    if (replacesTarget(openFlags)) {
        m_replacement = std::make_unique<AtomicFile>(fileName);
        osError = m_replacement->create();
        // The descriptor still belongs to m_replacement, so it must not be closed through m_fd.
        m_fd = osError == 0 ? m_replacement->descriptor() : -1;
    } else {
        if (openFlags & modeCreate)
            flags |= O_CREAT;
        m_fd = OpenWithoutWaiting(fileName, flags, 0666);
        // Saved at once, before another call can overwrite errno; it matters only when m_fd is
        // negative.
        osError = errno;
    }
    if (m_fd >= 0)
        return true;
    m_replacement.reset();
    if (error)
        *error = CFileException(CFileException::OsErrorToException(osError), osError, fileName);
    return false;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (m_fd < 0)
        fail(EBADF);
    auto* bytes = static_cast<char*>(buffer);
    UINT done = 0;
    // One read may return less than asked, so 100 bytes can arrive as 60 and then 40. An
    // interrupted call is repeated, and 0 means end of file.
    while (done < count) {
        auto got = ::read(m_fd, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(errno);
        if (got == 0)
            break;
        done += static_cast<UINT>(got);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (m_fd < 0)
        fail(EBADF);
    const auto* bytes = static_cast<const char*>(buffer);
    UINT done = 0;
    // Partial writes are continued. If a later one fails, the bytes already written stay written.
    while (done < count) {
        auto written = ::write(m_fd, bytes + done, count - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            fail(errno);
        done += static_cast<UINT>(written);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (m_fd < 0)
        fail(EBADF);
    // Keeps the index inside kWhence, whose order follows begin, current, end.
    if (from > end)
        fail(EINVAL);
    auto position = ::lseek(m_fd, static_cast<off_t>(offset), kWhence[from]);
    if (position < 0)
        fail(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const
{
    if (m_fd < 0)
        fail(EBADF);
    auto position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        fail(errno);
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    struct stat status {};
    if (m_fd < 0)
        fail(EBADF);
    if (::fstat(m_fd, &status) != 0)
        fail(errno);
    return static_cast<ULONGLONG>(status.st_size);
}

void CFile::SetLength(ULONGLONG newLength)
{
    if (m_fd < 0)
        fail(EBADF);
    if (::ftruncate(m_fd, static_cast<off_t>(newLength)) != 0)
        fail(errno);
}

void CFile::Flush()
{
    // EINVAL marks a descriptor that cannot be synced, such as a pipe, and is not treated as a
    // failure. Unlike Read or Write, a closed file is passed over silently.
    if (m_fd >= 0 && ::fsync(m_fd) != 0 && errno != EINVAL)
        fail(errno);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    if (m_replacement) {
        // The result is kept while the object is brought to its closed state, because fail throws;
        // the destructor then finds nothing left to close.
        const int osError = m_replacement->commit();
        m_replacement.reset();
        m_fd = -1;
        if (osError != 0)
            fail(osError);
        return;
    }
    const int osError = ::close(m_fd) == 0 ? 0 : errno;
    // Cleared even after an error, so the same number is not closed twice.
    m_fd = -1;
    if (osError != 0)
        fail(osError);
}

void CFile::Abort()
{
    closeDescriptor();
}

CString CFile::GetFileName() const
{
    int slash = m_path.ReverseFind('/');
    return m_path.Mid(slash + 1);
}

void CFile::Remove(LPCTSTR fileName)
{
    // A null name never reaches std::remove and is reported as ENOENT.
    if (!fileName || std::remove(fileName) != 0)
        CFileException::ThrowOsError(fileName ? errno : ENOENT, fileName);
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName)
{
    if (!oldName || !newName || std::rename(oldName, newName) != 0)
        CFileException::ThrowOsError(oldName && newName ? errno : ENOENT, oldName);
}

void CFile::fail(int osError) const { CFileException::ThrowOsError(osError, m_path); }

void CFile::closeDescriptor()
{
    // The replacement owns its descriptor and throws its temporary away.
    if (m_replacement)
        m_replacement.reset();
    else if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
