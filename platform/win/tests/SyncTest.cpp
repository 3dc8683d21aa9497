// Mutexes (recursive ownership, abandonment, names shared with another process) and threads
// made with CreateThread (suspended start, exit codes, handles signalled at the end).

#include "platform/testing/ChildProgram.h"
#include "platform/testing/TestPaths.h"
#include "platform/win/WinApi.h"

#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

// The process id keeps test runs that go on at the same time from sharing an object.
std::u16string uniqueName(const char16_t* stem)
{
    return std::u16string(u"Local\\") + stem + u"-" + QString::number(GetCurrentProcessId()).toStdU16String();
}

TEST(Mutex, TheOwnerMayTakeItAgainAndOnlyTheOwnerReleasesIt)
{
    // TRUE makes this thread the owner at once, which counts as the first take. The wait below is
    // the second, so two releases succeed and the third fails.
    auto mutex = CreateMutexW(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "recursive";
    DWORD otherResult = 0;
    BOOL otherRelease = TRUE;
    // Ownership belongs to a thread, so the contender has to be another one; a wait here would
    // just take the mutex again.
    std::thread other([&] {
        otherResult = WaitForSingleObject(mutex, 20);
        otherRelease = ReleaseMutex(mutex);
    });
    other.join();
    EXPECT_EQ(otherResult, WAIT_TIMEOUT);
    EXPECT_FALSE(otherRelease);
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex)) << "released as often as taken";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    CloseHandle(mutex);
}

TEST(Mutex, AThreadThatEndsOwningItAbandonsIt)
{
    auto mutex = CreateMutexW(nullptr, FALSE, nullptr);
    // The thread takes the mutex and ends without releasing it.
    std::thread owner([&] { WaitForSingleObject(mutex, INFINITE); });
    owner.join();
    EXPECT_EQ(WaitForSingleObject(mutex, 1000), WAIT_ABANDONED);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), WAIT_OBJECT_0) << "the next wait is a plain one";
    // An abandoned wait also grants ownership, so together with the plain wait there are two takes
    // to undo.
    ReleaseMutex(mutex);
    ReleaseMutex(mutex);
    CloseHandle(mutex);
}

TEST(Mutex, AWaiterIsWokenWhenTheOwnerReleases)
{
    auto mutex = CreateMutexW(nullptr, TRUE, nullptr);
    auto started = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD result = WAIT_FAILED;
    std::thread waiter([&] {
        SetEvent(started);
        result = WaitForSingleObject(mutex, 10000);
        ReleaseMutex(mutex);
    });
    WaitForSingleObject(started, INFINITE);
    ReleaseMutex(mutex);
    waiter.join();
    EXPECT_EQ(result, WAIT_OBJECT_0);
    CloseHandle(started);
    CloseHandle(mutex);
}

TEST(Mutex, ANameIsOneObjectInTheProcess)
{
    auto name = uniqueName(u"DuveSameProcess");
    auto first = CreateMutexW(nullptr, TRUE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    // Asking for initial ownership has no effect when the name exists. Otherwise this thread would
    // own the mutex twice and the second release below would succeed.
    auto second = CreateMutexW(nullptr, TRUE, name.c_str());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    auto opened = OpenMutexW(SYNCHRONIZE, FALSE, name.c_str());
    ASSERT_NE(opened, nullptr);
    bool othersCanTake = true;
    // Tried from another thread, because the owner's own wait would succeed through any handle.
    std::thread other([&] { othersCanTake = WaitForSingleObject(opened, 0) != WAIT_TIMEOUT; });
    other.join();
    EXPECT_FALSE(othersCanTake) << "the first handle's owner holds it through every handle";
    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_FALSE(ReleaseMutex(second)) << "the create of a name that existed took nothing";
    CloseHandle(opened);
    CloseHandle(second);
    CloseHandle(first);
    EXPECT_EQ(OpenMutexW(SYNCHRONIZE, FALSE, uniqueName(u"DuveNobody").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// The holder program, with its standard input and output on pipes.
class Holder : public duve::testing::ChildProgram {
public:
    // The name is passed as UTF-8, which is how the holder program decodes its argument.
    explicit Holder(const std::u16string& name)
        : ChildProgram("win-mutex-holder", {QString::fromStdU16String(name).toStdString()})
    {
    }
};

// The folder of named objects that is not the user's own (another local user may make it first in
// /tmp): a named mutex is refused, and the refusal names the folder and what is wrong with it.
TEST(Mutex, ANameInAFolderThatIsNotTheUsersOwnIsRefusedNamingTheFolder)
{
    const auto runtime = duve::testing::inBuild("mutex-squat-" + std::to_string(::getpid()));
    const auto folder = runtime / "duve-objects";
    std::filesystem::remove_all(runtime);
    // The mode is set explicitly after the folder is made, since the one it is created with
    // depends on the umask. 0755 lets other users enter, which is the condition to be refused.
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0755);
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because setenv may invalidate the text getenv returned.
    const std::string previous = saved ? saved : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    testing::internal::CaptureStderr();
    auto mutex = CreateMutexW(nullptr, TRUE, uniqueName(u"DuveSquatted").c_str());
    // Read before the captured output is fetched, as later calls could replace the error code.
    const DWORD error = GetLastError();
    const std::string said = testing::internal::GetCapturedStderr();
    // The environment is put back before the checks so that later tests find it as it was. A
    // variable that was not set is removed, since an empty one is not the same.
    if (saved)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    std::filesystem::remove_all(runtime);
    EXPECT_EQ(mutex, nullptr);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_NE(said.find(folder.string() + " can be entered by other users"), std::string::npos) << said;
}

TEST(Mutex, TwoProcessesContendForANamedMutex)
{
    auto name = uniqueName(u"DuveTwoProcesses");
    // Owned before the holder starts, so that its first two reports can only be "existed" and
    // "busy".
    auto mutex = CreateMutexW(nullptr, TRUE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    Holder holder(name);
    ASSERT_TRUE(holder.started());
    EXPECT_EQ(holder.nextLine(), "existed") << "the second copy sees the first";
    EXPECT_EQ(holder.nextLine(), "busy") << "this process owns it";
    // Released only after "busy" has been read; earlier, the holder's wait of no time might have
    // succeeded. The holder is now in its ten-second wait, which this release ends.
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_EQ(holder.nextLine(), "taken") << "released here, taken there";
    EXPECT_EQ(WaitForSingleObject(mutex, 50), WAIT_TIMEOUT) << "the other process owns it now";
    // The holder returns 0 once its input closes, still owning the mutex.
    EXPECT_EQ(holder.finish(), 0);
    // Expected as a plain success, not as WAIT_ABANDONED, which is what a thread of the same
    // process leaves behind when it ends as owner.
    EXPECT_EQ(WaitForSingleObject(mutex, 5000), WAIT_OBJECT_0) << "an ended process lets its mutexes go";
    ReleaseMutex(mutex);
    CloseHandle(mutex);

    Holder alone(uniqueName(u"DuveAlone"));
    EXPECT_EQ(alone.nextLine(), "first");
    EXPECT_EQ(alone.nextLine(), "free");
}

DWORD returnParameter(LPVOID parameter)
{
    // The pointer is first turned into an integer of its own size, because a direct cast to the
    // smaller DWORD would not compile on a 64-bit build.
    return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(parameter));
}

TEST(Threads, ASuspendedThreadRunsOnResumeAndItsHandleKeepsTheExitCode)
{
    DWORD id = 0;
    auto thread = CreateThread(nullptr, 0, &returnParameter, reinterpret_cast<LPVOID>(42), CREATE_SUSPENDED, &id);
    ASSERT_NE(thread, nullptr);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(GetThreadId(thread), id);
    DWORD code = 0;
    EXPECT_EQ(WaitForSingleObject(thread, 30), WAIT_TIMEOUT) << "suspended";
    GetExitCodeThread(thread, &code);
    // This is the code reported for any thread that has not ended, including one that has not
    // begun.
    EXPECT_EQ(code, STILL_ACTIVE);
    // The result is the suspend count before the call; 1 means this one call lets the thread run.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "stays signalled";
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 42u);
    CloseHandle(thread);
    // A thread without a start routine is refused.
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

TEST(Threads, AWaitForAllTakesEveryObjectOrNone)
{
    auto mutex = CreateMutexW(nullptr, FALSE, nullptr);
    auto event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE both[] = {mutex, event};
    // The mutex is free but the event is not set, so the wait times out and must not keep the
    // mutex.
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 20), WAIT_TIMEOUT);
    bool free = false;
    // Checked from another thread, since this one could take the mutex even if the failed wait had
    // left it as owner.
    std::thread other([&] { free = WaitForSingleObject(mutex, 0) == WAIT_OBJECT_0; ReleaseMutex(mutex); });
    other.join();
    EXPECT_TRUE(free) << "the mutex was given back when the event was not set";
    SetEvent(event);
    EXPECT_EQ(WaitForMultipleObjects(2, both, TRUE, 1000), WAIT_OBJECT_0);
    // Succeeds only if the wait for both really made this thread the owner.
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(event);
    CloseHandle(mutex);
}

} // namespace
