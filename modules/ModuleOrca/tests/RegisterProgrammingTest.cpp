#include "ModuleOrcaTestSupport.h"

#include "platform/com/ObjectRoot.h"
#include "platform/modulebus/DefaultCalibration.h"
#include "platform/modulebus/ModuleBus.h"
#include "platform/server/ComApi.h"
#include "platform/testing/FallsAsleep.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/WinApi.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace module_orca::testing {
namespace {

struct Write {
    std::uint32_t reg;
    std::uint32_t value;
    bool operator==(const Write&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Write& w)
{
    return out << "(" << w.reg << ", 0x" << std::hex << w.value << std::dec << ")";
}

// The module object of the bus with every register write recorded on its way through. Asked to, it
// holds the first write of the next power-down (register 0 = 148 after 149) until it is released.
class RegisterSpy : public ObjectRoot, public IModuleRegisters, public IModuleInfoBlock, public IModuleAddress {
public:
    using Interfaces = InterfaceList<IModuleRegisters, IModuleInfoBlock, IModuleAddress>;

    void attach(IUnknown* module)
    {
        m_registers = comQuery<IModuleRegisters>(module);
        m_info = comQuery<IModuleInfoBlock>(module);
        m_address = comQuery<IModuleAddress>(module);
    }
    std::vector<Write> take()
    {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_writes, {});
    }
    void holdNextPowerDown()
    {
        std::lock_guard lock(m_mutex);
        m_hold = true;
    }
    // True once a power-down is held (waits in real time).
    bool waitForPowerDown()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, duve::testing::kHangLimit, [&] { return m_holding; });
    }
    void releasePowerDown()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

    HRESULT Read8(ULONG r, BYTE* b, ULONG n) override { return m_registers->Read8(r, b, n); }
    HRESULT Read16(ULONG r, USHORT* b, ULONG n) override { return m_registers->Read16(r, b, n); }
    HRESULT Read32(ULONG r, ULONG* b, ULONG n) override { return m_registers->Read32(r, b, n); }
    HRESULT Write8(ULONG r, BYTE* b, ULONG n) override
    {
        record(r, b, n);
        return m_registers->Write8(r, b, n);
    }
    HRESULT Write16(ULONG r, USHORT* b, ULONG n) override
    {
        record(r, b, n);
        return m_registers->Write16(r, b, n);
    }
    HRESULT Write32(ULONG r, ULONG* b, ULONG n) override { return m_registers->Write32(r, b, n); }
    HRESULT SetBits8(ULONG r, BYTE m) override { return m_registers->SetBits8(r, m); }
    HRESULT ClearBits8(ULONG r, BYTE m) override { return m_registers->ClearBits8(r, m); }
    HRESULT SetBits16(ULONG r, USHORT m) override { return m_registers->SetBits16(r, m); }
    HRESULT ClearBits16(ULONG r, USHORT m) override { return m_registers->ClearBits16(r, m); }
    HRESULT SetBits32(ULONG r, ULONG m) override { return m_registers->SetBits32(r, m); }
    HRESULT ClearBits32(ULONG r, ULONG m) override { return m_registers->ClearBits32(r, m); }
    HRESULT ReadInfoBlock(BYTE* b, ULONG n) override { return m_info->ReadInfoBlock(b, n); }
    HRESULT CalibrationMemorySize(ULONG* size) override { return m_info->CalibrationMemorySize(size); }
    HRESULT ReadCalibrationMemory(BYTE* b, ULONG n) override { return m_info->ReadCalibrationMemory(b, n); }
    HRESULT Address(BYTE* c, BYTE* l, BYTE* u, BYTE* s) override { return m_address->Address(c, l, u, s); }

private:
    template <class T>
    void record(ULONG r, const T* values, ULONG n)
    {
        std::unique_lock lock(m_mutex);
        for (ULONG i = 0; i < n; ++i) {
            if (r == 0 && values[i] == 148 && m_lastPowerWrite == 149 && m_hold) {
                m_hold = false;
                m_holding = true;
                m_changed.notify_all();
                m_changed.wait(lock, [&] { return m_released; });
            }
            if (r == 0)
                m_lastPowerWrite = values[i];
            m_writes.push_back({r, values[i]});
        }
    }

    ComPtr<IModuleRegisters> m_registers;
    ComPtr<IModuleInfoBlock> m_info;
    ComPtr<IModuleAddress> m_address;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Write> m_writes;
    std::uint32_t m_lastPowerWrite = 0;
    bool m_hold = false;
    bool m_holding = false;
    bool m_released = false;
};

// A worker that wakes from every sleep a second and a half late, as on a machine short of cores.
class LateWakingClock final : public EngineClock {
public:
    explicit LateWakingClock(std::shared_ptr<modulebus::ManualClock> clock) : m_clock(std::move(clock)) { }
    DWORD tick() override
    {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->now()).count());
    }
    void sleep(DWORD milliseconds) override { m_clock->advance(std::chrono::milliseconds(milliseconds + 1500)); }

private:
    std::shared_ptr<modulebus::ManualClock> m_clock;
};

// A controller bound to the simulated module through the spy, without its worker.
class NotificationWindow;

class RegisterProgramming : public ModuleTest {
protected:
    void bind(modulebus::ModuleSetup spec, bool lateWaking = false)
    {
        configure(spec);
        ComPtr<IModuleBusController> bus;
        ASSERT_EQ(CoCreateInstance(CLSID_ModuleBusController, nullptr, CLSCTX_ALL, IModuleBusController::iid,
                      bus.putVoid()),
            S_OK);
        ComPtr<IUnknown> module;
        ASSERT_EQ(bus->GetModule(spec.address.packed(), module.put()), S_OK);
        m_spy = ComObject<RegisterSpy>::make();
        m_spy->attach(module.get());
        auto link = std::make_unique<CModuleBus>();
        link->ConnectObject(static_cast<IModuleRegisters*>(m_spy.get()));
        std::shared_ptr<EngineClock> clock = std::make_shared<ManualEngineClock>(m_clock);
        if (lateWaking)
            clock = std::make_shared<LateWakingClock>(m_clock);
        m_controller = std::make_unique<CAcquisitionController>(clock);
        m_controller->SetLink(std::move(link));
        ASSERT_TRUE(m_controller->ReadCalibration());
        m_spy->take();
    }

    // The worker started and the module initialised; the first idle power-down held where it
    // keeps the command lock.
    void startHeldInThePowerDown(NotificationWindow& window);

    static modulebus::ModuleSetup specWithPulse(int index, std::uint16_t width)
    {
        auto spec = modulebus::defaultModuleSetup();
        spec.calibration.pulses[index] = width;
        return spec;
    }

    void TearDown() override
    {
        m_controller.reset();
        ModuleTest::TearDown();
    }

    ComPtr<ComObject<RegisterSpy>> m_spy;
    std::unique_ptr<CAcquisitionController> m_controller;
};

// The worker's notifications as they reach a plain hidden window.
class NotificationWindow {
public:
    NotificationWindow()
    {
        static const bool registered = [] {
            WNDCLASSEXW description{};
            description.lpfnWndProc = DefWindowProcW;
            description.lpszClassName = u"DuveModuleOrcaTestNotifications";
            return RegisterClassExW(&description) != 0;
        }();
        EXPECT_TRUE(registered);
        m_window = CreateWindowExW(0, u"DuveModuleOrcaTestNotifications", u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
            nullptr, nullptr);
    }
    ~NotificationWindow() { DestroyWindow(m_window); }
    HWND handle() const { return m_window; }

    // The first of the wanted messages to arrive (real time), or 0.
    unsigned waitForAny(std::initializer_list<unsigned> wanted)
    {
        const auto deadline = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            MSG msg;
            while (PeekMessageW(&msg, m_window, 0, 0, PM_REMOVE)) {
                if (std::find(wanted.begin(), wanted.end(), msg.message) != wanted.end())
                    return msg.message;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }

private:
    HWND m_window = nullptr;
};

TEST_F(RegisterProgramming, TheFirstConnectorCheckInRealTimePassesWithoutMeasuring)
{
    bind(modulebus::defaultModuleSetup());
    NotificationWindow window;
    m_controller->SetNotifierWindow(window.handle());
    ASSERT_EQ(m_controller->StartThread(true), status::kThreadStarted);
    ASSERT_EQ(window.waitForAny({notification::kInitSucceeded, notification::kInitFailed}),
        notification::kInitSucceeded);
    ASSERT_TRUE(m_controller->SetOperation(std::uint16_t(EngineOperation::FirstConnectorCheck)));
    m_controller->SetAveraging(false);
    const auto cycles = simulated().cyclesStarted();
    ASSERT_EQ(m_controller->Start(), status::kSuccess);
    EXPECT_EQ(window.waitForAny({notification::kConnectorCheckPassed, notification::kConnectorCheckFailed}),
        notification::kConnectorCheckPassed);
    EXPECT_EQ(simulated().cyclesStarted(), cycles) << "nothing was measured";
    m_controller->StopThread();
}

// Data found ready is data, however late the worker woke to look: the self-test of a start does
// not declare the module without data because its thread overslept the wait's limit.
TEST_F(RegisterProgramming, ASelfTestWokenLateStillFindsItsData)
{
    bind(modulebus::defaultModuleSetup(), true);
    NotificationWindow window;
    m_controller->SetNotifierWindow(window.handle());
    m_controller->SetRunSelfTest(true);
    ASSERT_EQ(m_controller->StartThread(true), status::kThreadStarted);
    EXPECT_EQ(window.waitForAny({notification::kInitSucceeded, notification::kInitFailed}),
        notification::kInitSucceeded);
    m_controller->StopThread();
}

void RegisterProgramming::startHeldInThePowerDown(NotificationWindow& window)
{
    // Each idle pass moves the module's clock on by a millisecond: a short delay keeps the passes
    // to the power-down few, however slowly they run.
    auto spec = modulebus::defaultModuleSetup();
    spec.calibration.powerDownDelay = 1;
    bind(spec);
    m_controller->SetNotifierWindow(window.handle());
    m_spy->holdNextPowerDown();
    ASSERT_EQ(m_controller->StartThread(true), status::kThreadStarted);
    ASSERT_EQ(window.waitForAny({notification::kInitSucceeded, notification::kInitFailed}),
        notification::kInitSucceeded);
    ASSERT_TRUE(m_spy->waitForPowerDown());
}

// The idle worker powers the module down while a client starts an acquisition: the start waits for
// the power-down to finish, wakes the module again and is carried out.
TEST_F(RegisterProgramming, AStartMeetingTheIdlePowerDownIsCarriedOut)
{
    NotificationWindow window;
    startHeldInThePowerDown(window);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(m_controller->SetOperation(std::uint16_t(EngineOperation::DuveAcquisition)));
    m_controller->SetTimeLimit(2);
    m_controller->SetAveraging(true);
    std::promise<pid_t> starting;
    std::thread client([&] {
        starting.set_value(duve::testing::threadId());
        EXPECT_EQ(m_controller->Start(), status::kSuccess);
    });
    // The held pass keeps the command lock: a client asleep from here on is waiting for it.
    const bool waiting = duve::testing::fallsAsleep(starting.get_future().get());
    m_spy->releasePowerDown();
    client.join();
    ASSERT_TRUE(waiting) << "the start never waited for the power-down";
    EXPECT_EQ(window.waitForAny({notification::kOperationEnded}), notification::kOperationEnded)
        << "the acquisition ran to its end";
    m_controller->StopThread();
}

// A client waits for the worker's next pass (as a test's delivery of the pending events does)
// while the idle worker powers the module down: the pass after it, suspended, ends for the wait.
TEST_F(RegisterProgramming, AWaitForAPassMeetingTheIdlePowerDownEnds)
{
    NotificationWindow window;
    startHeldInThePowerDown(window);
    if (HasFatalFailure())
        return;
    std::promise<pid_t> asking;
    auto passed = std::async(std::launch::async, [&] {
        asking.set_value(duve::testing::threadId());
        return m_controller->WaitForPass(true);
    });
    // Asleep: the wait has been asked for, during the pass that powers the module down.
    const bool waiting = duve::testing::fallsAsleep(asking.get_future().get());
    m_spy->releasePowerDown();
    ASSERT_TRUE(waiting) << "the wait never began";
    EXPECT_TRUE(passed.get()) << "no pass ended for the wait";
    m_controller->StopThread();
}

TEST_F(RegisterProgramming, PulsesOfModelsBelow150)
{
    struct Case {
        const char* reason;
        int index;
        std::uint16_t width;
        std::vector<Write> expected;
    };
    const Case cases[] = {
        {"275 ns is a fixed width: register 6 is left alone", 3, 275, {{5, 6}, {13, 0x13}, {14, 0x23}}},
        {"300 ns: x = ((1024 - 6) << 4) | 7 = 16295", 4, 300, {{5, 0xA7}, {6, 0x3F}, {13, 0x14}, {14, 0x24}}},
        {"a width up to 275 without a code clears both", 2, 200, {{5, 0}, {6, 0}, {13, 0x12}, {14, 0x22}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        bind(specWithPulse(c.index, c.width));
        m_controller->ProgramPulse(c.index, 0);
        EXPECT_EQ(m_spy->take(), c.expected);
    }
}

TEST_F(RegisterProgramming, LeavingTenNanosecondsResetsTheFrontEndFirst)
{
    bind(modulebus::defaultModuleSetup());
    m_controller->SetPreviousPulseWidth(10);
    m_controller->ProgramPulse(1, 0);
    const auto writes = m_spy->take();
    ASSERT_GE(writes.size(), 5u);
    EXPECT_EQ(writes[0].reg, 0u);
    EXPECT_EQ(writes[0].value & 1, 0u) << "bit 0 cleared";
    EXPECT_EQ(writes[1].reg, 0u);
    EXPECT_EQ(writes[1].value & 1, 1u) << "then set";
    EXPECT_EQ((std::vector<Write>(writes.end() - 3, writes.end())),
        (std::vector<Write>{{5, 2}, {13, 0x11}, {14, 0x21}}));

    m_controller->ProgramPulse(1, 0);
    EXPECT_EQ(m_spy->take(), (std::vector<Write>{{5, 2}, {13, 0x11}, {14, 0x21}})) << "30 ns again: no reset";
}

TEST_F(RegisterProgramming, TheBiasConverterClampsAndReportsIt)
{
    struct Case {
        int value;
        int result;
        std::uint16_t loaded;
    };
    bind(modulebus::defaultModuleSetup());
    for (const Case& c : {Case{-1, 1, 0}, Case{5000, 2, 4095}, Case{1234, 3101, 1234}}) {
        EXPECT_EQ(m_controller->LoadBiasConverter(c.value), c.result) << c.value;
        EXPECT_EQ(simulated().biasConverter(), c.loaded) << c.value;
        const auto writes = m_spy->take();
        EXPECT_EQ(writes.size(), 38u) << "12 bits of three writes, the load and the restore";
    }
}

TEST_F(RegisterProgramming, TheOffsetConverterKeepsTheUpperNibbleOfRegister12)
{
    bind(modulebus::defaultModuleSetup());
    m_controller->WriteRegister(12, 0xA0);
    m_spy->take();
    m_controller->SetOffsetConverter(0x123);
    EXPECT_EQ(m_spy->take(), (std::vector<Write>{{11, 0x23}, {12, 0xA1}}));
    EXPECT_EQ(simulated().offsetConverter(), 0x123);
}

TEST_F(RegisterProgramming, AGainByteOutsideTheTablesIsRefused)
{
    auto spec = modulebus::defaultModuleSetup();
    spec.calibration.settings[0][0].gain[1] = 0x96;
    bind(spec);
    m_controller->SetGainKind(kNormalGain);
    EXPECT_EQ(m_controller->ConfigureGain(0, 0, false), status::kReadBack);
    EXPECT_EQ(simulated().biasConverter(), 4095);
}

TEST_F(RegisterProgramming, TheSequencerGetsCumulativeWindowEnds)
{
    bind(modulebus::defaultModuleSetup());
    AcquisitionParameters p;
    p.k = 1;
    p.pre = 256;
    p.noise = 1024;
    p.points = 8000;
    p.tail = 100;
    m_controller->ProgramSequencer(p);
    // Models below 150 add 1024 to the noise window: (1024 + 1024) >> 1 = 1024.
    EXPECT_EQ(m_spy->take(),
        (std::vector<Write>{{16, 256}, {18, 1280}, {20, 1280}, {22, 1280}, {24, 9280}, {26, 9380}}));
}

TEST_F(RegisterProgramming, TheMemoryReadStaysInsideTheTransferBuffer)
{
    bind(modulebus::defaultModuleSetup());
    std::vector<std::uint32_t> data(70000, 0xFFFFFFFFu);
    std::vector<std::uint32_t> noise(1024);
    m_controller->ReadAcquisitionMemory(data.data(), std::uint32_t(data.size()), 1, noise.data(), 1024, true);
    // A read beyond 65536 words is cut at the buffer: the words past it are zeros, not what was there.
    EXPECT_TRUE(std::all_of(data.begin() + 65536, data.end(), [](std::uint32_t word) { return word == 0; }));
}

} // namespace
} // namespace module_orca::testing
