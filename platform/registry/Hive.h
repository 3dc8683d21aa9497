#pragma once
// One hive file (HKLM, HKCU or HKU) and its cached content.
//
// Readers need no lock: a writer replaces the file by renaming a complete new one over it, so a
// reader sees the old content or the new, never a mix. Writers take an flock'd lock file for the
// whole read-modify-write, reload first when another process changed the file, and replace
// it through AtomicFile. Each write also moves the file's mtime
// strictly forward, so that (inode, size, mtime) changes with every write even when the kernel
// reuses an inode within one clock tick.
//
// The file is read without waiting on a FIFO and no further than the largest settings file. One
// that cannot be read or is no hive is reported once on stderr and reads as empty; one whose lines
// do not all read is reported with those lines, and every other key reads. The next change
// first keeps such a file aside under a ".corrupt-..." name, so that nothing a person could still
// recover is overwritten, and writes what reads. A folder, a device or a FIFO in the file's place
// takes no change.

#include "platform/com/Types.h"
#include "platform/registry/HiveText.h"
#include "platform/registry/KeyNode.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace registry {

class FileLock;

class Hive {
public:
    explicit Hive(std::string name);
    ~Hive();

    const std::string& name() const { return m_name; }
    std::filesystem::path filePath() const;
    void setFolder(std::filesystem::path folder);

    // Hands `visit` the current content.
    LONG read(const std::function<LONG(const KeyNode&)>& visit);
    // Runs `change` under the cross-process lock; when it sets `changed`, the hive is written
    // back before this returns, and a failed write gives ERROR_CANTWRITE.
    LONG write(const std::function<LONG(KeyNode& root, bool& changed)>& change);

    // A transaction holds both locks from begin to end, so that the calling thread's changes in
    // between reach the file in one write, or not at all when it ends without committing.
    // Other threads and processes wait for it.
    LONG beginTransaction();
    LONG endTransaction(bool commit);

private:
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec mtime{};
        bool operator==(const Stamp& other) const;
    };

    LONG lockFile();
    void refresh();
    void load();
    void markUnreadable(const std::string& reason, const std::optional<Stamp>& stamp,
        const char* next = "the next change keeps it aside before writing a new one");
    void reportDamage(const std::vector<DamagedLine>& damaged, const Stamp& stamp);
    // Says it once for a file as it stands.
    void report(const std::string& text, const std::optional<Stamp>& stamp);
    bool keepAside();
    LONG save();
    int replaceFile(const std::string& text);
    timespec nextMtime() const;

    std::recursive_mutex m_mutex;
    std::unique_ptr<FileLock> m_fileLock;
    bool m_inTransaction = false;
    bool m_transactionChanged = false;
    std::string m_name;
    std::filesystem::path m_folder;
    KeyNode m_root;
    std::unique_ptr<const DeferredHive> m_read; // the file as read, whose keys m_root reads at first use
    bool m_loaded = false;
    bool m_unreadable = false;
    bool m_damaged = false; // some lines of the file did not read
    std::optional<Stamp> m_stamp;
    std::string m_lastReport;
};

} // namespace registry
