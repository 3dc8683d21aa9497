// Independently generated SOR files of known links, through the shipped path: trace-analyse loads
// each as another maker's file (model -1) and analyses it with the legacy analysis server, or with
// the signal-processing engine when the trace is longer than the server holds. Each link's events
// are checked against the simulator's truth; the noise after each fibre end has the spikes and
// steps of a real receiver, and a range that stops inside the fibre leaves no noise to measure.
// Some links come from the shared truth folder's writer instead, which shares no idea of a trace
// with the simulator (rectangular pulses, noise in linear power, levels from the strongest sample),
// checked against its own link.

#include "SimulatedSorFile.h"

#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "platform/physics/Units.h"
#include "platform/testing/IndependentLinks.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <string>

using namespace transcoder_test;
using namespace tool_test;
using simulation::EventKind;
using simulation::LinkElement;

namespace {

struct GeneratedLink {
    const char* name;
    simulation::Link link;
    double pulseWidth;     // s
    double samplingPeriod; // s
    int sampleCount;
    double tailFraction;   // of the receiver's response in its slow tail
    const char* why;
    // Where the legacy path cannot meet the first analysis's tolerances (0.02 dB of loss), what
    // it meets and why.
    double lossTolerance = 0.02;
    bool pairAsOne = false; // the two connectors are one event of their summed loss
    const char* limit = nullptr;
    // The shared writer's link (its JSON fields), written with noise from the seed, in place of
    // the simulator's; checked within compare.py's tolerances.
    const char* independentLink = nullptr;
    unsigned seed = 0;
    double reflectanceTolerance = 0.5; // dB
};

// A row of the independent writer: its pulse, sampling and samples are the link's own; checked
// within compare.py's tolerances unless the row asks closer ones.
GeneratedLink independentRow(const char* name, const char* link, const char* why, double lossTolerance = 0.1,
    double reflectanceTolerance = 2.0, unsigned seed = 91)
{
    const auto fields = nlohmann::json::parse(link);
    GeneratedLink row{name, {}, fields.at("pulse_ns").get<double>() * 1e-9,
        fields.at("sampling_ns").get<double>() * 1e-9, fields.at("points").get<int>(), 0.0, why, lossTolerance};
    row.independentLink = link;
    row.seed = seed;
    row.reflectanceTolerance = reflectanceTolerance;
    return row;
}

void PrintTo(const GeneratedLink& c, std::ostream* os)
{
    *os << c.name;
}

simulation::Link withTail(std::vector<LinkElement> elements)
{
    simulation::Link link;
    link.elements = std::move(elements);
    link.tail = { .spikes = 40, .steps = 6, .level = 12.0, .seed = 5 };
    return link;
}

simulation::Link splicesAndConnector()
{
    return withTail({ LinkElement::section(3000, 1.4677, 0.35), LinkElement::splice(0.1), LinkElement::section(3000, 1.4677, 0.35),
        LinkElement::connector(0.5, -45), LinkElement::section(4000, 1.4677, 0.35), LinkElement::end(-14) });
}

simulation::Link connectorPair(double apart)
{
    return withTail({ LinkElement::section(1000, 1.4677, 0.35), LinkElement::connector(0.25, -45),
        LinkElement::section(apart, 1.4677, 0.35), LinkElement::connector(0.2, -45), LinkElement::section(1000, 1.4677, 0.35),
        LinkElement::end(-20) });
}

simulation::Link shortLink()
{
    return withTail({ LinkElement::section(500, 1.4677, 0.35), LinkElement::connector(0.3, -40),
        LinkElement::section(500, 1.4677, 0.35), LinkElement::end(-20) });
}

simulation::Link strongEnd()
{
    return withTail({ LinkElement::section(8000, 1.4677, 0.35), LinkElement::end(-14) });
}

// 35 km of fibre: a range of a few kilometres stops inside it, its level a dB or two down.
simulation::Link longFibre(const LinkElement& second)
{
    return withTail({ LinkElement::section(3000, 1.4677, 0.2), LinkElement::splice(0.1), LinkElement::section(2000, 1.4677, 0.2),
        second, LinkElement::section(30000, 1.4677, 0.2), LinkElement::end(-14) });
}

// An open end 4.24 km out that drives the receiver into its limit; the receiver recovers 25 dB
// below it, falling like a fibre of another slope (2.17 dB in 30 us).
simulation::Link clippedEnd(std::vector<LinkElement> elements)
{
    simulation::Link link = withTail(std::move(elements));
    link.tail.recovery = 30.0;
    link.tail.onset = 25.0;
    return link;
}

// The legacy engine's shortest pulse is 0.5 % of the samples in 10 us: 50 samples, 5.1 m at
// 1 ns per sample. Events closer than that make one group.
constexpr const char* kShortestLegacyPulse = "closer than the legacy engine's shortest pulse: one group of their summed loss";
// The legacy server places each event's sub-cursors at its neighbours, so the loss of each
// connector of a close pair is fitted over the few metres between them.
constexpr const char* kShortFits = "each loss fitted over the metres between the pair: within 0.06 dB, not 0.02";

// The independent writer's files hold a reflectance threshold of -40 dB: a weaker reflection is
// the plain loss it causes, in either analysis.
constexpr double kIndependentReflectanceThreshold = -40.0;

// Reflective connector pairs 5, 10 and 20 m apart at 10 ns on 0.2 m a sample (the truth folder's
// close pairs): each pair two events of their own losses.
constexpr const char* kPairsAt10ns = R"({"points": 20000, "sampling_ns": 2, "pulse_ns": 10, "index": 1.4677,
    "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40, "dynamic_range_db": 24,
    "saturation_db": 70, "wavelength_nm": 1310, "events": [
    {"position_m": 1000, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 1005, "loss_db": 0.3, "reflectance_db": -45},
    {"position_m": 2000, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 2010, "loss_db": 0.3, "reflectance_db": -45},
    {"position_m": 3000, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 3020, "loss_db": 0.3, "reflectance_db": -45},
    {"position_m": 3800, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

// The same at 30 ns on 0.5 m a sample, a 5 m pair under two pulses.
constexpr const char* kPairsAt30ns = R"({"points": 20000, "sampling_ns": 5, "pulse_ns": 30, "index": 1.4682,
    "attenuation_db_km": 0.2, "backscatter_1ns_db": -81.9, "injection_db": 40, "dynamic_range_db": 24,
    "saturation_db": 70, "wavelength_nm": 1550, "events": [
    {"position_m": 1500, "loss_db": 0.25, "reflectance_db": -48}, {"position_m": 1505, "loss_db": 0.2, "reflectance_db": -46},
    {"position_m": 3000, "loss_db": 0.25, "reflectance_db": -48}, {"position_m": 3010, "loss_db": 0.2, "reflectance_db": -46},
    {"position_m": 4500, "loss_db": 0.25, "reflectance_db": -48}, {"position_m": 4520, "loss_db": 0.2, "reflectance_db": -46},
    {"position_m": 7000, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

// 3 ns on 0.05 m a sample: reflections of -45 to -54 dB, fusion splices and a -35 dB connector.
constexpr const char* kThreeNanoseconds = R"({"points": 32000, "sampling_ns": 0.5, "pulse_ns": 3, "index": 1.4677,
    "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40, "dynamic_range_db": 20,
    "saturation_db": 70, "wavelength_nm": 1310, "events": [
    {"position_m": 200, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 450, "loss_db": 0.2},
    {"position_m": 700, "loss_db": 0.4, "reflectance_db": -50}, {"position_m": 950, "loss_db": 0.3, "reflectance_db": -54},
    {"position_m": 1150, "loss_db": 0.25}, {"position_m": 1400, "loss_db": 0.3, "reflectance_db": -35},
    {"position_m": 1550, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

// 3 ns on 0.05 m a sample: reflections over the file's threshold, 16 dB over the noise.
constexpr const char* kReflectionsAt3ns = R"({"points": 32000, "sampling_ns": 0.5, "pulse_ns": 3, "index": 1.4677,
    "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40, "dynamic_range_db": 16,
    "saturation_db": 70, "wavelength_nm": 1310, "events": [
    {"position_m": 300, "loss_db": 0.3, "reflectance_db": -38}, {"position_m": 700, "loss_db": 0.4, "reflectance_db": -36},
    {"position_m": 1100, "loss_db": 0.3, "reflectance_db": -39},
    {"position_m": 1500, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

// 5 ns on 0.05 m a sample: splices and a gainer, no reflection.
constexpr const char* kFiveNanoseconds = R"({"points": 32000, "sampling_ns": 0.5, "pulse_ns": 5, "index": 1.4677,
    "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40, "dynamic_range_db": 20,
    "saturation_db": 70, "wavelength_nm": 1310, "events": [
    {"position_m": 250, "loss_db": 0.2}, {"position_m": 500, "loss_db": -0.15}, {"position_m": 800, "loss_db": 0.3},
    {"position_m": 1100, "loss_db": 0.12}, {"position_m": 1400, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

const GeneratedLink kGeneratedLinks[] = {
    {"SplicesAndConnector", splicesAndConnector(), 100e-9, 10e-9, 16000, 0.002, "a splice, a connector, a strong end"},
    {"PairFiveMetres", connectorPair(5), 10e-9, 1e-9, 32000, 0.002, "two connectors 5 m apart at 10 ns", 0.02, true,
        kShortestLegacyPulse},
    {"PairTenMetres", connectorPair(10), 10e-9, 1e-9, 32000, 0.002, "two connectors 10 m apart at 10 ns", 0.06, false,
        kShortFits},
    {"PairTwentyMetres", connectorPair(20), 10e-9, 1e-9, 32000, 0.002, "two connectors 20 m apart at 10 ns", 0.06,
        false, kShortFits},
    {"ThreeNanoseconds", shortLink(), 3e-9, 1e-9, 16000, 0.002, "3 ns on 0.1 m per sample"},
    {"ThirtyNanoseconds", shortLink(), 30e-9, 5e-9, 16000, 0.002, "30 ns on 0.5 m per sample"},
    {"RecoveryTail", strongEnd(), 100e-9, 5e-9, 32000, 0.02,
        "a strong end reflection and the receiver's recovery tail"},
    {"CutAtEightHundredMetres", longFibre(LinkElement::connector(0.4, -45)), 100e-9, 10e-9, 784, 0.002,
        "the range stops 0.8 km into the fibre: no noise to measure"},
    {"CutAtSixKilometres", longFibre(LinkElement::splice(0.15)), 100e-9, 10e-9, 5980, 0.002,
        "stops at 6.1 km, 2 dB down, a splice 1.1 km before"},
    {"CutAtTenKilometres", longFibre(LinkElement::connector(0.4, -45)), 100e-9, 10e-9, 10000, 0.002,
        "stops at 10.2 km, 3.6 dB down, a connector and a splice before"},
    {"CutAtSixKilometres48k", longFibre(LinkElement::connector(0.4, -45)), 100e-9, 1.25e-9, 47840, 0.002,
        "the same at 6.1 km on 47840 samples: the signal-processing engine"},
    {"CutAtTenKilometres100k", longFibre(LinkElement::splice(0.15)), 100e-9, 1e-9, 100000, 0.002,
        "10.2 km on 100000 samples"},
    {"ClippedEnd",
        clippedEnd({LinkElement::section(1500, 1.4677, 0.2), LinkElement::splice(0.1),
            LinkElement::section(2740, 1.4677, 0.2), LinkElement::end(-14)}),
        100e-9, 5e-9, 30000, 0.002, "a clipped end and the receiver's slow recovery after it"},
    {"ClippedEndAfterConnector",
        clippedEnd({LinkElement::section(3640, 1.4677, 0.2), LinkElement::connector(0.5, -33),
            LinkElement::section(600, 1.4677, 0.2), LinkElement::end(-14)}),
        1e-6, 50e-9, 8000, 0.002, "a -33 dB connector 600 m before a clipped end at 1 us"},
    {"Samples64k", splicesAndConnector(), 100e-9, 5e-9, 65536, 0.002, "64k samples: the signal-processing engine"},
    {"Samples128k", splicesAndConnector(), 100e-9, 2.5e-9, 131072, 0.002, "128k samples"},
    {"Samples256k", splicesAndConnector(), 100e-9, 1.25e-9, 262144, 0.002, "256k samples"},
    // 2 m a sample at 30 ns: a -30 dB connector and the -14 dB end clip the receiver 4 and 10 dB
    // over its limit, each peak two samples wide. The legacy server reads it, and the
    // signal-processing engine the same link at 0.5 m a sample.
    independentRow("IndependentClippedPeaks2m", R"({"points": 8000, "sampling_ns": 19.58, "pulse_ns": 30,
        "index": 1.4677, "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40.0,
        "dynamic_range_db": 30.0, "saturation_db": 52.0, "wavelength_nm": 1310, "events": [
        {"position_m": 4000.0, "loss_db": 0.5, "reflectance_db": -30.0}, {"position_m": 6500.0, "loss_db": 0.3},
        {"position_m": 9000.0, "loss_db": 0.0, "reflectance_db": -14.0, "end": true}]})",
        "a clipped connector and a clipped end at 2 m a sample"),
    independentRow("IndependentClippedPeaks50cm", R"({"points": 40000, "sampling_ns": 4.895, "pulse_ns": 30,
        "index": 1.4677, "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40.0,
        "dynamic_range_db": 30.0, "saturation_db": 52.0, "wavelength_nm": 1310, "events": [
        {"position_m": 4000.0, "loss_db": 0.5, "reflectance_db": -30.0}, {"position_m": 6500.0, "loss_db": 0.3},
        {"position_m": 9000.0, "loss_db": 0.0, "reflectance_db": -14.0, "end": true}]})",
        "the same at 0.5 m a sample: the signal-processing engine"),
    // Every peak flat over its pulse, the strongest 12 dB under the limit: nothing clipped.
    independentRow("IndependentFlatTopsUnclipped", R"({"points": 20000, "sampling_ns": 9.79, "pulse_ns": 100,
        "index": 1.4677, "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40.0,
        "dynamic_range_db": 30.0, "saturation_db": 70.0, "wavelength_nm": 1310, "events": [
        {"position_m": 3000.0, "loss_db": 0.4, "reflectance_db": -35.0}, {"position_m": 8000.0, "loss_db": 0.2},
        {"position_m": 12000.0, "loss_db": 0.0, "reflectance_db": -14.0, "end": true}]})",
        "flat-topped peaks under the limit"),
    independentRow("IndependentFlatTopsUnclipped64k", R"({"points": 64000, "sampling_ns": 3.06, "pulse_ns": 100,
        "index": 1.4677, "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40.0,
        "dynamic_range_db": 30.0, "saturation_db": 70.0, "wavelength_nm": 1310, "events": [
        {"position_m": 3000.0, "loss_db": 0.4, "reflectance_db": -35.0}, {"position_m": 8000.0, "loss_db": 0.2},
        {"position_m": 12000.0, "loss_db": 0.0, "reflectance_db": -14.0, "end": true}]})",
        "the same on 64000 samples: the signal-processing engine"),
    // Short pulses at fine sampling, close pairs: checked closer than compare.py, at noise seed 1.
    // Their ends stay under the receiver's limit (a lone clipped flat top looks like an unclipped one
    // in a file that states no limit; the clipped rows above have two peaks at the limit), and each
    // file spans less than the analyses' 64 dB, whose top would cut the end.
    independentRow("PairsAt10ns", kPairsAt10ns, "connector pairs 5, 10 and 20 m apart at 10 ns", 0.05, 0.5, 1),
    independentRow("PairsAt30ns", kPairsAt30ns, "connector pairs 5, 10 and 20 m apart at 30 ns", 0.05, 0.5, 1),
    independentRow("WeakReflectionsAt3ns", kThreeNanoseconds, "weak reflections and splices at 3 ns", 0.05, 0.5, 1),
    independentRow("ReflectionsAt3ns", kReflectionsAt3ns, "reflections read as reflections at 3 ns", 0.05, 0.5, 1),
    independentRow("SplicesAt5ns", kFiveNanoseconds, "splices and a gainer at 5 ns", 0.05, 0.5, 1),
};

struct Found {
    std::string type;
    std::string kind;
    double position = 0.0;
    double loss = NAN;
    double reflectance = NAN;
    double reflectanceAtLeast = NAN; // a saturated reflection's bound
    bool saturated() const { return kind.ends_with(", saturated"); }
};

// The writer's link as the simulator's truth: each event inside the range, a reflection clipped
// where its pulse-long peak over the level before it passes the link's saturation level.
simulation::SimulatedTrace independentTruth(const nlohmann::json& link)
{
    simulation::SimulatedTrace trace;
    const double groupIndex = link.at("index").get<double>();
    trace.metresPerSample = physics::metresPerSecond(groupIndex, 0.0) * link.at("sampling_ns").get<double>() * 1e-9;
    const double range = trace.metresPerSample * link.at("points").get<double>();
    const double pulseNs = link.at("pulse_ns").get<double>();
    double lossBefore = 0.0;
    for (const auto& e : link.at("events")) {
        simulation::TrueEvent event;
        event.position = e.at("position_m").get<double>();
        const bool end = e.value("end", false);
        const bool reflective = e.contains("reflectance_db") && e["reflectance_db"].is_number()
            && e["reflectance_db"].get<double>() >= kIndependentReflectanceThreshold;
        event.kind = end ? EventKind::End : reflective ? EventKind::Reflection
                                                       : EventKind::Splice;
        event.loss = end ? NAN : e.at("loss_db").get<double>();
        event.reflectance = reflective ? e["reflectance_db"].get<double>() : NAN;
        if (reflective) {
            const double level = link.at("injection_db").get<double>()
                - link.at("attenuation_db_km").get<double>() * event.position / 1000.0 - lossBefore;
            const double ratio = std::pow(10.0,
                (event.reflectance - link.at("backscatter_1ns_db").get<double>() - 10.0 * std::log10(pulseNs)) / 10.0);
            event.saturated = level + 5.0 * std::log10(1.0 + ratio) > link.at("saturation_db").get<double>();
        }
        if (end)
            trace.truth.fibreEnd = event.position;
        else
            lossBefore += event.loss;
        if (event.position < range)
            trace.truth.events.push_back(event);
    }
    return trace;
}

// What trace-analyse made of one generated file.
struct Analysed {
    SimulatedSor sor;
    ToolRun run;
    nlohmann::json result;
    std::vector<Found> found;
};

Analysed analysedThroughTheTool(const GeneratedLink& c, const std::filesystem::path& folder)
{
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = c.pulseWidth;
    acquisition.samplingPeriod = c.samplingPeriod;
    acquisition.sampleCount = c.sampleCount;
    acquisition.tailFraction = c.tailFraction;
    Analysed analysed;
    const auto path = folder / (std::string(c.name) + ".sor");
    if (c.independentLink) {
        duve::testing::writeIndependentSor(c.independentLink, c.seed, path);
        analysed.sor.trace = independentTruth(nlohmann::json::parse(c.independentLink));
    } else {
        analysed.sor = simulatedSorFile(c.link, acquisition);
        writeWholeFile(path, analysed.sor.bytes);
    }
    analysed.run = runTool("trace-analyse", { path.string() });
    const auto output = nlohmann::json::parse(analysed.run.output, nullptr, false);
    if (!output.is_object() || !output.contains("traces"))
        return analysed;
    analysed.result = output["traces"][0];
    for (const auto& event : analysed.result.value("events", nlohmann::json::array())) {
        if (event.value("type", std::string()) == "Section")
            continue;
        Found f { event.value("type", std::string()), event.value("kind", std::string()), event.value("position_m", 0.0) };
        if (event["loss_db"].is_number())
            f.loss = event["loss_db"].get<double>();
        if (event["reflectance_db"].is_number())
            f.reflectance = event["reflectance_db"].get<double>();
        if (event.contains("refl_at_least_db") && event["refl_at_least_db"].is_number())
            f.reflectanceAtLeast = event["refl_at_least_db"].get<double>();
        analysed.found.push_back(f);
    }
    return analysed;
}

class GeneratedLinksAnalyse : public ConverterTest, public ::testing::WithParamInterface<GeneratedLink> {
protected:
    // Each link is simulated and analysed once for all the checks.
    void SetUp() override
    {
        ConverterTest::SetUp();
        if (GetParam().independentLink) {
            if (const auto missing = duve::testing::independentRouteMissing(); !missing.empty())
                GTEST_SKIP() << "NOT RUN: " << missing;
        }
        static std::map<std::string, Analysed> analyses;
        auto [entry, added] = analyses.try_emplace(GetParam().name);
        if (added)
            entry->second = analysedThroughTheTool(GetParam(), m_scratch);
        const Analysed& analysed = entry->second;
        ASSERT_EQ(analysed.run.exitCode, 0) << analysed.run.output;
        ASSERT_TRUE(analysed.result.is_object()) << analysed.run.output;
        m_sor = &analysed.sor;
        m_result = analysed.result;
        m_found = analysed.found;
    }

    // One pulse length and two samples, as the analysis places a cursor.
    double tolerance() const
    {
        const double metresPerSample = m_sor->trace.metresPerSample;
        return GetParam().pulseWidth / GetParam().samplingPeriod * metresPerSample + 2.0 * metresPerSample;
    }

    const Found* nearest(double position) const
    {
        const Found* best = nullptr;
        for (const auto& f : m_found) {
            if (!best || std::abs(f.position - position) < std::abs(best->position - position))
                best = &f;
        }
        return best;
    }

    bool fibreGoesOnPastTheTrace() const
    {
        return m_sor->trace.truth.fibreEnd > (GetParam().sampleCount - 1) * m_sor->trace.metresPerSample;
    }

    const Found* fibreEnd() const
    {
        for (const auto& f : m_found) {
            if (f.kind.starts_with("fibre end")) // ", saturated" when its reflection saturated
                return &f;
        }
        return nullptr;
    }

    std::string table() const
    {
        std::string text;
        for (const auto& f : m_found)
            text += f.kind + " (" + f.type + ") at " + std::to_string(f.position) + " m, loss " + std::to_string(f.loss)
                + " dB, reflectance " + std::to_string(f.reflectance) + " dB\n";
        return text;
    }

    const SimulatedSor* m_sor = nullptr;
    nlohmann::json m_result;
    std::vector<Found> m_found;
};

TEST_P(GeneratedLinksAnalyse, SaysWhichAnalysisReadTheTrace)
{
    const bool tooLong = GetParam().sampleCount > 32000;
    EXPECT_EQ(m_result.value("analysed_by", std::string()), tooLong ? "signal-processing engine" : "legacy analysis server");
}

// A range that stops inside the fibre ends in "fibre continues" at its last sample, the trace's
// range end beside its events.
TEST_P(GeneratedLinksAnalyse, FindsTheFibreEnd)
{
    const Found* end = fibreEnd();
    const auto& rangeEnd = m_result["range_end"];
    if (fibreGoesOnPastTheTrace()) {
        EXPECT_FALSE(end) << table();
        ASSERT_TRUE(rangeEnd.is_object()) << table();
        EXPECT_EQ(rangeEnd.value("kind", std::string()), "fibre continues");
        EXPECT_NEAR(rangeEnd.value("position_m", 0.0), (GetParam().sampleCount - 1) * m_sor->trace.metresPerSample,
            tolerance());
        return;
    }
    EXPECT_TRUE(rangeEnd.is_null()) << rangeEnd.dump();
    ASSERT_TRUE(end) << table();
    EXPECT_NEAR(end->position, m_sor->trace.truth.fibreEnd, tolerance()) << table();
}

TEST_P(GeneratedLinksAnalyse, ReportsOnlyEchoesAfterTheFibreEnd)
{
    if (fibreGoesOnPastTheTrace())
        return;
    const Found* end = fibreEnd();
    ASSERT_TRUE(end) << table();
    for (const auto& f : m_found) {
        if (f.position > end->position) {
            EXPECT_EQ(f.kind, "echo") << table();
        }
    }
}

TEST_P(GeneratedLinksAnalyse, GivesNoTypeThatContradictsItsValue)
{
    for (const auto& f : m_found) {
        if (f.type == "NegativeSplice") {
            EXPECT_FALSE(f.loss < 0.0) << "a loss typed with a gain\n" << table();
        }
        if (f.type == "PositiveSplice") {
            EXPECT_FALSE(f.loss > 0.0) << "a gain typed with a loss\n" << table();
        }
    }
}

// Within one pulse length and two samples, the loss within 0.02 dB and the reflectance of an
// unsaturated peak within 0.5 dB, or within what the case states the legacy path meets.
TEST_P(GeneratedLinksAnalyse, FindsEveryEventOfTheLinkWithItsValues)
{
    std::vector<simulation::TrueEvent> expected;
    for (const auto& event : m_sor->trace.truth.events) {
        if (event.kind == EventKind::End || event.kind == EventKind::Ghost)
            continue;
        if (GetParam().pairAsOne && !expected.empty() && expected.back().kind == EventKind::Reflection) {
            expected.back().loss += event.loss;
            continue;
        }
        expected.push_back(event);
    }
    for (const auto& event : expected) {
        const Found* f = nearest(event.position);
        ASSERT_TRUE(f) << table();
        SCOPED_TRACE(testing::Message() << "true event at " << event.position << " m, loss " << event.loss
                                        << " dB, reflectance " << event.reflectance << " dB\n"
                                        << (GetParam().limit ? GetParam().limit : "") << "\n" << table());
        EXPECT_NEAR(f->position, event.position, tolerance());
        EXPECT_NEAR(f->loss, event.loss, GetParam().lossTolerance);
        if (event.kind == EventKind::Reflection && !event.saturated) {
            EXPECT_NEAR(f->reflectance, event.reflectance, GetParam().reflectanceTolerance);
        }
    }
}

// A reflection read is marked saturated where the link's peak clipped and nowhere else; a
// saturated reflection's value is printed as a bound only, which the link's reflectance reaches.
// (The legacy server reads a clipped connector two samples wide as a splice.)
TEST_P(GeneratedLinksAnalyse, MarksSaturatedOnlyTheReflectionsThatClip)
{
    for (const auto& event : m_sor->trace.truth.events) {
        if (std::isnan(event.reflectance) || event.kind == EventKind::Ghost)
            continue;
        const Found* f = nearest(event.position);
        ASSERT_TRUE(f) << table();
        if (f->type != "Reflection")
            continue;
        SCOPED_TRACE(testing::Message() << "true reflection at " << event.position << " m, " << event.reflectance
                                        << " dB\n"
                                        << table());
        EXPECT_EQ(f->saturated(), event.saturated);
        if (!f->saturated())
            continue;
        EXPECT_TRUE(std::isnan(f->reflectance)) << "a clipped peak's value is no reflectance";
        EXPECT_LE(f->reflectanceAtLeast, event.reflectance + 0.5);
    }
}

// The total ORL of every trace, a bound (at most) where a peak of the link clipped.
TEST_P(GeneratedLinksAnalyse, PrintsTheTotalOrlAsABoundWhereAPeakClipped)
{
    const auto& events = m_sor->trace.truth.events;
    const bool clipped = std::any_of(events.begin(), events.end(), [](const auto& e) { return e.saturated; });
    const nlohmann::json& result = m_result;
    ASSERT_TRUE(result.contains("total_orl_db")) << result.dump();
    const auto& value = result["total_orl_db"];
    if (fibreGoesOnPastTheTrace()) {
        EXPECT_TRUE(value.is_null()) << "no fibre end to measure it to\n"
                                     << result.dump();
        return;
    }
    if (clipped) {
        EXPECT_TRUE(value.is_null()) << result.dump();
        ASSERT_TRUE(result.contains("total_orl_at_most_db")) << result.dump();
        EXPECT_GT(result["total_orl_at_most_db"].get<double>(), 0.0);
        return;
    }
    EXPECT_FALSE(result.contains("total_orl_at_most_db")) << result.dump();
    ASSERT_TRUE(value.is_number()) << result.dump();
    EXPECT_GT(value.get<double>(), 0.0);
}

// None of the links has a front reflection: the launch holds no reflectance.
TEST_P(GeneratedLinksAnalyse, PrintsNoLaunchReflectanceWithoutAFrontReflection)
{
    ASSERT_FALSE(m_found.empty());
    EXPECT_EQ(m_found.front().kind, "launch") << table();
    EXPECT_TRUE(std::isnan(m_found.front().reflectance)) << table();
}

// Links of the writer at short pulses, which start on their backscatter with no front reflection:
// over a range of noise seeds, the launch holds no reflectance (the noise of its first samples over
// the launch level read as one of some -100 dB), on either route.
using IndependentLaunch = ConverterTest;

TEST_F(IndependentLaunch, NoFrontReflectionGivesNoReflectanceWhateverTheNoise)
{
    if (const auto missing = duve::testing::independentRouteMissing(); !missing.empty())
        GTEST_SKIP() << "NOT RUN: " << missing;
    const std::pair<const char*, const char*> links[] = {
        {"3 ns at 0.15 m a sample",
            R"({"index": 1.4682, "attenuation_db_km": 0.22897557854028514, "backscatter_1ns_db": -81.9,
            "wavelength_nm": 1550, "points": 21947, "sampling_ns": 1.5000000000000002, "pulse_ns": 3,
            "dynamic_range_db": 31.812313706230146, "injection_db": 40.0, "saturation_db": 70.0,
            "events": [{"position_m": 34.18821302499903, "loss_db": 0.319}, {"position_m": 263.3467270398014,
            "loss_db": 0.63, "reflectance_db": -37.1}, {"position_m": 274.2815564603115, "loss_db": -0.284},
            {"position_m": 648.3340463963768, "loss_db": 1.226}, {"position_m": 784.1946760919784,
            "loss_db": 0.789}, {"position_m": 891.3653026403089, "loss_db": 0.212},
            {"position_m": 1162.2182257854313, "loss_db": 0.118, "reflectance_db": -29.6},
            {"position_m": 1305.5099699325035, "loss_db": 0.0, "end": true}]})"},
        {"30 ns at 0.5 m a sample",
            R"({"index": 1.4682, "attenuation_db_km": 0.22896286945949804, "backscatter_1ns_db": -81.9,
            "wavelength_nm": 1550, "points": 8000, "sampling_ns": 4.781467536031051, "pulse_ns": 30,
            "dynamic_range_db": 26.984076495801997, "injection_db": 40.0, "saturation_db": 58.0,
            "events": [{"position_m": 180.50152677949785, "loss_db": 0.258},
            {"position_m": 572.2553137931151, "loss_db": -0.192}, {"position_m": 937.214208429129,
            "loss_db": 0.666, "reflectance_db": -57.7}, {"position_m": 1566.2418732304877, "loss_db": 0.203,
            "reflectance_db": -29.7}, {"position_m": 1599.9058191499205, "loss_db": 1.303},
            {"position_m": 1883.025400791015, "loss_db": 0.177}, {"position_m": 2456.626087396351,
            "loss_db": 0.282}, {"position_m": 2520.3604477664085, "loss_db": 0.0, "end": true,
            "reflectance_db": -45.0}]})"},
        {"5 ns at 0.05 m a sample",
            R"({"index": 1.4682, "attenuation_db_km": 0.22842984055374738, "backscatter_1ns_db": -81.9,
            "wavelength_nm": 1550, "points": 16150, "sampling_ns": 0.48973880456992686, "pulse_ns": 5,
            "dynamic_range_db": 23.347387409611958, "injection_db": 40.0, "saturation_db": 70.0,
            "events": [{"position_m": 28.899911547410472, "loss_db": 0.573, "reflectance_db": -53.5},
            {"position_m": 76.43436028240652, "loss_db": 0.426, "reflectance_db": -42.9},
            {"position_m": 143.43407420388456, "loss_db": 1.485}, {"position_m": 227.8066605191242,
            "loss_db": 0.672, "reflectance_db": -59.9}, {"position_m": 328.34264365650364, "loss_db": 0.565,
            "reflectance_db": -55.8}, {"position_m": 419.94904948585383, "loss_db": 0.0, "end": true,
            "reflectance_db": -14.0}]})"},
        {"3 ns at 0.08 m a sample",
            R"({"index": 1.4682, "attenuation_db_km": 0.22897557854028514, "backscatter_1ns_db": -81.9,
            "wavelength_nm": 1550, "points": 43894, "sampling_ns": 0.7500000000000001, "pulse_ns": 3,
            "dynamic_range_db": 31.812313706230146, "injection_db": 40.0, "saturation_db": 70.0,
            "events": [{"position_m": 34.18821302499903, "loss_db": 0.319}, {"position_m": 263.3467270398014,
            "loss_db": 0.63, "reflectance_db": -37.1}, {"position_m": 274.2815564603115, "loss_db": -0.284},
            {"position_m": 648.3340463963768, "loss_db": 1.226}, {"position_m": 784.1946760919784,
            "loss_db": 0.789}, {"position_m": 891.3653026403089, "loss_db": 0.212},
            {"position_m": 1162.2182257854313, "loss_db": 0.118, "reflectance_db": -29.6},
            {"position_m": 1305.5099699325035, "loss_db": 0.0, "end": true}]})"},
    };
    for (const auto& [what, link] : links) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(testing::Message() << what << " at noise seed " << seed);
            const auto path = scratch("front-" + std::to_string(seed) + ".sor");
            duve::testing::writeIndependentSor(link, seed, path);
            const auto run = runTool("trace-analyse", {path.string()});
            ASSERT_EQ(run.exitCode, 0) << run.output;
            const auto output = nlohmann::json::parse(run.output, nullptr, false);
            ASSERT_TRUE(output.is_object()) << run.output;
            const auto& launch = output["traces"][0]["events"][0];
            EXPECT_EQ(launch.value("kind", std::string()), "launch") << launch.dump();
            EXPECT_TRUE(launch["reflectance_db"].is_null()) << launch.dump();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Links, GeneratedLinksAnalyse, ::testing::ValuesIn(kGeneratedLinks),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

