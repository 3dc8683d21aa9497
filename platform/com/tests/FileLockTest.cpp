/*
 * Checks FileLock on real files in a folder made for each test: exclusion between two lock
 * objects, the hand-over from a holder to a waiting thread, and the refusal of unusable paths.
 * lock() answers 0 or an errno value, so results are compared directly with constants such as
 * EWOULDBLOCK. The competing locks live in one process, so the exclusion has to hold between
 * objects and not just between processes.
 */
#include "platform/com/FileLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class FileLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep parallel runs apart; the removal that follows clears what
        // an earlier run with the same id may have left.
        m_folder = fs::temp_directory_path() / ("duve-filelock-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    fs::path m_folder;
};

TEST_F(FileLockTest, OneHolderAtATimeAndTheFileGoesWithTheLock)
{
    const fs::path path = m_folder / "device.serving";
    duve::FileLock first;
    ASSERT_EQ(first.lock(path), 0);
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    duve::FileLock second;
    EXPECT_EQ(second.lock(path), EWOULDBLOCK) << "another open of the file, in the same process";
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_FALSE(fs::exists(path));
    // The object that was refused above can be used again, and it has to create the file anew
    // since release() removed it.
    EXPECT_EQ(second.lock(path), 0);
}

// The waiter's open may be of the file its holder removes as it lets go: it takes the path's new
// file instead, so that two never hold the lock at once.
TEST_F(FileLockTest, AWaiterTakesTheLockOnceTheHolderLetsGo)
{
    const fs::path path = m_folder / "device.starting";
    duve::FileLock holder;
    ASSERT_EQ(holder.lock(path), 0);
    std::atomic<bool> released{false};
    auto waiter = std::async(std::launch::async, [&] {
        duve::FileLock lock;
        // The hour is a limit, not a delay. If this thread starts only after the release, lock()
        // finds the path free and the test passes as well.
        const int error = lock.lock(path, std::chrono::hours(1));
        const bool afterRelease = released.load();
        duve::FileLock third;
        // The third attempt runs while this thread's lock is still alive, as the tuple is built
        // before the locals are destroyed.
        return std::tuple(error, afterRelease, third.lock(path));
    });
    // Set before release(): the waiter may return from lock() at that very moment, and in the
    // opposite order it could still read false.
    released = true;
    holder.release();
    const auto [error, afterRelease, third] = waiter.get();
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(afterRelease);
    EXPECT_EQ(third, EWOULDBLOCK) << "the waiter holds the file at the path";
}

TEST_F(FileLockTest, APathThatHoldsNoLockFileIsRefusedWithItsReason)
{
    const struct {
        const char* name;
        const char* path;
        void (*prepare)(const fs::path& path);
        int error;
    } cases[] = {
        {"a folder", "folder", [](const fs::path& path) { fs::create_directory(path); }, EISDIR},
        {"a symbolic link", "link",
            [](const fs::path& path) { fs::create_symlink(path.string() + ".elsewhere", path); }, ELOOP},
        {"in a folder that is not there", "missing/lock", [](const fs::path&) {}, ENOENT},
    };
    for (const auto& c : cases) {
        const fs::path path = m_folder / c.path;
        // The link's target is never created, so ELOOP shows that the link itself is refused,
        // where following it would lead to a missing file.
        c.prepare(path);
        duve::FileLock lock;
        EXPECT_EQ(lock.lock(path), c.error) << c.name;
        EXPECT_FALSE(lock.held()) << c.name;
    }
}

} // namespace
