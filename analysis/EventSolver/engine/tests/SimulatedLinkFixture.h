#pragma once
// The shipped links that the engine's tests and the server's tests both analyse, and the checks
// of what an analysis found against the simulator's ground truth. A fixture per layer derives
// from SimulatedLinkTest and says how it analyses the trace.

#include "platform/simulation/Link.h"
#include "platform/simulation/SimulatedTrace.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace DuveSignalProcessing::testing {

struct SimulatedLinkCase {
    const char* link;
    double pulseWidth;     // s
    double samplingPeriod; // s
    int sampleCount;
    const char* why;
};

void PrintTo(const SimulatedLinkCase& c, std::ostream* os);

inline constexpr SimulatedLinkCase kSimulatedLinks[] = {
    {"patch-cord", 10e-9, 2.5e-9, 4096, "a launch connector and a saturated end 20 m apart"},
    {"close-reflections", 20e-9, 5e-9, 16384, "two connectors 8 m apart, told apart by a short pulse"},
    {"gainer", 100e-9, 20e-9, 16384, "an apparent gain onto a fibre of higher backscatter"},
    {"span-25km", 100e-9, 40e-9, 8192, "fusion splices down to 0.03 dB and a patch panel"},
    {"span-25km", 100e-9, 5e-9, 65536, "the receiver's slow tail after the patch panel is no splice"},
    {"span-80km", 1e-6, 100e-9, 16384, "a mid-span reflection and an unreflective end"},
    {"span-80km", 1e-6, 100e-9, 5000, "the range ends at 51 km, inside the fibre: it goes on past the last sample"},
    {"connector-pair", 50e-9, 5e-9, 16384, "connectors 12 m apart leave the splices after them in place"},
    {"clipped-end", 100e-9, 5e-9, 30000, "a clipped end, then the receiver's slow recovery"},
    {"clipped-end-connector", 1e-6, 50e-9, 8000, "a -33 dB connector 600 m before a clipped end"},
    {"span-18km", 10e-9, 6.25e-9, 39175, "a -42 dB connector on a pulse of less than two samples"},
    {"connector-pair-20m", 30e-9, 5e-9, 32768, "two connectors 20 m apart on the receiver's slow tail"},
    {"splice-before-break", 100e-9, 12.5e-9, 16000, "a 0.06 dB splice 800 m before an unreflective break"},
    {"splice-before-break", 1e-6, 25e-9, 8000, "the same at a long pulse"},
};

// The link's name and the case's place in the table: a link may stand in it more than once.
std::string SimulatedLinkName(const ::testing::TestParamInfo<SimulatedLinkCase>& info);

// An event as the checks compare it with the ground truth, whichever layer found it.
struct FoundEvent {
    int type = 0;
    int status = 0; // EEventStatus
    int cursorA = 0;
    int cursorB = 0;
    double loss = 0.0;        // dB
    double reflectance = 0.0; // dB
};

class SimulatedLinkTest : public ::testing::TestWithParam<SimulatedLinkCase> {
protected:
    void SetUp() override;
    // Analyses m_Trace of m_Link and fills m_Found and m_MetresPerSample.
    virtual void Analyse() = 0;

    void ExpectEveryEventAboveTwiceTheSpliceThresholdFound() const;
    void ExpectSpliceLossWhereTheSignalIsClean() const;
    void ExpectReflectanceOfUnsaturatedPeaks() const;
    // Returns the fibre end found, null (and a failure) when there is none. When the fibre goes
    // on past the trace, that end is the continuous-fibre event at the last sample and nothing
    // before it carries the end of the fibre.
    const FoundEvent* ExpectFibreEndFound() const;
    void ExpectNoEventWhereTheLinkHasNone() const;

    // What was found, for failure messages.
    std::string Found() const;

    simulation::Link m_Link;
    simulation::SimulatedTrace m_Trace;
    std::vector<FoundEvent> m_Found;
    double m_MetresPerSample = 0.0;

private:
    double PlacementTolerance() const;
    const FoundEvent* FindNear(double index) const;
    bool IsTrue(const FoundEvent& e) const;
    bool FibreGoesOnPastTheTrace() const;
    double SignalAbove(double index) const;
};

} // namespace DuveSignalProcessing::testing
