/*
 * Builds the trace-store objects the dialog tests work on, and reads or clears their unsaved
 * state. A simulated link is acquired and analysed into a trace that is kept per wavelength;
 * copies of it go into a collection, then a fibre, then a store. registerServers has to run before
 * the functions that create objects. The unsaved state is reached through IPersistStreamInit, on a
 * whole document as well as on a single trace or fibre.
 */
#include "DialogTestSupport.h"

#include "analysis/EventSolver/tests/FieldLinkSupport.h"
#include "app/Duve/core/ObjectCopy.h"
#include "platform/com/MemoryStream.h"
#include "platform/simulation/Link.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>

namespace dialogs_test {

using event_solver_test::create;
using simulation::Link;
using simulation::LinkElement;

void registerServers()
{
    // Several test suites call this in one process, and call_once lets the registration happen for
    // the first of them only.
    static std::once_flag once;
    std::call_once(once, [] {
        duve::testing::registerBuiltServers({"TraceStore", "EventSolver", "LegacySolver", "TraceTranscoder", "HiveFile"});
    });
}

ComPtr<ITrace> measuredTrace(double wavelengthNm)
{
    // Kept until the process ends and never handed out itself, so a test that edits its trace
    // cannot affect a later one.
    static std::map<double, ComPtr<ISinglePulseTrace>> measured;
    auto& trace = measured[wavelengthNm];
    // The map's operator[] has just put a null pointer in for a new wavelength, so the simulation
    // and analysis run on first use only.
    if (!trace) {
        Link link;
        link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(6000.0, NAN, 0.2, -81.0),
            LinkElement::splice(0.25), LinkElement::section(7000.0, NAN, 0.2, -81.0), LinkElement::end(-14.0)};
        trace = event_solver_test::analysedTrace(link, event_solver_test::fieldAcquisition(wavelengthNm * 1e-9));
    }
    return CopyDataObjectAs(trace.as<ITrace>().get());
}

ComPtr<ITraceStore> measuredDocument(std::initializer_list<double> wavelengthsNm)
{
    auto store = create<ITraceStore>(CLSID_TraceStore);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    auto fiber = create<IFiber>(CLSID_Fiber);
    auto traces = create<ITraceCollection>(CLSID_TraceCollection);
    for (double nm : wavelengthsNm)
        traces->Add(measuredTrace(nm).get());
    fiber->put_Traces(traces.get());
    fibers->Add(fiber.get());
    store->put_Fibers(fibers.get());
    return store;
}

bool isDirty(IUnknown* object)
{
    ComPtr<IPersistStreamInit> persist;
    object->QueryInterface(IPersistStreamInit::iid, persist.putVoid());
    // Only S_OK means changed; S_FALSE means clean. An object without the interface counts as not
    // changed.
    return persist && persist->IsDirty() == S_OK;
}

void markSaved(IUnknown* object)
{
    ComPtr<IPersistStreamInit> persist;
    object->QueryInterface(IPersistStreamInit::iid, persist.putVoid());
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), S_OK);
    // The bytes go to a memory stream that is dropped on return. What matters is the second
    // argument, TRUE, which tells the object to clear its unsaved flag.
    ASSERT_EQ(persist->Save(stream.get(), TRUE), S_OK);
}

double wavelengthNm(ITrace* trace)
{
    ComPtr<IAcquisitionSettings> settings;
    trace->QueryInterface(IAcquisitionSettings::iid, settings.putVoid());
    double wavelength = 0;
    settings->get_Wavelength(&wavelength);
    // The setting is in metres, so 1.55e-6 becomes 1550. Rounding removes the floating-point
    // remainder, so that callers can compare with whole nanometres.
    return std::round(wavelength * 1e9);
}

} // namespace dialogs_test
