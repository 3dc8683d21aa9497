/*
 * Simulates a shipped link, has the derived fixture analyse the trace, and compares the events
 * found with the simulator's ground truth. SetUp stores the link and trace before Analyse fills
 * m_Found and m_MetresPerSample, which the checks then read. Events are matched by sample index
 * within a tolerance set by the case's pulse. Lengths in metres are first divided by
 * m_MetresPerSample, so no check means anything before Analyse has run.
 */
#include "analysis/EventSolver/engine/tests/SimulatedLinkFixture.h"

#include "analysis/EventSolver/engine/Event.h"
#include "analysis/EventSolver/engine/tests/SimulatedInput.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace DuveSignalProcessing::testing {

namespace {

// Doubled where it is used: a 0.03 dB splice may be missed, a 0.06 dB one may not.
constexpr double kSpliceThreshold = 0.02;     // dB, the default
constexpr double kLossTolerance = 0.02;       // dB
constexpr double kReflectanceTolerance = 0.5; // dB
constexpr double kCleanSignal = 20.0;         // dB above the noise

} // namespace

void PrintTo(const SimulatedLinkCase& c, std::ostream* os)
{
    *os << c.link << " (" << c.why << ")";
}

std::string SimulatedLinkName(const ::testing::TestParamInfo<SimulatedLinkCase>& info)
{
    // GoogleTest takes only letters, digits and underscores in a parameter's name, and each name
    // once. The index tells repeated links apart: span_25km_3 and span_25km_4.
    std::string name = info.param.link;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_" + std::to_string(info.index);
}

void SimulatedLinkTest::SetUp()
{
    const SimulatedLinkCase& c = GetParam();
    auto simulated = SimulateShippedLink(c.link, c.pulseWidth, c.samplingPeriod, c.sampleCount);
    m_Link = std::move(simulated.link);
    m_Trace = std::move(simulated.trace);
    // Last, because it reads the link and trace moved in above.
    Analyse();
}

// Cursor A within one pulse length plus two samples of where the event starts.
double SimulatedLinkTest::PlacementTolerance() const
{
    // In samples: a 100 ns pulse sampled every 20 ns gives 5 + 2 = 7.
    return GetParam().pulseWidth / GetParam().samplingPeriod + 2.0;
}

const FoundEvent* SimulatedLinkTest::FindNear(double index) const
{
    const FoundEvent* best = nullptr;
    for (const auto& e : m_Found) {
        if (std::fabs(e.cursorA - index) > PlacementTolerance())
            continue;
        // The nearest event wins, and the earlier of two equally near. The pointer returned points
        // into m_Found.
        if (!best || std::fabs(e.cursorA - index) < std::fabs(best->cursorA - index))
            best = &e;
    }
    return best;
}

bool SimulatedLinkTest::FibreGoesOnPastTheTrace() const
{
    // The last sample has index sampleCount - 1, so a fibre ending exactly there does not go on.
    return m_Trace.truth.fibreEnd / m_MetresPerSample > GetParam().sampleCount - 1;
}

bool SimulatedLinkTest::IsTrue(const FoundEvent& e) const
{
    if (e.status & LaunchLevel)
        return true;
    // Decided here alone: a true event close to the last sample does not excuse a wrong
    // continuous-fibre event.
    if (e.type == ContinuousFiber && e.cursorA == GetParam().sampleCount - 1)
        return FibreGoesOnPastTheTrace();
    return std::any_of(m_Trace.truth.events.begin(), m_Trace.truth.events.end(),
                       [&](const auto& t) { return std::fabs(e.cursorA - t.index) <= PlacementTolerance(); });
}

double SimulatedLinkTest::SignalAbove(double index) const
{
    const auto& samples = m_Trace.samples;
    // Clamped before the cast, as a negative index has no unsigned value. Samples hold 1024 codes
    // per dB, so 30720 reads as 30 dB.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0.0, double(samples.size() - 1)));
    return samples[at] / 1024.0 - m_Trace.acquisition.rmsNoise;
}

std::string SimulatedLinkTest::Found() const
{
    std::ostringstream text;
    for (const auto& e : m_Found)
        text << "\n  type " << e.type << " status " << e.status << " A " << e.cursorA << " B " << e.cursorB
             << " loss " << e.loss << " reflectance " << e.reflectance;
    return text.str();
}

void SimulatedLinkTest::ExpectEveryEventAboveTwiceTheSpliceThresholdFound() const
{
    for (const auto& t : m_Trace.truth.events) {
        // The end has its own check. A ghost need not be found, though IsTrue accepts an event
        // beside one.
        if (t.kind == simulation::EventKind::Ghost || t.kind == simulation::EventKind::End)
            continue;
        // The magnitude counts, so an apparent gain is required like a loss. Reflections are
        // required whatever their loss.
        if (t.kind == simulation::EventKind::Splice && std::fabs(t.loss) < 2.0 * kSpliceThreshold)
            continue;
        if (t.index == 0.0)
            continue; // the launch connector is the launch level event
        EXPECT_NE(FindNear(t.index), nullptr) << "event at " << t.position << " m, index " << t.index << Found();
    }
}

void SimulatedLinkTest::ExpectSpliceLossWhereTheSignalIsClean() const
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Splice || SignalAbove(t.index) < kCleanSignal)
            continue;
        const FoundEvent* e = FindNear(t.index);
        // ASSERT leaves the function, since the next line dereferences the event; later splices of
        // this case then go unchecked.
        ASSERT_NE(e, nullptr) << "splice at " << t.position << " m" << Found();
        EXPECT_NEAR(e->loss, t.loss, kLossTolerance) << "splice at " << t.position << " m";
    }
}

void SimulatedLinkTest::ExpectReflectanceOfUnsaturatedPeaks() const
{
    for (const auto& t : m_Trace.truth.events) {
        // A saturated peak is cut off at the top, so its height no longer gives its reflectance.
        if (t.kind != simulation::EventKind::Reflection || t.saturated || t.index == 0.0)
            continue;
        const FoundEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "reflection at " << t.position << " m" << Found();
        EXPECT_NEAR(e->reflectance, t.reflectance, kReflectanceTolerance) << "reflection at " << t.position << " m";
    }
}

const FoundEvent* SimulatedLinkTest::ExpectFibreEndFound() const
{
    const FoundEvent* end = nullptr;
    for (const auto& e : m_Found)
        if (e.status & EndOfFiber)
            end = &e;
    if (FibreGoesOnPastTheTrace()) {
        EXPECT_EQ(end, nullptr) << "the fibre goes on past the trace" << Found();
        // The back of m_Found is taken as the last event, so Analyse must fill it in trace order.
        const FoundEvent* last = m_Found.empty() ? nullptr : &m_Found.back();
        EXPECT_TRUE(last && last->type == ContinuousFiber && last->cursorA == GetParam().sampleCount - 1) << Found();
        return last;
    }
    EXPECT_NE(end, nullptr) << Found();
    // ASSERT cannot be used in a function that returns a value, hence the explicit test for null.
    if (end) {
        EXPECT_NEAR(end->cursorA, m_Trace.truth.fibreEnd / m_MetresPerSample, PlacementTolerance()) << Found();
    }
    return end;
}

void SimulatedLinkTest::ExpectNoEventWhereTheLinkHasNone() const
{
    for (const auto& e : m_Found)
        EXPECT_TRUE(IsTrue(e)) << "event at index " << e.cursorA << Found();
}

} // namespace DuveSignalProcessing::testing
