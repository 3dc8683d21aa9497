#include "platform/registry/Registry.h"
#include "platform/registry/Transaction.h"
#include "platform/testing/FallsAsleep.h"
#include "platform/testing/TestFiles.h"

#include "TemporaryRegistry.h"

#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <thread>

namespace {

using RegistryStorage = TemporaryRegistry;

std::string keyName(int writer, int item)
{
    return "Writers\\W" + std::to_string(writer) + "\\Item" + std::to_string(item);
}

TEST_F(RegistryStorage, TheHiveFileIsReadableText)
{
    ASSERT_EQ(registry::writeString(HKEY_CLASSES_ROOT, "Rera.TraceStore.Fiber.1", "", "RERA TraceStore Fiber Class"),
        ERROR_SUCCESS);
    std::string text = duve::testing::readWholeText(hiveFile());
    EXPECT_NE(text.find("[SOFTWARE\\Classes\\Rera.TraceStore.Fiber.1]\n@=\"RERA TraceStore Fiber Class\"\n"),
        std::string::npos)
        << text;
}

TEST_F(RegistryStorage, ALeftoverTemporaryFileDoesNotHideTheLastGoodContent)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Kept", "v", 1), ERROR_SUCCESS);
    // What a writer that died before its rename leaves behind: a temporary cut anywhere.
    const std::string good = duve::testing::readWholeText(hiveFile());
    writeFile(m_folder / "HKLM.reg.tmp", good.substr(0, good.size() / 2));
    restart();
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Kept", "v"), 1u);

    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Kept", "w", 2), ERROR_SUCCESS);
    restart();
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Kept", "v"), 1u);
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Kept", "w"), 2u);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "HKLM.reg.tmp"));
}

TEST_F(RegistryStorage, ADamagedHiveIsKeptAsideBeforeItIsReplaced)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Old", "v", 1), ERROR_SUCCESS);
    const std::string good = duve::testing::readWholeText(hiveFile());
    const std::string damaged = good.substr(0, good.size() - 4);
    writeFile(hiveFile(), damaged);
    restart();

    testing::internal::CaptureStderr();
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Old", "v"), std::nullopt);
    EXPECT_FALSE(registry::keyExists(HKEY_LOCAL_MACHINE, "Old"));
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("HKLM.reg"), std::string::npos);
    EXPECT_EQ(report.find("cannot read"), report.rfind("cannot read")) << "reported once: " << report;
    EXPECT_EQ(duve::testing::readWholeText(hiveFile()), damaged) << "reading must not touch the damaged file";

    testing::internal::CaptureStderr();
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "New", "v", 2), ERROR_SUCCESS);
    testing::internal::GetCapturedStderr();
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        if (entry.path().filename().string().starts_with("HKLM.reg.corrupt-"))
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(duve::testing::readWholeText(aside[0]), damaged);
    restart();
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "New", "v"), 2u);
}

TEST_F(RegistryStorage, ThreadsWritingDifferentKeysLoseNothing)
{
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
    restart();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, keyName(t, i), "v"), static_cast<DWORD>(t * 1000 + i));
}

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
            int failures = 0;
            for (int i = 0; i < kItems; ++i)
                failures += registry::writeDword(HKEY_CURRENT_USER, keyName(p, i), "v", static_cast<DWORD>(p * 1000 + i))
                    != ERROR_SUCCESS;
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // No restart: the parent notices the file changed under it.
    for (int p = 0; p < kProcesses; ++p)
        for (int i = 0; i < kItems; ++i)
            EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, keyName(p, i), "v"), static_cast<DWORD>(p * 1000 + i));
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, "Writers", "parent"), 1u);
}

} // namespace

namespace {

TEST_F(RegistryStorage, ATransactionWritesOnceAtCommit)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Before", "v", 1), ERROR_SUCCESS);
    {
        registry::Transaction transaction(HKEY_CLASSES_ROOT);
        ASSERT_EQ(transaction.status(), ERROR_SUCCESS);
        const auto before = std::filesystem::last_write_time(hiveFile());
        for (int i = 0; i < 10; ++i)
            ASSERT_EQ(registry::writeDword(HKEY_CLASSES_ROOT, "Batch\\K" + std::to_string(i), "v", i), ERROR_SUCCESS);
        EXPECT_EQ(registry::readDword(HKEY_CLASSES_ROOT, "Batch\\K3", "v"), 3u) << "its own changes are visible";
        EXPECT_EQ(std::filesystem::last_write_time(hiveFile()), before) << "nothing written yet";
        EXPECT_EQ(transaction.commit(), ERROR_SUCCESS);
    }
    restart();
    EXPECT_EQ(registry::readDword(HKEY_CLASSES_ROOT, "Batch\\K9", "v"), 9u);
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Before", "v"), 1u);
}

TEST_F(RegistryStorage, ATransactionEndedWithoutCommitLeavesNoTrace)
{
    ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Before", "v", 1), ERROR_SUCCESS);
    {
        registry::Transaction transaction(HKEY_LOCAL_MACHINE);
        ASSERT_EQ(registry::writeDword(HKEY_LOCAL_MACHINE, "Abandoned", "v", 2), ERROR_SUCCESS);
        ASSERT_EQ(registry::deleteTree(HKEY_LOCAL_MACHINE, "Before"), ERROR_SUCCESS);
    }
    EXPECT_FALSE(registry::keyExists(HKEY_LOCAL_MACHINE, "Abandoned"));
    EXPECT_EQ(registry::readDword(HKEY_LOCAL_MACHINE, "Before", "v"), 1u);
}

// The folder change waits for the hive's transaction, whose thread still opens keys meanwhile.
TEST_F(RegistryStorage, AFolderChangeOnAnotherThreadWaitsForATransaction)
{
    std::thread mover;
    {
        registry::Transaction transaction(HKEY_CURRENT_USER);
        ASSERT_EQ(transaction.status(), ERROR_SUCCESS);
        std::promise<pid_t> moving;
        mover = std::thread([&] {
            moving.set_value(duve::testing::threadId());
            restart();
        });
        // The change has reached the hive, and waits there while the transaction holds it.
        EXPECT_TRUE(duve::testing::fallsAsleep(moving.get_future().get()));
        EXPECT_EQ(registry::writeDword(HKEY_CURRENT_USER, "During", "v", 1), ERROR_SUCCESS);
        EXPECT_EQ(transaction.commit(), ERROR_SUCCESS);
    }
    mover.join();
    EXPECT_EQ(registry::readDword(HKEY_CURRENT_USER, "During", "v"), 1u);
}

TEST_F(RegistryStorage, OtherThreadsWaitForATransaction)
{
    registry::Transaction transaction(HKEY_CURRENT_USER);
    ASSERT_EQ(registry::writeDword(HKEY_CURRENT_USER, "Pending", "v", 1), ERROR_SUCCESS);
    std::optional<DWORD> seen;
    std::thread reader([&] { seen = registry::readDword(HKEY_CURRENT_USER, "Pending", "v"); });
    ASSERT_EQ(transaction.commit(), ERROR_SUCCESS);
    reader.join();
    EXPECT_EQ(seen, 1u) << "the reader waits for the commit and sees it whole";
}

} // namespace
