#pragma once
// What the instrument tests share: the servers registered, a simulated platform whose module runs
// on a manual clock, an instrument attached to it, and recorders of both event interfaces.

#include "instrument/InstrumentOrca/InstrumentOrca.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/modulebus/ManualClock.h"
#include "platform/modulebus/ModuleSetup.h"
#include "platform/testing/HangLimit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace instrument_orca::testing {

// How long a measurement of a few seconds on the module's clock may take in real time: the
// simulated link is computed shot by shot, many times slower under ThreadSanitizer.
inline constexpr std::chrono::seconds kMeasurementTimeout{300};

struct Recorded {
    DISPID dispid = 0;
    std::vector<VARIANT> arguments; // in declared order, copies
};

// Records _IInstrumentOrcaEvents and the IInstrumentEvents state notifications, in arrival order.
// The records outlive the log: a module event still being relayed when a test ends writes there.
class EventLog {
public:
    EventLog();
    ~EventLog();
    IDispatch* sink() { return m_sink.get(); }
    IUnknown* stateSink();

    std::vector<DISPID> ids() const;
    std::vector<LONG> states() const;
    // Both interfaces in arrival order: "event 7" for an _IInstrumentOrcaEvents event, "state 2"
    // for a state notification.
    std::vector<std::string> sequence() const;
    std::size_t count(DISPID dispid) const;
    // The arguments of the last event of that id (empty when none).
    std::vector<VARIANT> last(DISPID dispid) const;
    bool waitFor(DISPID dispid, std::size_t count = 1, std::chrono::seconds timeout = duve::testing::kHangLimit);
    // Waits until one event of those ids has come.
    bool waitForAnyOf(std::initializer_list<DISPID> dispids, std::chrono::seconds timeout = duve::testing::kHangLimit);
    void clear();
    // Waits until the last state notification is the given state.
    bool waitForState(LONG state, std::chrono::seconds timeout = duve::testing::kHangLimit);

    struct Records {
        std::mutex mutex;
        std::condition_variable arrived;
        std::vector<Recorded> events;
        std::vector<LONG> states;
        std::vector<std::string> sequence;
        void record(DISPID dispid, const EventArgs& args);
        void recordState(LONG state);
        ~Records();
    };

private:
    std::shared_ptr<Records> m_records = std::make_shared<Records>();
    ComPtr<DispatchSink<_IInstrumentOrcaEvents>> m_sink;
    ComPtr<IUnknown> m_stateSink;
};

class InstrumentTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void configure(modulebus::ModuleSetup spec);
    // A new instrument with both event interfaces advised.
    ComPtr<IInstrumentOrcaDispatch> create();
    // The instrument a moniker names, with both event interfaces advised.
    ComPtr<IInstrumentOrcaDispatch> bind(const char16_t* displayName);
    // Attaches the instrument to the module and waits for InitDone.
    void attach();

    std::shared_ptr<modulebus::ManualClock> m_clock;
    modulebus::ModuleSetup m_spec;
    ComPtr<IInstrumentOrcaDispatch> m_instrument;
    EventLog m_events;

private:
    void advise(IInstrumentOrcaDispatch* instrument);
    std::vector<std::u16string> m_bound;
};

// Whether the running-object table holds an instrument of that display name; the wait for it to
// be released gives up at the hang limit.
bool isRunning(const char16_t* displayName);
bool waitUntilNotRunning(const char16_t* displayName);

std::vector<double> doublesOf(SAFEARRAY* array);
std::string threadErrorDescription();

} // namespace instrument_orca::testing
