// A client may drop the last reference to a module at any time, on the module's own apartment
// thread too (from one of its events): what runs there afterwards is waited for at the end of
// the process and at the unloading of the server.

#include "ModuleOrcaTestSupport.h"

#include "modules/ModuleOrca/ModuleApartment.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace module_orca::testing {
namespace {

using ApartmentLifetime = ModuleTest;

TEST_F(ApartmentLifetime, AModuleReleasedFromItsOwnEventIsWaitedForUntilItsApartmentEnds)
{
    create();
    std::mutex mutex;
    std::condition_variable changed;
    bool initializeReturned = false;
    bool released = false;
    std::atomic<bool> handlerEnded{false};
    ComPtr<IPlatformModule> last = std::move(m_module);
    auto releaser = DispatchSink<_IModuleOrcaEvents>::create();
    releaser->on(event::InitDone, [&](const EventArgs&) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return initializeReturned; });
        }
        // The final release, on the apartment thread: the controller's worker is stopped here.
        last = nullptr;
        {
            std::lock_guard lock(mutex);
            released = true;
        }
        changed.notify_all();
        // The rest of the handler, and the end of the thread, still run after the release.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        handlerEnded = true;
    });
    ComPtr<IConnectionPoint> point;
    ASSERT_EQ(comQuery<IConnectionPointContainer>(last.get())->FindConnectionPoint(_IModuleOrcaEvents::iid, point.put()),
        S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(releaser.get(), &cookie), S_OK);
    point = nullptr;
    const auto& a = m_spec.address;
    ASSERT_EQ(last->Initialize(SHORT(a.card), SHORT(a.link), SHORT(a.unit), SHORT(a.slot), -1), S_OK);
    {
        std::unique_lock lock(mutex);
        initializeReturned = true;
        changed.notify_all();
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(60), [&] { return released; }));
    }
    ModuleApartment::waitForEndingApartments();
    EXPECT_TRUE(handlerEnded) << "the wait covers the handler that released the module and its thread's end";
}

TEST_F(ApartmentLifetime, ALiveModuleIsNotWaitedForAndGoesOn)
{
    bringUp();
    ModuleApartment::waitForEndingApartments();
    LONG state = 0;
    ASSERT_EQ(m_module->GetModuleState(&state), S_OK);
    EXPECT_EQ(state, Ready);
}

} // namespace
} // namespace module_orca::testing
