// Independently generated SOR files of known links, through the shipped path: trace-analyse loads
// each as another maker's file (model -1) and analyses it with the legacy analysis server, or with
// the signal-processing engine when the trace is longer than the server holds. Each link's events
// are checked against the simulator's truth; the noise after each fibre end has the spikes and
// steps of a real receiver, and a range that stops inside the fibre leaves no noise to measure.
// Rows of the shared truth folder's independent writer (its own link model, its own SOR writer)
// are checked against the link they were written from.

#include "SimulatedSorFile.h"

#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "platform/physics/Units.h"
#include "platform/testing/IndependentLinks.h"

#include <nlohmann/json.hpp>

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
    // The independent writer's link (its JSON), in place of the simulator's.
    std::string independent = {};
};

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

// The writer draws its noise from this seed: every run analyses the same trace.
constexpr unsigned kIndependentSeed = 1;

// A row of the independent writer: the acquisition as its link states it.
GeneratedLink independentLink(const char* name, const char* json, const char* why, double lossTolerance)
{
    const auto link = nlohmann::json::parse(json);
    GeneratedLink row {name, {}, link["pulse_ns"].get<double>() * 1e-9, link["sampling_ns"].get<double>() * 1e-9,
        link["points"].get<int>(), 0.0, why, lossTolerance};
    row.independent = json;
    return row;
}

// Reflective connector pairs 5, 10 and 20 m apart at 10 ns on 0.2 m a sample (the truth folder's
// close pairs): each pair two events of their own losses.
constexpr const char* kPairsAt10ns = R"({"points": 20000, "sampling_ns": 2, "pulse_ns": 10, "index": 1.4677,
    "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4, "injection_db": 40, "dynamic_range_db": 24,
    "saturation_db": 58, "wavelength_nm": 1310, "events": [
    {"position_m": 1000, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 1005, "loss_db": 0.3, "reflectance_db": -45},
    {"position_m": 2000, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 2010, "loss_db": 0.3, "reflectance_db": -45},
    {"position_m": 3000, "loss_db": 0.3, "reflectance_db": -45}, {"position_m": 3020, "loss_db": 0.3, "reflectance_db": -45},
    {"position_m": 3800, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

// The same at 30 ns on 0.5 m a sample, a 5 m pair under two pulses.
constexpr const char* kPairsAt30ns = R"({"points": 20000, "sampling_ns": 5, "pulse_ns": 30, "index": 1.4682,
    "attenuation_db_km": 0.2, "backscatter_1ns_db": -81.9, "injection_db": 40, "dynamic_range_db": 26,
    "saturation_db": 58, "wavelength_nm": 1550, "events": [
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
    "saturation_db": 58, "wavelength_nm": 1310, "events": [
    {"position_m": 250, "loss_db": 0.2}, {"position_m": 500, "loss_db": -0.15}, {"position_m": 800, "loss_db": 0.3},
    {"position_m": 1100, "loss_db": 0.12}, {"position_m": 1400, "loss_db": 0, "reflectance_db": -14, "end": true}]})";

const GeneratedLink kGeneratedLinks[] = {
    { "SplicesAndConnector", splicesAndConnector(), 100e-9, 10e-9, 16000, 0.002, "a splice, a connector, a strong end" },
    { "PairFiveMetres", connectorPair(5), 10e-9, 1e-9, 32000, 0.002, "two connectors 5 m apart at 10 ns", 0.02, true,
        kShortestLegacyPulse },
    { "PairTenMetres", connectorPair(10), 10e-9, 1e-9, 32000, 0.002, "two connectors 10 m apart at 10 ns", 0.06, false,
        kShortFits },
    { "PairTwentyMetres", connectorPair(20), 10e-9, 1e-9, 32000, 0.002, "two connectors 20 m apart at 10 ns", 0.06, false,
        kShortFits },
    { "ThreeNanoseconds", shortLink(), 3e-9, 1e-9, 16000, 0.002, "3 ns on 0.1 m per sample" },
    { "ThirtyNanoseconds", shortLink(), 30e-9, 5e-9, 16000, 0.002, "30 ns on 0.5 m per sample" },
    { "RecoveryTail", strongEnd(), 100e-9, 5e-9, 32000, 0.02, "a strong end reflection and the receiver's recovery tail" },
    { "CutAtEightHundredMetres", longFibre(LinkElement::connector(0.4, -45)), 100e-9, 10e-9, 784, 0.002,
        "the range stops 0.8 km into the fibre: no noise to measure" },
    { "CutAtSixKilometres", longFibre(LinkElement::splice(0.15)), 100e-9, 10e-9, 5980, 0.002,
        "stops at 6.1 km, 2 dB down, a splice 1.1 km before" },
    { "CutAtTenKilometres", longFibre(LinkElement::connector(0.4, -45)), 100e-9, 10e-9, 10000, 0.002,
        "stops at 10.2 km, 3.6 dB down, a connector and a splice before" },
    { "CutAtSixKilometres48k", longFibre(LinkElement::connector(0.4, -45)), 100e-9, 1.25e-9, 47840, 0.002,
        "the same at 6.1 km on 47840 samples: the signal-processing engine" },
    { "CutAtTenKilometres100k", longFibre(LinkElement::splice(0.15)), 100e-9, 1e-9, 100000, 0.002,
        "10.2 km on 100000 samples" },
    { "ClippedEnd", clippedEnd({ LinkElement::section(1500, 1.4677, 0.2), LinkElement::splice(0.1),
        LinkElement::section(2740, 1.4677, 0.2), LinkElement::end(-14) }), 100e-9, 5e-9, 30000, 0.002,
        "a clipped end and the receiver's slow recovery after it" },
    { "ClippedEndAfterConnector", clippedEnd({ LinkElement::section(3640, 1.4677, 0.2), LinkElement::connector(0.5, -33),
        LinkElement::section(600, 1.4677, 0.2), LinkElement::end(-14) }), 1e-6, 50e-9, 8000, 0.002,
        "a -33 dB connector 600 m before a clipped end at 1 us" },
    { "Samples64k", splicesAndConnector(), 100e-9, 5e-9, 65536, 0.002, "64k samples: the signal-processing engine" },
    { "Samples128k", splicesAndConnector(), 100e-9, 2.5e-9, 131072, 0.002, "128k samples" },
    { "Samples256k", splicesAndConnector(), 100e-9, 1.25e-9, 262144, 0.002, "256k samples" },
};

// The same checks on the independent writer's links.
const GeneratedLink kIndependentLinks[] = {
    independentLink("PairsAt10ns", kPairsAt10ns, "connector pairs 5, 10 and 20 m apart at 10 ns", 0.05),
    independentLink("PairsAt30ns", kPairsAt30ns, "connector pairs 5, 10 and 20 m apart at 30 ns", 0.05),
    independentLink("WeakReflectionsAt3ns", kThreeNanoseconds, "weak reflections and splices at 3 ns", 0.05),
    independentLink("ReflectionsAt3ns", kReflectionsAt3ns, "reflections read as reflections at 3 ns", 0.05),
    independentLink("SplicesAt5ns", kFiveNanoseconds, "splices and a gainer at 5 ns", 0.05),
};

struct Found {
    std::string type;
    std::string kind;
    double position = 0.0;
    double loss = NAN;
    double reflectance = NAN;
};

// What trace-analyse made of one generated file, and the truth of its link.
struct Analysed {
    simulation::GroundTruth truth;
    double metresPerSample = 0.0;
    ToolRun run;
    nlohmann::json result;
    std::vector<Found> found;
};

// The simulator's link written as another maker's file.
void writeSimulatedLink(const GeneratedLink& c, const std::filesystem::path& path, Analysed& analysed)
{
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = c.pulseWidth;
    acquisition.samplingPeriod = c.samplingPeriod;
    acquisition.sampleCount = c.sampleCount;
    acquisition.tailFraction = c.tailFraction;
    SimulatedSor sor = simulatedSorFile(c.link, acquisition);
    writeWholeFile(path, sor.bytes);
    analysed.truth = sor.trace.truth;
    analysed.metresPerSample = sor.trace.metresPerSample;
}

// The independent writer's link, its truth as the link states it: a reflection under the file's
// threshold is the loss it causes; none of the reflections these rows check is clipped.
void writeIndependentLink(const GeneratedLink& c, const std::filesystem::path& path, Analysed& analysed)
{
    duve::testing::writeIndependentSor(c.independent, kIndependentSeed, path);
    const auto link = nlohmann::json::parse(c.independent);
    analysed.metresPerSample = physics::kSpeedOfLight * c.samplingPeriod / (2.0 * link["index"].get<double>());
    for (const auto& event : link["events"]) {
        simulation::TrueEvent e;
        e.position = event["position_m"].get<double>();
        e.loss = event["loss_db"].get<double>();
        e.reflectance = event.value("reflectance_db", NAN);
        e.kind = e.reflectance >= kIndependentReflectanceThreshold ? EventKind::Reflection : EventKind::Splice;
        if (event.value("end", false)) {
            e.kind = EventKind::End;
            analysed.truth.fibreEnd = e.position;
        }
        analysed.truth.events.push_back(e);
    }
}

Analysed analysedThroughTheTool(const GeneratedLink& c, const std::filesystem::path& folder)
{
    Analysed analysed;
    const auto path = folder / (std::string(c.name) + ".sor");
    if (c.independent.empty())
        writeSimulatedLink(c, path, analysed);
    else
        writeIndependentLink(c, path, analysed);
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
        if (const std::string missing = duve::testing::independentRouteMissing();
            !GetParam().independent.empty() && !missing.empty())
            GTEST_SKIP() << "the independent writer's row is skipped: " << missing;
        static std::map<std::string, Analysed> analyses;
        auto [entry, added] = analyses.try_emplace(GetParam().name);
        if (added)
            entry->second = analysedThroughTheTool(GetParam(), m_scratch);
        const Analysed& analysed = entry->second;
        ASSERT_EQ(analysed.run.exitCode, 0) << analysed.run.output;
        ASSERT_TRUE(analysed.result.is_object()) << analysed.run.output;
        m_truth = &analysed.truth;
        m_metresPerSample = analysed.metresPerSample;
        m_result = analysed.result;
        m_found = analysed.found;
    }

    // One pulse length and two samples, as the analysis places a cursor.
    double tolerance() const
    {
        return GetParam().pulseWidth / GetParam().samplingPeriod * m_metresPerSample + 2.0 * m_metresPerSample;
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
        return m_truth->fibreEnd > (GetParam().sampleCount - 1) * m_metresPerSample;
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

    const simulation::GroundTruth* m_truth = nullptr;
    double m_metresPerSample = 0.0;
    nlohmann::json m_result;
    std::vector<Found> m_found;
};

TEST_P(GeneratedLinksAnalyse, SaysWhichAnalysisReadTheTrace)
{
    const bool tooLong = GetParam().sampleCount > 32000;
    EXPECT_EQ(m_result.value("analysed_by", std::string()), tooLong ? "signal-processing engine" : "legacy analysis server");
}

// A range that stops inside the fibre ends in "fibre continues" at its last sample.
TEST_P(GeneratedLinksAnalyse, FindsTheFibreEnd)
{
    const Found* end = fibreEnd();
    if (fibreGoesOnPastTheTrace()) {
        EXPECT_FALSE(end) << table();
        ASSERT_FALSE(m_found.empty());
        EXPECT_EQ(m_found.back().kind, "fibre continues") << table();
        EXPECT_NEAR(m_found.back().position, (GetParam().sampleCount - 1) * m_metresPerSample, tolerance()) << table();
        return;
    }
    ASSERT_TRUE(end) << table();
    EXPECT_NEAR(end->position, m_truth->fibreEnd, tolerance()) << table();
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
    for (const auto& event : m_truth->events) {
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
            EXPECT_NEAR(f->reflectance, event.reflectance, 0.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Links, GeneratedLinksAnalyse, ::testing::ValuesIn(kGeneratedLinks),
    [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(IndependentLinks, GeneratedLinksAnalyse, ::testing::ValuesIn(kIndependentLinks),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

