/*
 * Tests how registry content survives in its hive file: the text format, recovery from damage,
 * refusal of what is no hive, and changes made by several threads, processes or transactions. A
 * typical test changes keys through the registry calls, rewrites the file behind their back, and
 * calls restart() so that the next read has to come from disk. HKEY_CLASSES_ROOT and
 * HKEY_LOCAL_MACHINE share the one file that hiveFile() names, so a change under either rewrites
 * the keys of both. Reports of damage go to stderr, which the tests capture around the call that
 * should print them.
 */
#include "platform/registry/Registry.h"
#include "platform/registry/Transaction.h"
#include "platform/testing/FallsAsleep.h"
#include "platform/testing/TestFiles.h"

#include "TemporaryRegistry.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <future>
#include <optional>
#include <thread>

namespace {

using RegistryStorage = TemporaryRegistry;

// Gives each writer its own branch under one common parent, so writers share a hive but not a key:
// keyName(2, 7) is "Writers\W2\Item7".
std::string keyName(int writer, int item)
{
    return "Writers\\W" + std::to_string(writer) + "\\Item" + std::to_string(item);
}

TEST_F(RegistryStorage, TheHiveFileIsReadableText)
{
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "Rera.TraceStore.Fiber.1", "", "RERA TraceStore Fiber Class"),
        ERROR_SUCCESS);
    std::string text = duve::testing::readWholeText(hiveFile());
    // The classes root is stored under SOFTWARE\Classes of the machine hive, and the default value
    // is written as @ directly below its key line.
    EXPECT_NE(text.find("[SOFTWARE\\Classes\\Rera.TraceStore.Fiber.1]\n@=\"RERA TraceStore Fiber Class\"\n"),
        std::string::npos)
        << text;
}

TEST_F(RegistryStorage, ALeftoverTemporaryFileDoesNotHideTheLastGoodContent)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Kept", "v", 1), ERROR_SUCCESS);
    // What a writer that died before its rename leaves behind: a temporary cut anywhere.
    const std::string good = duve::testing::readWholeText(hiveFile());
    // Half of a good hive is a believable temporary, so reading it by mistake would lose or cut
    // the value.
    writeFile(m_folder / "HKLM.reg.tmp", good.substr(0, good.size() / 2));
    restart();
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Kept", "v"), 1u);

    // The next change has to get past the leftover as well: both values survive a restart, and the
    // temporary is gone afterwards.
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Kept", "w", 2), ERROR_SUCCESS);
    restart();
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Kept", "v"), 1u);
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Kept", "w"), 2u);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "HKLM.reg.tmp"));
}

// Entries come in whatever order the folder yields them, so callers clear old copies first and
// then expect exactly one.
std::vector<std::filesystem::path> keptAside(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("HKLM.reg.corrupt-"))
            aside.push_back(entry.path());
    return aside;
}

// A file that is no hive reads as empty; a hive cut short keeps its keys before the cut. Either is
// kept aside, as it was, before the next change replaces it.
TEST_F(RegistryStorage, ADamagedHiveIsKeptAsideBeforeItIsReplaced)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Old", "v", 1), ERROR_SUCCESS);
    const std::string good = duve::testing::readWholeText(hiveFile());
    // The first case swaps only the first byte, which is enough for the whole file to count as no
    // hive, so Old is lost. The second drops the last four bytes, and Old must still read as 1.
    const struct {
        const char* what;
        std::string damaged;
        std::optional<DWORD> old;
    } cases[] = {
        {"no hive", "x" + good.substr(1), std::nullopt},
        {"cut short", good.substr(0, good.size() - 4), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from the case before would spoil the count of one below.
        for (const auto& aside : keptAside(m_folder))
            std::filesystem::remove(aside);
        writeFile(hiveFile(), c.damaged);
        restart();

        testing::internal::CaptureStderr();
        EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Old", "v"), c.old);
        EXPECT_EQ(registry::keyExists(HKEY_LOCAL_MACHINE, "Old"), c.old.has_value());
        std::string report = testing::internal::GetCapturedStderr();
        EXPECT_NE(report.find("HKLM.reg"), std::string::npos);
        // A second read of the same damaged file must give the same answer without printing the
        // report again.
        testing::internal::CaptureStderr();
        EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Old", "v"), c.old);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "reported once";
        EXPECT_EQ(duve::testing::readWholeText(hiveFile()), c.damaged) << "reading must not touch the damaged file";

        testing::internal::CaptureStderr();
        ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "New", "v", 2), ERROR_SUCCESS);
        testing::internal::GetCapturedStderr();
        // The copy must match the damaged bytes exactly, since for the first case it is the only
        // place where Old can still be found.
        const auto aside = keptAside(m_folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(duve::testing::readWholeText(aside[0]), c.damaged);
        restart();
        EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "New", "v"), 2u);
        EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Old", "v"), c.old) << "what read is written again";
        ASSERT_EQ(registry::deleteTree(HKEY_LOCAL_MACHINE, "New"), ERROR_SUCCESS);
        ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Old", "v", 1), ERROR_SUCCESS);
    }
}

// The line number of `offset` in `text`, counted by hand.
std::size_t lineAt(const std::string& text, std::size_t offset)
{
    return 1
        + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// One damaged byte in a hive of many classes costs its line alone: every other key reads, the
// report names the file and the line, and the next change writes every key that read beside it
// (the damaged file kept aside whole), so that no later write forgets the others.
TEST_F(RegistryStorage, ADamagedLineCostsThatLineAloneAndTheNextChangeKeepsEveryOtherKey)
{
    constexpr int kClasses = 60;
    {
        // The 120 writes are gathered into one change of the hive, which takes effect at commit.
        registry::Transaction registration(HKEY_CLASSES_ROOT);
        for (int i = 0; i < kClasses; ++i) {
            const std::string key = "CLSID\\{Class" + std::to_string(i) + "}\\InprocServer32";
            ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, key, "", "/lib/server" + std::to_string(i) + ".so"),
                ERROR_SUCCESS);
            ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, key, "ThreadingModel", "Both"), ERROR_SUCCESS);
        }
        ASSERT_EQ(registration.commit(), ERROR_SUCCESS);
    }
    const std::string good = duve::testing::readWholeText(hiveFile());
    // The default value of class 31, in the middle of the file, so there are keys before and after
    // the damage that must survive it.
    const std::string victimLine = "@=\"/lib/server31.so\"";
    const std::size_t victim = good.find(victimLine);
    ASSERT_NE(victim, std::string::npos);
    const auto everyOtherClassReads = [&] {
        for (int i = 0; i < kClasses; ++i) {
            if (i == 31)
                continue;
            const std::string key = "CLSID\\{Class" + std::to_string(i) + "}\\InprocServer32";
            EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, key), "/lib/server" + std::to_string(i) + ".so") << i;
            EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, key, "ThreadingModel"), "Both") << i;
        }
    };
    // Counting from the start of the victim line, offset 8 is the 's' of "server31"; C3 there
    // opens a two-byte sequence that the following 'e' breaks. Offset 1 is the '=' after '@'.
    // Offset 30 in the key line "[SOFTWARE\Classes\CLSID\{Class31}..." is the '3' of 31, and FF
    // occurs nowhere in UTF-8.
    const struct {
        const char* what;
        std::size_t at; // the byte replaced
        char by;
        bool keyLost; // the damage is in the key's own line: its values go with it
    } cases[] = {
        {"an ill-formed UTF-8 sequence in a value", victim + 8, '\xC3', false},
        {"a malformed value line", victim + 1, ':', false},
        {"a key line that does not decode", good.rfind("[", victim) + 30, '\xFF', true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& aside : keptAside(m_folder))
            std::filesystem::remove(aside);
        std::string damaged = good;
        damaged[c.at] = c.by;
        writeFile(hiveFile(), damaged);
        restart();

        testing::internal::CaptureStderr();
        everyOtherClassReads();
        const std::string lost = "CLSID\\{Class31}\\InprocServer32";
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, lost), std::nullopt);
        // ThreadingModel has a line of its own, so it outlives damage to the default value but not
        // damage to the key line above it.
        EXPECT_EQ(registry::valueExists(HKEY_CLASSES_ROOT, lost, "ThreadingModel"), !c.keyLost);
        const std::string report = testing::internal::GetCapturedStderr();
        // The line number is worked out from the damaged text itself, so the report must point at
        // the very line that was changed.
        EXPECT_NE(report.find(hiveFile().string() + " line " + std::to_string(lineAt(damaged, c.at)) + ": "),
            std::string::npos)
            << report;
        EXPECT_EQ(duve::testing::readWholeText(hiveFile()), damaged) << "reading must not touch the damaged file";

        // This change is under another root but in the same file, so writing it means writing all
        // the surviving classes again.
        testing::internal::CaptureStderr();
        ASSERT_EQ(registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0", "DataPath", "/data/"),
            ERROR_SUCCESS);
        testing::internal::GetCapturedStderr();
        const auto aside = keptAside(m_folder);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(duve::testing::readWholeText(aside[0]), damaged) << "the damaged line's bytes are kept";
        restart();
        // After the rewrite the bad line is gone from the hive, so a fresh read has nothing left
        // to report.
        testing::internal::CaptureStderr();
        EXPECT_EQ(registry::readString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0", "DataPath"), "/data/");
        everyOtherClassReads();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the new hive reads whole";
        writeFile(hiveFile(), good);
    }
}

// A FIFO, a device or a folder where the hive belongs is not opened, read or written: it reads as
// empty at once, named with the reason, and a change is refused, leaving the node as it was.
TEST_F(RegistryStorage, AHiveThatIsNoFileIsNamedAtOnceAndTakesNoChange)
{
    // Each would trap a plain open and read: a FIFO without a writer blocks, and /dev/zero never
    // ends. The path is therefore expected to be judged by its kind first.
    const struct {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        std::filesystem::file_type type;
        const char* reason;
    } cases[] = {
        {"a FIFO nobody writes", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
            std::filesystem::file_type::fifo, "it is no file but a device or pipe"},
        {"a device of endless zeros",
            [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); },
            std::filesystem::file_type::character, "it is no file but a device or pipe"},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directories(p / "inside"); },
            std::filesystem::file_type::directory, "it is a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes away whatever the previous case left, including a folder with contents; for a
        // symlink only the link goes, not the device.
        std::filesystem::remove_all(hiveFile());
        c.make(hiveFile());
        restart();
        testing::internal::CaptureStderr();
        EXPECT_EQ(registry::readString(HKEY_CLASSES_ROOT, "CLSID\\{Any}\\InprocServer32"), std::nullopt);
        EXPECT_EQ(registry::writeString(HKEY_LOCAL_MACHINE, "Software", "v", "x"), ERROR_CANTWRITE);
        const std::string report = testing::internal::GetCapturedStderr();
        // The failed read and the refused write each print their own message, both with the path
        // and the same reason.
        EXPECT_NE(report.find("cannot read " + hiveFile().string() + " (" + c.reason + ")"), std::string::npos)
            << report;
        EXPECT_NE(report.find("cannot write " + hiveFile().string() + ": " + c.reason), std::string::npos) << report;
        // status() follows the symlink, so the second case sees the character device behind it.
        EXPECT_EQ(std::filesystem::status(hiveFile()).type(), c.type) << "left as it was";
        // Nothing was replaced, so nothing had to be kept aside.
        EXPECT_TRUE(keptAside(m_folder).empty());
    }
    std::filesystem::remove_all(hiveFile());
}

// A file larger than any hive is refused before a byte of it is read.
TEST_F(RegistryStorage, AHiveLargerThanAnyIsRefusedUnread)
{
    writeFile(hiveFile(), "");
    // Growing the file this way writes no data. It is then 1 GB long, 64 times the 16 MB limit,
    // while taking hardly any disk space where holes are supported.
    std::filesystem::resize_file(hiveFile(), std::uintmax_t(1) << 30);
    restart();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(registry::keyExists(HKEY_LOCAL_MACHINE, "Software"));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("cannot read " + hiveFile().string() + " (it is larger than any hive (16 MB))"),
        std::string::npos)
        << report;
}

TEST_F(RegistryStorage, ThreadsWritingDifferentKeysLoseNothing)
{
    // All 160 writes change the same hive. If two threads each started from the same old content,
    // the later one would wipe out the other's key.
    constexpr int kThreads = 4, kItems = 40;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < kItems; ++i)
                registry::writeDword(HKEY_CURRENT_USER, keyName(t, i), "v", static_cast<DWORD>(t * 1000 + i));
        });
    }
    for (auto& thread : threads)
        thread.join();
    // The threads do not check their results; a write that failed or got lost shows up here as a
    // missing value once the hive is read afresh.
    restart();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, keyName(t, i), "v"), static_cast<DWORD>(t * 1000 + i));
}

// The same race as between threads, but a lock held in memory would not help here, since each
// child has its own copy of it after the fork.
TEST_F(RegistryStorage, ProcessesWritingDifferentKeysLoseNothing)
{
    constexpr int kProcesses = 4, kItems = 25;
    // The parent has the hive cached before the children change it.
    ASSERT_EQ(registry::writeDword(HKEY_CURRENT_USER, "Writers", "parent", 1), ERROR_SUCCESS);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child only counts failures and passes them on in its exit status, because a
            // failed check would be recorded in the child's memory, where the parent cannot see
            // it.
            int failures = 0;
            for (int i = 0; i < kItems; ++i)
                failures += registry::writeDword(HKEY_CURRENT_USER, keyName(p, i), "v", static_cast<DWORD>(p * 1000 + i))
                    != ERROR_SUCCESS;
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    // All children must have ended before the parent reads, or it could look before the last keys
    // are written. WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked
    // first.
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // No restart: the parent notices the file changed under it.
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, keyName(p, i), "v"), static_cast<DWORD>(p * 1000 + i));
    // The children started from a hive that held this value, and none of their writes may drop it.
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, "Writers", "parent"), 1u);
}

} // namespace

namespace {

TEST_F(RegistryStorage, ATransactionWritesOnceAtCommit)
{
    // Also makes sure that the hive file exists, since last_write_time throws for a missing file.
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Before", "v", 1), ERROR_SUCCESS);
    {
        registry::Transaction transaction(HKEY_CLASSES_ROOT);
        ASSERT_EQ(transaction.status(), ERROR_SUCCESS);
        // The file's time stands in for its content: it must not move during the ten writes,
        // although the transaction's own thread can already read them.
        const auto before = std::filesystem::last_write_time(hiveFile());
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(registry::writeDword(HKEY_CLASSES_ROOT, "Batch\\K" + std::to_string(i), "v", i), ERROR_SUCCESS);
        EXPECT_EQ(registry::readDword(HKEY_CLASSES_ROOT, "Batch\\K3", "v"), 3u) << "its own changes are visible";
        EXPECT_EQ(std::filesystem::last_write_time(hiveFile()), before) << "nothing written yet";
        EXPECT_EQ(transaction.commit(), ERROR_SUCCESS);
    }
    // Reads from disk again, so the values found below are those that commit wrote, beside the one
    // from before the transaction.
    restart();
    EXPECT_EQ(registry::readDword(HKEY_CLASSES_ROOT, "Batch\\K9", "v"), 9u);
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Before", "v"), 1u);
}

TEST_F(RegistryStorage, ATransactionEndedWithoutCommitLeavesNoTrace)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Before", "v", 1), ERROR_SUCCESS);
    {
        // Leaving the block without a commit is what undoes the changes. It has to take back both
        // an added key and a deleted tree.
        registry::Transaction transaction(HKEY_LOCAL_MACHINE);
        ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Abandoned", "v", 2), ERROR_SUCCESS);
        ASSERT_EQ(registry::deleteTree(HKEY_LOCAL_MACHINE, "Before"), ERROR_SUCCESS);
    }
    // There is no restart before these checks, so the abandoned changes must be gone from what
    // this process sees, not just absent from the file.
    EXPECT_FALSE(registry::keyExists(HKEY_LOCAL_MACHINE, "Abandoned"));
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Before", "v"), 1u);
}

// The folder change waits for the hive's transaction, whose thread still opens keys meanwhile.
TEST_F(RegistryStorage, AFolderChangeOnAnotherThreadWaitsForATransaction)
{
    // Declared outside the block so that it can be joined after the transaction has ended. Joining
    // inside would wait for a thread that is itself waiting for the transaction.
    std::thread mover;
    {
        registry::Transaction transaction(HKEY_CURRENT_USER);
        ASSERT_EQ(transaction.status(), ERROR_SUCCESS);
        // Carries the mover's thread id to this thread. It is sent before restart(), since that
        // call does not return until the hive is free.
        std::promise<pid_t> moving;
        mover = std::thread([&] {
            moving.set_value(duve::testing::threadId());
            restart();
        });
        // The change has reached the hive, and waits there while the transaction holds it.
        EXPECT_TRUE(duve::testing::fallsAsleep(moving.get_future().get()));
        // The transaction's own thread must still get through while the mover waits; if the
        // waiting change held something this write needs, both would hang.
        EXPECT_EQ(registry::writeDword(HKEY_CURRENT_USER, "During", "v", 1), ERROR_SUCCESS);
        EXPECT_EQ(transaction.commit(), ERROR_SUCCESS);
    }
    mover.join();
    // The value was committed before the folder change could go on, so it must be found
    // afterwards.
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, "During", "v"), 1u);
}

// The outcome must not depend on timing: a reader that starts before the commit waits for it, and
// one that starts later simply finds the value.
TEST_F(RegistryStorage, OtherThreadsWaitForATransaction)
{
    registry::Transaction transaction(HKEY_CURRENT_USER);
    ASSERT_EQ(registry::writeDword(HKEY_CURRENT_USER, "Pending", "v", 1), ERROR_SUCCESS);
    // Written by the reader and looked at only after join(), so it needs no lock. If it stayed
    // nullopt, the reader would have slipped past the open transaction.
    std::optional<DWORD> seen;
    std::thread reader([&] { seen = registry::readDword(HKEY_CURRENT_USER, "Pending", "v"); });
    ASSERT_EQ(transaction.commit(), ERROR_SUCCESS);
    reader.join();
    EXPECT_EQ(seen, 1u) << "the reader waits for the commit and sees it whole";
}

} // namespace
