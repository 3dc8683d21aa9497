// Class creation from several threads while other threads change what serves the class.

#include "ServerTestSupport.h"

#include "platform/com/ClassFactory.h"

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

constexpr LONG kInProcessStart = 1000;

// A counter served from this process, told apart from the server's by where it starts.
class InProcessCounter : public ObjectRoot, public ICounter {
public:
    using Interfaces = InterfaceList<ICounter>;
    HRESULT Increment(LONG* count) override
    {
        *count = ++m_count;
        return S_OK;
    }
    HRESULT get_Count(LONG* count) override
    {
        *count = m_count;
        return S_OK;
    }

private:
    LONG m_count = kInProcessStart;
};

ComPtr<IUnknown> inProcessFactory()
{
    ComPtr<IUnknown> factory;
    ClassFactory<InProcessCounter>::getClassObject(IID_IUnknown, factory.putVoid());
    return factory;
}

// Creates a counter and uses it; false when creation fails or the object is not a fresh counter.
bool createAndUseCounter()
{
    ComPtr<ICounter> counter;
    if (createInstance(CLSID_TestCounter, counter) != S_OK || !counter)
        return false;
    LONG count = 0;
    counter->Increment(&count);
    return count == 1 || count == kInProcessStart + 1;
}

using ClassCreationAcrossThreads = ServerTest;

// The revoking thread drops the only reference to each class object it revokes, so a creator
// that took the class object from the table without its own reference would use freed memory.
TEST_F(ClassCreationAcrossThreads, CreatorsSurviveClassObjectsRevokedUnderThem)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    constexpr int kCreators = 4;
    constexpr int kRounds = 3000;
    std::atomic<bool> creating{true};
    std::atomic<int> revocations{0};
    std::thread revoker([&] {
        while (creating) {
            DWORD cookie = 0;
            if (CoRegisterClassObject(CLSID_TestCounter, inProcessFactory(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                    &cookie) == S_OK
                && CoRevokeClassObject(cookie) == S_OK)
                ++revocations;
        }
    });
    std::atomic<int> failures{0};
    std::vector<std::thread> creators;
    for (int i = 0; i < kCreators; ++i)
        creators.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
                if (!createAndUseCounter())
                    ++failures;
        });
    for (auto& creator : creators)
        creator.join();
    creating = false;
    revoker.join();

    EXPECT_EQ(failures, 0);
    EXPECT_GT(revocations, 0);
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK) << "every server object created was released";
}

TEST_F(ClassCreationAcrossThreads, CreatorsOfTheServerShareItsLoadedLibrary)
{
    ASSERT_EQ(call("DllRegisterServer"), S_OK);
    constexpr int kCreators = 4;
    constexpr int kRounds = 500;
    std::atomic<int> failures{0};
    std::vector<std::thread> creators;
    for (int i = 0; i < kCreators; ++i)
        creators.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round) {
                ComPtr<IClassFactory> factory;
                if (CoGetClassObject(CLSID_TestCounter, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                        factory.putVoid())
                    != S_OK)
                    ++failures;
                else if (!createAndUseCounter())
                    ++failures;
            }
        });
    for (auto& creator : creators)
        creator.join();

    EXPECT_EQ(failures, 0);
    EXPECT_EQ(call("DllCanUnloadNow"), S_OK);
}

// A thread of the program may still create objects while the process exits (a notification
// thread finishing its work): the class table must outlive it.
TEST(ClassCreationAtExitDeathTest, CreationDuringExitUsesNoFreedTable)
{
    EXPECT_EXIT(
        {
            DWORD cookie = 0;
            CoRegisterClassObject(CLSID_TestCounter, inProcessFactory(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                &cookie);
            std::atomic<bool> started{false};
            std::thread([&started] {
                for (;;) {
                    createAndUseCounter();
                    started = true;
                }
            }).detach();
            while (!started)
                std::this_thread::yield();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
