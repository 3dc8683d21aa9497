// Other makers' files, written as another instrument writes them: samples computed here by hand
// from a link with known event positions (no simulator, no generator), stored in a SOR file
// without the maker's block, or links of the shared independent writer, each over a range of its
// noise seeds; loaded by the converter and analysed through the trace analysis. Up to 32000
// samples the legacy analysis server reads them; longer, the signal-processing engine.

#include "analysis/EventSolver/tests/ForeignFileAnalysis.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/physics/Units.h"
#include "platform/testing/IndependentLinks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct LinkEvent {
    double position;          // m from the front panel
    double loss;              // dB
    double peak;              // dB above the backscatter, by hand; 0 for a splice
    double reflectance = 0.0; // dB, as the independent writer takes it; 0 for none
};

// The link written by the shared independent writer instead of by hand: its own fibre (0.33 dB/km
// at 1310 nm), pulse (a moving average in linear power), noise (in linear power) and levels
// (counted from the strongest sample), a reflective end past the range.
struct IndependentWriting {
    double dynamicRange = 0.0; // dB; 0: the levels are computed here by hand
    double fibreEnd = 0.0;     // m
};

struct ForeignLink {
    const char* name;
    double spacing; // m between samples
    double pulseNs;
    int samples;
    std::vector<LinkEvent> events;
    double launch = 30.0; // dB of backscatter above the noise's RMS level at the front panel, by hand
    IndependentWriting writer = {};

    bool independent() const { return writer.dynamicRange > 0.0; }
    // dB/m
    double attenuation() const { return independent() ? 0.33e-3 : 0.35e-3; }
    // Where an event of the link is read: its sample by hand; the truth's tolerance of the
    // independent writer's links (a tenth of the pulse's length and 3 samples).
    double tolerance() const { return independent() ? 0.102 * pulseNs + 3.0 * spacing : 2.0 * spacing; }
};

// A writer's link is a property over these noise seeds; a link by hand has one noise.
constexpr unsigned kWriterSeeds[] = {1, 2, 3};

// Metres a nanosecond of round trip stands for at the group index of the files.
constexpr double kMetresPerNs = physics::kSpeedOfLight * 1e-9 / (2.0 * kForeignGroupIndex);

void PrintTo(const ForeignLink& link, std::ostream* os)
{
    *os << link.name;
}

// The levels, in 1/1000 dB, of a link whose range ends inside the fibre, seen with a rectangular
// pulse: the backscatter falls at the fibre's 0.35 dB/km; a loss takes the pulse's length to fall
// through; a reflection stands one pulse long from its event's first sample, the front panel's
// 10 dB high. The receiver's noise (RMS 1) adds to the backscatter's linear power.
std::vector<std::uint16_t> linkLevels(const ForeignLink& link)
{
    const double pulseSamples = link.pulseNs * 1e-9 / foreignSamplingPeriod(link.spacing);
    NoiseSource noise(88172645463325252ULL);
    std::vector<std::uint16_t> levels(static_cast<size_t>(link.samples));
    for (int i = 0; i < link.samples; ++i) {
        const double x = i * link.spacing;
        double level = link.launch - 0.35e-3 * x;
        double peak = 0.0;
        for (const LinkEvent& event : link.events) {
            const double into = (x - event.position) / link.spacing;
            if (into >= 0.0)
                level -= event.loss * std::min(1.0, into / pulseSamples);
            if (into >= 0.0 && into < pulseSamples)
                peak = std::max(peak, event.peak);
        }
        if (i < pulseSamples)
            peak = std::max(peak, 10.0);
        const double power = std::max(std::pow(10.0, (level + peak) / 5.0) + noise.next(), 1e-3);
        // 10 dB of room under the noise; the file keeps only levels below its strongest.
        const double stored = 10.0 + 5.0 * std::log10(power);
        levels[static_cast<size_t>(i)] = static_cast<std::uint16_t>(
            std::clamp(std::lround(stored * 1000.0), 0L, 65535L));
    }
    return levels;
}

// The writer's link: the row's events and its fibre end, sampled as the row's samples are.
std::string writerLink(const ForeignLink& link)
{
    auto events = nlohmann::json::array();
    for (const LinkEvent& event : link.events) {
        nlohmann::json entry{{"position_m", event.position}, {"loss_db", event.loss}};
        if (event.reflectance != 0.0)
            entry["reflectance_db"] = event.reflectance;
        events.push_back(entry);
    }
    events.push_back(
        {{"position_m", link.writer.fibreEnd}, {"loss_db", 0.0}, {"reflectance_db", -14.0}, {"end", true}});
    return nlohmann::json{{"points", link.samples}, {"sampling_ns", link.spacing / kMetresPerNs},
        {"pulse_ns", std::lround(link.pulseNs)}, {"index", kForeignGroupIndex}, {"attenuation_db_km", 0.33},
        {"backscatter_1ns_db", -79.4}, {"injection_db", 40.0}, {"dynamic_range_db", link.writer.dynamicRange},
        {"saturation_db", 58.0}, {"wavelength_nm", 1310}, {"events", events}}
        .dump();
}

struct Found {
    double position;
    LONG status;
    EEventType type;
};

struct Analysed {
    std::vector<Found> found;
    double launchLevel = 0.0; // as the analysis leaves it in the trace
};

class ForeignLinkAnalysis : public ForeignFileAnalysisTest, public ::testing::WithParamInterface<ForeignLink> {
protected:
    void SetUp() override
    {
        ForeignFileAnalysisTest::SetUp();
        if (GetParam().independent()) {
            if (const auto missing = duve::testing::independentRouteMissing(); !missing.empty())
                GTEST_SKIP() << missing;
        }
    }

    // The noises the row's link is checked over.
    static std::vector<unsigned> seeds(const ForeignLink& link)
    {
        if (!link.independent())
            return {0};
        return {std::begin(kWriterSeeds), std::end(kWriterSeeds)};
    }

    // Each row and noise is written and analysed once for every check.
    const Analysed& analyse(const ForeignLink& link, unsigned seed)
    {
        static std::map<std::string, Analysed> analyses;
        const std::string key = std::string(link.name) + "/" + std::to_string(link.samples) + "/"
            + std::to_string(seed);
        auto [entry, added] = analyses.try_emplace(key);
        if (added)
            entry->second = analysedNow(link, seed);
        return entry->second;
    }

private:
    Analysed analysedNow(const ForeignLink& link, unsigned seed)
    {
        ComPtr<ITrace> trace;
        if (link.independent()) {
            const auto path = scratch("link.sor");
            duve::testing::writeIndependentSor(writerLink(link), seed, path);
            trace = analysedPath(path);
        } else {
            ForeignFileValues values = foreignFileValues(link.spacing, link.pulseNs);
            values.reflectanceThreshold = 60000; // -60 dB: every reflection of the links is reported
            values.softwareRevision = "4.20b";
            trace = analysedFile("link.sor", foreignSorFile(linkLevels(link), link.samples - 1, values));
        }
        Analysed analysed;
        if (!trace)
            return analysed;
        analysed.launchLevel = get(trace.get(), &ITrace::get_InjectionLevel);
        auto table = get(trace.get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            if (auto event = itemOf(table, i).as<IPhysicalEvent>()) {
                analysed.found.push_back({get(event.get(), &IEvent::get_Position),
                    get(event.get(), &IPhysicalEvent::get_Status), get(event.get(), &IPhysicalEvent::get_Type)});
            }
        }
        return analysed;
    }
};

// Ranges cut inside the fibre at 10000 to 16000 samples: the legacy analysis server reads them.
const ForeignLink kServerLinks[] = {
    {"Pulse3nsAt10cm", 0.1, 3.0, 12000, {{250.0, 0.3, 14.0}, {500.0, 0.3, 0.0}, {800.0, 0.5, 15.0}}},
    {"Pulse30nsAt50cm", 0.5, 30.0, 16000, {{1500.0, 0.3, 12.0}, {3000.0, 0.3, 0.0}, {5000.0, 0.5, 15.0}}},
    {"Pulse10nsAt20cm", 0.2, 10.0, 10000, {{600.0, 0.5, 14.0}, {1200.0, 0.3, 0.0}}},
    {"Pulse100nsAt2m", 2.0, 100.0, 16000, {{6000.0, 0.5, 12.0}, {12000.0, 0.4, 0.0}, {20000.0, 0.5, 14.0}}},
    {"Pulse30nsAt2m", 2.0, 30.0, 16000, {{6000.0, 0.5, 12.0}, {12000.0, 0.4, 0.0}, {20000.0, 0.5, 14.0}}, 40.0},
    {"ReflectionsFiveMetresApartAt10ns", 0.2, 10.0, 10000, {{600.0, 0.5, 14.0}, {605.0, 0.5, 14.0}, {1200.0, 0.3, 0.0}},
        40.0},
    // The independent writer's: a reflection 50 to 800 m before the range's end at 30 ns, 0.51 m a
    // sample, once read as one fibre end at 0 m with every event dropped.
    {"WriterReflectionFiftyMetresBeforeTheEnd", 5 * kMetresPerNs, 30.0, 12000,
        {{1500.0, 0.3, 0.0}, {6076.5, 0.0, 0.0, -35.0}}, 30.0, {18.0, 9000.0}},
    // (The writer's files set a -40 dB reflectance threshold: the -45 dB connector is the loss it
    // causes, and one without loss is no event.)
    {"WriterReflectionTwoHundredMetresBeforeTheEnd", 5 * kMetresPerNs, 30.0, 16000,
        {{3000.0, 0.2, 0.0}, {7969.7, 0.3, 0.0, -45.0}}, 30.0, {25.0, 12000.0}},
    {"WriterReflectionEightHundredMetresBeforeTheEnd", 5 * kMetresPerNs, 30.0, 12000,
        {{2000.0, 0.3, 0.0, -40.0}, {5326.5, 0.3, 0.0, -55.0}}, 30.0, {35.0, 9000.0}},
    // The shared table's 3 ns link: 2 km of fibre, the range ending at 1.63 km.
    {"WriterPulse3nsAt10cm", kMetresPerNs, 3.0, 16000,
        {{200.0, 0.3, 0.0, -50.0}, {800.0, 0.2, 0.0}, {1500.0, 0.4, 0.0, -45.0}}, 30.0, {18.0, 2000.0}},
    // A splice a pulse and a half into a 10 µs, 100 km range, where the fall starts before the
    // drop detection can compare two pulses back: once not read, its loss missing from the total.
    {"WriterSpliceAPulseAndAHalfInAt10us", 6.25, 10000.0, 16000, {{1500.0, 0.3, 0.0}}, 30.0, {45.0, 120000.0}},
};

// Links longer than the server holds: the signal-processing engine reads them.
const ForeignLink kEngineLinks[] = {
    {"Pulse100nsAt2m", 2.0, 100.0, 40000, {{6000.0, 0.5, 12.0}, {12000.0, 0.4, 0.0}, {20000.0, 0.5, 14.0}}, 40.0},
    {"Pulse30nsAt50cm", 0.5, 30.0, 40000, {{1500.0, 0.3, 12.0}, {3000.0, 0.3, 0.0}, {5000.0, 0.5, 15.0}}, 40.0},
    {"Pulse30nsAt2m", 2.0, 30.0, 40000, {{6000.0, 0.5, 12.0}, {12000.0, 0.4, 0.0}, {20000.0, 0.5, 14.0}}, 40.0},
    {"ReflectionsFiveMetresApartAt10ns", 0.2, 10.0, 40000, {{600.0, 0.5, 14.0}, {605.0, 0.5, 14.0}, {1200.0, 0.3, 0.0}},
        40.0},
    // The independent writer's 3 ns link cut at 1.63 km, sampled finer: its whole fibre lies within
    // 2 dB of its weakest sample, once read as the launch alone.
    {"WriterPulse3nsAt4cm", 0.4 * kMetresPerNs, 3.0, 40000,
        {{200.0, 0.3, 0.0, -50.0}, {800.0, 0.2, 0.0}, {1500.0, 0.4, 0.0, -45.0}}, 30.0, {18.0, 2000.0}},
    {"WriterReflectionFiftyMetresBeforeTheEnd", 5 * kMetresPerNs, 30.0, 40000,
        {{5000.0, 0.3, 0.0}, {20371.0, 0.0, 0.0, -35.0}}, 30.0, {25.0, 30000.0}},
    {"WriterSpliceAPulseAndAHalfInAt10us", 1.5625, 10000.0, 64000, {{1500.0, 0.3, 0.0}}, 30.0, {45.0, 120000.0}},
};

std::string linkName(const ::testing::TestParamInfo<ForeignLink>& info)
{
    return info.param.name;
}

// Every event of the link where it lies and none besides the launch and the analysis's end.
TEST_P(ForeignLinkAnalysis, FindsEveryEventAtItsSample)
{
    const ForeignLink& link = GetParam();
    for (const unsigned seed : seeds(link)) {
        SCOPED_TRACE(::testing::Message() << "noise seed " << seed);
        const auto& found = analyse(link, seed).found;
        ASSERT_FALSE(found.empty());
        for (const LinkEvent& event : link.events) {
            const auto match = std::ranges::min_element(found, {},
                [&](const Found& f) { return std::abs(f.position - event.position); });
            EXPECT_NEAR(match->position, event.position, link.tolerance()) << "the event at " << event.position << " m";
        }
        const auto ordinary = std::ranges::count_if(found, [](const Found& f) {
            return !(f.status & (LaunchLevel | EndOfFiber)) && f.type != ContinuousFiber && f.type != EndOfAnalysis;
        });
        EXPECT_EQ(ordinary, std::ssize(link.events));
    }
}

class ForeignLinkRangeEnd : public ForeignLinkAnalysis { };

// The analysis ends where the range ends, on fibre that goes on: no fibre end anywhere. The launch
// level it leaves lies where the file puts it, above the range's end by the fibre and the losses
// between (the file counts its levels from its weakest sample).
TEST_P(ForeignLinkRangeEnd, EndsAtTheRangeOnFibreThatGoesOn)
{
    const ForeignLink& link = GetParam();
    for (const unsigned seed : seeds(link)) {
        SCOPED_TRACE(::testing::Message() << "noise seed " << seed);
        const Analysed& analysed = analyse(link, seed);
        const auto& found = analysed.found;
        ASSERT_FALSE(found.empty());
        for (const Found& f : found)
            EXPECT_FALSE(f.status & EndOfFiber) << "a fibre end at " << f.position << " m";
        const Found& last = found.back();
        EXPECT_TRUE(last.type == ContinuousFiber || last.type == EndOfAnalysis) << last.type;
        EXPECT_NEAR(last.position, (link.samples - 1) * link.spacing, 2.0 * link.spacing);
        double aboveTheEnd = link.attenuation() * (link.samples - 1) * link.spacing;
        for (const LinkEvent& event : link.events)
            aboveTheEnd += event.loss;
        EXPECT_NEAR(analysed.launchLevel, aboveTheEnd, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(LegacyServer, ForeignLinkAnalysis, ::testing::ValuesIn(kServerLinks), linkName);
INSTANTIATE_TEST_SUITE_P(SignalProcessing, ForeignLinkAnalysis, ::testing::ValuesIn(kEngineLinks), linkName);
INSTANTIATE_TEST_SUITE_P(LegacyServer, ForeignLinkRangeEnd, ::testing::ValuesIn(kServerLinks), linkName);
INSTANTIATE_TEST_SUITE_P(SignalProcessing, ForeignLinkRangeEnd, ::testing::ValuesIn(kEngineLinks), linkName);

} // namespace
