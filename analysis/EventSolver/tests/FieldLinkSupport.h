#pragma once
// Traces of simulated field setups, acquired and analysed as the instrument would leave them,
// and small builders of event tables for the tests of the multi-trace analyses.

#include "SolverTestSupport.h"

#include "platform/simulation/Link.h"

#include <vector>

namespace event_solver_test {

// A quiet acquisition of the link: 100 ns pulse, 40 ns sampling, 8192 samples.
simulation::Acquisition fieldAcquisition(double wavelength = 1550e-9);
// The link acquired and analysed; its ground truth through `truth` when given.
ComPtr<ISinglePulseTrace> analysedTrace(const simulation::Link& link, const simulation::Acquisition& acquisition,
    simulation::GroundTruth* truth = nullptr);

// An event table of physical events (type, status, position, loss, reflectance) with sections
// between them, indexes from the positions at 4 m per sample.
struct TableEvent {
    EEventType type = NegativeSplice;
    LONG status = 0;
    double position = 0.0;
    double loss = 0.0;
    double reflectance = std::numeric_limits<double>::quiet_NaN();
};
ComPtr<IEventCollection> makeTable(const std::vector<TableEvent>& events);

// The physical events of a bidirectional collection, in order.
std::vector<ComPtr<IBidirectionalPhysicalEvent>> bidirectionalEvents(IBidirectionalEventCollection* table);

} // namespace event_solver_test
