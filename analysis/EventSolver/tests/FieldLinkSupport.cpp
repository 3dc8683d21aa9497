/*
 * Turns a simulated link into an analysed trace, and lists of plain values into event tables, so
 * tests can start from either. An acquisition feeds the simulator, whose result becomes a trace
 * that is analysed before it is handed back. Tables built by hand skip both steps and take their
 * indexes from positions alone.
 */
#include "FieldLinkSupport.h"

#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

namespace event_solver_test {

simulation::Acquisition fieldAcquisition(double wavelength)
{
    simulation::Acquisition a;
    a.wavelength = wavelength;
    a.pulseWidth = 100e-9;
    a.samplingPeriod = 40e-9;
    a.sampleCount = 8192;
    a.rmsNoise = 2.0;
    return a;
}

ComPtr<ISinglePulseTrace> analysedTrace(const simulation::Link& link, const simulation::Acquisition& acquisition,
    simulation::GroundTruth* truth)
{
    const auto simulated = simulation::simulate(link, acquisition);
    if (truth)
        *truth = simulated.truth;
    auto trace = makeTrace(simulatedRecipe(simulated, link));
    // A failed analysis is recorded without stopping, so the caller still gets the trace and must
    // not take its table as proof of success.
    EXPECT_EQ(analyse(trace.get()), S_OK) << takeError().description;
    return trace;
}

ComPtr<IEventCollection> makeTable(const std::vector<TableEvent>& events)
{
    constexpr double kMetresPerSample = 4.0;
    auto table = create<IEventCollection>(CLSID_EventCollection);
    // Positions must ascend, or a section's length turns negative. Each event after the first is
    // preceded by its section, so three events make five items. Events at 1000 m and 3000 m give a
    // section over samples 250 to 750, 2000 m long.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TableEvent& e = events[i];
        if (i > 0) {
            auto section = create<IFiberSection>(CLSID_FiberSection);
            section->put_CursorA(static_cast<LONG>(events[i - 1].position / kMetresPerSample));
            section->put_CursorB(static_cast<LONG>(e.position / kMetresPerSample));
            section->put_Position(events[i - 1].position);
            section->put_Length(e.position - events[i - 1].position);
            section->put_Loss(0.0);
            table->Add(section.get());
        }
        auto event = create<IPhysicalEvent>(CLSID_PhysicalEvent);
        const LONG a = static_cast<LONG>(e.position / kMetresPerSample);
        event->put_Type(e.type);
        event->put_Status(e.status);
        // An event less than 20 samples from the start would get a negative index, so it is held
        // at 0.
        event->put_SubCursorA(std::max<LONG>(a - 20, 0));
        event->put_CursorA(a);
        event->put_CursorB(a + 10);
        event->put_SubCursorB(a + 30);
        event->put_Position(e.position);
        event->put_Length(40.0);
        event->put_Loss(e.loss);
        event->put_Reflectance(e.reflectance);
        if (auto event2 = comQuery<IPhysicalEvent2>(event.get())) {
            // Taken from the clamped index to agree with it; the other positions keep the fraction
            // of a sample that the index drops.
            event2->put_SubCursorAPosition(std::max<LONG>(a - 20, 0) * kMetresPerSample);
            event2->put_CursorAPosition(e.position);
            event2->put_CursorBPosition(e.position + 40.0);
            event2->put_SubCursorBPosition(e.position + 120.0);
        }
        table->Add(event.get());
    }
    return table;
}

std::vector<ComPtr<IBidirectionalPhysicalEvent>> bidirectionalEvents(IBidirectionalEventCollection* table)
{
    std::vector<ComPtr<IBidirectionalPhysicalEvent>> events;
    LONG count = 0;
    table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IBidirectionalEvent> item;
        table->get_Item(i, item.put());
        // Items that are not physical events are skipped, so an index in the result need not match
        // the table's.
        if (auto event = comQuery<IBidirectionalPhysicalEvent>(item.get()))
            events.push_back(event);
    }
    return events;
}

} // namespace event_solver_test
