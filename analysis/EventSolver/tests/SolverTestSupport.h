#pragma once
// What the EventSolver tests share: the servers registered in the test registry (the data model,
// this server and the legacy analysis server it hands the oldest models to), the thread's error
// object, and a builder of single-pulse traces from simulated links.

#include "analysis/EventSolver/EventSolver.h"
#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/tests/SectionChecks.h"
#include "platform/com/Bstr.h"
#include "model/TraceStore/tests/PhysicalEvents.h"
#include "platform/com/tests/ThreadError.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/Simulator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace event_solver_test {

template <class I>
ComPtr<I> create(REFCLSID clsid)
{
    ComPtr<I> object;
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, uuidof<I>(), object.putVoid()), S_OK);
    return object;
}

// The thread's error object, taken.
using ErrorRecord = com_testing::ThreadError;
inline ErrorRecord takeError()
{
    return com_testing::takeThreadError();
}

// What a trace is built from: the engine's plain input (samples, acquisition, sections,
// thresholds) and what the data model adds around it.
struct TraceRecipe {
    DuveSignalProcessing::EngineInput input;
    int modelNumber = 200;      // a module of the newer family
    bool withModule = true;
    bool withThresholds = true;
    bool withAcquisition = true;
    bool withSections = true;
    double scaleFactor = 1024.0; // stored units per dB
};

// A trace computed by hand: its acquisition over one fibre, nothing clipping.
struct HandBuiltTrace {
    double pulseWidth;     // s
    double samplingPeriod; // s
    double injection;      // dB, also the level expected
    double rmsNoise;       // dB
    double groupIndex;
    double backscatter; // dB for 1 ns
    double attenuation; // dB/km
};
// The recipe of these samples (1/1024 dB) so acquired.
TraceRecipe handBuiltRecipe(std::vector<std::uint16_t> samples, const HandBuiltTrace& trace);

// A single-pulse trace holding the recipe: samples, acquisition record, thresholds, module
// information and fibre-section characteristics, as an acquisition module leaves them.
ComPtr<ISinglePulseTrace> makeTrace(const TraceRecipe& recipe);

// Analyses the trace through EventAnalysis: S_OK, or the failure of the first call that failed.
HRESULT analyse(ITrace* trace);

using trace_store_testing::physicalEvents;

// What a table says of one physical event.
struct EventReading {
    int type = 0; // EEventType
    LONG status = 0;
    LONG cursorA = 0;
    double loss = 0.0;
    double reflectance = 0.0;
};
std::vector<EventReading> eventReadings(IEventCollection* table);
// The trace analysed and its table read; empty, with a failure, when either fails.
std::vector<EventReading> analysedReadings(ITrace* trace);
// One line a reading, for failure messages.
std::string describe(const std::vector<EventReading>& readings);

// The recipe of a simulated trace of a shipped link.
TraceRecipe simulatedRecipe(const simulation::SimulatedTrace& trace, const simulation::Link& link);

// A shipped link simulated with the given pulse (s), sampling period (s) and sample count.
TraceRecipe linkRecipe(const char* link, double pulseWidth, double samplingPeriod, int sampleCount);
// "span-25km" at 100 ns: splices, a patch panel and a reflective end within 8192 samples.
TraceRecipe spanRecipe();

} // namespace event_solver_test
