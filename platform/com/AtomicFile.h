#pragma once
// A file replaced whole: the content goes into a temporary beside the target, which is renamed
// over the target only when complete and synced, so that a reader never sees a half-written
// file and a failed write leaves the old file as it was.
//
// A symbolic link is followed: its final target is the file replaced (or created, for a link that
// points at nothing yet), and the link stays. A character device or a FIFO is no file to replace:
// it takes the bytes as they are written, with no temporary and nothing to take back on discard;
// a FIFO no process reads is refused (ENXIO) rather than waited on. A socket or a block device is
// refused (EOPNOTSUPP): a report goes into no disk's device.
//
// A new file gets the mode the user's umask gives (0666 & ~umask), a replaced one keeps its mode.
// Failures answer the errno of the step that failed; 0 is success.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

class AtomicFile {
public:
    // Writers that a lock of their own serialises use one temporary name, "<target>.tmp", so that
    // what a writer that died leaves is taken over by the next one instead of piling up.
    enum class Writers { Concurrent, Serialised };

    explicit AtomicFile(std::filesystem::path target, Writers writers = Writers::Concurrent);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Throws away a temporary that was not committed and closes the descriptor still held.
    ~AtomicFile();

    // Creates the temporary, empty, open for reading and writing. A target the process could
    // not write as an ordinary user (read-only, or another user's) is refused with EACCES; the
    // temporaries that killed writers left beside the target go first.
    int create();
    // What a write of the target would meet, found without creating or changing anything: 0, or
    // EISDIR for a folder, ENOENT or ENOTDIR for a folder that is not there, EACCES for the
    // read-only rule of create, EOPNOTSUPP for a node no file goes into, ELOOP for links that
    // lead round, or the system's answer for a folder the process may not write. Whether a FIFO
    // has a reader is not found out: opening it would end a reader's wait.
    static int refusal(const std::filesystem::path& target);
    // The file a write of the target writes: the final target of a symbolic link, else the target.
    static std::filesystem::path placeOf(const std::filesystem::path& target);
    // A new name for a temporary beside the target, "<target>.<pid>-<n>.tmp": what a killed
    // writer leaves under it goes at the next write of the target.
    static std::string temporaryFor(const std::filesystem::path& target);
    // Appends to the temporary (or to the device).
    int write(const void* bytes, std::size_t size);
    // Syncs the temporary and renames it over the target. The descriptor stays open on the file,
    // now the target, until takeDescriptor or destruction. A failed commit keeps the temporary
    // for another try until discard or destruction.
    int commit();
    void discard();

    int descriptor() const { return m_fd; }
    // The caller closes the descriptor from now on.
    int takeDescriptor();
    const std::filesystem::path& target() const { return m_target; }
    // Empty when writing through to a device or a FIFO.
    const std::string& temporaryPath() const { return m_temporary; }

private:
    // `keptMode`: the mode of the file replaced; 0 for a new file.
    int createTemporary(unsigned keptMode);
    int openStream();
    bool writing() const { return !m_temporary.empty() || m_direct; }
    void closeDescriptor();

    std::filesystem::path m_target;
    std::filesystem::path m_place; // what the temporary replaces: the target, or a link's target
    Writers m_writers;
    std::string m_temporary; // empty when there is no uncommitted temporary
    bool m_direct = false;   // writing through to a device or a FIFO, not yet committed
    int m_fd = -1;
};

// The whole file in one call.
int WriteFileAtomically(const std::filesystem::path& target, std::span<const std::uint8_t> bytes);
int WriteFileAtomically(const std::filesystem::path& target, std::string_view text);
