// The event queue: order, the ring's capacity, coalescing, a null sink, the close, and a delivery
// that throws; the error frame of the engine's threads.

#include "EngineTestSupport.h"

#include "modules/ModuleOrcaD/engine/CEventQueue.h"
#include "modules/ModuleOrcaD/engine/EngineErrors.h"
#include "platform/testing/FallsAsleep.h"

#include <atomic>
#include <future>
#include <thread>

namespace module_orcad::engine_test {
namespace {

// Holds the notification thread in its first delivery until released.
class BlockingSink : public RecordingSink {
public:
    void waitEntered()
    {
        std::unique_lock lock(m_mutex);
        // The wait has no time limit, so this returns only once a delivery has entered record.
        m_changed.wait(lock, [&] { return m_entered; });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        // The flag is never reset: after one release, later deliveries pass straight through.
        m_released = true;
        m_changed.notify_all();
    }

protected:
    void record(RecordedEvent event) override
    {
        std::unique_lock lock(m_mutex);
        m_entered = true;
        m_changed.notify_all();
        // Waiting gives up m_mutex, which is what lets waitEntered and release take it while the
        // delivery is held. The event is stored only afterwards, so a held event is not yet
        // visible in events().
        m_changed.wait(lock, [&] { return m_released; });
        m_events.push_back(std::move(event));
        m_changed.notify_all();
    }

private:
    bool m_entered = false;
    bool m_released = false;
};

// Fails the delivery of AcquisitionStarted before anything is stored and records other events
// normally, so the failure itself leaves no trace in the list.
class ThrowingSink : public RecordingSink {
protected:
    void record(RecordedEvent event) override
    {
        if (event.name == "AcquisitionStarted")
            throw ComError(hresultOf(0xC0047008));
        RecordingSink::record(std::move(event));
    }
};

// Keeps the order of arrival, so a single comparison checks order, count and names.
std::vector<std::string> namesOf(const std::vector<RecordedEvent>& events)
{
    std::vector<std::string> names;
    for (const auto& event : events)
        names.push_back(event.name);
    return names;
}

TEST(EventQueue, DeliversNineteenInOrderAndDropsWhatTheRingCannotHold)
{
    BlockingSink sink;
    auto* queue = new CEventQueue;
    queue->SetSink(&sink);
    queue->PostInitDone(); // taken by the thread and held in delivery
    queue->Start();
    sink.waitEntered(); // the thread holds the first event: the ring is empty again
    // These fill the ring exactly: one event is held in delivery and 19 wait.
    for (int i = 0; i < 19; ++i)
        queue->PostEvent12();
    queue->PostEvent13(); // the twentieth does not fit
    sink.release();
    // 1 held + 19 queued = 20 deliveries.
    const auto events = sink.waitFor(20);
    queue->Stop();
    ASSERT_EQ(events.size(), 20u);
    EXPECT_EQ(events.front().name, "InitDone");
    // Tells a dropped newcomer from a displaced older event: had Event13 pushed out the oldest
    // entry, there would still be 20 events, but the last would be Event13.
    for (size_t i = 1; i < events.size(); ++i)
        EXPECT_EQ(events[i].name, "Event12");
}

TEST(EventQueue, AReplacedSinkIsNotCalledOnceSetSinkReturns)
{
    BlockingSink sink;
    auto* queue = new CEventQueue;
    queue->SetSink(&sink);
    queue->Start();
    queue->PostInitDone();
    sink.waitEntered();
    std::atomic<bool> replaced{false};
    std::promise<pid_t> replacing;
    std::thread owner([&] {
        // Published before the call that blocks, so the test thread knows which thread to watch.
        replacing.set_value(duve::testing::threadId());
        queue->SetSink(nullptr);
        replaced = true;
    });
    // Asleep in the replacement, or already past it.
    EXPECT_TRUE(duve::testing::fallsAsleep(replacing.get_future().get()));
    // Separates the two ways of being asleep or finished: the flag is set only after SetSink
    // returns, so false means the call is still waiting for the held delivery.
    EXPECT_FALSE(replaced) << "the sink was let go while it was being called";
    sink.release();
    owner.join();
    EXPECT_TRUE(replaced);
    queue->Stop();
}

TEST(EventQueue, CoalescesAcquisitionIsReadyWhileOneWaits)
{
    RecordingSink sink;
    auto* queue = new CEventQueue;
    queue->SetSink(&sink);
    // Posting before Start keeps both requests waiting together, whatever the thread timing, so
    // the second must merge into the first.
    queue->PostAcquisitionIsReady();
    queue->PostAcquisitionIsReady();
    queue->PostAcquisitionCompleted();
    queue->Start();
    // Once both events have arrived, no AcquisitionIsReady is waiting any more, so the next post
    // counts as new. Four posts thus give three events.
    sink.waitFor(2);
    queue->PostAcquisitionIsReady();
    const auto events = sink.waitFor(3);
    queue->Stop();
    EXPECT_EQ(namesOf(events), (std::vector<std::string>{"AcquisitionIsReady", "AcquisitionCompleted", "AcquisitionIsReady"}));
}

TEST(EventQueue, DeliversNullTextsAndEveryEventType)
{
    RecordingSink sink;
    auto* queue = new CEventQueue;
    queue->SetSink(&sink);
    queue->Start();
    queue->PostErrorEvent(nullptr, nullptr, 5, nullptr, nullptr, 0, nullptr);
    queue->PostEvent16();
    queue->PostEvent17();
    queue->PostEvent18();
    queue->PostSourceStopped();
    queue->PostVflStopped();
    const auto events = sink.waitFor(6);
    queue->Stop();
    ASSERT_EQ(events.size(), 6u);
    // True only if all five text pointers reached the sink as null; an empty string in place of
    // one would make it false.
    EXPECT_TRUE(events[0].textsNull);
    EXPECT_EQ(namesOf(events), (std::vector<std::string>{"Error", "Event16", "Event17", "Event18", "SourceStopped", "VflStopped"}));
}

TEST(EventQueue, AfterAFailedDeliveryReportsItAndStaysUsableUntilStopped)
{
    ThrowingSink sink;
    auto* queue = new CEventQueue;
    queue->SetSink(&sink);
    queue->Start();
    queue->PostAcquisitionStarted();
    // AcquisitionStarted threw without being stored, so the first recorded event is the report of
    // that failure, carrying the code of the thrown error.
    const auto events = sink.waitFor(1);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].name, "Error");
    EXPECT_EQ(events[0].additionalInfo, "ModuleOrcaD: DuveStandardTraceSequence");
    EXPECT_EQ(events[0].number, hresultOf(0xC0047008));
    // The engine keeps posting and clears its sink before the close: the queue must still be there.
    for (int i = 0; i < 30; ++i)
        queue->PostAcquisitionCompleted();
    // Has to return even though a delivery has failed before it.
    queue->SetSink(nullptr);
    queue->Stop();
    // Still only the error report: none of the 30 later posts was delivered. They also exceed the
    // 19 places of the ring, so posting must not block when nothing is drained.
    EXPECT_EQ(sink.events().size(), 1u);
}

TEST(EngineErrors, FormatTheMessageTableWithInserts)
{
    try {
        // The four numbers are the inserts of the message and appear in it as 1.2.3.4.
        ThrowError(engine_error::kInvalidModule, 1, 2, 3, 4);
        FAIL();
    } catch (const ComError& error) {
        Bstr description;
        ASSERT_NE(error.errorInfo(), nullptr);
        error.errorInfo()->GetDescription(description.put());
        EXPECT_EQ(description.utf8(), "The module at address 1.2.3.4 is not valid for this module controller.");
    }
    // Code 0 means no error, so the call returns normally.
    EXPECT_NO_THROW(ThrowLastError(0, "CreateThread(_ThreadNotify)"));
}

TEST(EngineErrors, AThreadsLiveFibreWithoutSourceBecomesTheLiveFibreEvent)
{
    RecordingSink sink;
    auto* queue = new CEventQueue;
    queue->SetSink(&sink);
    queue->Start();
    RunWorkerThread(*queue, "DuveStandardTraceSequence", [] { ThrowError(engine_error::kLiveFiber); });
    // The same code, but with a source set, stays an ordinary Error event; only the sourceless one
    // above turns into LiveFiberDetected.
    RunWorkerThread(*queue, "DuveStandardTraceSequence", [] {
        throw MakeComError(u"Rera.ModuleOrcaD", GUID_NULL, engine_error::kLiveFiber);
    });
    // An exception that is not a ComError carries no HRESULT, so E_UNEXPECTED is both returned and
    // posted.
    const HRESULT code = RunWorkerThread(*queue, "Initialize", [] { throw std::runtime_error("lost"); });
    const auto events = sink.waitFor(3);
    queue->Stop();
    EXPECT_EQ(code, E_UNEXPECTED);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "LiveFiberDetected");
    EXPECT_EQ(events[1].name, "Error");
    EXPECT_EQ(events[1].number, engine_error::kLiveFiber);
    // The text is built from the name handed to RunWorkerThread.
    EXPECT_EQ(events[2].additionalInfo, "ModuleOrcaD: Initialize");
    EXPECT_EQ(events[2].number, E_UNEXPECTED);
}

} // namespace
} // namespace module_orcad::engine_test
