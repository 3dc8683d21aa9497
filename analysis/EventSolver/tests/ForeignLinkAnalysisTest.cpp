// Other makers' files, written as another instrument writes them: samples computed here by hand
// from a link with known event positions (no simulator, no generator), stored in a SOR file
// without the maker's block, loaded by the converter and analysed through the trace analysis.
// Up to 32000 samples the legacy analysis server reads them; longer, the signal-processing engine.

#include "analysis/EventSolver/tests/ForeignFileAnalysis.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct LinkEvent {
    double position; // m from the front panel
    double loss;     // dB
    double peak;     // dB above the backscatter; 0 for a splice
};

struct ForeignLink {
    const char* name;
    double spacing; // m between samples
    double pulseNs;
    int samples;
    std::vector<LinkEvent> events;
    double launch = 30.0; // dB of backscatter above the noise's RMS level at the front panel
};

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

struct Found {
    double position;
    LONG status;
    EEventType type;
};

class ForeignLinkAnalysis : public ForeignFileAnalysisTest, public ::testing::WithParamInterface<ForeignLink> {
protected:
    std::vector<Found> analyse(const ForeignLink& link)
    {
        ForeignFileValues values = foreignFileValues(link.spacing, link.pulseNs);
        values.reflectanceThreshold = 60000; // -60 dB: every reflection of the links is reported
        values.softwareRevision = "4.20b";
        ComPtr<ITrace> trace = analysedFile("link.sor", foreignSorFile(linkLevels(link), link.samples - 1, values));
        if (!trace)
            return {};
        m_launchLevel = get(trace.get(), &ITrace::get_InjectionLevel);
        std::vector<Found> found;
        auto table = get(trace.get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            if (auto event = itemOf(table, i).as<IPhysicalEvent>()) {
                found.push_back({get(event.get(), &IEvent::get_Position), get(event.get(), &IPhysicalEvent::get_Status),
                    get(event.get(), &IPhysicalEvent::get_Type)});
            }
        }
        return found;
    }

    double m_launchLevel = 0.0; // as the analysis leaves it in the trace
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
};

// Links longer than the server holds: the signal-processing engine reads them.
const ForeignLink kEngineLinks[] = {
    {"Pulse100nsAt2m", 2.0, 100.0, 40000, {{6000.0, 0.5, 12.0}, {12000.0, 0.4, 0.0}, {20000.0, 0.5, 14.0}}, 40.0},
    {"Pulse30nsAt50cm", 0.5, 30.0, 40000, {{1500.0, 0.3, 12.0}, {3000.0, 0.3, 0.0}, {5000.0, 0.5, 15.0}}, 40.0},
    {"Pulse30nsAt2m", 2.0, 30.0, 40000, {{6000.0, 0.5, 12.0}, {12000.0, 0.4, 0.0}, {20000.0, 0.5, 14.0}}, 40.0},
    {"ReflectionsFiveMetresApartAt10ns", 0.2, 10.0, 40000, {{600.0, 0.5, 14.0}, {605.0, 0.5, 14.0}, {1200.0, 0.3, 0.0}},
        40.0},
};

std::string linkName(const ::testing::TestParamInfo<ForeignLink>& info)
{
    return info.param.name;
}

// Every event of the link at its sample and none besides the launch and the analysis's end.
TEST_P(ForeignLinkAnalysis, FindsEveryEventAtItsSample)
{
    const ForeignLink& link = GetParam();
    const auto found = analyse(link);
    ASSERT_FALSE(found.empty());
    for (const LinkEvent& event : link.events) {
        const auto match = std::ranges::min_element(found, {},
            [&](const Found& f) { return std::abs(f.position - event.position); });
        EXPECT_NEAR(match->position, event.position, 2.0 * link.spacing) << "the event at " << event.position << " m";
    }
    const auto ordinary = std::ranges::count_if(found, [](const Found& f) {
        return !(f.status & (LaunchLevel | EndOfFiber)) && f.type != ContinuousFiber && f.type != EndOfAnalysis;
    });
    EXPECT_EQ(ordinary, std::ssize(link.events));
}

class ForeignLinkRangeEnd : public ForeignLinkAnalysis { };

// The analysis ends where the range ends, on fibre that goes on: no fibre end anywhere. The launch
// level it leaves lies where the file puts it, above the range's end by the fibre and the losses
// between (the file counts its levels from its weakest sample).
TEST_P(ForeignLinkRangeEnd, EndsAtTheRangeOnFibreThatGoesOn)
{
    const ForeignLink& link = GetParam();
    const auto found = analyse(link);
    ASSERT_FALSE(found.empty());
    for (const Found& f : found)
        EXPECT_FALSE(f.status & EndOfFiber) << "a fibre end at " << f.position << " m";
    const Found& last = found.back();
    EXPECT_TRUE(last.type == ContinuousFiber || last.type == EndOfAnalysis) << last.type;
    EXPECT_NEAR(last.position, (link.samples - 1) * link.spacing, 2.0 * link.spacing);
    double aboveTheEnd = 0.35e-3 * (link.samples - 1) * link.spacing;
    for (const LinkEvent& event : link.events)
        aboveTheEnd += event.loss;
    EXPECT_NEAR(m_launchLevel, aboveTheEnd, 0.5);
}

INSTANTIATE_TEST_SUITE_P(LegacyServer, ForeignLinkAnalysis, ::testing::ValuesIn(kServerLinks), linkName);
INSTANTIATE_TEST_SUITE_P(SignalProcessing, ForeignLinkAnalysis, ::testing::ValuesIn(kEngineLinks), linkName);
INSTANTIATE_TEST_SUITE_P(LegacyServer, ForeignLinkRangeEnd, ::testing::ValuesIn(kServerLinks), linkName);
INSTANTIATE_TEST_SUITE_P(SignalProcessing, ForeignLinkRangeEnd, ::testing::ValuesIn(kEngineLinks), linkName);

} // namespace
