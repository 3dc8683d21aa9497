// trace-analyse on other makers' traces: the lengths they write, a trace that cannot be analysed
// beside others that can, and what the output says to a person reading it.

#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "SimulatedSorFile.h"
#include "platform/physics/Units.h"
#include "platform/testing/IndependentLinks.h"
#include "platform/testing/TestPaths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <regex>
#include <set>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;

namespace {

using ForeignTraceAnalyse = ConverterTest;

nlohmann::json parsed(const ToolRun& run)
{
    return nlohmann::json::parse(run.output, nullptr, false);
}

TEST_F(ForeignTraceAnalyse, TracesLongerThanTheLegacyServerHoldsAreAnalysedAndSaySo)
{
    for (int samples : { 65536, 131072, 262144 }) {
        SCOPED_TRACE(samples);
        SyntheticTrace trace;
        trace.samples = samples;
        trace.slope = 20.0 / samples;
        trace.end = samples * 3 / 5;
        const auto path = scratch("long.sor");
        writeWholeFile(path, foreignSorFile(trace, {}));
        const auto run = runTool("trace-analyse", { path.string() });
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto output = parsed(run);
        ASSERT_TRUE(output.is_object()) << run.output;
        const auto& result = output["traces"][0];
        EXPECT_EQ(result.value("samples", 0), samples);
        EXPECT_EQ(result.value("analysed_by", std::string()), "signal-processing engine");
        const double spacing = result.value("sample_spacing_m", 0.0);
        bool endFound = false;
        for (const auto& event : result["events"]) {
            if (!event.value("kind", std::string()).starts_with("fibre end"))
                continue;
            endFound = true;
            EXPECT_NEAR(event.value("position_m", 0.0), trace.end * spacing, trace.pulse * spacing);
        }
        EXPECT_TRUE(endFound) << run.output.substr(0, 4000);
    }
}

TEST_F(ForeignTraceAnalyse, ShortTracesOfOtherMakersStillGoToTheLegacyServer)
{
    const auto path = scratch("short.sor");
    writeWholeFile(path, foreignSorFile(SyntheticTrace {}, {}));
    const auto run = runTool("trace-analyse", { path.string() });
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(parsed(run)["traces"][0].value("analysed_by", std::string()), "legacy analysis server");
}

// A trace that cannot be analysed says why in its own entry; the others keep their tables.
TEST_F(ForeignTraceAnalyse, ATraceThatCannotBeAnalysedSaysWhyAndTheOthersAreAnalysed)
{
    const auto demonstration = duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor");
    auto fiber = buildFiber({}, "F1");
    auto traces = get(fiber.get(), &IFiber::get_Traces);
    for (int i = 0; i < 2; ++i) {
        ComPtr<ITraceStore> loaded;
        ASSERT_EQ(m_converter->LoadFromFile(nameOf(demonstration), loaded.put()), S_OK);
        call(traces.get(), &ITraceCollection::Add, static_cast<ITrace*>(firstTrace(loaded.get()).get()));
    }
    auto spoilt = itemOf(traces, 1);
    auto sections = get(spoilt.get(), &ITrace::get_PhysicalFiberCharacteristics);
    put(itemOf(sections, 0).get(), &IPhysicalFiberSectionCharacteristics::put_Ior, 0.0);
    auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
    call(fibers.get(), &IFiberCollection::Add, fiber.get());
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    put(document.get(), &ITraceStore::put_Fibers, fibers.get());
    const auto path = scratch("two.trc");
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), TraceStoreFormat, FALSE), S_OK);

    const auto run = runTool("trace-analyse", { path.string() });
    EXPECT_EQ(run.exitCode, 1) << "a trace failed";
    const auto output = parsed(run);
    ASSERT_TRUE(output.is_object()) << run.output;
    ASSERT_EQ(output["traces"].size(), 2u);
    const auto& good = output["traces"][0];
    const auto& bad = output["traces"][1];
    EXPECT_FALSE(good.contains("error")) << good.dump();
    EXPECT_FALSE(good.value("events", nlohmann::json::array()).empty());
    EXPECT_NE(bad.value("error", std::string()).find("The group index of the trace cannot be analysed."),
        std::string::npos)
        << bad.dump();
    EXPECT_FALSE(bad.contains("events"));
    EXPECT_EQ(bad.value("group_index", -1.0), 0.0) << "what the trace holds, beside its error";
}

// What the file's instrument wrote but no analysis can use is refused in the trace's entry, with
// what it is, never analysed into a table of nulls.
TEST_F(ForeignTraceAnalyse, RefusesSettingsNoAnalysisCanUseNamingThem)
{
    struct Case {
        const char* what;
        std::uint16_t pulseNs;
        std::uint32_t dataSpacing;
        const char* named;
    };
    const Case cases[] = {
        { "a pulse of 0 ns", 0, 250000, "pulse width" },
        { "no time between samples", 100, 0, "sampling period" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForeignFileValues values;
        values.pulseNs = c.pulseNs;
        values.dataSpacing = c.dataSpacing;
        const auto path = scratch("unusable.sor");
        writeWholeFile(path, foreignSorFile(SyntheticTrace {}, values));
        const auto run = runTool("trace-analyse", { path.string() });
        EXPECT_EQ(run.exitCode, 1) << run.output;
        const auto output = parsed(run);
        ASSERT_TRUE(output.is_object()) << run.output;
        const auto& entry = output["traces"][0];
        EXPECT_NE(entry.value("error", std::string()).find(c.named), std::string::npos) << entry.dump();
        EXPECT_FALSE(entry.contains("events"));
    }
}

// Every field a person reads: its unit in its name, the kind in plain words beside the data
// model's type, the status bits by name, and no more decimals than an instrument resolves.
// The shared truth folder's 3 ns link (2 km of fibre, the range ending at 1.63 km), sampled every
// `samplingNs` ns for `points` samples.
std::string pulse3nsLink(int points, double samplingNs)
{
    return R"({"points": )" + std::to_string(points) + R"(, "sampling_ns": )" + std::to_string(samplingNs) +
        R"(, "pulse_ns": 3, "index": 1.4677, "attenuation_db_km": 0.33, "backscatter_1ns_db": -79.4,
        "injection_db": 40.0, "dynamic_range_db": 18.0, "saturation_db": 58.0, "wavelength_nm": 1310, "events": [
        {"position_m": 200.0, "loss_db": 0.3, "reflectance_db": -50.0}, {"position_m": 800.0, "loss_db": 0.2},
        {"position_m": 1500.0, "loss_db": 0.4, "reflectance_db": -45.0},
        {"position_m": 2000.0, "loss_db": 0.0, "reflectance_db": -14.0, "end": true}]})";
}

// Metres from the first sample to sample `index`, `samplingNs` ns apart, as the writer places it.
double writerDistance(int index, double samplingNs)
{
    return index * samplingNs * 1e-9 * physics::kSpeedOfLight / (2.0 * 1.4677);
}

// 191 km of fibre in a range of 252 km at 3 us: the legacy server ends its analysis 4 km before
// the fibre's end.
constexpr const char* kEarlyEndOfAnalysisLink = R"({"points": 20000, "sampling_ns": 123.443, "pulse_ns": 3000,
    "index": 1.4677, "attenuation_db_km": 0.31, "backscatter_1ns_db": -79.4, "injection_db": 40.0,
    "dynamic_range_db": 74.3, "saturation_db": 70.0, "wavelength_nm": 1310, "events": [
    {"position_m": 5019.6, "loss_db": 0.45, "reflectance_db": -38.3}, {"position_m": 7584.3, "loss_db": 0.305},
    {"position_m": 42639.4, "loss_db": 0.597, "reflectance_db": -30.0}, {"position_m": 69008.9, "loss_db": 0.591},
    {"position_m": 98658.9, "loss_db": 0.188, "reflectance_db": -33.8},
    {"position_m": 124830.0, "loss_db": 0.681, "reflectance_db": -64.6},
    {"position_m": 127010.0, "loss_db": 0.264, "reflectance_db": -48.2}, {"position_m": 129162.2, "loss_db": 0.236},
    {"position_m": 174670.8, "loss_db": 0.272}, {"position_m": 191123.5, "loss_db": 0.0, "reflectance_db": -30.0, "end": true}]})";

// Where an analysis stopped at the range's end with the fibre going on is no event of the link: the
// mark it leaves at the trace's last sample stands apart as the trace's range end, which the
// truth's matcher does not read. An end of analysis placed before the last sample claims an end
// the trace does not show and stays among the events. Links of the shared independent writer.
TEST_F(ForeignTraceAnalyse, PrintsTheMarkAtTheRangeEndApartFromTheEvents)
{
    if (const auto missing = duve::testing::independentRouteMissing(); !missing.empty())
        GTEST_SKIP() << missing;
    const struct {
        const char* why;
        std::string link;
        const char* markAtTheEnd;    // the range end's type; null: none
        double lastSample;           // m
        const char* markAmongEvents; // the type of a mark left among the events; null: none
    } cases[] = {
        {"a range cut inside the fibre, through the legacy server", pulse3nsLink(16000, 1.0), "ContinuousFiber",
            writerDistance(15999, 1.0), nullptr},
        {"the same, through the signal-processing engine", pulse3nsLink(40000, 0.4), "ContinuousFiber",
            writerDistance(39999, 0.4), nullptr},
        {"an end of analysis before the fibre's end", kEarlyEndOfAnalysisLink, nullptr, 0.0, "EndOfAnalysis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const auto path = scratch("link.sor");
        duve::testing::writeIndependentSor(c.link, 1, path);
        const auto run = runTool("trace-analyse", {path.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto output = parsed(run);
        const auto& trace = output["traces"][0];
        const auto& rangeEnd = trace["range_end"];
        if (c.markAtTheEnd) {
            ASSERT_TRUE(rangeEnd.is_object()) << trace.dump();
            EXPECT_EQ(rangeEnd.value("type", std::string()), c.markAtTheEnd);
            EXPECT_NEAR(rangeEnd.value("position_m", 0.0), c.lastSample, 0.02);
        } else {
            EXPECT_TRUE(rangeEnd.is_null()) << rangeEnd.dump();
        }
        std::string marks;
        for (const auto& event : trace["events"]) {
            const auto type = event.value("type", std::string());
            if (type == "ContinuousFiber" || type == "EndOfAnalysis")
                marks += type;
        }
        EXPECT_EQ(marks, c.markAmongEvents ? c.markAmongEvents : "") << trace.dump();
    }
}

TEST_F(ForeignTraceAnalyse, PrintsWhatAPersonReads)
{
    using simulation::LinkElement;
    simulation::Link link;
    link.elements = { LinkElement::section(2000), LinkElement::splice(0.15), LinkElement::section(2000),
        LinkElement::splice(-0.15), LinkElement::section(2000), LinkElement::connector(0.5, -45), LinkElement::section(2000),
        LinkElement::end(-20) };
    simulation::Acquisition acquisition;
    acquisition.pulseWidth = 100e-9;
    acquisition.samplingPeriod = 10e-9;
    acquisition.sampleCount = 16000;
    const auto path = scratch("foreign.sor");
    writeWholeFile(path, simulatedSorFile(link, acquisition).bytes);
    const auto run = runTool("trace-analyse", { path.string() });
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto output = parsed(run);
    const auto& trace = output["traces"][0];
    for (const char* field : { "wavelength_nm", "pulse_ns", "sampling_period_ns", "sample_spacing_m", "group_index" })
        EXPECT_TRUE(trace[field].is_number()) << field << ": " << trace.dump();
    EXPECT_DOUBLE_EQ(trace.value("sampling_period_ns", 0.0), 10.0) << "the file's spacing in single precision, rounded";
    EXPECT_NEAR(trace.value("sample_spacing_m", 0.0), 1.0213, 1e-4);

    const std::map<std::string, std::string> kindOfType {
        { "NegativeSplice", "loss" }, { "PositiveSplice", "gain" }, { "Reflection", "reflection" },
        { "Section", "fibre" },
    };
    const std::pair<int, const char*> bits[] = { { 1, "Echo" }, { 2, "PossibleEcho" }, { 4, "EndOfFiber" },
        { 8, "LaunchLevel" }, { 16, "Saturated" }, { 64, "SpanStart" }, { 128, "SpanEnd" } };
    std::set<std::string> kinds;
    for (const auto& event : trace["events"]) {
        SCOPED_TRACE(event.dump());
        const auto type = event.value("type", std::string());
        const auto kind = event.value("kind", std::string());
        const int status = event.value("status", 0);
        std::string plain;
        if (status & (1 | 2))
            plain = "echo";
        else if (status & 4)
            plain = "fibre end";
        else if (status & 8)
            plain = "launch";
        else
            plain = kindOfType.at(type);
        const bool saturated = (status & 16) && (plain == "reflection" || plain == "fibre end");
        EXPECT_EQ(kind, saturated ? plain + ", saturated" : plain);
        kinds.insert(plain);
        if (type != "Section") {
            std::vector<std::string> names;
            for (const auto& [bit, name] : bits) {
                if (status & bit)
                    names.push_back(name);
            }
            EXPECT_EQ(event["status_names"].get<std::vector<std::string>>(), names);
        }
        for (const auto& [key, value] : event.items()) {
            if (!value.is_number() || key == "status")
                continue;
            EXPECT_TRUE(std::regex_search(key, std::regex("_(m|db|db_per_km)$"))) << key;
            const double scaled = value.get<double>() * 1000.0;
            EXPECT_NEAR(scaled, std::round(scaled), 1e-6) << key;
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string> { "launch", "fibre", "loss", "gain", "reflection", "fibre end" })) << run.output;
    EXPECT_FALSE(std::regex_search(run.output, std::regex(R"(\d\.\d{6,})"))) << "no unrounded numbers";
}

} // namespace
