#pragma once
// A full disk without one: while the scope lasts this process, and a child it starts, may write
// no file beyond a number of bytes. A write past it fails with EFBIG, or, when it kills, ends the
// writer in the middle of its write (SIGXFSZ) as a kill -9 would. A child keeps the limit it was
// started with once the scope has ended.

#include <csignal>

#include <sys/resource.h>

namespace duve::testing {

class FileSizeLimit {
public:
    enum class Write { Fails, Kills };

    FileSizeLimit(long long bytes, Write write);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous {};
    sighandler_t m_disposition = SIG_DFL;
};

} // namespace duve::testing
