// Other makers' files of links at the edges of what the legacy server reads: a pulse so long that
// the launch's fall hides the first kilometres, and a trace spanning more than the analyses'
// 16-bit samples of 1/1024 dB reach (64 dB). The samples are computed here by hand from the link
// (no simulator, no generator), written as that maker's SOR file, loaded by the converter and
// analysed through the trace analysis, which hands files of this length to the legacy server.

#include "analysis/EventSolver/tests/ForeignFileAnalysis.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace hand_built_link {
namespace {

constexpr double kBackscatter = -79.0; // dB for a 1 ns pulse, as the file states it
// The file keeps levels from its weakest sample; the noise's RMS level stands this far above it.
constexpr double kRoom = 10.0;
// The front panel's reflection over the backscatter, one pulse long.
constexpr double kFrontPanel = 10.0;
// dB: the highest level the analyses' samples hold, 65535 of 1/1024 dB.
constexpr double kAnalysisTop = 64.0;
// dB the end's peak falls from its middle to its edges.
constexpr double kPeakRounding = 3.0;
// The receiver, blinded by the front panel's reflection, reads this far over the backscatter when
// its pulse has passed, and recovers linearly.
constexpr double kRecoveryStart = 3.0;

struct LinkCase {
    const char* name;
    double spacing; // m between samples
    double pulseNs;
    int samples;
    double fibreLoss;      // dB/km
    double launch;         // dB: the backscatter at the front panel over the noise's RMS level
    double spliceAt;       // m
    double spliceLoss;     // dB
    double endAt;          // m: the end's reflection starts here; noise after it
    double endPeak;        // dB over the backscatter
    double launchRecovery; // m: the receiver's recovery after the front panel's reflection
    std::uint16_t scale;   // the file's data scale factor: 1000 stores 0.001 dB, 2000 0.002 dB
    std::uint16_t wavelengthNm = 1310;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

// The reflectance of a peak this high over the backscatter a rectangular pulse of this length
// sees (the trace's dB are 5 log10 of the returned light).
double reflectanceOf(double height, double pulseNs)
{
    return kBackscatter + 10.0 * std::log10(pulseNs) + 10.0 * std::log10(std::pow(10.0, height / 5.0) - 1.0);
}

// The levels in the file's units: the fibre's backscatter, a splice that takes the pulse's
// length to fall through, the front panel's and the end's reflections one pulse long, then the
// receiver's noise (RMS 1), which adds to the light everywhere.
std::vector<std::uint16_t> traceLevels(const LinkCase& c)
{
    const double pulse = c.pulseNs * 1e-9 / foreignSamplingPeriod(c.spacing); // samples
    const double unitsPerDb = 1e6 / c.scale;
    NoiseSource noise(1181783497276652981ULL);
    std::vector<std::uint16_t> levels(static_cast<size_t>(c.samples));
    for (int i = 0; i < c.samples; ++i) {
        const double x = i * c.spacing;
        const double intoEnd = (x - c.endAt) / c.spacing;
        double light = 0.0;
        if (intoEnd < pulse) {
            double level = c.launch - c.fibreLoss * 1e-3 * std::min(x, c.endAt);
            if (x >= c.spliceAt)
                level -= c.spliceLoss * std::min(1.0, (x - c.spliceAt) / c.spacing / pulse);
            if (i < pulse)
                level += kFrontPanel;
            else if (x < pulse * c.spacing + c.launchRecovery)
                level += kRecoveryStart * (1.0 - (x - pulse * c.spacing) / c.launchRecovery);
            // The receiver rounds the end's peak: its top over the middle of the pulse.
            if (intoEnd >= 0.0)
                level += c.endPeak - kPeakRounding * std::pow(2.0 * intoEnd / pulse - 1.0, 2.0);
            light = std::pow(10.0, level / 5.0);
        }
        const double stored = kRoom + 5.0 * std::log10(std::max(light + noise.next(), std::pow(10.0, -kRoom / 5.0)));
        levels[static_cast<size_t>(i)] = static_cast<std::uint16_t>(
            std::clamp(std::lround(stored * unitsPerDb), 0L, 65535L));
    }
    return levels;
}

using Found = AnalysedEvent;

struct Section {
    double position;
    double length;
    double loss; // dB
};

class HandBuiltLinkAnalysis : public ForeignFileAnalysisTest, public ::testing::WithParamInterface<LinkCase> {
protected:
    void analyse(const LinkCase& c)
    {
        ForeignFileValues values = foreignFileValues(c.spacing, c.pulseNs);
        values.backscatter = static_cast<std::uint16_t>(std::lround(-kBackscatter * 10.0));
        values.reflectanceThreshold = 65000; // -65 dB: every reflection is reported
        values.lossThreshold = 50;           // 0.05 dB: the splice is reported
        values.dataScaleFactor = c.scale;
        values.wavelengthNm = c.wavelengthNm;
        ComPtr<ITrace> trace = analysedFile("link.sor",
            foreignSorFile(traceLevels(c), static_cast<int>(std::lround(c.endAt / c.spacing)), values));
        ASSERT_TRUE(trace);
        m_events = physicalEventsOf(trace.get());
        auto table = get(trace.get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            if (auto section = itemOf(table, i).as<IFiberSection>()) {
                m_sections.push_back({get(section.get(), &IEvent::get_Position),
                    get(section.get(), &IEvent::get_Length), get(section.get(), &IFiberSection::get_Loss)});
            }
        }
    }

    std::string described() const
    {
        std::ostringstream text;
        text << describe(m_events);
        for (const Section& s : m_sections)
            text << "\n  section at " << s.position << " m, " << s.length << " m, " << s.loss << " dB";
        return text.str();
    }

    const Found* nearest(double position) const
    {
        const auto match = std::ranges::min_element(m_events, {},
            [&](const Found& f) { return std::abs(f.position - position); });
        return match == m_events.end() ? nullptr : &*match;
    }

    std::vector<Found> m_events;
    std::vector<Section> m_sections;
};

class HighFileAnalysis : public HandBuiltLinkAnalysis { };

// The end's reflection stands above the analyses' 64 dB of 16-bit samples, or only the front
// panel's does: files of 0.002 dB units, spanning 72 to 82 dB from their weakest sample.
const LinkCase kHighCases[] = {
    {"EndAt10kmSpanning80dB", 1.0, 100.0, 16000, 0.35, 52.0, 5000.0, 0.3, 10000.0, 22.0, 0.0, 2000},
    {"EndAt6kmSpanning72dB", 1.0, 100.0, 16000, 0.35, 45.0, 3000.0, 0.3, 6000.0, 20.0, 0.0, 2000},
    {"EndAt20kmSpanning75dB", 2.0, 300.0, 16000, 0.35, 52.0, 10000.0, 0.3, 20000.0, 18.0, 0.0, 2000},
    // Only the front panel above the top: the end below it reads its own value, unmarked.
    {"EndUnder64dBLaunchOver", 2.0, 100.0, 16000, 0.35, 52.0, 10000.0, 0.3, 28000.0, 8.0, 0.0, 2000},
};

// The end's reflectance as the link gives it, or, where the analyses could not hold the peak,
// marked saturated and no more than the link's; the splice and the fibre as the link has them.
TEST_P(HighFileAnalysis, ReadsTheEndsReflectanceOrMarksItsBound)
{
    const LinkCase& c = GetParam();
    analyse(c);
    const Found* end = nearest(c.endAt);
    ASSERT_NE(end, nullptr) << described();
    EXPECT_NEAR(end->position, c.endAt, 2.0 * c.spacing) << described();
    EXPECT_TRUE(end->status & EndOfFiber) << described();
    const double truth = reflectanceOf(c.endPeak, c.pulseNs);
    // The file's levels count from its weakest sample, the noise's RMS level kRoom above it.
    const double peakLevel = kRoom + c.launch - c.fibreLoss * 1e-3 * c.endAt - c.spliceLoss + c.endPeak;
    if (peakLevel > kAnalysisTop) {
        EXPECT_TRUE(end->status & Saturated) << described();
        EXPECT_LE(end->reflectance, truth + 0.5) << described();
    } else {
        EXPECT_FALSE(end->status & Saturated) << described();
        EXPECT_NEAR(end->reflectance, truth, 0.5) << described();
    }
    const Found* splice = nearest(c.spliceAt);
    // Two samples and the distance scale's rounding: the server places splices up to two early.
    EXPECT_NEAR(splice->position, c.spliceAt, 2.01 * c.spacing) << described();
    EXPECT_NEAR(splice->loss, c.spliceLoss, 0.05) << described();
    for (const Section& section : m_sections) {
        if (section.position + section.length < c.endAt + 2.0 * c.spacing) {
            EXPECT_NEAR(section.loss / section.length * 1e3, c.fibreLoss, 0.01) << described();
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<LinkCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(LegacyServer, HighFileAnalysis, ::testing::ValuesIn(kHighCases), caseName);

// Pulses of 10 us at 1550 nm, a splice two to three kilometres out, past the front panel's
// reflection and the receiver's recovery from it (the launch's 1.7 km), at 2 to 5 m a sample; the
// end well inside the range.
const LinkCase kLongPulseCases[] = {
    {"Pulse10usAt4mSpliceAt2km", 4.0, 10000.0, 16000, 0.2, 30.0, 2000.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt5mSpliceAt2km", 5.0, 10000.0, 9000, 0.2, 30.0, 2000.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt2mSpliceAt2km", 2.0, 10000.0, 22500, 0.2, 30.0, 2000.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt2mSpliceAt2600m", 2.0, 10000.0, 22500, 0.2, 30.0, 2600.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt2mSpliceAt2300mSlowRecovery", 2.0, 10000.0, 22500, 0.2, 30.0, 2300.0, 0.2, 40000.0, 12.5, 1000.0, 1000,
        1550},
    {"Pulse10usAt4mSpliceAt3km", 4.0, 10000.0, 16000, 0.2, 30.0, 3000.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt4mNoRecovery", 4.0, 10000.0, 16000, 0.2, 30.0, 2000.0, 0.2, 40000.0, 12.5, 0.0, 1000, 1550},
    {"Pulse10usAt5mSpliceAt2300m", 5.0, 10000.0, 9000, 0.2, 30.0, 2300.0, 0.2, 40000.0, 12.5, 1000.0, 1000, 1550},
};

// Two samples and a hundredth of the pulse: a long pulse's fall starts no sharper than that.
double placementTolerance(const LinkCase& c)
{
    return 2.01 * c.spacing + 0.01 * c.pulseNs * 1e-9 / foreignSamplingPeriod(c.spacing) * c.spacing;
}

class LongPulseAnalysis : public HandBuiltLinkAnalysis {
protected:
    // The first section reads the fibre's loss; the end at its reflection.
    void expectFirstFibreAndEnd(const LinkCase& c) const
    {
        ASSERT_FALSE(m_sections.empty()) << described();
        const Section& first = m_sections.front();
        EXPECT_NEAR(first.loss / first.length * 1e3, c.fibreLoss, 0.01) << described();
        const Found* end = nearest(c.endAt);
        ASSERT_NE(end, nullptr) << described();
        EXPECT_NEAR(end->position, c.endAt, placementTolerance(c)) << described();
        EXPECT_TRUE(end->status & EndOfFiber) << described();
    }
};

// The splice where it is, with its loss, apart from the launch; the fibre before it reads the
// fibre's loss; the end at its reflection.
TEST_P(LongPulseAnalysis, ReadsTheSpliceBeyondTheLaunchAndTheFibreBeforeIt)
{
    const LinkCase& c = GetParam();
    analyse(c);
    const Found* splice = nearest(c.spliceAt);
    ASSERT_NE(splice, nullptr) << described();
    EXPECT_NEAR(splice->position, c.spliceAt, placementTolerance(c)) << described();
    EXPECT_FALSE(splice->status & LaunchLevel) << "the splice taken into the launch" << described();
    EXPECT_NEAR(splice->loss, c.spliceLoss, 0.03) << described();
    ASSERT_FALSE(m_sections.empty()) << described();
    const Section& first = m_sections.front();
    EXPECT_LT(first.position + first.length, c.spliceAt + placementTolerance(c)) << described();
    expectFirstFibreAndEnd(c);
}

INSTANTIATE_TEST_SUITE_P(LegacyServer, LongPulseAnalysis, ::testing::ValuesIn(kLongPulseCases), caseName);

class SpliceInsideTheLaunch : public LongPulseAnalysis { };

// The splice within the launch's 1.7 to 2 km, or less than a pulse past it at 8 m a sample: the
// pulse cannot resolve it from the launch.
const LinkCase kInsideTheLaunchCases[] = {
    {"Pulse10usAt4mSpliceAt1500m", 4.0, 10000.0, 16000, 0.2, 30.0, 1500.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt2mSpliceAt1500m", 2.0, 10000.0, 22500, 0.2, 30.0, 1500.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
    {"Pulse10usAt8mSpliceAt1800m", 8.0, 10000.0, 8000, 0.2, 30.0, 1800.0, 0.2, 40000.0, 12.5, 1000.0, 1000, 1550},
    {"Pulse10usAt8mSpliceAt2km", 8.0, 10000.0, 8000, 0.2, 30.0, 2000.0, 0.2, 40000.0, 12.5, 700.0, 1000, 1550},
};

// Nothing placed inside the launch; the fibre after it reads the fibre's loss (with the splice's
// spread over the span); the end at its reflection.
TEST_P(SpliceInsideTheLaunch, PlacesNothingInsideTheLaunch)
{
    const LinkCase& c = GetParam();
    analyse(c);
    const double launchEnd = c.pulseNs * 1e-9 / foreignSamplingPeriod(c.spacing) * c.spacing + c.launchRecovery;
    for (const Found& event : m_events) {
        if (!(event.status & LaunchLevel)) {
            EXPECT_GE(event.position, launchEnd) << described();
        }
    }
    expectFirstFibreAndEnd(c);
}

INSTANTIATE_TEST_SUITE_P(LegacyServer, SpliceInsideTheLaunch, ::testing::ValuesIn(kInsideTheLaunchCases), caseName);

} // namespace
} // namespace hand_built_link
