/*
 * Runs the simulator on small links built in code and measures the resulting traces the way an
 * analysis would, then compares the readings with the link's values and with the truth returned
 * beside the trace. Most tests follow one path: build a link, adjust an acquisition, simulate, fit
 * straight lines to levels well away from any transition, and read slopes, steps or peak heights
 * off those lines. Tests of shape use the noise-free clean powers, while those of noise, clipping
 * and recovery look at the linear powers or the 16-bit samples. The remaining tests cover refused
 * input and the links shipped with the simulator.
 */
#include "platform/simulation/Simulator.h"

#include "platform/physics/Units.h"
#include "platform/simulation/ShippedLinks.h"
#include "platform/simulation/OtdrRelations.h"
#include "SimulationTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <utility>

using namespace simulation;
using simulation::support::fitLevels;
using simulation::support::quietAcquisition;

namespace {

// Length is in metres, attenuation in dB/km and helix in percent. The end is given no reflectance,
// so the trace just drops there without a peak.
Link fibre(double length, double attenuation, double groupIndex = 1.468325, double helix = 0.0)
{
    Link link;
    link.helixFactor = helix;
    link.elements = {LinkElement::section(length, groupIndex, attenuation, -81.866), LinkElement::end()};
    return link;
}

// Both halves share length, index and attenuation, so the two fitted lines are parallel and the
// step between them comes from the event and the change of backscatter alone.
Link twoSections(const LinkElement& event, double backscatterAfter = -81.866)
{
    Link link;
    link.elements = {LinkElement::section(5000, 1.468325, 0.2, -81.866), event,
                     LinkElement::section(5000, 1.468325, 0.2, backscatterAfter), LinkElement::end()};
    return link;
}

// Rounds up, so that a waiting time turned into samples is never cut short.
int samplesOf(double time, const Acquisition& a)
{
    return static_cast<int>(std::ceil(time / a.samplingPeriod));
}

struct FibreCase {
    double attenuation; // dB/km
    double groupIndex;
    double helix;
    double samplingPeriod;
};

class PureFibre : public ::testing::TestWithParam<FibreCase> { };

TEST_P(PureFibre, FallsAtItsAttenuationOneWayFromTheInjectionLevel)
{
    const auto& c = GetParam();
    auto a = quietAcquisition();
    a.samplingPeriod = c.samplingPeriod;
    a.sampleCount = 8000;
    const auto trace = simulate(fibre(50000, c.attenuation, c.groupIndex, c.helix), a);
    // The fit may start only once the whole pulse is inside the fibre and the receiver has
    // settled; earlier samples still rise and would bend the line.
    const int first = samplesOf(a.pulseWidth + 8 * a.riseTime + 8 * a.fallTime, a);
    const auto line = fitLevels(trace.clean, first, 4000);
    // The slope is in dB per sample. Levels are 5·log10 of power, which already halves the round
    // trip, so dividing by metres per sample gives one-way dB per metre.
    const double perKm = -line.slope / trace.metresPerSample * 1000.0;
    // The trace's axis is one-way dB over cable length: the helix makes the fibre look lossier.
    EXPECT_NEAR(perKm, c.attenuation / (1.0 - c.helix / 100.0), 1e-6);
    EXPECT_NEAR(perKm, trace.truth.sections[0].attenuation, 1e-6);
    // Within the receiver's lag of a few ns.
    EXPECT_NEAR(line.origin, a.injectionLevel, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, PureFibre,
                         ::testing::Values(FibreCase{0.2, 1.468325, 0.0, 10e-9}, FibreCase{0.35, 1.4677, 0.0, 5e-9},
                                           FibreCase{0.2, 1.468325, 2.0, 10e-9}, FibreCase{2.7, 1.49, 0.0, 20e-9}));

TEST(Simulator, NoisyFibreKeepsItsSlopeWithinTheNoise)
{
    Acquisition a;
    a.sampleCount = 20000;
    a.rmsNoise = 0.0; // 40 dB below the injection
    const auto trace = simulate(fibre(60000, 0.2), a);
    // Fits the noisy powers, not the clean ones. Sample 10000 lies near 10 km, only about 2 dB
    // down, so the signal there is still far above the noise and the logarithm never meets a
    // negative value.
    const auto line = fitLevels(trace.linear, 100, 10000);
    EXPECT_NEAR(-line.slope / trace.metresPerSample * 1000.0, 0.2, 0.002);
}

// The apparent loss is what the trace shows: the event's own loss less half the rise in
// backscatter. For a splice of 0.05 dB before fibre that scatters 0.5 dB more, it is 0.05 - 0.25 =
// -0.2 dB, a gain.
struct StepCase {
    LinkElement event;
    double backscatterAfter;
    double apparentLoss;
    const char* why;
};

class SpliceStep : public ::testing::TestWithParam<StepCase> { };

TEST_P(SpliceStep, EqualsItsApparentLoss)
{
    const auto& c = GetParam();
    auto a = quietAcquisition();
    a.sampleCount = 12000;
    const auto trace = simulate(twoSections(c.event, c.backscatterAfter), a);
    ASSERT_GE(trace.truth.events.size(), 1u);
    const auto& event = trace.truth.events[0];
    EXPECT_NEAR(event.loss, c.apparentLoss, 1e-12) << c.why;
    const int settle = samplesOf(a.pulseWidth + 8 * a.riseTime + 8 * a.fallTime, a);
    // Stops two samples short of the event, so that no sample touched by it enters the line.
    const auto before = fitLevels(trace.clean, settle, static_cast<int>(event.index) - 2);
    // Starts a settling time after the event, which also skips a connector's peak. The event lies
    // near sample 4900, so 4000 samples more still end before the link's end at 10 km.
    const auto after = fitLevels(trace.clean, static_cast<int>(event.index) + settle, static_cast<int>(event.index) + 4000);
    // The event falls between two samples; both lines are therefore evaluated at its fractional
    // index, where their difference is the step without any share of the slope.
    EXPECT_NEAR(before.at(event.index) - after.at(event.index), c.apparentLoss, 2e-4) << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpliceStep,
    ::testing::Values(StepCase{LinkElement::splice(0.05), -81.866, 0.05, "a small fusion splice"},
                      StepCase{LinkElement::splice(1.5), -81.866, 1.5, "a bend"},
                      StepCase{LinkElement::splice(-0.1), -81.866, -0.1, "a gainer given as such"},
                      StepCase{LinkElement::splice(0.05), -81.366, -0.2, "higher backscatter after: half of it"},
                      StepCase{LinkElement::connector(0.4, -50.0), -81.866, 0.4, "a connector's loss"}));

// The Fresnel correction comes last and has a default, so the cases with an ordinary receiver can
// leave it out.
struct PeakCase {
    double reflectance;
    double loss;
    double pulseWidth;
    double riseTime;
    const char* why;
    double fresnelCorrection = 0.0; // dB of the receiver
};

class ConnectorPeak : public ::testing::TestWithParam<PeakCase> { };

TEST_P(ConnectorPeak, GivesItsReflectanceBackThroughTheAnalysisFormula)
{
    const auto& c = GetParam();
    auto a = quietAcquisition();
    a.sampleCount = 12000;
    a.pulseWidth = c.pulseWidth;
    a.riseTime = c.riseTime;
    a.fresnelCorrection = c.fresnelCorrection;
    const auto trace = simulate(twoSections(LinkElement::connector(c.loss, c.reflectance)), a);
    const auto& event = trace.truth.events[0];
    ASSERT_EQ(event.kind, EventKind::Reflection);
    EXPECT_EQ(event.reflectance, c.reflectance) << "the truth is the link's";
    ASSERT_FALSE(event.saturated);

    // As the analysis reads it: the highest sample after cursor A (a later one on ties), over the
    // line fitted before A and extrapolated to the peak.
    const int cursorA = static_cast<int>(std::floor(event.index));
    // Long enough for the pulse and the receiver's slow rise to reach their highest sample; the
    // two extra samples absorb the rounding of the event's index.
    const int window = samplesOf(c.pulseWidth + 10 * c.riseTime, a) + 2;
    int peak = cursorA;
    for (int i = cursorA; i < cursorA + window; ++i) {
        // Taking the later of equal samples matters on a flat-topped pulse, where another choice
        // would give a different index from the truth's peakIndex.
        if (trace.clean[i] >= trace.clean[peak])
            peak = i;
    }
    EXPECT_EQ(peak, event.peakIndex) << c.why;
    // Rounding the event's index down keeps cursor A at or before the event, so the last sample of
    // the fit still belongs to the fibre.
    const auto line = fitLevels(trace.clean, cursorA - 1500, cursorA);
    const double height = levelOfPower(trace.clean[peak]) - line.at(peak);
    // The peak comes some samples after the event, while the line goes on falling. The formula
    // needs this distance to take away the right amount of backscatter.
    const double dz = (peak - cursorA) * trace.metresPerSample;
    // A receiver's Fresnel correction shifts the reading only: with -4.5 dB a -45 dB connector
    // reads -49.5 dB, although the truth checked above keeps -45 dB.
    EXPECT_NEAR(support::analysisReflectance(height, -81.866, 1.468325, 0.0002, c.pulseWidth * 1e9, dz),
        c.reflectance + c.fresnelCorrection, 0.01)
        << c.why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectorPeak,
    ::testing::Values(PeakCase{-45.0, 0.3, 100e-9, 5e-9, "a standard connector"},
                      PeakCase{-60.0, 0.5, 1e-6, 5e-9, "a weak reflection on a lossy connector, long pulse"},
                      PeakCase{-35.0, 0.2, 30e-9, 20e-9, "a slow receiver on a short pulse"},
                      PeakCase{-55.0, 0.0, 10e-9, 0.0, "a one-sample pulse, ideal receiver"},
                      PeakCase{-45.0, 0.3, 100e-9, 5e-9, "a receiver whose Fresnel correction is -4.5 dB", -4.5}));

// A link's attenuations hold at 1550 nm; elsewhere they follow the single-mode fibre's spectrum
// (0.35 dB/km at 1310 nm where it has 0.2 at 1550 nm), so that a link is a plausible fibre at
// every wavelength the modules measure.
TEST(Simulator, ALinksAttenuationHoldsAt1550NmAndFollowsTheSpectrumElsewhere)
{
    for (const auto& [wavelength, expected] : {std::pair{1550e-9, 0.2}, std::pair{1310e-9, 0.35}}) {
        auto a = quietAcquisition();
        a.wavelength = wavelength;
        a.sampleCount = 8000;
        const auto trace = simulate(fibre(50000, 0.2, 1.468325, 0.0), a);
        const int first = samplesOf(a.pulseWidth + 8 * a.riseTime + 8 * a.fallTime, a);
        const double perKm = -fitLevels(trace.clean, first, 4000).slope / trace.metresPerSample * 1000.0;
        EXPECT_NEAR(perKm, expected, 1e-6) << wavelength * 1e9 << " nm";
        // The helix is 0 here, so the slope over cable length and the fibre's own attenuation are
        // the same number.
        EXPECT_NEAR(trace.truth.sections[0].fibreAttenuation, expected, 1e-9) << wavelength * 1e9 << " nm";
    }
}

TEST(Simulator, SaturationClipsWithAFlatTop)
{
    Acquisition a;
    a.sampleCount = 8000;
    a.injectionLevel = 45.0;
    a.saturationLevel = 50.3;
    a.pulseWidth = 1e-6;
    Link link;
    link.elements = {LinkElement::section(3000, 1.468325, 0.2, -81.866), LinkElement::end(-14.0)};
    const auto trace = simulate(link, a);
    const auto& end = trace.truth.events.back();
    ASSERT_EQ(end.kind, EventKind::End);
    EXPECT_TRUE(end.saturated);
    // The limit is rounded up to the next sample step: 50.3 · 1024 = 51507.2 becomes 51508, which
    // reads back as 50.3008 dB. Rounded down, 51507 would read 50.2998 dB, and a test against the
    // limit would miss the clipping.
    const auto top = static_cast<std::uint16_t>(std::ceil(50.3 * 1024));
    EXPECT_EQ(*std::max_element(trace.samples.begin(), trace.samples.end()), top);
    EXPECT_GE(top / 1024.0, a.saturationLevel); // the analysis sees it as saturated
    EXPECT_GT(std::count(trace.samples.begin(), trace.samples.end(), top), 50);
    // The linear powers are cut at the exact limit; the rounding up applies to the 16-bit samples
    // alone.
    EXPECT_LE(*std::max_element(trace.linear.begin(), trace.linear.end()), powerOfLevel(a.saturationLevel));
}

TEST(Simulator, NoiseRmsMatchesTheSetting)
{
    Acquisition a;
    a.sampleCount = 200000;
    a.rmsNoise = 6.0;
    const auto trace = simulate(fibre(100, 0.2), a);
    // The fibre ends after about 100 samples, so from here on there is practically nothing but
    // noise.
    const std::size_t first = 1000;
    double sum = 0.0, squares = 0.0;
    for (std::size_t i = first; i < trace.linear.size(); ++i) {
        // The linear powers keep negative values. The 16-bit samples turn those into 0, which
        // would lift the mean and spoil the rms.
        const double noise = trace.linear[i] - trace.clean[i];
        sum += noise;
        squares += noise * noise;
    }
    const double n = static_cast<double>(trace.linear.size() - first);
    // An rms of 6 dB is a power of 10^(6/5) = 15.8, so 1 % is about 0.16. With some 199,000
    // samples, the mean of independent noise strays by only about 0.04.
    EXPECT_NEAR(std::sqrt(squares / n), powerOfLevel(6.0), 0.01 * powerOfLevel(6.0));
    EXPECT_NEAR(sum / n, 0.0, 0.01 * powerOfLevel(6.0));
}

TEST(Simulator, SameSeedSameTraceOtherSeedOtherNoise)
{
    Acquisition a;
    const auto link = fibre(20000, 0.2);
    const auto one = simulate(link, a);
    EXPECT_EQ(simulate(link, a).samples, one.samples);
    // Nothing but the seed changes between the runs, so a difference in the samples can come only
    // from the noise.
    a.seed = 2;
    EXPECT_NE(simulate(link, a).samples, one.samples);
}

// A fibre cut into 200,001 sections joined by splices of no loss is the same fibre: the same samples,
// noise and all, whatever the pulse (noise is drawn per trace, never per section).
TEST(Simulator, AFibreCutIntoManySectionsGivesTheSameTraceAsOneSection)
{
    constexpr int kSections = 200001;
    // Makes each section 20000.1 / 200001 = 0.1 m, so roughly ten sections share one sample and
    // nearly all the joints fall between samples.
    constexpr double kLength = 20000.1;
    Link whole;
    whole.elements = {LinkElement::section(kLength, LinkElement::kDefault, 0.2), LinkElement::end(-20.0)};
    Link cut;
    for (int i = 0; i < kSections; ++i) {
        // A splice goes between two sections, so none is added before the first.
        if (i > 0)
            cut.elements.push_back(LinkElement::splice(0.0));
        cut.elements.push_back(LinkElement::section(kLength / kSections, LinkElement::kDefault, 0.2));
    }
    cut.elements.push_back(LinkElement::end(-20.0));
    for (const double pulse : {10e-9, 100e-9}) {
        Acquisition a;
        a.pulseWidth = pulse;
        a.sampleCount = 24000; // past the end at 20 km
        const auto one = simulate(whole, a);
        const auto many = simulate(cut, a);
        // The samples must agree exactly, whereas the end and the total loss below get a
        // tolerance, because adding up 200,001 lengths and losses gathers rounding errors.
        EXPECT_EQ(many.samples, one.samples) << pulse * 1e9 << " ns";
        EXPECT_NEAR(many.truth.fibreEnd, one.truth.fibreEnd, 1e-6);
        EXPECT_NEAR(many.truth.totalLoss, one.truth.totalLoss, 1e-9);
    }
}

TEST(Simulator, PositionsFollowTheFirstSectionAndTheHelix)
{
    auto a = quietAcquisition();
    a.samplingPeriod = 8e-9;
    a.rangeStart = -200e-9;
    const auto trace = simulate(fibre(10000, 0.2, 1.47, 1.5), a);
    // The index and the helix of the first section set the scale: 0.985 · c · 8 ns / (2 · 1.47) =
    // 0.8035 m per sample.
    const double mps = 0.985 * physics::kSpeedOfLight * 8e-9 / (2 * 1.47);
    EXPECT_NEAR(trace.metresPerSample, mps, 1e-12);
    const auto& end = trace.truth.events.back();
    EXPECT_NEAR(end.position, 10000 * 0.985, 1e-6);
    // The trace starts 200 ns early, which is 25 samples of 8 ns, so the end at 9850 m has index
    // 9850 / 0.8035 + 25, about 12283.5. Positions still count from the fibre's start.
    EXPECT_NEAR(end.index, (end.position + 200e-9 / 8e-9 * mps) / mps, 1e-6);
    EXPECT_NEAR(trace.truth.fibreEnd, end.position, 1e-9);
}

TEST(Simulator, TruthAddsUpAndKeepsOnlyEventsInsideTheTrace)
{
    auto a = quietAcquisition();
    a.sampleCount = 4000; // about 4 km
    Link link;
    link.elements = {LinkElement::section(1000, 1.468325, 0.2, -81.866), LinkElement::splice(0.1),
                     LinkElement::section(2000, 1.468325, 0.3, -81.866), LinkElement::connector(0.5, -45.0, -40.0),
                     LinkElement::section(3000, 1.468325, 0.2, -81.866), LinkElement::end(-14.0)};
    const auto trace = simulate(link, a);
    // Total loss and sections describe the whole 6 km link, 2.0 dB and three sections, even though
    // the trace stops near 4 km. Only the events are limited to what the trace covers.
    EXPECT_NEAR(trace.truth.totalLoss, 0.2 + 0.1 + 0.6 + 0.5 + 0.6, 1e-12);
    ASSERT_EQ(trace.truth.sections.size(), 3u);
    ASSERT_EQ(trace.truth.events.size(), 2u) << "the end and the ghost at 6 km lie beyond the trace";
    EXPECT_EQ(trace.truth.events[0].kind, EventKind::Splice);
    EXPECT_EQ(trace.truth.events[1].kind, EventKind::Reflection);
    EXPECT_NEAR(trace.truth.events[1].position, 3000.0, 1e-6);
}

TEST(Simulator, GhostAppearsAtTwiceTheDistanceAndReadsAsAReflection)
{
    auto a = quietAcquisition();
    a.sampleCount = 12000;
    Link link;
    link.elements = {LinkElement::section(2000, 1.468325, 0.2, -81.866), LinkElement::connector(0.3, -30.0, -25.0),
                     LinkElement::section(8000, 1.468325, 0.2, -81.866), LinkElement::end()};
    const auto trace = simulate(link, a);
    const auto ghost = std::find_if(trace.truth.events.begin(), trace.truth.events.end(),
                                    [](const TrueEvent& e) { return e.kind == EventKind::Ghost; });
    ASSERT_NE(ghost, trace.truth.events.end());
    EXPECT_NEAR(ghost->position, 4000.0, 1e-6);
    ASSERT_FALSE(std::isnan(ghost->reflectance));
    const int cursorA = static_cast<int>(std::floor(ghost->index));
    // The ghost lies near sample 3918 and the real connector near 1959, so these 1000 samples hold
    // undisturbed fibre.
    const auto line = fitLevels(trace.clean, cursorA - 1000, cursorA);
    const double height = levelOfPower(trace.clean[ghost->peakIndex]) - line.at(ghost->peakIndex);
    const double dz = (ghost->peakIndex - cursorA) * trace.metresPerSample;
    // The helper takes the pulse in ns. The 100 has to match the acquisition's pulse width, which
    // this test leaves at its default.
    EXPECT_NEAR(support::analysisReflectance(height, -81.866, 1.468325, 0.0002, 100.0, dz), ghost->reflectance, 0.01);
}

TEST(Simulator, NothingComesBackFromBeyondAnUnreflectiveEnd)
{
    auto a = quietAcquisition();
    a.sampleCount = 4000;
    const auto trace = simulate(fibre(2000, 0.2), a);
    const int end = static_cast<int>(std::ceil(trace.truth.events.back().index));
    // Waits for 30 rise and fall times instead of the 8 used for line fits, because the remainder
    // is compared with zero and not with a strong signal.
    const int settle = samplesOf(a.pulseWidth + 30 * a.riseTime + 30 * a.fallTime, a);
    EXPECT_LT(trace.clean[end + settle], 1e-6 * powerOfLevel(a.injectionLevel));
    // Stricter than the check above: a millionth of a 40 dB injection is still a power of 100, or
    // sample 10240, while sample 0 needs a power of about 1 or less.
    EXPECT_EQ(trace.samples[end + settle], 0);
}

// A real receiver's noise after the fibre end has spikes and steps; a link asks for them, and
// nothing before the end changes.
TEST(Simulator, NoiseTailAfterTheEndHasSpikesAndStepsAndLeavesTheFibreAlone)
{
    Acquisition a;
    a.sampleCount = 8000;
    const auto plain = fibre(2000, 0.2);
    auto tailed = plain;
    tailed.tail = {.spikes = 20, .steps = 5, .level = 12.0, .seed = 3};
    const auto without = simulate(plain, a);
    const auto with = simulate(tailed, a);
    const int end = static_cast<int>(std::ceil(with.truth.events.back().index));
    const int from = end + samplesOf(2 * a.pulseWidth + 3 * a.fallTime, a);
    // Samples up to here must be identical, so the tail may not use up random numbers that the
    // ordinary noise would have drawn.
    EXPECT_TRUE(std::equal(with.samples.begin(), with.samples.begin() + from, without.samples.begin()));
    // The tail's level counts from the noise rms, and 12 dB is a factor of 10^(12/5), about 251,
    // in power.
    const double top = powerOfLevel(a.rmsNoise) * std::pow(10.0, 12.0 / 5.0);
    int spikeSamples = 0;
    int raised = 0;
    for (std::size_t i = static_cast<std::size_t>(from); i < with.linear.size(); ++i) {
        // Both runs draw the same noise, so it cancels in the difference and only the tail's own
        // contribution remains.
        const double added = with.linear[i] - without.linear[i];
        spikeSamples += added > top / 2.0;
        raised += added > 0.0;
    }
    EXPECT_GE(spikeSamples, 20) << "every spike shows above half its top";
    // Spike samples count as raised too, so they stand on both sides; the steps alone have to add
    // more than 5 · 10 samples.
    EXPECT_GT(raised, spikeSamples + 5 * 10) << "the steps raise stretches of the floor";
}

// A receiver driven into its limit by the end's reflection recovers slowly: from the onset below
// its limit, 2.17 dB (5·log10 e) per time constant. An end below the limit leaves nothing to
// recover from.
TEST(Simulator, ClippedEndLeavesTheReceiverRecovering)
{
    auto a = quietAcquisition();
    a.sampleCount = 8000;
    a.saturationLevel = 50.0;
    a.samplingPeriod = 10e-9;
    Link link = fibre(1000, 0.2);
    link.elements.back() = LinkElement::end(-14.0);
    link.tail.recovery = 5.0;
    link.tail.onset = 20.0;
    const auto trace = simulate(link, a);
    const auto& end = trace.truth.events.back();
    ASSERT_TRUE(end.saturated);
    std::size_t from = static_cast<std::size_t>(end.peakIndex);
    // Recovery starts at the first sample after the peak whose clean power is back under the
    // limit.
    while (trace.clean[from] >= powerOfLevel(a.saturationLevel))
        ++from;
    const std::size_t later = from + samplesOf(5e-6, a);
    // With no noise in this acquisition, whatever linear has beyond clean is the recovery.
    const auto recovery = [](const SimulatedTrace& t, std::size_t i) { return t.linear[i] - t.clean[i]; };
    // The onset lies 20 dB below the limit of 50 dB, hence 30 dB. One time constant of 5 us later,
    // 500 samples on, it is 30 - 2.17 = 27.83 dB.
    EXPECT_NEAR(levelOfPower(recovery(trace, from)), 30.0, 0.01);
    EXPECT_NEAR(levelOfPower(recovery(trace, later)), 30.0 - 5.0 * std::log10(std::exp(1.0)), 0.01);

    a.saturationLevel = 64.0;
    const auto unclipped = simulate(link, a);
    ASSERT_FALSE(unclipped.truth.events.back().saturated);
    // The same two indices are read again. The match is exact because nothing may be added when
    // the end isn't clipped.
    EXPECT_EQ(recovery(unclipped, from), 0.0);
    EXPECT_EQ(recovery(unclipped, later), 0.0);
}

struct BadInput {
    Acquisition acquisition;
    const char* message;
};

TEST(Simulator, RefusesBadInputNamingIt)
{
    // Changes one field of a default acquisition, so the message can only be about that field.
    auto bad = [](auto change) {
        Acquisition a;
        change(a);
        return a;
    };
    const BadInput cases[] = {
        {bad([](Acquisition& a) { a.samplingPeriod = 0; }), "acquisition: sampling period must be between 0.01 ns and 10 us"},
        {bad([](Acquisition& a) { a.sampleCount = 0; }), "acquisition: number of samples must be between 1 and 16777216"},
        {bad([](Acquisition& a) { a.pulseWidth = std::nan(""); }), "acquisition: pulse width must be between 0.1 ns and 100 us"},
        {bad([](Acquisition& a) { a.rmsNoise = std::numeric_limits<double>::infinity(); }),
         "acquisition: rms noise must be between -64 and 64 dB, or minus infinity for none"},
        {bad([](Acquisition& a) { a.wavelength = 1550; }), "acquisition: wavelength must be between 600 and 1700 nm"},
    };
    for (const auto& c : cases) {
        try {
            simulate(fibre(100, 0.2), c.acquisition);
            // Reached only when simulate returns normally. EXPECT_THROW wouldn't do here, as the
            // message itself is compared.
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // A link has to be closed by an end element; a lone section is refused.
    Link open;
    open.elements = {LinkElement::section(100)};
    EXPECT_THROW(simulate(open, Acquisition()), std::invalid_argument);
}

TEST(Simulator, SamplesAreFiveLog10InUnitsOf1024thDb)
{
    // A power of 100 gives 5 · 2 · 1024 = 10240. Powers of 1 or less, negative ones and NaN give
    // 0, and 1e13 would give 66560, so it stops at 65535, the largest 16-bit value.
    const struct {
        double power;
        std::uint16_t sample;
    } cases[] = {{10.0, 5120}, {100.0, 10240}, {1.0, 0}, {0.3, 0}, {-5.0, 0}, {1e13, 65535}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(sampleOfPower(c.power), c.sample) << c.power;
}

TEST(Simulator, ShippedLinksSimulateWithTheirEvents)
{
    const struct {
        const char* name;
        std::size_t events;
        bool reflectiveEnd;
    } cases[] = {{"patch-cord", 2, true}, {"span-25km", 7, true}, {"span-80km", 6, false},
                 {"close-reflections", 3, true}, {"gainer", 3, true}};
    for (const auto& c : cases) {
        const auto link = shippedLink(c.name);
        Acquisition a;
        // 131072 samples reach well past 100 km, so even the 80 km span has its end inside the
        // trace.
        a.sampleCount = 1 << 17;
        a.pulseWidth = 1e-6;
        const auto trace = simulate(link, a);
        const auto real = std::count_if(trace.truth.events.begin(), trace.truth.events.end(),
                                        [](const TrueEvent& e) { return e.kind != EventKind::Ghost; });
        EXPECT_EQ(static_cast<std::size_t>(real), c.events) << c.name;
        // Demands the end as last event only for links with a reflective end; for the others this
        // passes whatever comes last, and the search below still finds the end.
        EXPECT_EQ(trace.truth.events.back().kind == EventKind::End || !c.reflectiveEnd, true) << c.name;
        const auto end = std::find_if(trace.truth.events.begin(), trace.truth.events.end(),
                                      [](const TrueEvent& e) { return e.kind == EventKind::End; });
        ASSERT_NE(end, trace.truth.events.end()) << c.name;
        // NaN as reflectance marks an end that sends nothing back.
        EXPECT_EQ(!std::isnan(end->reflectance), c.reflectiveEnd) << c.name;
    }
}

TEST(Simulator, ShippedLinksAreTheFilesBesideTheSimulator)
{
    // The order is compared as well. A longer name stands before its own prefix, as with
    // clipped-end-connector and clipped-end, which sorting the bare names would turn round.
    EXPECT_EQ(shippedLinkNames(),
        (std::vector<std::string_view> {"clipped-end-connector", "clipped-end", "close-reflections",
            "connector-pair-20m", "connector-pair", "gainer", "patch-cord", "span-18km-cabinet", "span-18km",
            "span-25km", "span-80km", "splice-before-break"}));
    EXPECT_THROW(shippedLink("span-1000km"), std::invalid_argument);
}

} // namespace
