#pragma once
// The shipped links as modules of the oldest models measure them, and the checks of what an
// analysis found against the simulator's ground truth. The engine's tests and the server's both
// analyse them; a fixture per layer derives from LegacyLinkTest and says how it analyses.

#include "analysis/LegacySolver/engine/TraceInput.h"
#include "platform/simulation/Link.h"
#include "platform/simulation/SimulatedTrace.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace legacy_solver::testing {

struct LegacyLinkCase {
    const char* link;
    double pulseWidth;     // s
    double samplingPeriod; // s
    int sampleCount;       // at most 32000
    int modelNumber;
    double range; // m, the acquisition's range setting
    const char* why;
};

void PrintTo(const LegacyLinkCase& c, std::ostream* os);
// The link's name and the case's place in the table: a link may stand in it more than once.
std::string LegacyLinkName(const ::testing::TestParamInfo<LegacyLinkCase>& info);

// Pulses of at least eight samples, as the older modules sampled them.
inline constexpr LegacyLinkCase kLegacyLinks[] = {
    {"span-25km", 100e-9, 10e-9, 32000, 100, 25000.0, "fusion splices and a patch panel at the longest trace"},
    {"span-25km", 275e-9, 20e-9, 16384, 9, 40000.0, "the oldest models' floor table"},
    {"span-80km", 1e-6, 100e-9, 16384, 20, 80000.0, "a mid-span reflection and an unreflective end"},
    {"span-80km", 1e-6, 50e-9, 32000, 60, 80000.0, "the same at twice the sampling"},
    {"gainer", 100e-9, 10e-9, 16384, 50, 20000.0, "apparent gains onto fibres of higher backscatter"},
    {"close-reflections", 20e-9, 2e-9, 16384, 108, 5000.0, "two connectors 8 m apart"},
    {"patch-cord", 10e-9, 1e-9, 4096, 30, 2500.0, "a launch connector and a saturated end 20 m apart"},
    {"clipped-end", 100e-9, 5e-9, 30000, 60, 20000.0, "a clipped end, then the receiver's slow recovery"},
    {"clipped-end", 1e-6, 50e-9, 8000, 20, 40000.0, "the same at 1 us"},
    {"clipped-end-connector", 100e-9, 5e-9, 30000, 100, 20000.0, "a -33 dB connector 600 m before a clipped end"},
    {"clipped-end-connector", 1e-6, 50e-9, 8000, 20, 40000.0, "the same at 1 us: one short section between them"},
};

// An event as the checks compare it with the ground truth, whichever layer found it.
struct FoundEvent {
    int position = 0;
    bool reflective = false;
    bool launch = false;
    bool fibreEnd = false;
    double loss = std::numeric_limits<double>::quiet_NaN();        // dB; NaN: not measured here
    double reflectance = std::numeric_limits<double>::quiet_NaN(); // dB
};

// The engine's input for a simulated trace of the case.
ft_TRACE_INPUT SimulatedInput(const simulation::SimulatedTrace& trace, const LegacyLinkCase& c);

class LegacyLinkTest : public ::testing::TestWithParam<LegacyLinkCase> {
protected:
    void SetUp() override;
    // Analyses m_Trace and fills m_Found.
    virtual void Analyse() = 0;

    void ExpectEveryEventAboveTwiceTheSpliceThresholdFound() const;
    void ExpectSpliceLossWhereTheSignalIsClean() const;
    void ExpectReflectanceOfUnsaturatedPeaks() const;
    void ExpectReflectionsFoundReflective() const;
    void ExpectFibreEndWhereTheLinkEnds() const;
    void ExpectNoEventWhereTheLinkHasNone() const;

    std::string Found() const;

    simulation::Link m_Link;
    simulation::SimulatedTrace m_Trace;
    std::vector<FoundEvent> m_Found;

private:
    double PlacementTolerance() const;
    const FoundEvent* FindNear(double index) const;
    bool InTailOfReflection(double index) const;
    double SignalAbove(double index) const;
};

} // namespace legacy_solver::testing
