// A process may end with a module never released (exit() when the program loses its display):
// the controller's worker is stopped before the module bus's tables it uses are destroyed.

#include "ModuleOrcaTestSupport.h"

#include "platform/testing/FallsAsleep.h"
#include "platform/testing/HangLimit.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace module_orca::testing {
namespace {

using namespace std::chrono_literals;

// The manual clock moved on by the worker's sleeps at ten times real speed, so that an
// acquisition runs on for a while after the process has begun to end.
class BriskEngineClock final : public EngineClock {
public:
    explicit BriskEngineClock(std::shared_ptr<modulebus::ManualClock> clock) : m_clock(std::move(clock)) { }
    DWORD tick() override
    {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now()).count());
    }
    void sleep(DWORD milliseconds) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_sleepers.insert(duve::testing::threadId());
        }
        m_clock->advance(std::chrono::milliseconds(milliseconds));
        std::this_thread::sleep_for(std::chrono::microseconds(milliseconds * 100));
    }
    // Every thread that slept on this clock has ended: the worker was stopped.
    bool sleepersEnded() const
    {
        std::lock_guard lock(m_mutex);
        return std::ranges::none_of(m_sleepers, [](pid_t thread) {
            return std::filesystem::exists(std::filesystem::path("/proc/self/task") / std::to_string(thread));
        });
    }
    std::chrono::nanoseconds now() const { return m_clock->now(); }

private:
    std::shared_ptr<modulebus::ManualClock> m_clock;
    mutable std::mutex m_mutex;
    std::set<pid_t> m_sleepers;
};

// Made before anything of the module, so destroyed after it all: the end of a process that has
// more to tear down. It waits until the worker has either ended the acquisition (and switched the
// laser indicator off through the bus) or stopped.
struct LastToGo {
    ~LastToGo()
    {
        if (!clock)
            return;
        const auto giveUp = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        while (clock->now() < acquisitionEnd && !clock->sleepersEnded() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(10ms);
    }
    std::shared_ptr<BriskEngineClock> clock;
    std::chrono::nanoseconds acquisitionEnd{};
};
LastToGo g_lastToGo;

using ProcessEndDeathTest = ModuleTest;

TEST_F(ProcessEndDeathTest, AWorkerStillAcquiringIsStoppedBeforeTheBusIsTornDown)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            g_lastToGo.clock = std::make_shared<BriskEngineClock>(m_clock);
            CModuleOrca::setEngineClockForNewObjects(g_lastToGo.clock);
            bringUp();
            auto config = as<IAcquisitionConfig>();
            config->Settings(1310e-9, 40000.0, 1e-6);
            config->put_Time(2);
            config->put_Mode(Time);
            if (as<IAcquisitionControl>()->StartAcquisition() != S_OK)
                std::_Exit(3);
            g_lastToGo.acquisitionEnd = g_lastToGo.clock->now() + 30s;
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("AddressSanitizer")));
}

} // namespace
} // namespace module_orca::testing
