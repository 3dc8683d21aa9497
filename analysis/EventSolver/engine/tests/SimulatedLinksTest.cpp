// The analysis of simulated links, checked against their ground truth.

#include "analysis/EventSolver/engine/EngineInput.h"
#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"
#include "platform/simulation/ShippedLinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

namespace DuveSignalProcessing::testing {
namespace {

constexpr double kSpliceThreshold = 0.02;      // dB, the default
constexpr double kLossTolerance = 0.02;        // dB
constexpr double kReflectanceTolerance = 0.5;  // dB
constexpr double kCleanSignal = 20.0;          // dB above the noise

struct LinkCase {
    const char* link;
    double pulseWidth;     // s
    double samplingPeriod; // s
    int sampleCount;
    const char* why;
};

const LinkCase kLinks[] = {
    {"patch-cord", 10e-9, 2.5e-9, 4096, "a launch connector and a saturated end 20 m apart"},
    {"close-reflections", 20e-9, 5e-9, 16384, "two connectors 8 m apart, told apart by a short pulse"},
    {"gainer", 100e-9, 20e-9, 16384, "an apparent gain onto a fibre of higher backscatter"},
    {"span-25km", 100e-9, 40e-9, 8192, "fusion splices down to 0.03 dB and a patch panel"},
    {"span-25km", 100e-9, 5e-9, 65536, "the receiver's slow tail after the patch panel is no splice"},
    {"span-80km", 1e-6, 100e-9, 16384, "a mid-span reflection and an unreflective end"},
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.link << " (" << c.why << ")";
}

class SimulatedLinkAnalysis : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override
    {
        const LinkCase& c = GetParam();
        m_Link = simulation::shippedLink(c.link);
        simulation::Acquisition acquisition;
        acquisition.pulseWidth = c.pulseWidth;
        acquisition.samplingPeriod = c.samplingPeriod;
        acquisition.sampleCount = c.sampleCount;
        m_Trace = simulation::simulate(m_Link, acquisition);
        m_Result = AnalyseTrace(SimulatedInput(m_Trace, m_Link));
        ASSERT_EQ(m_Result.code, 0);
    }

    // Cursor A within one pulse length plus two samples of where the event starts.
    double PlacementTolerance() const
    {
        return GetParam().pulseWidth / GetParam().samplingPeriod + 2.0;
    }

    const EngineEvent* FindNear(double index) const
    {
        const EngineEvent* best = nullptr;
        for (const auto& e : m_Result.events) {
            if (std::fabs(e.cursorA - index) > PlacementTolerance())
                continue;
            if (!best || std::fabs(e.cursorA - index) < std::fabs(best->cursorA - index))
                best = &e;
        }
        return best;
    }

    bool IsTrue(const EngineEvent& e) const
    {
        if (e.status & LaunchLevel)
            return true;
        for (const auto& t : m_Trace.truth.events)
            if (std::fabs(e.cursorA - t.index) <= PlacementTolerance())
                return true;
        return false;
    }

    double SignalAbove(double index) const
    {
        const auto& samples = m_Trace.samples;
        const auto at = static_cast<std::size_t>(std::clamp(index, 0.0, double(samples.size() - 1)));
        return samples[at] / 1024.0 - m_Trace.acquisition.rmsNoise;
    }

    std::string Found() const
    {
        std::ostringstream text;
        for (const auto& e : m_Result.events)
            text << "\n  type " << e.type << " status " << e.status << " A " << e.cursorA << " B " << e.cursorB
                 << " loss " << e.loss << " reflectance " << e.reflectance;
        return text.str();
    }

    simulation::Link m_Link;
    simulation::SimulatedTrace m_Trace;
    EngineResult m_Result;
};

TEST_P(SimulatedLinkAnalysis, FindsEveryEventAboveTwiceTheSpliceThreshold)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind == simulation::EventKind::Ghost || t.kind == simulation::EventKind::End)
            continue;
        if (t.kind == simulation::EventKind::Splice && std::fabs(t.loss) < 2.0 * kSpliceThreshold)
            continue;
        if (t.index == 0.0)
            continue; // the launch connector is the launch level event
        EXPECT_NE(FindNear(t.index), nullptr) << "event at " << t.position << " m, index " << t.index << Found();
    }
}

TEST_P(SimulatedLinkAnalysis, MeasuresSpliceLossWhereTheSignalIsClean)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Splice || SignalAbove(t.index) < kCleanSignal)
            continue;
        const EngineEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "splice at " << t.position << " m" << Found();
        EXPECT_NEAR(e->loss, t.loss, kLossTolerance) << "splice at " << t.position << " m";
    }
}

TEST_P(SimulatedLinkAnalysis, MeasuresReflectanceOfUnsaturatedPeaks)
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Reflection || t.saturated || t.index == 0.0)
            continue;
        const EngineEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "reflection at " << t.position << " m" << Found();
        EXPECT_NEAR(e->reflectance, t.reflectance, kReflectanceTolerance) << "reflection at " << t.position << " m";
    }
}

TEST_P(SimulatedLinkAnalysis, FindsTheFibreEnd)
{
    const EngineEvent* end = nullptr;
    for (const auto& e : m_Result.events)
        if (e.status & EndOfFiber)
            end = &e;
    const double trueEnd = m_Trace.truth.fibreEnd / m_Result.metresPerSample;
    ASSERT_NE(end, nullptr) << Found();
    EXPECT_NEAR(end->cursorA, trueEnd, PlacementTolerance()) << Found();
}

TEST_P(SimulatedLinkAnalysis, ReportsNoEventWhereTheLinkHasNone)
{
    for (const auto& e : m_Result.events)
        EXPECT_TRUE(IsTrue(e)) << "event at index " << e.cursorA << Found();
}

INSTANTIATE_TEST_SUITE_P(ShippedLinks, SimulatedLinkAnalysis, ::testing::ValuesIn(kLinks),
                         [](const auto& info) {
                             std::string name = info.param.link;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(info.index);
                         });

} // namespace
} // namespace DuveSignalProcessing::testing
