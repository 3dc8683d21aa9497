#include "platform/com/AtomicFile.h"

#include "platform/com/OpenWithoutWaiting.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameAttempts = 32;
// The kernel's own limit on the links one lookup follows.
constexpr int kMostLinks = 40;

std::string temporaryName(const std::filesystem::path& target, AtomicFile::Writers writers)
{
    if (writers == AtomicFile::Writers::Serialised)
        return target.string() + ".tmp";
    static std::atomic<unsigned> counter {0};
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%d-%u.tmp", static_cast<int>(::getpid()), counter.fetch_add(1));
    return target.string() + suffix;
}

// The write bit of the class the process falls in, as for a user without privileges: a
// read-only file or another user's is not replaced behind its owner's back, even by root.
bool mayReplace(const struct stat& existing)
{
    if (S_ISDIR(existing.st_mode))
        return true;
    if (existing.st_uid == ::geteuid())
        return (existing.st_mode & S_IWUSR) != 0;
    if (existing.st_gid == ::getegid())
        return (existing.st_mode & S_IWGRP) != 0;
    return (existing.st_mode & S_IWOTH) != 0;
}

std::filesystem::path folderOf(const std::filesystem::path& target)
{
    auto folder = target.parent_path();
    return folder.empty() ? "." : folder;
}

// A folder nobody may write to (a read-only folder) takes no file, even from root.
bool mayCreateIn(const std::filesystem::path& target)
{
    struct stat status {};
    return ::stat(folderOf(target).c_str(), &status) != 0 || (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The rule of create: a file the process could not write as an ordinary user is not replaced.
bool mayWrite(const std::filesystem::path& target)
{
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    return (!exists || mayReplace(existing)) && mayCreateIn(target);
}

// What stands at the place; a mode of 0 when nothing does. The errno of any other failure.
int statusOf(const std::filesystem::path& place, struct stat& status)
{
    status = {};
    return ::stat(place.c_str(), &status) == 0 || errno == ENOENT ? 0 : errno;
}

// Written through: a device or a FIFO takes a stream and is no file to replace.
bool takesStream(mode_t mode)
{
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

// Neither replaced nor written: a socket takes no open, and a disk's device no report.
bool takesNothing(mode_t mode)
{
    return S_ISSOCK(mode) || S_ISBLK(mode);
}

// "<name>.<pid>-<n>.tmp" of a process that no longer runs: what a killed writer left.
bool isStaleTemporary(const std::string& entry, const std::string& name)
{
    if (entry.size() <= name.size() + 1 || entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.')
        return false;
    int pid = 0;
    unsigned counter = 0;
    int end = 0;
    const std::string rest = entry.substr(name.size() + 1);
    if (std::sscanf(rest.c_str(), "%d-%u.tmp%n", &pid, &counter, &end) != 2 || static_cast<size_t>(end) != rest.size())
        return false;
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

void removeStaleTemporaries(const std::filesystem::path& target)
{
    const auto name = target.filename().string();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
        if (isStaleTemporary(entry.path().filename().string(), name))
            ::unlink(entry.path().c_str());
    }
}

void syncFolder(const std::filesystem::path& target)
{
    const int fd = ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

AtomicFile::AtomicFile(std::filesystem::path target, Writers writers)
    : m_target(std::move(target))
    , m_writers(writers)
{
}

AtomicFile::~AtomicFile()
{
    discard();
    closeDescriptor();
}

int AtomicFile::create()
{
    discard();
    closeDescriptor();
    m_place = placeOf(m_target);
    struct stat existing {};
    if (const int error = statusOf(m_place, existing))
        return error;
    if (takesNothing(existing.st_mode))
        return EOPNOTSUPP;
    if (takesStream(existing.st_mode))
        return mayReplace(existing) ? openStream() : EACCES;
    if (!mayWrite(m_place))
        return EACCES;
    return createTemporary(existing.st_mode & 07777);
}

int AtomicFile::createTemporary(unsigned keptMode)
{
    if (m_writers == Writers::Concurrent)
        removeStaleTemporaries(m_place);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        auto name = temporaryName(m_place, m_writers);
        if (m_writers == Writers::Serialised)
            ::unlink(name.c_str());
        // Created with 0666 so that the umask decides a new file's mode, as for any other file.
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return errno;
        m_fd = fd;
        m_temporary = std::move(name);
        if (keptMode != 0 && ::fchmod(m_fd, keptMode) != 0) {
            const int error = errno;
            discard();
            return error;
        }
        return 0;
    }
    return EEXIST;
}

int AtomicFile::openStream()
{
    m_fd = OpenWithoutWaiting(m_place.c_str(), O_WRONLY | O_CLOEXEC);
    if (m_fd < 0)
        return errno;
    m_direct = true;
    return 0;
}

int AtomicFile::refusal(const std::filesystem::path& target)
{
    const auto place = placeOf(target);
    struct stat status {};
    if (const int error = statusOf(place, status))
        return error;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    if (takesNothing(status.st_mode))
        return EOPNOTSUPP;
    if (takesStream(status.st_mode))
        return mayReplace(status) ? 0 : EACCES;
    const auto folder = folderOf(place);
    if (::stat(folder.c_str(), &status) != 0)
        return errno;
    if (!S_ISDIR(status.st_mode))
        return ENOTDIR;
    if (!mayWrite(place))
        return EACCES;
    // The system's own answer besides: another user's folder, a read-only file system.
    return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
}

std::string AtomicFile::temporaryFor(const std::filesystem::path& target)
{
    return temporaryName(target, Writers::Concurrent);
}

std::filesystem::path AtomicFile::placeOf(const std::filesystem::path& target)
{
    auto place = target;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat status {};
        if (::lstat(place.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return place;
        std::error_code error;
        const auto link = std::filesystem::read_symlink(place, error);
        if (error)
            return place;
        place = link.is_absolute() ? link : place.parent_path() / link;
    }
    // Still a link: the write meets the system's ELOOP there.
    return place;
}

int AtomicFile::write(const void* bytes, std::size_t size)
{
    if (!writing())
        return EBADF;
    const auto* next = static_cast<const std::uint8_t*>(bytes);
    while (size > 0) {
        const auto written = ::write(m_fd, next, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        next += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

int AtomicFile::commit()
{
    // A stream took each write as it came; a device or a pipe has nothing to sync.
    if (m_direct) {
        m_direct = false;
        return 0;
    }
    if (m_temporary.empty())
        return EBADF;
    if (::fsync(m_fd) != 0 || ::rename(m_temporary.c_str(), m_place.c_str()) != 0)
        return errno;
    m_temporary.clear();
    syncFolder(m_place);
    return 0;
}

void AtomicFile::discard()
{
    if (m_direct) {
        m_direct = false;
        closeDescriptor();
        return;
    }
    if (m_temporary.empty())
        return;
    closeDescriptor();
    ::unlink(m_temporary.c_str());
    m_temporary.clear();
}

int AtomicFile::takeDescriptor()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

void AtomicFile::closeDescriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

int WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes)
{
    AtomicFile file(target);
    if (const int error = file.create())
        return error;
    if (const int error = file.write(bytes.data(), bytes.size()))
        return error;
    return file.commit();
}

int WriteFileAtomically(const std::filesystem::path& target, std::string_view text)
{
    return WriteFileAtomically(target, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}
