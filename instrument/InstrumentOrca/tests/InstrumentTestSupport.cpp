/*
 * Supplies the fixture and helpers the instrument's tests run on. A global environment registers
 * the servers and classes; for each test, configure() sets up a simulated platform and a manual
 * clock, and create() or bind() then makes an instrument and connects it to the log's two sinks.
 * Events and state changes are gathered in one shared Records object under a mutex, and EventLog's
 * methods wait on it or copy from it. The order is configure, then create or bind, then attach;
 * TearDown releases the instrument and waits for bound ones to end.
 */
#include "InstrumentTestSupport.h"

#include "instrument/InstrumentOrca/InstrumentServer.h"
#include "modules/ModuleOrca/ModuleOrca.h"
#include "modules/ModuleOrca/ModuleServer.h"
#include "modules/ModuleOrca/testing/ManualEngineClock.h"
#include "modules/ModuleOrca/testing/ServedClasses.h"
#include "modules/ModuleOrcaD/ServerClasses.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/modulebus/PlatformClasses.h"
#include "platform/modulebus/SimulatedPlatform.h"
#include "platform/moniker/MonikerApi.h"
#include "platform/server/ComApi.h"

#include <algorithm>
#include <thread>

namespace instrument_orca::testing {

namespace {

using module_orca::testing::ManualEngineClock;

// The data-model, analysis and converter servers as an installation registers them, and the
// platform's, both module families' and the instrument's classes served from this program.
class RegisteredServers : public ::testing::Environment {
public:
    void SetUp() override
    {
        module_orca::testing::registerServersAndClasses("instrument",
            {"TraceStore", "EventSolver", "LegacySolver", "TraceTranscoder", "HiveFile", "SorCodec"},
            {{"the platform's classes", modulebus::registerPlatformClasses},
                {"ModuleOrca's classes", module_orca::registerInProcess},
                {"ModuleOrcaD's classes", module_orcad::registerInProcess},
                {"InstrumentOrca's classes", registerInProcess}});
    }
};

// Initialized before main runs, which gets the environment registered ahead of the tests.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RegisteredServers);

// The IInstrumentEvents sink.
class StateSink : public ObjectRoot, public IInstrumentEvents {
public:
    using Interfaces = InterfaceList<IInstrumentEvents>;
    explicit StateSink(std::shared_ptr<EventLog::Records> records) : m_records(std::move(records)) { }
    HRESULT StateChanged(EInstrumentState state) override
    {
        m_records->recordState(state);
        return S_OK;
    }

private:
    // Shared with the log, so a notification that arrives after the log is gone still has
    // somewhere to write.
    std::shared_ptr<EventLog::Records> m_records;
};

} // namespace

EventLog::EventLog() : m_sink(DispatchSink<_IInstrumentOrcaEvents>::create())
{
    // The handlers capture a copy of the shared pointer and not the log itself, for the same
    // reason as in StateSink. An event numbered above 0x3A would not be recorded.
    for (DISPID dispid = 1; dispid <= 0x3A; ++dispid)
        m_sink->on(dispid, [records = m_records, dispid](const EventArgs& args) { records->record(dispid, args); });
    m_stateSink = ComPtr<IUnknown>(static_cast<IInstrumentEvents*>(ComObject<StateSink>::make(m_records).get()));
}

EventLog::~EventLog() = default;

IUnknown* EventLog::stateSink()
{
    return m_stateSink.get();
}

void EventLog::Records::record(DISPID dispid, const EventArgs& args)
{
    Recorded event;
    event.dispid = dispid;
    for (UINT i = 0; i < args.count(); ++i) {
        VARIANT copy;
        // VariantCopy clears its destination first, so the variant must be initialized before it.
        // The copy is needed because the arguments belong to the caller and need not outlive the
        // call.
        VariantInit(&copy);
        VariantCopy(&copy, &args[i]);
        event.arguments.push_back(copy);
    }
    std::lock_guard lock(mutex);
    // Events and states share this one list, which keeps their order relative to each other; the
    // separate vectors cannot show it.
    sequence.push_back("event " + std::to_string(dispid));
    events.push_back(std::move(event));
    arrived.notify_all();
}

void EventLog::Records::recordState(LONG state)
{
    std::lock_guard lock(mutex);
    sequence.push_back("state " + std::to_string(state));
    states.push_back(state);
    arrived.notify_all();
}

bool EventLog::waitForState(LONG state, std::chrono::seconds timeout)
{
    std::unique_lock lock(m_records->mutex);
    // Looks at the latest state alone. If 2 is followed by another state before this thread wakes,
    // a wait for 2 goes on until it times out.
    return m_records->arrived.wait_for(
        lock, timeout, [&] { return !m_records->states.empty() && m_records->states.back() == state; });
}

EventLog::Records::~Records()
{
    // VARIANT has no destructor, so the strings and references copied by record() have to be
    // released by hand, here or in clear().
    for (auto& event : events) {
        for (auto& argument : event.arguments)
            VariantClear(&argument);
    }
}

std::vector<DISPID> EventLog::ids() const
{
    std::lock_guard lock(m_records->mutex);
    std::vector<DISPID> ids;
    for (const auto& event : m_records->events)
        ids.push_back(event.dispid);
    return ids;
}

std::vector<LONG> EventLog::states() const
{
    std::lock_guard lock(m_records->mutex);
    return m_records->states;
}

std::vector<std::string> EventLog::sequence() const
{
    std::lock_guard lock(m_records->mutex);
    return m_records->sequence;
}

std::size_t EventLog::count(DISPID dispid) const
{
    std::lock_guard lock(m_records->mutex);
    std::size_t n = 0;
    for (const auto& event : m_records->events)
        n += event.dispid == dispid;
    return n;
}

std::vector<VARIANT> EventLog::last(DISPID dispid) const
{
    std::lock_guard lock(m_records->mutex);
    // Searches from the newest event back. The result holds plain copies of the VARIANTs, whose
    // strings and objects still belong to the log: callers must not clear them, nor use them after
    // clear(). An empty result means either no such event or one without arguments.
    for (auto it = m_records->events.rbegin(); it != m_records->events.rend(); ++it) {
        if (it->dispid == dispid)
            return it->arguments;
    }
    return {};
}

bool EventLog::waitFor(DISPID dispid, std::size_t wanted, std::chrono::seconds timeout)
{
    std::unique_lock lock(m_records->mutex);
    // Counts what has arrived since the last clear(), including events from before this call, so
    // the wait can end at once. Clear the log before the action whose event is wanted. A timeout
    // returns false.
    return m_records->arrived.wait_for(lock, timeout, [&] {
        std::size_t n = 0;
        for (const auto& event : m_records->events)
            n += event.dispid == dispid;
        return n >= wanted;
    });
}

bool EventLog::waitForAnyOf(std::initializer_list<DISPID> dispids, std::chrono::seconds timeout)
{
    std::unique_lock lock(m_records->mutex);
    return m_records->arrived.wait_for(lock, timeout, [&] {
        return std::any_of(m_records->events.begin(), m_records->events.end(), [&](const Recorded& event) {
            return std::find(dispids.begin(), dispids.end(), event.dispid) != dispids.end();
        });
    });
}

void EventLog::clear()
{
    // One lock covers the three lists, so no event can land between clearing one and the next.
    std::lock_guard lock(m_records->mutex);
    for (auto& event : m_records->events) {
        for (auto& argument : event.arguments)
            VariantClear(&argument);
    }
    m_records->events.clear();
    m_records->states.clear();
    m_records->sequence.clear();
}

void InstrumentTest::SetUp()
{
    configure(modulebus::defaultModuleSetup());
}

void InstrumentTest::TearDown()
{
    // Released before the wait below, since this reference alone would keep a bound instrument
    // running.
    m_instrument = nullptr;
    // The next test binds the same address: it must get an instrument of its own, attached to the
    // module of its own platform, not this one while a relay still holds it.
    for (const std::u16string& name : m_bound)
        EXPECT_TRUE(waitUntilNotRunning(name.c_str())) << "the instrument bound is still running";
    module_orca::CModuleOrca::setEngineClockForNewObjects(nullptr);
}

void InstrumentTest::configure(modulebus::ModuleSetup spec)
{
    // The copy must be made before spec is moved into the platform's configuration further down;
    // attach() later reads the address from it.
    m_spec = spec;
    m_clock = std::make_shared<modulebus::ManualClock>();
    modulebus::PlatformConfig config;
    config.modules.push_back(std::move(spec));
    modulebus::SimulatedPlatform::instance().configure(config, m_clock);
    // Wraps the same manual clock as the platform, so both move together. It applies to new
    // objects, which is why configure() has to come before an instrument gets its module.
    module_orca::CModuleOrca::setEngineClockForNewObjects(std::make_shared<ManualEngineClock>(m_clock));
}

ComPtr<IInstrumentOrcaDispatch> InstrumentTest::create()
{
    ComPtr<IInstrumentOrcaDispatch> instrument;
    EXPECT_EQ(CoCreateInstance(CLSID_InstrumentOrca, nullptr, CLSCTX_ALL, IInstrumentOrcaDispatch::iid,
                  instrument.putVoid()),
        S_OK);
    // Connected before Initialize is called, so that InitDone cannot be missed.
    advise(instrument.get());
    m_instrument = instrument;
    return instrument;
}

bool isRunning(const char16_t* displayName)
{
    ComPtr<IRunningObjectTable> table;
    ComPtr<IBindCtx> context;
    ComPtr<IMoniker> moniker;
    ULONG eaten = 0;
    // A failure at any step reads as "not running", and that includes a name that cannot be
    // parsed.
    if (FAILED(GetRunningObjectTable(0, table.put())) || FAILED(CreateBindCtx(0, context.put()))
        || FAILED(MkParseDisplayName(context.get(), displayName, &eaten, moniker.put())))
        return false;
    return table->IsRunning(moniker.get()) == S_OK;
}

bool waitUntilNotRunning(const char16_t* displayName)
{
    // A module event being relayed holds the instrument until the relay is done.
    const auto deadline = std::chrono::steady_clock::now() + duve::testing::kHangLimit;
    while (isRunning(displayName) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more after the loop, so an instrument that ended during the last pause still
    // counts as ended.
    return !isRunning(displayName);
}

ComPtr<IInstrumentOrcaDispatch> InstrumentTest::bind(const char16_t* displayName)
{
    EXPECT_FALSE(isRunning(displayName)) << "an earlier test's instrument still runs at this address";
    // Noted before the attempt, so TearDown also waits for a name whose binding failed.
    m_bound.emplace_back(displayName);
    ComPtr<IInstrumentOrcaDispatch> instrument;
    EXPECT_EQ(CoGetObject(displayName, nullptr, IInstrumentOrcaDispatch::iid, instrument.putVoid()), S_OK)
        << threadErrorDescription();
    if (instrument)
        advise(instrument.get());
    m_instrument = instrument;
    return instrument;
}

void InstrumentTest::advise(IInstrumentOrcaDispatch* instrument)
{
    auto container = comQuery<IConnectionPointContainer>(instrument);
    for (auto [iid, sink] : {std::pair{&_IInstrumentOrcaEvents::iid, static_cast<IUnknown*>(m_events.sink())},
             std::pair{&IInstrumentEvents::iid, m_events.stateSink()}}) {
        ComPtr<IConnectionPoint> point;
        EXPECT_EQ(container->FindConnectionPoint(*iid, point.put()), S_OK);
        // The cookie is dropped and Unadvise is never called, so the connection is left to last as
        // long as the instrument. When a test creates a second instrument, both report into the
        // same log.
        DWORD cookie = 0;
        EXPECT_EQ(point->Advise(sink, &cookie), S_OK);
    }
}

void InstrumentTest::attach()
{
    // An instrument made earlier by create() or bind() is kept. Failed assertions below return
    // from attach() alone, not from the test.
    if (!m_instrument)
        create();
    const auto& a = m_spec.address;
    ASSERT_EQ(m_instrument->Initialize(a.card, a.link, a.unit, a.slot, nullptr, nullptr), S_OK);
    ASSERT_TRUE(m_events.waitFor(0x02)) << "no InitDone";
    // The state notification follows the event; a test goes on once the relay is done.
    ASSERT_TRUE(m_events.waitForState(2));
}

// Takes ownership of the array and destroys it, so the caller must not use it afterwards. Null
// gives an empty vector. The elements must be doubles, or variants that hold doubles, because the
// type inside a variant is not checked.
std::vector<double> doublesOf(SAFEARRAY* array)
{
    std::vector<double> values;
    if (!array)
        return values;
    LONG lower = 0;
    // Bounds are inclusive, so 0 and 2 mean three elements. Starting at -1 keeps the loop from
    // running if the bounds cannot be read.
    LONG upper = -1;
    SafeArrayGetLBound(array, 1, &lower);
    SafeArrayGetUBound(array, 1, &upper);
    for (LONG i = lower; i <= upper; ++i) {
        VARIANT element;
        VariantInit(&element);
        VARTYPE vt = VT_EMPTY;
        SafeArrayGetVartype(array, &vt);
        if (vt == VT_VARIANT) {
            SafeArrayGetElement(array, &i, &element);
            values.push_back(element.dblVal);
            VariantClear(&element);
        } else {
            double value = 0.0;
            SafeArrayGetElement(array, &i, &value);
            values.push_back(value);
        }
    }
    SafeArrayDestroy(array);
    return values;
}

std::string threadErrorDescription()
{
    // Keeps the text and drops the rest; a test that needs the source as well calls
    // takeThreadError() itself.
    return com_testing::takeThreadError().description;
}

} // namespace instrument_orca::testing
