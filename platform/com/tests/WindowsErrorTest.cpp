/*
 * Checks which Windows error code WindowsErrorOf gives for an errno value, with and without a
 * fallback code from the caller.
 */
#include "platform/com/WindowsError.h"

#include <gtest/gtest.h>

#include <cerrno>

TEST(WindowsErrorOf, GivesTheWindowsCodeOfAFailedFileCall)
{
    struct Case {
        const char* what;
        int error;
        DWORD expected;
    };
    // Several errno values share one code, so the mapping cannot be run backwards: EACCES, EISDIR
    // and EROFS all give ERROR_ACCESS_DENIED. EXDEV stands for the values without a counterpart,
    // which give ERROR_GEN_FAILURE when the caller names no fallback.
    const Case cases[] = {
        {"no failure", 0, 0},
        {"a missing file", ENOENT, ERROR_FILE_NOT_FOUND},
        {"a file where a folder belongs", ENOTDIR, ERROR_PATH_NOT_FOUND},
        {"a name too long", ENAMETOOLONG, ERROR_PATH_NOT_FOUND},
        {"no descriptor left", EMFILE, ERROR_TOO_MANY_OPEN_FILES},
        {"no permission", EACCES, ERROR_ACCESS_DENIED},
        {"a folder opened as a file", EISDIR, ERROR_ACCESS_DENIED},
        {"a read-only file system", EROFS, ERROR_ACCESS_DENIED},
        {"no memory", ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {"a file that exists", EEXIST, ERROR_FILE_EXISTS},
        {"a lock another process holds", EWOULDBLOCK, ERROR_SHARING_VIOLATION},
        {"a full disk", ENOSPC, ERROR_DISK_FULL},
        {"the process's file-size limit", EFBIG, ERROR_FILE_TOO_LARGE},
        {"a device error", EIO, ERROR_READ_FAULT},
        {"a FIFO nobody reads", ENXIO, ERROR_PIPE_NOT_CONNECTED},
        {"a reader that went away", EPIPE, ERROR_NO_DATA},
        {"a node that takes no file", EOPNOTSUPP, ERROR_NOT_SUPPORTED},
        {"links that lead round", ELOOP, ERROR_CANT_RESOLVE_FILENAME},
        {"anything else", EXDEV, ERROR_GEN_FAILURE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsErrorOf(c.error), c.expected) << c.what;
}

TEST(WindowsErrorOf, AnErrorWithoutCounterpartGivesTheCallersCode)
{
    // The second argument counts only where the mapping has no entry: EXDEV has none and takes the
    // fallback, while ENOENT keeps its own code.
    EXPECT_EQ(WindowsErrorOf(EXDEV, ERROR_READ_FAULT), DWORD(ERROR_READ_FAULT));
    EXPECT_EQ(WindowsErrorOf(ENOENT, ERROR_READ_FAULT), DWORD(ERROR_FILE_NOT_FOUND));
}
