/*
 * Builds data model objects by class id and fills them from EventRow lists. MakeTrace makes a
 * single trace whose table alternates events and sections, and MakeBidirTrace calls it once per
 * direction before adding a table of its own. RegisterDataModel belongs before the first of these
 * calls, because the objects come from the servers it registers. The builders hand back owning
 * ComPtrs.
 */
#include "app/Duve/results/tests/ResultFixtures.h"

#include "platform/com/Variant.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace results_test {

namespace {

// Uses EXPECT_EQ because an ASSERT macro returns without a value and cannot stand in a function
// that returns one.
template <class I>
ComPtr<I> Make(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(createInstance(clsid, object), S_OK);
    return object;
}

} // namespace

void RegisterDataModel()
{
    duve::testing::registerBuiltServers({"TraceStore", "EventSolver"});
}

// n rows give n events and n - 1 sections, so three rows make five table items and row k lands at
// place 2k, counted from zero. An empty list gives an empty table.
ComPtr<ITrace> MakeTrace(const std::vector<EventRow>& events, double wavelength, double sectionAttenuation)
{
    auto trace = Make<ISinglePulseTrace>(CLSID_SinglePulseTrace);
    trace.as<IAcquisitionSettings>()->put_Wavelength(wavelength);
    auto table = Make<IEventCollection>(CLSID_EventCollection);
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& row = events[i];
        auto event = Make<IPhysicalEvent>(CLSID_PhysicalEvent);
        event->put_Type(row.type);
        event->put_Status(row.status);
        event->put_Position(row.position);
        event->put_Loss(row.loss);
        event->put_Reflectance(row.reflectance);
        event->put_CursorA(row.cursorA);
        event->put_CursorB(row.cursorB);
        event->put_SubCursorA(row.cursorA - 10);
        event->put_SubCursorB(row.cursorB + 10);
        table->Add(event.get());
        // A section needs a following event to end at, so the loop stops after adding the last
        // event.
        if (i + 1 == events.size())
            break;
        auto section = Make<IFiberSection>(CLSID_FiberSection);
        section->put_Position(row.position);
        const double length = events[i + 1].position - row.position;
        section->put_Length(length);
        // The attenuation is per metre: 1000 m at the default 0.0002 dB/m gives a loss of 0.2 dB.
        section->put_Loss(sectionAttenuation * length);
        // The section's markers span the gap between the events, from this event's cursor B to the
        // next one's cursor A.
        section->put_CursorA(row.cursorB);
        section->put_CursorB(events[i + 1].cursorA);
        table->Add(section.get());
    }
    trace->put_EventTable(table.get());
    return trace.as<ITrace>();
}

// Both directions get the same rows in the same order; BA is not mirrored. The combined table
// holds events without sections, so there row k is item k.
ComPtr<IBidirectionalTrace> MakeBidirTrace(const std::vector<EventRow>& events, double wavelength)
{
    auto trace = Make<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    trace->put_TraceAB(MakeTrace(events, wavelength).get());
    trace->put_TraceBA(MakeTrace(events, wavelength).get());
    auto table = Make<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
    for (size_t i = 0; i < events.size(); ++i) {
        const auto& row = events[i];
        auto event = Make<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
        event->put_Type(row.type);
        event->put_Status(row.status);
        event->put_MeanPosition(row.position);
        event->put_MeanLoss(row.loss);
        event->put_HighestReflectance(row.reflectance);
        table->Add(event.get());
    }
    trace->put_EventTable(table.get());
    return trace;
}

// The samples start at 30.0 and fall by 0.001 per index, so sample 1000 is 29.0. The trace has to
// offer ISinglePulseTrace, as the query result is used directly.
void AddSamples(ITrace* trace, int samples)
{
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, samples);
    double* values = nullptr;
    SafeArrayAccessData(array, reinterpret_cast<void**>(&values));
    for (int i = 0; i < samples; ++i)
        values[i] = 30.0 - i * 0.001;
    // The access lock has to be released before the array is destroyed, since SafeArrayDestroy
    // refuses a locked array.
    SafeArrayUnaccessData(array);
    comQuery<ISinglePulseTrace>(trace)->put_Samples(array);
    SafeArrayDestroy(array);
}

// The index counts table items, sections included, and not the rows given to MakeTrace.
ComPtr<IEvent> EventAt(ITrace* trace, int index)
{
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    ComPtr<IEvent> event;
    table->get_Item(index, event.put());
    return event;
}

} // namespace results_test
