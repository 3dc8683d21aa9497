// The text sizes of each report style read back from the PDF that trace-print writes: the sheet's
// header and footer at the normal report's size in every style, the compressed body at half the
// normal one, the multi-trace blocks' titles at their full size and their tables at 13 points of
// the halved scale; the graphs' labels as the drawing window scales them, and the compressed
// graph's distance labels inside its frame.

#include "app/SheetPress/tests/ReportReadBack.h"
#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"
#include "platform/testing/TestFiles.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <regex>

using namespace transcoder_test;
using namespace tool_test;
using report_test::PdfWord;

namespace {

// A font of P points is P × 8 pixels of the PDF printer's 600 dpi (whole pixels per point), 0.96
// of P on paper; poppler's word box is as tall as the font.
constexpr double kPrintedPoint = 8.0 / (600.0 / 72.0);

// The graph's labels: 8 units of its 500-unit drawing window, which spans 0.43 of the page's
// height, in every style but the normal one (16).
double labelSize(double pageHeight)
{
    return 8.0 * 0.43 * pageHeight / 500.0;
}

const char* const kLevelLabel = "[0-9]+\\.[0-9][0-9]";

struct SizeCase {
    const char* m_style;
    const char* m_word; // a regular expression
    double m_points;    // the font's size in points of the style's scale; 0 for the graph's labels
    const char* m_what;
};

const SizeCase kCases[] = {
    {"normal", "report", 20.0, "the header"},
    {"normal", "Signature", 10.0, "the footer"},
    {"normal", "Wavelength", 10.0, "the body"},
    {"compressed", "report", 20.0, "the sheet's header: 40 points of the halved scale"},
    {"compressed", "Signature", 10.0, "the sheet's footer: 20 points of the halved scale"},
    {"compressed", "Wavelength", 5.0, "the body: 10 points of the halved scale, below 6 as the style has it"},
    {"compressed", "Job", 6.0, "a frame's title: 12 points of the halved scale"},
    {"compressed", kLevelLabel, 0.0, "the graph's labels"},
    {"light", "report", 20.0, "the sheet's header"},
    {"light", "Signature", 10.0, "the sheet's footer: 20 points of the halved scale"},
    {"light", "first\\.sor", 12.0, "a block's title"},
    {"light", "Average", 6.5, "a block's table: 13 points of the halved scale"},
    {"light", kLevelLabel, 0.0, "the graph's labels"},
};

double medianHeight(const std::vector<PdfWord>& words, const std::string& pattern)
{
    const std::regex word(pattern);
    std::vector<double> heights;
    for (const auto& w : words)
        if (w.m_page == 0 && std::regex_match(w.m_text, word))
            heights.push_back(w.m_y1 - w.m_y0);
    if (heights.empty())
        return 0.0;
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return heights[heights.size() / 2];
}

bool darkRule(const QImage& page, int y, int x0, int x1)
{
    int dark = 0;
    for (int x = x0; x < x1; ++x)
        dark += qGray(page.pixel(x, y)) < 100;
    return x1 > x0 && dark > (x1 - x0) * 9 / 10;
}

class StyleSizes : public ConverterTest {
protected:
    std::filesystem::path Print(const std::string& style)
    {
        const auto file = scratch("first.sor");
        if (!std::filesystem::exists(file))
            duve::testing::writeWholeFile(file, foreignSorFile(SyntheticTrace {}, ForeignFileValues {}));
        const auto pdf = scratch(style + ".pdf");
        const auto run = runTool("trace-print", {file.string(), "--style", style, "--out", pdf.string()});
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return pdf;
    }
};

TEST_F(StyleSizes, EachStylePrintsItsTextsAtTheirSizes)
{
    for (const char* style : {"normal", "compressed", "light"}) {
        SCOPED_TRACE(style);
        const auto pdf = Print(style);
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        const auto pages = report_test::ReadPages(pdf, m_scratch);
        ASSERT_FALSE(pages.empty());
        for (const auto& c : kCases) {
            if (std::string(c.m_style) != style)
                continue;
            const double expected = c.m_points > 0.0 ? c.m_points * kPrintedPoint : labelSize(pages.front().height());
            EXPECT_NEAR(medianHeight(words, c.m_word), expected, 0.03 * expected + 0.05) << c.m_what;
        }
    }
}

// The frame's bottom rule runs below the distance labels, not through them.
TEST_F(StyleSizes, TheCompressedGraphsDistanceLabelsStandAboveItsFrame)
{
    const auto pdf = Print("compressed");
    const auto words = report_test::ReadWords(pdf);
    if (words.empty())
        GTEST_SKIP() << "poppler's tools are not installed";
    const auto pages = report_test::ReadPages(pdf, m_scratch);
    ASSERT_FALSE(pages.empty());
    // The distance axis's unit: the "m" or "km" ending a line of whole numbers.
    const std::regex whole("[0-9]+");
    const auto unit = std::find_if(words.begin(), words.end(), [&](const PdfWord& w) {
        return w.m_page == 0 && (w.m_text == "m" || w.m_text == "km")
            && std::count_if(words.begin(), words.end(),
                   [&](const PdfWord& label) {
                       return label.m_page == 0 && std::fabs(label.m_y0 - w.m_y0) < 1.0 && label.m_x1 < w.m_x0
                           && std::regex_match(label.m_text, whole);
                   })
            >= 2;
    });
    ASSERT_NE(unit, words.end()) << "the distance axis's unit";
    double left = unit->m_x0;
    for (const auto& w : words)
        if (w.m_page == 0 && std::regex_match(w.m_text, std::regex(kLevelLabel)))
            left = std::min(left, w.m_x0);
    const QImage& page = pages.front();
    const int x0 = static_cast<int>(left);
    const int x1 = static_cast<int>(unit->m_x1);
    for (int y = static_cast<int>(std::ceil(unit->m_y0)); y < static_cast<int>(std::floor(unit->m_y1)); ++y)
        EXPECT_FALSE(darkRule(page, y, x0, x1)) << "a rule through the labels at " << y << " pt";
    bool below = false;
    for (int y = static_cast<int>(std::floor(unit->m_y1)); y < static_cast<int>(unit->m_y1) + 20 && !below; ++y)
        below = darkRule(page, y, x0, x1);
    EXPECT_TRUE(below) << "the frame's bottom rule under the labels";
}

} // namespace
