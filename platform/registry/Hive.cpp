/*
 * Keeps a registry hive as a tree of keys in memory and as a .reg file that other processes may
 * change too. Calls take m_mutex, then refresh compares the file's stamp with the loaded one, and
 * load reads the file again if they differ. A change also holds the lock file from before that
 * refresh until after save, so it builds on the newest contents and overwrites no other writer's
 * change. A file that cannot be read counts as empty, a damaged one as the lines that read, and
 * save keeps either aside before replacing it.
 */
#include "platform/registry/Hive.h"

#include "platform/registry/HiveText.h"
#include "platform/com/AtomicFile.h"
#include "platform/com/BoundedRead.h"
#include "platform/com/OpenWithoutWaiting.h"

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
    // Waits for as long as another holder keeps the lock; a signal during the wait only starts it
    // again. The constructor reports no failure itself, so callers must ask held.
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
    // A copy would close the same descriptor a second time, and the first close would already give
    // up the lock.
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};

namespace {

// Why what stands at the hive's place is no hive file, or nothing for a file: a FIFO nobody writes
// would hold its reader for ever, a device read on without end, and neither takes a hive back.
const char* notAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return nullptr;
    return S_ISDIR(mode) ? "it is a folder" : "it is no file but a device or pipe";
}

constexpr const char* kNoChange = "no change is written there";

// The damaged lines a report names one by one; the rest are counted.
constexpr std::size_t kDamagedLinesNamed = 10;

bool earlier(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

} // namespace

// Two equal stamps are taken to mean unchanged contents. A replaced file has a new inode as a
// rule, but inode numbers are reused, so size and time count as well.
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
    m_damaged = false;
    m_stamp.reset();
}

// The visitor runs with m_mutex held and must not keep references to nodes, since a later call may
// reload the tree. Reading does not take the file lock.
LONG Hive::read(const std::function<LONG(const KeyNode&)>& visit)
{
    std::lock_guard lock(m_mutex);
    refresh();
    return visit(m_root);
}

LONG Hive::write(const std::function<LONG(KeyNode& root, bool& changed)>& change)
{
    std::lock_guard lock(m_mutex);
    // Inside a transaction the file lock is already held and the tree is fresh, so the change is
    // only noted and endTransaction saves it. The thread that began the transaction gets here
    // while it holds m_mutex, which therefore has to be recursive.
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
    // What counts is the changed flag and not the status: a change that failed half-way but
    // altered the tree is still saved, and its own status is returned.
    LONG saved = changed ? save() : ERROR_SUCCESS;
    m_fileLock.reset();
    if (saved != ERROR_SUCCESS) {
        // Forget the change: the next call reloads what is on disk.
        m_loaded = false;
        return saved;
    }
    return status;
}

// On success this returns with both m_mutex and the file lock held, so other threads wait until
// endTransaction, which must run on the same thread. Each failure gives the mutex back first.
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
    // The tree in memory holds changes the file does not have, so it is marked as not loaded and
    // the next refresh reads the file again.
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
    // An error here is not looked at, since opening the lock file in a missing folder then fails
    // and is reported below.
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
        // No file is an empty hive and no error: it counts as loaded, and save will create the
        // file without keeping anything aside.
        m_root.clear();
        m_unreadable = false;
        m_damaged = false;
        m_stamp.reset();
        m_loaded = true;
        return;
    }
    Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    if (m_loaded && m_stamp == stamp)
        return;
    // Not opened at all: opening a FIFO would end its writer's wait.
    if (const char* reason = notAFile(st.st_mode)) {
        markUnreadable(reason, stamp, kNoChange);
        return;
    }
    load();
}

void Hive::load()
{
    const int fd = OpenWithoutWaiting(filePath().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        markUnreadable(std::strerror(errno), std::nullopt);
        return;
    }
    // The name may have been given to another file since refresh looked at it, so kind and stamp
    // are taken from the file that was really opened.
    struct stat st {};
    const bool stated = ::fstat(fd, &st) == 0;
    // Saved at once, because close may overwrite errno before it is reported.
    const int statError = errno;
    const char* noFile = stated ? notAFile(st.st_mode) : nullptr;
    const auto read = stated && !noFile ? ReadDescriptorWithin(fd, {kLargestSettingsFile, 0, nullptr}) : BoundedRead{};
    ::close(fd);
    if (!stated) {
        markUnreadable(std::strerror(statError), std::nullopt);
        return;
    }
    const Stamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    if (noFile) {
        markUnreadable(noFile, stamp, kNoChange);
        return;
    }
    if (read.m_outcome != BoundedReadOutcome::Read) {
        markUnreadable(read.m_outcome == BoundedReadOutcome::TooLarge
                ? "it is larger than any hive (" + std::to_string(kLargestSettingsFile >> 20) + " MB)"
                : std::strerror(read.m_error),
            stamp);
        return;
    }
    auto hive = std::make_unique<DeferredHive>();
    hive->text.assign(read.m_bytes.begin(), read.m_bytes.end());
    KeyNode root;
    std::string error;
    std::vector<DamagedLine> damaged;
    // The full parse runs only when the deferred reading refuses the text, and it alone fills the
    // list of damaged lines.
    if (!readHiveDeferred(*hive, root) && !parseHive(hive->text, root, error, damaged)) {
        markUnreadable(error, stamp);
        return;
    }
    m_root = std::move(root);
    // Kept as long as the tree, which was read from its text; the old tree is replaced first, so
    // it does not outlive its own.
    m_read = std::move(hive);
    m_unreadable = false;
    m_damaged = !damaged.empty();
    m_stamp = stamp;
    m_loaded = true;
    if (m_damaged)
        reportDamage(damaged, stamp);
}

void Hive::markUnreadable(const std::string& reason, const std::optional<Stamp>& stamp, const char* next)
{
    m_root.clear();
    m_unreadable = true;
    m_damaged = false;
    m_stamp = stamp;
    // With a stamp, the file is not tried again until it changes. Without one, as after a failed
    // stat or open, each call tries again.
    m_loaded = stamp.has_value();
    report("registry: cannot read " + filePath().string() + " (" + reason + "); it reads as empty, and " + next + "\n",
        stamp);
}

void Hive::reportDamage(const std::vector<DamagedLine>& damaged, const Stamp& stamp)
{
    std::string text;
    for (std::size_t i = 0; i < damaged.size() && i < kDamagedLinesNamed; ++i)
        text += "registry: " + filePath().string() + " line " + std::to_string(damaged[i].number) + ": "
            + damaged[i].problem + "\n";
    // With 12 damaged lines, ten are named and this adds "2 more lines".
    if (damaged.size() > kDamagedLinesNamed)
        text += "registry: " + filePath().string() + ": " + std::to_string(damaged.size() - kDamagedLinesNamed)
            + " more lines do not read\n";
    report(text + "registry: every other line of " + filePath().string()
            + " reads; the next change keeps the file aside before writing what reads\n",
        stamp);
}

void Hive::report(const std::string& text, const std::optional<Stamp>& stamp)
{
    // A file that is tried again at each call would repeat its message each time; the same text
    // for the same inode and size is printed once in a row.
    std::string key = text + (stamp ? std::to_string(stamp->inode) + ":" + std::to_string(stamp->size) : "");
    if (key == m_lastReport)
        return;
    m_lastReport = key;
    std::fputs(text.c_str(), stderr);
}

bool Hive::keepAside()
{
    std::string base = filePath().string() + ".corrupt-" + std::to_string(::time(nullptr));
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string aside = attempt ? base + "-" + std::to_string(attempt) : base;
        // A hard link gives the file a second name and leaves the first in place, so nothing is
        // missing if the write that follows fails. A name already in use leads to the next suffix,
        // -1 up to -99.
        if (::link(filePath().c_str(), aside.c_str()) == 0) {
            std::fprintf(stderr, "registry: kept the %s %s as %s\n", m_damaged ? "damaged" : "unreadable",
                filePath().c_str(), aside.c_str());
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
    // Written through, a device would swallow the hive and a FIFO hand it to whoever reads.
    struct stat place{};
    if (const char* reason = ::stat(filePath().c_str(), &place) == 0 ? notAFile(place.st_mode) : nullptr) {
        std::fprintf(stderr, "registry: cannot write %s: %s\n", filePath().c_str(), reason);
        return ERROR_CANTWRITE;
    }
    if ((m_unreadable || m_damaged) && !keepAside())
        return ERROR_CANTWRITE;
    if (const int error = replaceFile(formatHive(m_root, m_name))) {
        std::fprintf(stderr, "registry: cannot replace %s: %s\n", filePath().c_str(), std::strerror(error));
        return ERROR_CANTWRITE;
    }
    struct stat st {};
    if (::stat(filePath().c_str(), &st) != 0)
        return ERROR_CANTWRITE;
    // The stamp of the file just written goes with the tree in memory, so the next refresh does
    // not read back what was saved.
    m_stamp = Stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    m_unreadable = false;
    m_damaged = false;
    m_loaded = true;
    return ERROR_SUCCESS;
}

int Hive::replaceFile(const std::string& text)
{
    AtomicFile file(filePath(), AtomicFile::Writers::Serialised);
    // The access time is left alone; only the modification time is set, and that before commit, so
    // the file never appears under its name with another stamp.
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
    // One nanosecond past the loaded time: 7 s and 999999999 ns becomes 8 s and 0 ns. It is used
    // when the clock is behind it, so that two quick saves, or a clock set back, still give a
    // later stamp that other processes notice.
    timespec after = m_stamp->mtime;
    if (++after.tv_nsec == 1'000'000'000) {
        after.tv_nsec = 0;
        ++after.tv_sec;
    }
    return earlier(now, after) ? after : now;
}

} // namespace registry
