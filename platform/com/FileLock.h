#pragma once
// An exclusive lock on a file, as flock takes it: it belongs to this open of the file, so another
// process, or another FileLock of this one, is refused or waits, and it goes with the process that
// held it, so that the lock of a program that died is free again. The file is there while the lock
// is held: the holder removes it as it lets go, and a waiter that then finds itself holding a file
// no longer at the path opens the path again. The descriptor is closed on exec: a program started
// meanwhile holds nothing.

#include <chrono>
#include <filesystem>

namespace duve {

class FileLock {
public:
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;

    // Opens the file (made with mode 0600 when missing, never through a symbolic link) and takes
    // its lock, trying again until `limit` has passed (zero: once). 0 once taken, EWOULDBLOCK while
    // another holds it, else the errno of the open.
    int lock(const std::filesystem::path& path, std::chrono::milliseconds limit = {});
    bool held() const { return m_fd >= 0; }
    // Removes the file and lets the lock go.
    void release();

private:
    int m_fd = -1;
    std::filesystem::path m_path;
};

} // namespace duve
