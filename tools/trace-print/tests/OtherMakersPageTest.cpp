// What both print tools put on the page of another maker's SOR file, read back from the PDF
// against the file's own fields (a file written byte by byte): the first section as long as its
// two locations are apart where the front panel lies before the first sample, a fibre end whose
// reflectance the file gives as 4 dB (none) with no reflectance, the end's location as the file
// places it between two samples, no acquisition time or average splice loss the file does not
// hold, no Comments frame for a blank comment, and a long file name shortened with "...".

#include "app/SheetPress/tests/ReportReadBack.h"
#include "tools/trace-convert/tests/ToolInputs.h"
#include "tools/trace-print/tests/PrintToolFixture.h"

#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <regex>
#include <string>
#include <vector>

using namespace transcoder_test;
using namespace tool_test;

namespace {

struct PageTool {
    const char* m_name;
    // The report printer's layout, else the legacy library's.
    bool m_reportPrinter;
    // Decimals of a location in km.
    int m_decimals;
};

constexpr PageTool kPageTools[] = {{"trace-print", true, 4}, {"legacy-print", false, 3}};

std::optional<double> numberIn(const std::string& text)
{
    std::smatch match;
    if (!std::regex_search(text, match, std::regex("-?[0-9]+\\.[0-9]+")))
        return std::nullopt;
    return std::stod(match[0]);
}

// The file's key events are times from the front panel (no user offset), one-way in 100 ps.
struct KeyEventGeometry {
    double m_samplingPeriod;
    double m_groupIndex;
    double TimeOf(int samples) const { return double(std::lround(samples * m_samplingPeriod * 5e9)); }
    double DistanceOf(double time) const { return time * 1e-10 * physics::kSpeedOfLight / m_groupIndex; }
};

double roundedMetres(double metres, int decimals)
{
    const double step = std::pow(10.0, -decimals) * 1000.0;
    return std::round(metres / step) * step;
}

class OtherMakersPage : public PrintToolTest { };

TEST_F(OtherMakersPage, BothToolsPrintWhatTheFileHolds)
{
    ForeignFileValues values;
    values.firstEvent = 1000;
    values.frontPanelSamples = 20;
    values.endReflectance = 4014;
    values.averagingTime = 0;
    values.comment = " ";
    const KeyEventGeometry geometry{values.dataSpacing * 0.0002 * 1e-10, values.groupIndex * 1e-5};
    SyntheticTrace trace;
    // An end between two samples whose own location and its nearest sample's print apart at a
    // metre's resolution.
    const double perSample = geometry.TimeOf(1);
    for (int end = 2500; end < 2520 && values.endBetweenSamples == 0; ++end) {
        for (int between = 1; between < perSample && values.endBetweenSamples == 0; ++between) {
            const double own = geometry.DistanceOf(geometry.TimeOf(end) + between);
            const double nearest = geometry.DistanceOf(
                geometry.TimeOf(end) + std::round(between / perSample) * perSample);
            if (roundedMetres(own, 3) != roundedMetres(nearest, 3)) {
                trace.end = end;
                values.endBetweenSamples = between;
            }
        }
    }
    ASSERT_NE(values.endBetweenSamples, 0);
    const double endSampleTime = geometry.TimeOf(trace.end);
    const std::string name = "a-file-of-another-maker-whose-name-is-longer-than-its-cell.sor";
    const auto file = scratch(name);
    duve::testing::writeWholeFile(file, foreignSorFile(trace, values));
    const double first = geometry.DistanceOf(geometry.TimeOf(values.firstEvent));
    const double end = geometry.DistanceOf(endSampleTime + values.endBetweenSamples);

    for (const auto& tool : kPageTools) {
        SCOPED_TRACE(tool.m_name);
        const auto pdf = scratch(std::string(tool.m_name) + ".pdf");
        const auto run = runTool(tool.m_name, {file.string(), "--out", pdf.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto pages = report_test::ReadPages(pdf, m_scratch);
        const auto rows = tool.m_reportPrinter
            ? report_test::ReadTable(words, pages, "Events table", {780, 1000, 120, 3750, 800, 800, 800, 800})
            : report_test::ReadTable(words, pages, "Events Table", {780, 1000, 3750, 800, 800, 800, 800});
        const std::size_t type = tool.m_reportPrinter ? 3 : 2;
        const std::size_t reflectance = type + 2;
        // The numbered rows: the launch the converter adds at the front panel, the file's two
        // events; the section rows in between.
        std::vector<std::pair<double, const report_test::Row*>> numbered;
        std::vector<double> sections;
        for (const auto& row : rows) {
            if (std::regex_match(row[0].m_text, std::regex("[0-9]+")) && numberIn(row[1].m_text))
                numbered.emplace_back(*numberIn(row[1].m_text) * 1000.0, &row);
            else if (const auto length = numberIn(row[type].m_text);
                length && row[type].m_text.find("km") != std::string::npos)
                sections.push_back(*length * 1000.0);
        }
        ASSERT_EQ(numbered.size(), 3u) << "the launch and the file's two events";
        ASSERT_GE(sections.size(), 1u);
        const double metre = 1000.0 * std::pow(10.0, -tool.m_decimals);
        EXPECT_NEAR(numbered[1].first, roundedMetres(first, tool.m_decimals), metre / 2 + 1e-6) << "the first event";
        EXPECT_NEAR(sections.front(), numbered[1].first - numbered[0].first, metre + 1e-6)
            << "the first section between its two locations";
        EXPECT_NEAR(numbered[2].first, roundedMetres(end, tool.m_decimals), metre / 2 + 1e-6)
            << "the end where the file places it, " << end << " m";
        EXPECT_FALSE(numberIn(numbered[2].second->at(reflectance).m_text))
            << "the end's reflectance " << numbered[2].second->at(reflectance).m_text;
        const auto acquisition = report_test::ValueBeside(words, {"Acq.", tool.m_reportPrinter ? "time" : "Time"});
        EXPECT_FALSE(std::regex_search(acquisition, std::regex("[0-9]"))) << "acquisition time " << acquisition;
        const auto splice = report_test::ValueBeside(words,
            {"Avg.", tool.m_reportPrinter ? "splice" : "Splice", tool.m_reportPrinter ? "loss" : "Loss"});
        EXPECT_FALSE(numberIn(splice)) << "average splice loss " << splice;
        EXPECT_TRUE(std::none_of(words.begin(), words.end(), [](const report_test::PdfWord& w) {
            return w.m_text == "Comments";
        })) << "a Comments frame for a blank comment";
        for (const char* label : {"File", "Filename"}) {
            // The shortened name fills its cell up to the next column's words.
            const auto shown = report_test::ValueBeside(words, {label});
            const auto cut = shown.find("...");
            ASSERT_NE(cut, std::string::npos) << label << ": " << shown;
            EXPECT_TRUE(name.starts_with(shown.substr(0, cut))) << label << ": " << shown;
        }
    }
}

// A file that holds no ORL of its own: the span's ORL measured from its trace (the front
// connector's reflection at -43 dB, 2.5 km of fibre at 0.2 dB/km, an end reflection of -25 dB as a
// triangle of twice the pulse, which holds the light of one pulse) against the ORL of that link,
// worked out from its reflectances and its fibre's backscatter. The end's key event gives it no
// extent: its reflection counts all the same.
TEST_F(OtherMakersPage, TheOrlMeasuredWhereTheFileHoldsNoneTakesTheEndsReflection)
{
    ForeignFileValues values;
    values.opticalReturnLoss = 0;
    values.endReflectance = -25000;
    SyntheticTrace trace;
    trace.end = 4900;
    trace.samples = 6000;
    // Low enough for the end's peak to stay inside the file's 65.535 dB.
    trace.backscatter = 40.0;
    const double rbs = values.backscatter * -0.1;
    const double pulseNs = values.pulseNs;
    const double sampleNs = values.dataSpacing * 0.0002 * 1e-10 * 1e9;
    const double metresPerSample = sampleNs * 1e-9 * physics::metresPerSecond(values.groupIndex * 1e-5, 0.0);
    const double dbPerSample = 0.2 * metresPerSample * 0.001;
    trace.slope = dbPerSample;
    // Levels on the trace's 5·log10 scale: a reflection R stands above the backscatter that a
    // pulse of the fibre returns by its power ratio.
    const auto aboveBackscatter = [&](double reflectance) {
        return std::pow(10.0, (reflectance - rbs) / 10.0) / pulseNs;
    };
    constexpr double kFront = -43.0;
    constexpr double kEnd = -25.0;
    auto levels = syntheticRawSamples(trace);
    const int pulse = trace.pulse;
    for (int i = 4; i < 4 + pulse; ++i)
        levels[std::size_t(i)] = static_cast<std::uint16_t>(std::lround(
            (trace.backscatter - dbPerSample * i + 5.0 * std::log10(1.0 + aboveBackscatter(kFront))) * 1000.0));
    const double endLevel = trace.backscatter - dbPerSample * trace.end;
    for (int i = trace.end; i < trace.end + 2 * pulse; ++i) {
        const double share = 1.0 - std::abs(i - trace.end - pulse) / double(pulse);
        const double power = aboveBackscatter(kEnd) * share * std::pow(10.0, endLevel / 5.0);
        if (power > std::pow(10.0, 0.2 * trace.noise))
            levels[std::size_t(i)] = static_cast<std::uint16_t>(std::lround(5.0 * std::log10(power) * 1000.0));
    }
    const auto file = scratch("no-orl.sor");
    duve::testing::writeWholeFile(file, foreignSorFile(levels, trace.end, values));
    // The light the link returns for each unit sent: the fibre's backscatter from the front to
    // the end (a pulse of it at each sample's round trip), and each reflection through the fibre
    // before it and back.
    double returned = 0.0;
    for (int i = 4; i < trace.end; ++i)
        returned += std::pow(10.0, rbs / 10.0) * sampleNs * std::pow(10.0, -2.0 * dbPerSample * i / 10.0);
    returned += std::pow(10.0, kFront / 10.0) * std::pow(10.0, -2.0 * dbPerSample * 4 / 10.0);
    returned += std::pow(10.0, kEnd / 10.0) * std::pow(10.0, -2.0 * dbPerSample * trace.end / 10.0);
    const double linkOrl = -10.0 * std::log10(returned);
    for (const auto& tool : kPageTools) {
        SCOPED_TRACE(tool.m_name);
        const auto pdf = scratch(std::string(tool.m_name) + "-orl.pdf");
        const auto run = runTool(tool.m_name, {file.string(), "--out", pdf.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto orl = tool.m_reportPrinter ? report_test::ValueBeside(words, {"Span", "ORL"})
                                              : report_test::ValueBeside(words, {"Total", "ORL"});
        EXPECT_EQ(orl.find('<'), std::string::npos) << "an ORL of an unclipped trace, no bound: " << orl;
        EXPECT_NEAR(numberIn(orl).value_or(NAN), linkOrl, 0.3) << orl;
    }
}

} // namespace
