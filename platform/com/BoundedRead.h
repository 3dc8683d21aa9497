#pragma once
// A file read whole into memory by a reader that knows how large a file of its kind can be: a
// regular file larger than that is refused before a byte of it is read, a pipe or a device (which
// have no size) is read no further than that, and a reader that knows its files by their first
// bytes has those looked at before the rest is read. Neither a huge file nor an endless stream
// then costs more than the bound in time or memory. A FIFO nobody writes reads as empty instead
// of holding the open for ever (OpenWithoutWaiting.h).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

// The largest trace file of any format the system reads, with room to spare: a fibre of four
// wavelengths at 256k samples holds 2 MB of samples.
inline constexpr std::size_t kLargestTraceFile = std::size_t(64) << 20;
// The largest settings, configuration or link file, far above any: they hold a few kilobytes.
inline constexpr std::size_t kLargestSettingsFile = std::size_t(16) << 20;

struct ReadBounds {
    std::size_t m_largest = 0;
    // The first bytes the reader tells its files by, and its test of them (true: may be one of
    // its files). A file shorter than the header is tested on what it holds.
    std::size_t m_headerSize = 0;
    std::function<bool(std::span<const std::uint8_t>)> m_header;
};

enum class BoundedReadOutcome { Read, Failed, TooLarge, NotOfKind };

struct BoundedRead {
    BoundedReadOutcome m_outcome = BoundedReadOutcome::Failed;
    int m_error = 0; // the errno of a failed open or read
    // The file; for one not of the kind its first bytes, for the reader to say what is wrong.
    std::vector<std::uint8_t> m_bytes;
};

BoundedRead ReadFileWithin(const std::filesystem::path& path, const ReadBounds& bounds);
// The same on a descriptor the caller opened (and closes), read from where it stands.
BoundedRead ReadDescriptorWithin(int fd, const ReadBounds& bounds);
