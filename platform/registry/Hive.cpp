#include "platform/registry/Hive.h"

#include "platform/registry/HiveText.h"
#include "platform/com/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace registry {

// Holds an exclusive flock on a hive's lock file. The file is opened per use, so that a forked
// child never shares the lock's open file description with its parent.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& path)
        : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        if (m_fd < 0)
            return;
        int rc;
        do
            rc = ::flock(m_fd, LOCK_EX);
        while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FileLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

namespace {

// Reads the whole file, straight into `text` when its size was told right.
bool readAll(int fd, std::string& text, off_t size)
{
    text.resize(static_cast<size_t>(size) + 1);
    size_t used = 0;
    for (;;) {
        if (used == text.size())
            text.resize(text.size() * 2);
        ssize_t n = ::read(fd, text.data() + used, text.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0) {
            text.resize(used);
            return true;
        }
        used += static_cast<size_t>(n);
    }
}

bool earlier(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

} // namespace

bool Hive::Stamp::operator==(const Stamp& other) const
{
    return device == other.device && inode == other.inode && size == other.size && mtime.tv_sec == other.mtime.tv_sec
        && mtime.tv_nsec == other.mtime.tv_nsec;
}

Hive::Hive(std::string name)
    : m_name(std::move(name))
{
}

Hive::~Hive() = default;

std::filesystem::path Hive::filePath() const
{
    return m_folder / (m_name + ".reg");
}

void Hive::setFolder(std::filesystem::path folder)
{
    std::lock_guard lock(m_mutex);
    m_folder = std::move(folder);
    m_root.clear();
    m_loaded = false;
    m_unreadable = false;
    m_stamp.reset();
}

LONG Hive::read(const std::function<LONG(const KeyNode&)>& visit)
{
    std::lock_guard lock(m_mutex);
    refresh();
    return visit(m_root);
}

LONG Hive::write(const std::function<LONG(KeyNode& root, bool& changed)>& change)
{
    std::lock_guard lock(m_mutex);
    if (m_inTransaction) {
        bool changed = false;
        LONG status = change(m_root, changed);
        m_transactionChanged = m_transactionChanged || changed;
        return status;
    }
    if (LONG status = lockFile(); status != ERROR_SUCCESS)
        return status;
    refresh();
    bool changed = false;
    LONG status = change(m_root, changed);
    LONG saved = changed ? save() : ERROR_SUCCESS;
    m_fileLock.reset();
    if (saved != ERROR_SUCCESS) {
        // Forget the change: the next call reloads what is on disk.
        m_loaded = false;
        return saved;
    }
    return status;
}

LONG Hive::beginTransaction()
{
    m_mutex.lock();
    if (m_inTransaction) {
        m_mutex.unlock();
        return ERROR_INVALID_PARAMETER;
    }
    if (LONG status = lockFile(); status != ERROR_SUCCESS) {
        m_mutex.unlock();
        return status;
    }
    refresh();
    m_inTransaction = true;
    m_transactionChanged = false;
    return ERROR_SUCCESS;
}

LONG Hive::endTransaction(bool commit)
{
    std::lock_guard lock(m_mutex);
    if (!m_inTransaction)
        return ERROR_INVALID_PARAMETER;
    LONG status = ERROR_SUCCESS;
    if (m_transactionChanged && commit)
        status = save();
    if (m_transactionChanged && (!commit || status != ERROR_SUCCESS))
        m_loaded = false;
    m_inTransaction = false;
    m_fileLock.reset();
    m_mutex.unlock(); // the lock beginTransaction took
    return status;
}

LONG Hive::lockFile()
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    m_fileLock = std::make_unique<FileLock>(m_folder / (m_name + ".lock"));
    if (m_fileLock->held())
        return ERROR_SUCCESS;
    std::fprintf(stderr, "registry: cannot lock %s in %s: %s\n", m_name.c_str(), m_folder.c_str(), std::strerror(errno));
    m_fileLock.reset();
    return ERROR_CANTWRITE;
}

void Hive::refresh()
{
    struct stat st {};
    if (::stat(filePath().c_str(), &st) != 0) {
        if (errno != ENOENT) {
            markUnreadable(std::strerror(errno), std::nullopt);
            return;
        }
        m_root.clear();
        m_unreadable = false;
        m_stamp.reset();
        m_loaded = true;
        return;
    }
    Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    if (m_loaded && m_stamp == stamp)
        return;
    load();
}

void Hive::load()
{
    int fd = ::open(filePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        markUnreadable(std::strerror(errno), std::nullopt);
        return;
    }
    struct stat st {};
    auto hive = std::make_unique<DeferredHive>();
    bool ok = ::fstat(fd, &st) == 0 && readAll(fd, hive->text, st.st_size);
    int readError = errno;
    ::close(fd);
    Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    if (!ok) {
        markUnreadable(std::strerror(readError), stamp);
        return;
    }
    KeyNode root;
    std::string error;
    if (!readHiveDeferred(*hive, root) && !parseHive(hive->text, root, error)) {
        markUnreadable(error, stamp);
        return;
    }
    m_root = std::move(root);
    m_read = std::move(hive);
    m_unreadable = false;
    m_stamp = stamp;
    m_loaded = true;
}

void Hive::markUnreadable(const std::string& reason, const std::optional<Stamp>& stamp)
{
    m_root.clear();
    m_unreadable = true;
    m_stamp = stamp;
    m_loaded = stamp.has_value();
    std::string report = "registry: cannot read " + filePath().string() + " (" + reason
        + "); it reads as empty, and the next change keeps it aside before writing a new one\n";
    std::string key = report + (stamp ? std::to_string(stamp->inode) + ":" + std::to_string(stamp->size) : "");
    if (key == m_lastReport)
        return;
    m_lastReport = key;
    std::fputs(report.c_str(), stderr);
}

bool Hive::keepAside()
{
    std::string base = filePath().string() + ".corrupt-" + std::to_string(::time(nullptr));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string aside = attempt ? base + "-" + std::to_string(attempt) : base;
        if (::link(filePath().c_str(), aside.c_str()) == 0) {
            std::fprintf(stderr, "registry: kept the unreadable %s as %s\n", filePath().c_str(), aside.c_str());
            return true;
        }
        if (errno == ENOENT)
            return true;
        if (errno != EEXIST)
            break;
    }
    std::fprintf(stderr, "registry: cannot keep %s aside (%s); it is left as it is\n", filePath().c_str(), std::strerror(errno));
    return false;
}

LONG Hive::save()
{
    if (m_unreadable && !keepAside())
        return ERROR_CANTWRITE;
    if (const int error = replaceFile(formatHive(m_root, m_name))) {
        std::fprintf(stderr, "registry: cannot replace %s: %s\n", filePath().c_str(), std::strerror(error));
        return ERROR_CANTWRITE;
    }
    struct stat st {};
    if (::stat(filePath().c_str(), &st) != 0)
        return ERROR_CANTWRITE;
    m_stamp = Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    m_unreadable = false;
    m_loaded = true;
    return ERROR_SUCCESS;
}

int Hive::replaceFile(const std::string& text)
{
    AtomicFile file(filePath(), AtomicFile::Writers::Serialised);
    timespec times[2] = {{0, UTIME_OMIT}, nextMtime()};
    if (const int error = file.create())
        return error;
    if (const int error = file.write(text.data(), text.size()))
        return error;
    if (::futimens(file.descriptor(), times) != 0)
        return errno;
    return file.commit();
}

timespec Hive::nextMtime() const
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    if (!m_stamp)
        return now;
    timespec after = m_stamp->mtime;
    if (++after.tv_nsec == 1'000'000'000) {
        after.tv_nsec = 0;
        ++after.tv_sec;
    }
    return earlier(now, after) ? after : now;
}

} // namespace registry
