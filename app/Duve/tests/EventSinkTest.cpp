// The instrument event sink: each event by its dispatch id becomes one call on the receiver, with
// the event's arguments; the events the program does not use are answered and change nothing.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/frame/CInstrumentOrcaEvents.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes down each call as "Name(args)".
class RecordingReceiver : public CAcquisitionEventReceiver {
public:
    // Holds the calls in order of arrival. The tests compare the whole vector, so a missing call,
    // an extra one or a changed order fails as surely as a wrong argument.
    std::vector<std::string> calls;

    int OnAcquisitionStarted(int a, int b) override { return note("AcquisitionStarted", a, b); }
    int OnAcquisitionIsReady(int a, int b) override { return note("AcquisitionIsReady", a, b); }
    int OnAcquisitionCompleted(int a, int b) override { return note("AcquisitionCompleted", a, b); }
    int OnInitDone(int a, int b) override { return note("InitDone", a, b); }
    int OnLiveFiberDetected(int a, int b) override { return note("LiveFiberDetected", a, b); }
    int OnAutoSettingsWorkingAt(double range, double pulse) override
    {
        calls.push_back("AutoSettingsWorkingAt(" + number(range) + "," + number(pulse) + ")");
        return 1;
    }
    int OnAutoSettingsCompleted(double range, double pulse, double time) override
    {
        calls.push_back("AutoSettingsCompleted(" + number(range) + "," + number(pulse) + "," + number(time) + ")");
        return 1;
    }
    int OnAutoSettingsAborted(int a, int b) override { return note("AutoSettingsAborted", a, b); }
    int OnLaserEnableChanged(bool value) override { return flag("LaserEnableChanged", value); }
    int OnLaserModulationChanged(bool value) override { return flag("LaserModulationChanged", value); }
    int OnVflEnableChanged(bool value) override { return flag("VflEnableChanged", value); }
    int OnVflModulationChanged(bool value) override { return flag("VflModulationChanged", value); }
    int OnFirstConnectorCheckFailed(int a, int b) override { return note("FirstConnectorCheckFailed", a, b); }
    int OnFirstConnectorCheckPass(int a, int b) override { return note("FirstConnectorCheckPass", a, b); }
    int OnError(BSTR additional, BSTR source, long number, BSTR description, BSTR helpFile, long helpContext,
        BSTR interfaceName) override
    {
        // The seven fields are written in parameter order, so two swapped strings in the sink show
        // up as a different text. The number goes through std::to_string and keeps its sign.
        calls.push_back("Error(" + toUtf8(additional) + "," + toUtf8(source) + "," + std::to_string(number) + ","
            + toUtf8(description) + "," + toUtf8(helpFile) + "," + std::to_string(helpContext) + ","
            + toUtf8(interfaceName) + ")");
        return 1;
    }

private:
    static std::string number(double value)
    {
        // With %g the expected texts stay short: 25000.0 gives "25000", 1e-7 gives "1e-07", and a
        // whole number that arrives as a double, such as 42, gives "42". Only six significant
        // digits are kept, so values that differ beyond them look equal here. The longest such
        // text is far below 32 characters.
        char text[32];
        std::snprintf(text, sizeof text, "%g", value);
        return text;
    }
    int note(const char* name, int a, int b)
    {
        calls.push_back(std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")");
        return 1;
    }
    int flag(const char* name, bool value)
    {
        calls.push_back(std::string(name) + "(" + (value ? "true" : "false") + ")");
        return 1;
    }
};

// Invokes the sink with the arguments in declared order (DISPPARAMS holds them last first).
HRESULT fire(CInstrumentOrcaEvents& sink, DISPID dispid, std::vector<Variant> arguments = {})
{
    // These are plain struct copies: a string element shares its BSTR with the Variant in
    // arguments, which still owns it. They must not be cleared here, and arguments has to outlive
    // the Invoke call, which it does as a by-value parameter.
    std::vector<VARIANT> reversed;
    for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
        reversed.push_back(*it->get());
    // No argument is named, so the second and last members stay empty and the position alone tells
    // the sink which argument is which. For (25000, 1e-7) the array holds 1e-7 at index 0 and
    // 25000 at index 1.
    DISPPARAMS params{ reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0 };
    return sink.Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
}

// Builds a 16-bit integer argument by setting the type tag and the value by hand. The on/off
// events are fired with it: -1, the value of VARIANT_TRUE, must arrive as true and 0 as false.
Variant shortValue(short value)
{
    Variant v;
    v.get()->vt = VT_I2;
    v.get()->iVal = value;
    return v;
}

// One event and what it must cause. The arguments stand in declared order, since fire() turns them
// round; an empty calls list means the event must still return S_OK but reach no receiver
// operation.
struct EventCase {
    DISPID dispid;
    std::vector<Variant> arguments;
    std::vector<std::string> calls;
};

TEST(InstrumentEventSink, EachEventReachesItsReceiverOperation)
{
    const std::vector<EventCase> cases = {
        { 1, { Variant(u"info"), Variant(u"Rera.ModuleOrca"), Variant(std::int32_t(-1073471488)), Variant(u"Offset"),
                 Variant(u"help.hlp"), Variant(std::int32_t(7)), Variant(u"{IID}") },
            { "Error(info,Rera.ModuleOrca,-1073471488,Offset,help.hlp,7,{IID})" } },
        { 2, {}, { "InitDone(0,0)" } },
        { 3, {}, { "FirstConnectorCheckFailed(0,0)" } },
        { 4, {}, { "FirstConnectorCheckPass(0,0)" } },
        { 5, {}, { "AcquisitionStarted(0,0)" } },
        { 6, {}, { "AcquisitionIsReady(0,0)" } },
        { 7, {}, { "AcquisitionCompleted(0,0)" } },
        { 8, {}, {} },
        { 9, {}, {} },
        { 10, { Variant(25000.0), Variant(1e-7) }, { "AutoSettingsWorkingAt(25000,1e-07)" } },
        { 11, { Variant(25000.0), Variant(1e-7), Variant(std::int32_t(42)) },
            { "AutoSettingsCompleted(25000,1e-07,42)" } },
        { 12, {}, { "AutoSettingsAborted(0,0)" } },
        { 13, {}, { "LiveFiberDetected(0,0)" } },
        { 14, {}, {} },
        { 15, {}, {} },
        { 16, {}, {} },
        { 17, { shortValue(-1) }, { "LaserEnableChanged(true)" } },
        { 17, { shortValue(0) }, { "LaserEnableChanged(false)" } },
        { 18, { shortValue(-1) }, { "LaserModulationChanged(true)" } },
        { 19, { Variant(2000.0) }, {} },
        { 20, { shortValue(0) }, { "VflEnableChanged(false)" } },
        { 21, { shortValue(-1) }, { "VflModulationChanged(true)" } },
        { 22, { Variant(1.0) }, {} },
        { 39, { shortValue(1) }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("dispatch id " + std::to_string(c.dispid));
        // A new sink and receiver for each row keep calls down to this one event. They are
        // compared right after fire() with no DeliverQueuedEvents, so an event fired on the thread
        // that created the sink has to be delivered before Invoke returns.
        auto sink = CInstrumentOrcaEvents::create();
        RecordingReceiver receiver;
        sink->SetTarget(&receiver);
        EXPECT_EQ(fire(*sink, c.dispid, c.arguments), S_OK);
        EXPECT_EQ(receiver.calls, c.calls);
    }
}

TEST(InstrumentEventSink, EventsBeforeAReceiverIsSetAreAnsweredAndDropped)
{
    auto sink = CInstrumentOrcaEvents::create();
    EXPECT_EQ(sink->m_dwCookie, 0xFEFEFEFEu);
    EXPECT_EQ(sink->GetTarget(), nullptr);
    // Ids 2 and 7 do reach a receiver once one is set, so S_OK here shows that the null target is
    // handled, not that the ids are ignored.
    EXPECT_EQ(fire(*sink, 2), S_OK);
    EXPECT_EQ(fire(*sink, 7), S_OK);
}

TEST(InstrumentEventSink, TheLastTargetReceives)
{
    auto sink = CInstrumentOrcaEvents::create();
    RecordingReceiver frame;
    RecordingReceiver process;
    sink->SetTarget(&frame);
    // The second SetTarget replaces the first: the sink has one target, not a list, and the
    // earlier receiver hears nothing more.
    sink->SetTarget(&process);
    fire(*sink, 5);
    EXPECT_TRUE(frame.calls.empty());
    EXPECT_EQ(process.calls.size(), 1u);
}

TEST(InstrumentEventSink, EventsFromAnotherThreadWaitForTheSinksThread)
{
    auto sink = CInstrumentOrcaEvents::create();
    RecordingReceiver receiver;
    sink->SetTarget(&receiver);
    std::thread instrument([&] {
        fire(*sink, 5);
        // The Variants passed here are gone once fire() returns, long before delivery, so the
        // queued event has to carry its own copy of the three values.
        fire(*sink, 11, { Variant(2500.0), Variant(1e-8), Variant(std::int32_t(15)) });
        fire(*sink, 7);
    });
    // Joining first means all three events have been fired and no other thread can touch calls
    // while it is read.
    instrument.join();
    EXPECT_TRUE(receiver.calls.empty()) << "nothing runs on the instrument's thread";
    // One call empties the queue on this thread, in the order the events were fired: 5, 11, 7.
    sink->DeliverQueuedEvents();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{ "AcquisitionStarted(0,0)", "AutoSettingsCompleted(2500,1e-08,15)",
                                  "AcquisitionCompleted(0,0)" }));
}

} // namespace
