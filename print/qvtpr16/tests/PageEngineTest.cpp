#include "print/qvtpr16/CPrintUser.h"

#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace qvtp {
namespace {

constexpr char16_t kRecorder[] = u"Report Recorder";

// A recording printer of 100 dpi on A4, the engine printing to it with the report fonts.
class PageEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 100;
        format.m_margins = QMarginsF(5, 5, 5, 5);
        m_printer = std::make_shared<RecordingPrinter>(kRecorder, format);
        PrintSpooler::instance().install(m_printer);
        m_target.m_printerName = "Report Recorder";
        m_engine.SetJob(&m_target);
    }
    void TearDown() override { PrintSpooler::instance().uninstall(kRecorder); }

    void Begin(int measureOnly)
    {
        m_engine.SetMeasureOnly(measureOnly);
        ASSERT_EQ(m_engine.BeginDocument("report"), 1);
        for (int slot = 0; slot < kFontSlots; ++slot)
            m_engine.CreateReportFont(slot, "ARIAL", 0, slot == 4 ? 12 : 10, slot == 4 ? 700 : 400, 0, 0, 1.0);
        m_engine.SetMargin(kMarginLeft, 500);
        m_engine.SetMargin(kMarginRight, 9500);
        m_engine.SetMargin(kMarginTop, 800);
        m_engine.SetMargin(kMarginBottom, 9100);
        m_engine.BeginPage();
    }

    void End()
    {
        m_engine.EndPage();
        m_engine.EndDocument();
    }

    // A table of a heading and `rows` rows of two columns.
    void Table(int rows)
    {
        m_engine.CreateTable(600, m_engine.GetY(kPageUnits), 0, rows + 1, 2, 1);
        m_engine.SetCellText(1, 1, -1, kAlignLeft, 1, "Heading A");
        m_engine.SetCellText(1, 2, -1, kAlignLeft, 1, "Heading B");
        for (int r = 2; r <= rows + 1; ++r) {
            m_engine.SetCellText(r, 1, -1, kAlignLeft, 1, ("row " + std::to_string(r - 1)).c_str());
            m_engine.SetCellText(r, 2, -1, kAlignRight, 1, "value");
        }
        m_engine.PrintTable(1);
    }

    std::vector<RecordedPage> Pages() const
    {
        auto documents = m_printer->documents();
        return documents.empty() ? std::vector<RecordedPage>() : documents.back().m_pages;
    }

    static bool Shows(const RecordedPage& page, const std::string& text)
    {
        return std::any_of(page.m_calls.begin(), page.m_calls.end(),
            [&](const std::string& call) { return call.find("\"" + text + "\"") != std::string::npos; });
    }

    std::shared_ptr<RecordingPrinter> m_printer;
    PrintTarget m_target;
    CPrintUser m_engine { 1 };
};

TEST_F(PageEngine, PageToDeviceLandsOnePixelLowerOnAnExactProduct)
{
    Begin(1);
    // The recorder's printable width is 787 pixels: 9000 × 787 × 0.0001 = 708.3.
    EXPECT_EQ(m_engine.PageToDeviceX(10000), 786);
    EXPECT_EQ(m_engine.DeviceToPageX(787), 10000);
}

TEST_F(PageEngine, ATableLongerThanAPageContinuesWithItsHeadingRepeated)
{
    Begin(0);
    Table(60);
    End();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Shows(pages[0], "Heading A"));
    EXPECT_TRUE(Shows(pages[0], "row 1"));
    EXPECT_TRUE(Shows(pages[1], "Heading A")) << "the heading is repeated on the continuation";
    EXPECT_TRUE(Shows(pages[1], "row 60"));
    EXPECT_FALSE(Shows(pages[1], "row 1"));
}

TEST_F(PageEngine, TheMeasuringRunCountsThePagesTheRealRunPrints)
{
    Begin(1);
    Table(60);
    End();
    const int counted = m_engine.GetPageTotal();
    Begin(0);
    Table(60);
    End();
    EXPECT_EQ(counted, 2);
    EXPECT_EQ(Pages().size(), 2u);
}

// The original turned pages for ever on a row that no empty page can hold.
TEST_F(PageEngine, ARowTallerThanAnEmptyPagePrintsClippedOnItsOwnPage)
{
    Begin(0);
    m_engine.CreateTable(600, m_engine.GetY(kPageUnits), 0, 2, 1, 0);
    m_engine.SetCellText(1, 1, -1, kAlignLeft, 1, "before");
    std::string tall;
    for (int i = 0; i < 120; ++i)
        tall += "w ";
    // One word a line in a narrow column: 120 lines, more than a page holds.
    m_engine.SetColumnWidth(1, 200);
    m_engine.SetCellText(2, 1, -1, kAlignFlow, 1, tall.c_str());
    m_engine.PrintTable(1);
    End();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Shows(pages[0], "before"));
    EXPECT_TRUE(Shows(pages[1], "w "));
    EXPECT_FALSE(Shows(pages[0], "w "));
}

TEST_F(PageEngine, TheFooterShowsThePageOfTheCountedTotal)
{
    Begin(1);
    Table(60);
    End();
    const int total = m_engine.GetPageTotal();
    m_engine.SetPageHeaderFooter(1, 1);
    m_engine.SetPageTotal(total);
    m_engine.SetMeasureOnly(0);
    ASSERT_EQ(m_engine.BeginDocument("report"), 1);
    m_engine.SetPageNumber(1);
    for (int slot = 0; slot < kFontSlots; ++slot)
        m_engine.CreateReportFont(slot, "ARIAL", 0, 10, 400, 0, 0, 1.0);
    m_engine.BeginPage();
    Table(60);
    End();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(Shows(pages[0], "Page 1 / 2"));
    EXPECT_TRUE(Shows(pages[1], "Page 2 / 2"));
    EXPECT_TRUE(Shows(pages[0], "Rera M. P. Devices Inc."));
}

TEST_F(PageEngine, ALeftLineTooWideWithEllipsisEndsInThreeDots)
{
    Begin(0);
    m_engine.SetEllipsis(1);
    m_engine.AppendText("A very long line of text that cannot fit between these two bounds");
    m_engine.PrintLine(0, kAlignLeft, 2000, 4000, 0);
    const std::string line = m_engine.LineText();
    End();
    ASSERT_GE(line.size(), 3u);
    EXPECT_EQ(line.substr(line.size() - 3), "...");
    EXPECT_EQ(line.substr(0, 10), "A very lon");
    EXPECT_LT(line.size(), 60u);
}

TEST_F(PageEngine, CellTextsOf255CharactersOrMoreAreCut)
{
    Begin(1);
    m_engine.CreateTable(600, 1000, 0, 1, 1, 0);
    m_engine.SetCellText(1, 1, -1, -1, 1, std::string(300, 'x').c_str());
    EXPECT_EQ(m_engine.WorkingTable().cell(0, 0).m_lines[0], std::string(251, 'x') + "...");
    End();
}

TEST_F(PageEngine, JoiningARowMovesItAndTheRowsBelowUpOneLine)
{
    Begin(1);
    m_engine.CreateTable(600, 1000, 0, 3, 1, 0);
    auto lines = [&] {
        std::vector<int> result;
        for (const auto& edge : m_engine.WorkingTable().m_rowEdges)
            result.push_back(edge.m_line);
        return result;
    };
    EXPECT_EQ(lines(), (std::vector<int> { 0, 2, 4, 6 }));
    m_engine.SetRowJoined(2, 1);
    EXPECT_EQ(lines(), (std::vector<int> { 0, 1, 3, 5 }));
    End();
}

} // namespace
} // namespace qvtp

namespace qvtp {
namespace {

// The texts of a page, each with its device position, in drawing order.
std::vector<std::string> Texts(const RecordedPage& page)
{
    std::vector<std::string> texts;
    for (const auto& call : page.m_calls) {
        if (call.rfind("text ", 0) == 0)
            texts.push_back(call.substr(0, call.find(" font=")));
    }
    return texts;
}

// Fixed metrics: 10-point Arial on the 100 dpi recorder is a line of 89 page units of its 1129
// pixels, a row two lines (about 20 pixels); cells start at the table's x + the inset (650 of 787
// pixels: 51), the second column at half the width to the right margin, right-aligned values end
// at the column's edge less the inset. Row 7 would pass the bottom margin of 2000: the
// continuation starts one line below the top margin (10 pixels lower) with the heading again.
TEST_F(PageEngine, ATableCutOverTwoPagesIsRecordedAsThisGolden)
{
    Begin(0);
    m_engine.SetMargin(kMarginBottom, 2000);
    Table(8);
    End();
    const auto pages = Pages();
    ASSERT_EQ(pages.size(), 2u);
    const std::vector<std::string> first = {
        "text 51,108.15 \"Heading A\"", "text 401,108.15 \"Heading B\"",
        "text 51,128.15 \"row 1\"", "text 721,128.15 \"value\"",
        "text 51,148.15 \"row 2\"", "text 721,148.15 \"value\"",
        "text 51,167.15 \"row 3\"", "text 721,167.15 \"value\"",
        "text 51,187.15 \"row 4\"", "text 721,187.15 \"value\"",
        "text 51,207.15 \"row 5\"", "text 721,207.15 \"value\"",
        "text 51,227.15 \"row 6\"", "text 721,227.15 \"value\"",
    };
    const std::vector<std::string> second = {
        "text 51,118.15 \"Heading A\"", "text 401,118.15 \"Heading B\"",
        "text 51,138.15 \"row 7\"", "text 721,138.15 \"value\"",
        "text 51,158.15 \"row 8\"", "text 721,158.15 \"value\"",
    };
    EXPECT_EQ(Texts(pages[0]), first);
    EXPECT_EQ(Texts(pages[1]), second);
}

} // namespace
} // namespace qvtp

namespace qvtp {
namespace {

constexpr char16_t kThermal[] = u"LTP1245 Recorder";

// The narrow thermal printer, known by "LTP1245" in its name: the header on the first page only,
// the footer in its own layout on the last page only.
class ThermalPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 100;
        m_printer = std::make_shared<RecordingPrinter>(kThermal, format);
        PrintSpooler::instance().install(m_printer);
        m_target.m_printerName = "LTP1245 Recorder";
    }
    void TearDown() override { PrintSpooler::instance().uninstall(kThermal); }

    // A measuring run, then the real one, of a report of `pages` pages.
    std::vector<RecordedPage> Print(int pages)
    {
        CPrintUser engine(1);
        engine.SetJob(&m_target);
        for (int measure : { 1, 0 }) {
            engine.SetMeasureOnly(measure);
            EXPECT_EQ(engine.BeginDocument("thermal"), 1);
            for (int slot : { 0, 2, 7 })
                engine.CreateReportFont(slot, "ARIAL", 0, 8, 400, 0, 0, 1.0);
            engine.SetPageHeaderFooter(1, 1);
            engine.SetReportTitle("THERMAL REPORT");
            if (!measure)
                engine.SetPageNumber(1);
            engine.BeginPage();
            for (int page = 1; page < pages; ++page)
                engine.NewPage();
            engine.EndPage();
            engine.EndDocument();
        }
        EXPECT_TRUE(engine.IsThermal());
        auto documents = m_printer->documents();
        return documents.empty() ? std::vector<RecordedPage>() : documents.back().m_pages;
    }

    static bool Shows(const RecordedPage& page, const std::string& text)
    {
        return std::any_of(page.m_calls.begin(), page.m_calls.end(),
            [&](const std::string& call) { return call.find("\"" + text) != std::string::npos; });
    }

    std::shared_ptr<RecordingPrinter> m_printer;
    PrintTarget m_target;
};

TEST_F(ThermalPages, AThreePageReportHasTheHeaderFirstAndTheFooterLast)
{
    const auto pages = Print(3);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(Shows(pages[0], "THERMAL REPORT"));
    EXPECT_FALSE(Shows(pages[0], "Signature"));
    EXPECT_FALSE(Shows(pages[1], "THERMAL REPORT"));
    EXPECT_FALSE(Shows(pages[1], "Signature"));
    EXPECT_FALSE(Shows(pages[2], "THERMAL REPORT"));
    EXPECT_TRUE(Shows(pages[2], "Signature : ______________"));
    EXPECT_TRUE(Shows(pages[2], "Date       : _______________"));
    EXPECT_FALSE(Shows(pages[2], "Page")) << "no page count on the roll";
}

// The footer's date field by the page's rule: this library's pages are dated only when signed and
// get a line to sign on otherwise; the report printer's are dated with the day they are printed,
// in the user's short form, signed or not. Without the footer a normal page has no date; the
// thermal roll keeps the report printer's date under a blank label.
TEST_F(ThermalPages, TheFootersDateFollowsThePagesRule)
{
    PageFormat format;
    format.m_dpi = 100;
    format.m_margins = QMarginsF(5, 5, 5, 5);
    const auto normal = std::make_shared<RecordingPrinter>(kRecorder, format);
    PrintSpooler::instance().install(normal);
    const auto day = std::chrono::year_month_day {std::chrono::year(2026), std::chrono::March, std::chrono::day(14)};
    const std::string shortForm = QLocale().toString(QDate(2026, 3, 14), QLocale::ShortFormat).toStdString();
    struct Case {
        bool m_thermal;
        int m_dated;
        int m_footer;
        int m_signed;
        std::string m_field; // empty: no date at all
    };
    const Case cases[] = {
        {false, 0, 1, 0, "Date  :  _____________________________"},
        {false, 0, 1, 1, "Date  :  March 14, 2026"},
        {false, 0, 0, 1, "      :  March 14, 2026"},
        {false, 0, 0, 0, ""},
        {true, 0, 1, 0, "Date       : _______________"},
        {true, 0, 1, 1, "Date :  March 14, 2026"},
        {false, 1, 1, 0, "Date : " + shortForm},
        {false, 1, 1, 1, "Date : " + shortForm},
        {false, 1, 0, 1, ""},
        {true, 1, 1, 0, "Date : " + shortForm},
        {true, 1, 0, 0, "     : " + shortForm},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.m_thermal ? "thermal" : "normal") + " dated " + std::to_string(c.m_dated)
            + " footer " + std::to_string(c.m_footer) + " signed " + std::to_string(c.m_signed));
        PrintTarget target;
        target.m_printerName = c.m_thermal ? "LTP1245 Recorder" : "Report Recorder";
        CPrintUser engine(c.m_footer);
        engine.SetJob(&target);
        engine.SetFooterDay(day);
        engine.SetDatedFooter(c.m_dated);
        engine.SetSignature(c.m_signed, "");
        for (int measure : {1, 0}) {
            engine.SetMeasureOnly(measure);
            ASSERT_EQ(engine.BeginDocument("dated"), 1);
            for (int slot = 0; slot < kFontSlots; ++slot)
                engine.CreateReportFont(slot, "ARIAL", 0, 10, 400, 0, 0, 1.0);
            engine.SetPageHeaderFooter(0, 1);
            engine.BeginPage();
            engine.EndPage();
            engine.EndDocument();
        }
        const auto recorded = (c.m_thermal ? m_printer : normal)->documents();
        ASSERT_FALSE(recorded.empty());
        const auto& page = recorded.back().m_pages.at(0);
        const auto dated = std::find_if(page.m_calls.begin(), page.m_calls.end(), [](const std::string& call) {
            return call.find("2026") != std::string::npos || call.find("Date ") != std::string::npos
                || call.find(" : ") != std::string::npos;
        });
        if (c.m_field.empty()) {
            EXPECT_EQ(dated, page.m_calls.end()) << *dated;
            continue;
        }
        EXPECT_TRUE(Shows(page, c.m_field)) << (dated == page.m_calls.end() ? std::string("no date") : *dated);
    }
    PrintSpooler::instance().uninstall(kRecorder);
}

TEST_F(ThermalPages, AOnePageReportHasBoth)
{
    const auto pages = Print(1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(Shows(pages[0], "THERMAL REPORT"));
    EXPECT_TRUE(Shows(pages[0], "Signature : ______________"));
}

} // namespace
} // namespace qvtp

namespace qvtp {
namespace {

// The report printer's frames keep a title wider than the frame inside it: from the frame's left
// edge, shortened with "..."; this library's titles stay centred as they are.
TEST_F(PageEngine, ATitleWiderThanItsFrameIsShortenedWithinTheFrameWhenAsked)
{
    const std::string title(120, 'w');
    for (bool within : { false, true }) {
        m_engine.SetTitleWithinFrame(within);
        Begin(0);
        m_engine.DrawSectionFrame(1000, 2000, 3000, 500, title.c_str(), 4, 0);
        End();
        const auto pages = Pages();
        ASSERT_EQ(pages.size(), 1u);
        std::string shown;
        for (const auto& call : pages[0].m_calls)
            if (call.starts_with("text ") && call.find("www") != std::string::npos)
                shown += call + "\n";
        EXPECT_EQ(shown.find("...") != std::string::npos, within) << shown;
        EXPECT_EQ(shown.find(title) != std::string::npos, !within) << shown;
    }
}

} // namespace
} // namespace qvtp
