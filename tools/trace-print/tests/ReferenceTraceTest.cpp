// The multi-trace report of several files over a reference file, printed by trace-print and read
// back from the PDF: each file's block shows the reference's trace in grey where the reference's
// own samples put it, on the axes the block's labels give; without the reference nothing grey
// lies there.

#include "app/SheetPress/tests/ReportReadBack.h"
#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/physics/Units.h"
#include "platform/testing/TestFiles.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <regex>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;
using report_test::PdfWord;

namespace {

// value = intercept + slope × place, fitted by least squares.
struct Line {
    double m_intercept = 0.0;
    double m_slope = 0.0;
    double PlaceOf(double value) const { return (value - m_intercept) / m_slope; }
};

Line fit(const std::vector<std::pair<double, double>>& placesAndValues)
{
    double sx = 0, sv = 0, sxx = 0, sxv = 0;
    for (const auto& [x, v] : placesAndValues)
        sx += x, sv += v, sxx += x * x, sxv += x * v;
    const double n = double(placesAndValues.size());
    const double slope = (n * sxv - sx * sv) / (n * sxx - sx * sx);
    return {(sv - slope * sx) / n, slope};
}

// A block's axes read from its labels: distance (metres) by column, level (dB) by row.
struct BlockAxes {
    Line m_distance;
    Line m_level;
};

// The block titled with the file's name: the distance labels of the first unit row below its
// title, the level labels between the title and that row.
std::optional<BlockAxes> readBlock(const std::vector<PdfWord>& words, const std::string& name)
{
    const auto title = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.m_text == name; });
    if (title == words.end())
        return std::nullopt;
    const auto sameLine = [](const PdfWord& a, const PdfWord& b) { return std::fabs(a.m_y0 - b.m_y0) < 1.0; };
    const std::regex whole("[0-9]+");
    const std::regex level("[0-9]+\\.[0-9]+");
    const PdfWord* unit = nullptr;
    for (const auto& w : words)
        if (w.m_page == title->m_page && w.m_y0 > title->m_y0 && (w.m_text == "km" || w.m_text == "m")
            && (!unit || w.m_y0 < unit->m_y0))
            unit = &w;
    if (!unit)
        return std::nullopt;
    std::vector<std::pair<double, double>> distances;
    std::vector<std::pair<double, double>> levels;
    const double metres = unit->m_text == "km" ? 1000.0 : 1.0;
    for (const auto& w : words) {
        if (w.m_page != title->m_page || w.m_x0 > unit->m_x1)
            continue;
        if (sameLine(w, *unit) && std::regex_match(w.m_text, whole))
            distances.emplace_back((w.m_x0 + w.m_x1) / 2.0, std::stod(w.m_text) * metres);
        else if (w.m_y0 > title->m_y0 && w.m_y1 < unit->m_y0 && std::regex_match(w.m_text, level))
            levels.emplace_back((w.m_y0 + w.m_y1) / 2.0, std::stod(w.m_text));
    }
    if (distances.size() < 2 || levels.size() < 2)
        return std::nullopt;
    return BlockAxes {fit(distances), fit(levels)};
}

// The reference's grey (0xC0C0C0) within a couple of points of a place; the grid is lighter, the
// traces black.
bool greyNear(const QImage& page, double x, double y)
{
    for (int dy = -2; dy <= 2; ++dy) {
        const int px = static_cast<int>(std::lround(x));
        const int py = static_cast<int>(std::lround(y)) + dy;
        if (px < 0 || py < 0 || px >= page.width() || py >= page.height())
            continue;
        const int grey = qGray(page.pixel(px, py));
        if (grey >= 180 && grey <= 205)
            return true;
    }
    return false;
}

class ReferenceTracePrint : public ConverterTest {
protected:
    // A fibre whose backscatter starts at `level` dB, written as another maker's SOR file.
    std::filesystem::path fibreFile(const std::string& name, double level)
    {
        SyntheticTrace trace;
        trace.backscatter = level;
        const auto file = scratch(name);
        duve::testing::writeWholeFile(file, foreignSorFile(trace, m_values));
        return file;
    }

    std::vector<double> samplesOf(const std::filesystem::path& file)
    {
        auto document = loadForeignFile(file);
        auto trace = itemOf(get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces),
            0);
        return get(trace.as<ISinglePulseTrace>().get(), &ISinglePulseTrace::get_Samples)
            .toVector<double>()
            .value_or(std::vector<double> {});
    }

    ForeignFileValues m_values;
    SyntheticTrace m_shape;
};

TEST_F(ReferenceTracePrint, EachBlockDrawsTheReferenceInGreyWhereItsSamplesLie)
{
    const auto first = fibreFile("first.sor", 50.0);
    const auto second = fibreFile("second.sor", 47.0);
    const auto reference = fibreFile("reference.sor", 42.0);
    const auto samples = samplesOf(reference);
    ASSERT_EQ(samples.size(), std::size_t(m_shape.samples));
    const double spacing = m_values.dataSpacing * 2e-14 * physics::metresPerSecond(m_values.groupIndex * 1e-5, 0.0);
    const auto with = scratch("with.pdf");
    const auto without = scratch("without.pdf");
    ASSERT_EQ(runTool("trace-print",
                  {first.string(), second.string(), "--reference", reference.string(), "--style", "light", "--out",
                      with.string()})
                  .exitCode,
        0);
    ASSERT_EQ(runTool("trace-print", {first.string(), second.string(), "--style", "light", "--out", without.string()})
                  .exitCode,
        0);
    const auto words = report_test::ReadWords(with);
    if (words.empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    const auto withPages = report_test::ReadPages(with, m_scratch);
    const auto withoutPages = report_test::ReadPages(without, m_scratch);
    ASSERT_FALSE(withPages.empty());
    ASSERT_FALSE(withoutPages.empty());
    for (const char* name : {"first.sor", "second.sor"}) {
        SCOPED_TRACE(name);
        const auto axes = readBlock(words, name);
        ASSERT_TRUE(axes) << "the block's title and axes";
        const auto title = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) { return w.m_text == name; });
        const auto& page = withPages.at(std::size_t(title->m_page));
        const auto& bare = withoutPages.at(std::size_t(title->m_page));
        // Along the fibre, between the launch's reflection and the end's: each column's level is
        // the mean of the samples it covers.
        const int perPoint = std::max(1, static_cast<int>(std::fabs(axes->m_distance.m_slope) / spacing));
        int grey = 0;
        int bareGrey = 0;
        int places = 0;
        for (int i = 200; i + perPoint < m_shape.end - 100; i += 100, ++places) {
            const double level = std::accumulate(samples.begin() + i, samples.begin() + i + perPoint, 0.0) / perPoint;
            const double x = axes->m_distance.PlaceOf((i + perPoint / 2.0) * spacing);
            const double y = axes->m_level.PlaceOf(level);
            grey += greyNear(page, x, y);
            bareGrey += greyNear(bare, x, y);
            EXPECT_TRUE(greyNear(page, x, y)) << "sample " << i << " at " << level << " dB, point " << x << "," << y;
        }
        EXPECT_GE(places, 10);
        EXPECT_EQ(grey, places) << "the reference's curve";
        EXPECT_EQ(bareGrey, 0) << "nothing grey there without the reference";
    }
}

// A reference file holding only bidirectional pairs has no fibre to draw from: refused, and
// nothing is written.
TEST_F(ReferenceTracePrint, AReferenceOfPairsAloneIsRefused)
{
    const auto first = fibreFile("first.sor", 50.0);
    const auto pairs = scratch("pairs.trc");
    call(m_converter.get(), &ITraceTranscoder::SaveToFile, buildBidirectionalDocument({}, {1550e-9}).get(),
        nameOf(pairs), TraceStoreFormat, LONG {1});
    const auto pdf = scratch("refused.pdf");
    const auto run = runToolWithMessages("trace-print",
        {first.string(), "--reference", pairs.string(), "--out", pdf.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("pairs.trc: no fibre of single traces to draw as the reference"), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

} // namespace
