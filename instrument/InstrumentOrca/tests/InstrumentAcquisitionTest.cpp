/*
 * Drives the instrument through its dispatch interface against the simulated module and checks
 * both return values and the events recorded in m_events. Each test begins with attach(), or with
 * create() where no module is wanted. Events arrive while a measurement runs, so tests clear the
 * record before the step of interest and then wait for an event or state with a time limit.
 * LongWaitWatch serves the test of the long wait, telling from timer ticks how long a message loop
 * has run.
 */
#include "InstrumentTestSupport.h"

#include "platform/com/MemoryStream.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/testing/HangLimit.h"
#include "platform/win/WinApi.h"

#include <gmock/gmock.h>

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

namespace instrument_orca::testing {
namespace {

using ::testing::Contains;
using InstrumentAcquisition = InstrumentTest;

// Positions of the events of a trace through the Event record.
std::vector<double> eventPositions(IInstrumentOrcaDispatch* instrument)
{
    // Events are numbered from 1, and the first index that get_Event refuses ends the list. A
    // trace without events therefore gives an empty vector.
    std::vector<double> positions;
    for (LONG index = 1;; ++index) {
        SAFEARRAY* record = nullptr;
        if (FAILED(instrument->get_Event(1, index, &record)))
            return positions;
        LONG zero = 0;
        VARIANT position;
        VariantInit(&position);
        // Element 0 of the record holds the position as a double. The element is a copy, so the
        // record can be destroyed in each round.
        SafeArrayGetElement(record, &zero, &position);
        positions.push_back(position.dblVal);
        SafeArrayDestroy(record);
    }
}

// A timer of this thread, whose ticks only a message loop running here delivers: over once two of
// them lie more than a second apart.
class LongWaitWatch {
public:
    LongWaitWatch()
    {
        // Set before the timer exists, since tick() has no other way to find its object. The
        // single static pointer allows one watch at a time.
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 50, &LongWaitWatch::tick);
    }
    ~LongWaitWatch()
    {
        // A timer without a window belongs to the thread that set it, so the watch must be
        // destroyed on the thread that created it.
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    LongWaitWatch(const LongWaitWatch&) = delete;
    LongWaitWatch& operator=(const LongWaitWatch&) = delete;

    void waitUntilOver()
    {
        std::unique_lock lock(m_mutex);
        // Returns when a second has been seen, when the loop has ended, or at the hang limit;
        // wasOver() tells whether the first was the case.
        m_changed.wait_for(lock, duve::testing::kHangLimit, [this] { return m_over || m_ended; });
    }
    // The loop is done: a watcher still waiting is let go.
    void end()
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
        m_changed.notify_all();
    }
    bool wasOver()
    {
        std::lock_guard lock(m_mutex);
        return m_over;
    }

private:
    static void tick(HWND, UINT, UINT_PTR, DWORD)
    {
        LongWaitWatch& self = *s_current;
        const ULONGLONG now = GetTickCount64();
        std::lock_guard lock(self.m_mutex);
        if (!self.m_first)
            self.m_first = now;
        // The first tick only sets the starting point, giving a difference of 0. Ticks at 5000 and
        // 6050 differ by 1050, which is over 1000; m_over then stays set, so waiters are notified
        // once.
        if (now - *self.m_first > 1000 && !self.m_over) {
            self.m_over = true;
            self.m_changed.notify_all();
        }
    }

    static inline LongWaitWatch* s_current = nullptr;
    UINT_PTR m_timer = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<ULONGLONG> m_first;
    bool m_over = false;
    bool m_ended = false;
};

TEST_F(InstrumentAcquisition, MeasuresAnalysesSavesAndLoadsTheSimulatedLink)
{
    attach();
    EXPECT_THAT(m_events.states(), ::testing::ElementsAre(1, 2));
    ASSERT_EQ(m_instrument->SetSettings(1310e-9, 40000.0, 1e-6), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionTime(5), S_OK);
    // Drops the events of attaching, so that the first id checked below belongs to this
    // measurement.
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK);
    ASSERT_TRUE(m_events.waitFor(0x07, 1, kMeasurementTimeout)) << "no AcquisitionCompleted";
    ASSERT_TRUE(m_events.waitForState(2));
    ASSERT_EQ(m_instrument->WaitForReady(30), S_OK);
    const auto ids = m_events.ids();
    // The module's own started event is not relayed: the instrument's comes first, the end last.
    EXPECT_EQ(ids.front(), 0x05);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 0x05), 1);
    EXPECT_THAT(ids, Contains(0x07));
    EXPECT_EQ(m_events.states().back(), 2);

    LONG size = 0;
    ASSERT_EQ(m_instrument->get_TraceSizeResult(1, &size), S_OK);
    EXPECT_GT(size, 1000);
    SAFEARRAY* typed = nullptr;
    SAFEARRAY* twin = nullptr;
    ASSERT_EQ(m_instrument->get_TraceResult(0, &typed), S_OK);
    ASSERT_EQ(m_instrument->get_TraceResultVariant(1, &twin), S_OK);
    const auto samples = doublesOf(typed);
    EXPECT_EQ(samples.size(), std::size_t(size));
    // Both getters must give the same samples, although one is asked for trace 0 and the other for
    // trace 1. Number 2 has no data after a single measurement.
    EXPECT_EQ(doublesOf(twin), samples);
    EXPECT_EQ(m_instrument->get_TraceSizeResult(2, &size), kNoData);

    ASSERT_EQ(m_instrument->StartAnalysis(1), S_OK) << threadErrorDescription();
    LONG count = 0;
    ASSERT_EQ(m_instrument->get_EventCount(1, &count), S_OK);
    const auto positions = eventPositions(m_instrument.get());
    ASSERT_GE(positions.size(), 3u);
    EXPECT_NEAR(positions.front(), 0.0, 50.0);
    // The shipped span ends at 25 km.
    EXPECT_NEAR(positions.back(), 25000.0, 100.0);

    // The process id keeps test runs going on at the same time out of each other's folders.
    const auto folder = std::filesystem::temp_directory_path() / ("instrument-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "round-trip.trc").string();
    ASSERT_EQ(m_instrument->SaveFile(Bstr::fromUtf8(path)), S_OK) << threadErrorDescription();
    ASSERT_EQ(m_instrument->LoadFile(Bstr::fromUtf8(path)), S_OK) << threadErrorDescription();
    Bstr name;
    ASSERT_EQ(m_instrument->get_FileName(name.put()), S_OK);
    EXPECT_EQ(name.utf8(), path);
    EXPECT_EQ(m_events.count(0x22), 1u);
    ASSERT_EQ(m_instrument->get_TraceResult(1, &typed), S_OK);
    // Compares the number of samples after the round trip, not their values.
    EXPECT_EQ(doublesOf(typed).size(), samples.size());
    std::filesystem::remove_all(folder);
}

TEST_F(InstrumentAcquisition, GuardedMembersWithoutAModuleReportTheInstrumentsError)
{
    create();
    struct Case {
        const char* member;
        HRESULT result;
    } cases[] = {
        {"Start", m_instrument->Start()},
        {"StartAcquisition", m_instrument->StartAcquisition()},
        {"Name", [&] { Bstr name; return m_instrument->get_Name(name.put()); }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, kNotInitialized) << c.member;
    // Called again because the table ended with get_Name, and the error read next has to be the
    // one StartAcquisition left on this thread.
    EXPECT_EQ(m_instrument->StartAcquisition(), kNotInitialized);
    const auto error = com_testing::takeThreadError();
    EXPECT_EQ(error.description, "The module has not been initialized.");
    EXPECT_EQ(error.source, "Rera.InstrumentOrca.InstrumentOrca.1");
    EXPECT_EQ(error.iid, IAcquisitionControl::iid);
    LONG time = 0;
    // The acquisition time can be read without a module, and is 15 before anyone sets it.
    EXPECT_EQ(m_instrument->get_AcquisitionTime(&time), S_OK);
    EXPECT_EQ(time, 15);
}

TEST_F(InstrumentAcquisition, ScriptingStartInAcquisitionModeUpdatesTheStoredModeAndTellsIt)
{
    attach();
    ASSERT_EQ(m_instrument->put_Mode(Averaging), S_OK);
    ASSERT_EQ(m_instrument->put_AcquisitionMode(DispatchRealTime), S_OK);
    m_events.clear();
    ASSERT_EQ(m_instrument->Start(), S_OK);
    // Starts as a value other than the expected one, so a getter that wrote nothing would fail the
    // check.
    EAcquisitionMode mode = Time;
    ASSERT_EQ(m_instrument->get_Mode(&mode), S_OK);
    EXPECT_EQ(mode, RealTime);
    const auto changed = m_events.last(0x1A);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].lVal, RealTime);
    ASSERT_EQ(m_instrument->Stop(), S_OK);
    EXPECT_TRUE(m_events.waitForState(2));
}

TEST_F(InstrumentAcquisition, WaitForReadyCountsALongTimeOutWithoutWrapping)
{
    attach();
    ASSERT_EQ(m_instrument->put_AcquisitionMode(DispatchRealTime), S_OK);
    ASSERT_EQ(m_instrument->Start(), S_OK);
    // 4294968 s in milliseconds wraps a 32-bit count to 704 ms: the wait would end too early. The
    // stop comes once the wait's own message loop has run for longer than that.
    LongWaitWatch watch;
    // Stop() has to come from another thread, because this one is held inside WaitForReady().
    std::thread stopper([&] {
        watch.waitUntilOver();
        m_instrument->Stop();
    });
    const HRESULT waited = m_instrument->WaitForReady(4294968);
    // Must precede join(): if the wait ended early, no more ticks would be delivered and the
    // stopper would sleep until the hang limit.
    watch.end();
    stopper.join();
    EXPECT_EQ(waited, S_OK);
    EXPECT_TRUE(watch.wasOver()) << "the wait ended before it had lasted a second";
    EXPECT_TRUE(m_events.waitForState(2));
}

TEST_F(InstrumentAcquisition, SaveWithNothingHeldAndNoCompletedAcquisitionIsRefused)
{
    attach();
    EXPECT_EQ(m_instrument->SaveFile(Bstr(u"/tmp/never-written.trc")), kNoData);
    // The refusal must also come before a file is created.
    EXPECT_FALSE(std::filesystem::exists("/tmp/never-written.trc"));
}

TEST_F(InstrumentAcquisition, ASourceOnTimeOfTwoSecondsSwitchesTheLaserOffByItself)
{
    attach();
    ASSERT_EQ(m_instrument->put_SourceOnTime(2.0), S_OK);
    ASSERT_EQ(m_instrument->put_LaserEnable(VARIANT_TRUE), S_OK) << threadErrorDescription();
    // Two events are awaited, one for switching on and one for switching off; the last must carry
    // 0.
    ASSERT_TRUE(m_events.waitFor(0x11, 2, duve::testing::kHangLimit));
    const auto off = m_events.last(0x11);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0].vt, VT_I2);
    EXPECT_EQ(off[0].iVal, 0);
    // Starts as -1, the value of VARIANT_TRUE, so the 0 below must have been written by the
    // getter.
    VARIANT_BOOL on = -1;
    ASSERT_EQ(m_instrument->get_LaserEnable(&on), S_OK);
    EXPECT_EQ(on, 0);
}

} // namespace
} // namespace instrument_orca::testing
