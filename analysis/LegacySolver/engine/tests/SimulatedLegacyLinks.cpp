/*
 * Simulates a fibre link, has the legacy engine analyse the trace, and compares the events it
 * found with those the simulator knows to be there. SetUp does the simulating and analysing before
 * each test body, leaving the trace with its truth and the found events in the fixture, where the
 * Expect methods only read them. Most of these go from true events to found ones through FindNear,
 * and one goes the other way to catch events that should not exist. Positions are compared in
 * samples, with a tolerance that follows the pulse width.
 */
#include "analysis/LegacySolver/engine/tests/SimulatedLegacyLinks.h"

#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/Simulator.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace legacy_solver::testing {

namespace {

// Twice this, 0.04 dB, is the smallest splice loss the checks insist on; smaller ones may be found
// or missed.
constexpr double kSpliceThreshold = 0.02;     // dB, the trace analysis's default
constexpr double kLossTolerance = 0.02;       // dB
constexpr double kReflectanceTolerance = 0.5; // dB
// Splice losses are only compared where the trace stands at least this far above the noise.
constexpr double kCleanSignal = 20.0;         // dB above the noise
// The legacy engine measures a reflection over the backscatter before it; a reflection this many
// pulses behind another sits on that one's tail, and its reflectance is not checked.
constexpr double kTailPulses = 5.0;

} // namespace

void PrintTo(const LegacyLinkCase& c, std::ostream* os)
{
    *os << c.link << " on model " << c.modelNumber << " (" << c.why << ")";
}

std::string LegacyLinkName(const ::testing::TestParamInfo<LegacyLinkCase>& info)
{
    // GoogleTest does not accept hyphens in test names, so "span-25km" on model 100 becomes
    // span_25km_model100.
    std::string name = info.param.link;
    std::replace(name.begin(), name.end(), '-', '_');
    return name + "_model" + std::to_string(info.param.modelNumber);
}

// The record only points at the samples, so the trace has to outlive it. The link needs at least
// one section, and the count field limits a case to 65535 samples. Pulse width and wavelength go
// from SI units to nanoseconds and nanometres, 100e-9 s becoming 100, while the sampling period
// stays in seconds.
ft_TRACE_INPUT SimulatedInput(const simulation::SimulatedTrace& trace, const LegacyLinkCase& c)
{
    const simulation::Acquisition& acquisition = trace.acquisition;
    const simulation::TrueSection& first = trace.truth.sections.front();
    ft_TRACE_INPUT input;
    input.samples = trace.samples.data();
    input.sampleCount = static_cast<std::uint16_t>(trace.samples.size());
    input.pulseWidth = static_cast<float>(c.pulseWidth * 1e9);
    input.range = static_cast<float>(c.range);
    input.wavelength = static_cast<float>(acquisition.wavelength * 1e9);
    input.injectionLevel = static_cast<float>(acquisition.injectionLevel);
    input.samplingPeriod = static_cast<float>(c.samplingPeriod);
    input.reflectanceReference = static_cast<float>(first.backscatter);
    input.backscatterCoefficient = static_cast<float>(first.backscatter);
    input.groupIndex = static_cast<float>(first.groupIndex);
    input.moduleModel = static_cast<std::int16_t>(c.modelNumber);
    input.peakSaturationLevel = static_cast<float>(acquisition.saturationLevel);
    input.noiseFloor = static_cast<float>(acquisition.rmsNoise);
    input.acquisitionPresent = 1;
    return input;
}

// The order matters: the trace is simulated from the link, and Analyse comes last because it works
// on that trace. Acquisition fields not set here keep their defaults.
void LegacyLinkTest::SetUp()
{
    const LegacyLinkCase& c = GetParam();
    m_Link = simulation::shippedLink(c.link);
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = c.pulseWidth;
    acquisition.samplingPeriod = c.samplingPeriod;
    acquisition.sampleCount = c.sampleCount;
    m_Trace = simulation::simulate(m_Link, acquisition);
    Analyse();
}

// Cursor A within one pulse length plus two samples of where the event starts.
double LegacyLinkTest::PlacementTolerance() const
{
    // For a 100 ns pulse at 10 ns sampling this is 10 + 2 = 12 samples.
    return GetParam().pulseWidth / GetParam().samplingPeriod + 2.0;
}

// Gives the closest event within the tolerance, the earlier in the list on a tie, or null. The
// pointer goes into m_Found and lasts only while that is unchanged. Nothing marks an event as
// taken, so two true events close together can match the same found one.
const FoundEvent* LegacyLinkTest::FindNear(double index) const
{
    const FoundEvent* best = nullptr;
    for (const auto& e : m_Found) {
        if (std::fabs(e.position - index) > PlacementTolerance())
            continue;
        if (!best || std::fabs(e.position - index) < std::fabs(best->position - index))
            best = &e;
    }
    return best;
}

bool LegacyLinkTest::InTailOfReflection(double index) const
{
    const double pulses = kTailPulses * GetParam().pulseWidth / GetParam().samplingPeriod;
    // Only reflections strictly before the index count, so a reflection is never in its own tail.
    // At 10 samples per pulse the tail is 50 samples long.
    return std::any_of(m_Trace.truth.events.begin(), m_Trace.truth.events.end(), [&](const auto& t) {
        return t.kind == simulation::EventKind::Reflection && t.index < index && index - t.index < pulses;
    });
}

double LegacyLinkTest::SignalAbove(double index) const
{
    const auto& samples = m_Trace.samples;
    // An event may lie beyond the recorded samples; clamping then reads the last one.
    const auto at = static_cast<std::size_t>(std::clamp(index, 0.0, double(samples.size() - 1)));
    return samples[at] / 1024.0 - m_Trace.acquisition.rmsNoise;
}

std::string LegacyLinkTest::Found() const
{
    std::ostringstream text;
    for (const auto& e : m_Found)
        text << "\n  at " << e.position << (e.reflective ? " reflective" : "") << (e.launch ? " launch" : "")
             << (e.fibreEnd ? " end" : "") << " loss " << e.loss << " reflectance " << e.reflectance;
    return text.str();
}

void LegacyLinkTest::ExpectEveryEventAboveTwiceTheSpliceThresholdFound() const
{
    for (const auto& t : m_Trace.truth.events) {
        // Ghosts are no real events, the end has its own check, and index 0 is the launch.
        if (t.kind == simulation::EventKind::Ghost || t.kind == simulation::EventKind::End || t.index == 0.0)
            continue;
        // The absolute value keeps splices with an apparent gain in the check.
        if (t.kind == simulation::EventKind::Splice && std::fabs(t.loss) < 2.0 * kSpliceThreshold)
            continue;
        EXPECT_NE(FindNear(t.index), nullptr) << "event at " << t.position << " m, index " << t.index << Found();
    }
}

void LegacyLinkTest::ExpectSpliceLossWhereTheSignalIsClean() const
{
    for (const auto& t : m_Trace.truth.events) {
        if (t.kind != simulation::EventKind::Splice || SignalAbove(t.index) < kCleanSignal ||
            std::fabs(t.loss) < 2.0 * kSpliceThreshold)
            continue;
        const FoundEvent* e = FindNear(t.index);
        // A fatal assertion returns from this method, which keeps the null pointer from being read
        // below; the remaining splices then go unchecked.
        ASSERT_NE(e, nullptr) << "splice at " << t.position << " m" << Found();
        EXPECT_NEAR(e->loss, t.loss, kLossTolerance) << "splice at " << t.position << " m";
    }
}

void LegacyLinkTest::ExpectReflectanceOfUnsaturatedPeaks() const
{
    for (const auto& t : m_Trace.truth.events) {
        // Saturated peaks and those in a tail are left out because their height over the
        // backscatter before them does not give the true reflectance.
        if (t.kind != simulation::EventKind::Reflection || t.saturated || t.index == 0.0 || InTailOfReflection(t.index))
            continue;
        const FoundEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "reflection at " << t.position << " m" << Found();
        EXPECT_TRUE(e->reflective) << "reflection at " << t.position << " m" << Found();
        EXPECT_NEAR(e->reflectance, t.reflectance, kReflectanceTolerance) << "reflection at " << t.position << " m";
    }
}

void LegacyLinkTest::ExpectReflectionsFoundReflective() const
{
    for (const auto& t : m_Trace.truth.events) {
        // Saturated reflections and those in a tail stay in here, as only their being found and
        // marked reflective is checked, not a value.
        if (t.kind != simulation::EventKind::Reflection || t.index == 0.0)
            continue;
        const FoundEvent* e = FindNear(t.index);
        ASSERT_NE(e, nullptr) << "reflection at " << t.position << " m" << Found();
        EXPECT_TRUE(e->reflective) << "reflection at " << t.position << " m" << Found();
    }
}

void LegacyLinkTest::ExpectFibreEndWhereTheLinkEnds() const
{
    const double end = m_Trace.truth.fibreEnd / m_Trace.metresPerSample;
    const auto found = std::find_if(m_Found.begin(), m_Found.end(), [](const auto& e) { return e.fibreEnd; });
    // When the link outlasts the trace, the right answer is that no event is marked as the end.
    if (end >= static_cast<double>(m_Trace.samples.size())) {
        EXPECT_EQ(found, m_Found.end()) << "the fibre goes on beyond the trace" << Found();
        return;
    }
    ASSERT_NE(found, m_Found.end()) << Found();
    EXPECT_NEAR(found->position, end, PlacementTolerance()) << Found();
}

void LegacyLinkTest::ExpectNoEventWhereTheLinkHasNone() const
{
    for (const auto& e : m_Found) {
        if (e.launch)
            continue;
        // All true events count here, ghosts and small splices included, so finding one of those
        // is accepted although the other checks do not ask for it.
        const bool near = std::any_of(m_Trace.truth.events.begin(), m_Trace.truth.events.end(),
            [&](const auto& t) { return std::fabs(e.position - t.index) <= PlacementTolerance(); });
        EXPECT_TRUE(near) << "event at index " << e.position << Found();
    }
}

} // namespace legacy_solver::testing
