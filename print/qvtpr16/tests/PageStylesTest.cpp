/*
 * Prints small reports through the compressed, light and base engines onto a recording printer and
 * checks where their text landed. Each test installs the recorder in the shared print spooler,
 * drives an engine through BeginDocument, BeginPage, text output, EndPage and EndDocument, and
 * then reads the recorded drawing calls back as strings. A logical page is what the engine turns
 * with NewPage, a sheet is what the recorder stores, and most checks compare the two by x
 * positions. The spooler and the system's default printer outlive a test, so whatever is installed
 * or changed there has to be undone.
 */
#include "print/qvtpr16/CPrintComp.h"
#include "print/qvtpr16/CPrintLight.h"

#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace qvtp {
namespace {

// The spooler finds the recorder by this name, so the narrow strings given to m_printerName below
// must spell it identically.
constexpr char16_t kStylesRecorder[] = u"Styles Recorder";

// Registers a fresh recorder and hands back shared ownership of it, so its documents stay readable
// after the spooler has dropped it. The caller has to uninstall it by name.
std::shared_ptr<RecordingPrinter> installStylesRecorder()
{
    PageFormat format;
    format.m_dpi = 200;
    format.m_margins = QMarginsF(5, 5, 5, 5);
    auto printer = std::make_shared<RecordingPrinter>(kStylesRecorder, format);
    PrintSpooler::instance().install(printer);
    return printer;
}

// The x of the first text call that shows `text`; -1 when none does.
int textXOf(const RecordedPage& page, const std::string& text)
{
    // A recorded text call starts with its position, as in: text 51,108.15 "Heading A". Skipping
    // the five characters of "text " leaves atoi at the x, and it stops at the comma, giving 51.
    // The closing quote is part of the search, so "page 1" does not match a text "page 10".
    for (const auto& call : page.m_calls) {
        if (call.rfind("text ", 0) == 0 && call.find("\"" + text + "\"") != std::string::npos)
            return std::atoi(call.c_str() + 5);
    }
    return -1;
}

// Matches the beginning of a quoted text only, without its closing quote, so a label can be found
// whatever follows it.
bool showsText(const RecordedPage& page, const std::string& text)
{
    return std::any_of(page.m_calls.begin(), page.m_calls.end(),
        [&](const std::string& call) { return call.find("\"" + text) != std::string::npos; });
}

class CompressedStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_printer = installStylesRecorder();
        m_target.m_printerName = "Styles Recorder";
        m_engine.SetJob(&m_target);
    }
    void TearDown() override { PrintSpooler::instance().uninstall(kStylesRecorder); }

    // A report of `pages` logical pages, each showing "page N", its page breaks inside one content
    // item; the origin of each logical page as it was drawn.
    std::vector<POINT> Print(int pages)
    {
        std::vector<POINT> origins;
        m_engine.SetMeasureOnly(0);
        EXPECT_EQ(m_engine.BeginDocument("compressed"), 1);
        for (int slot : { 0, 2 })
            m_engine.CreateReportFont(slot, "ARIAL", 0, 10, 400, 0, 0, 1.0);
        m_engine.SetPageHeaderFooter(1, 1);
        m_engine.SetReportTitle("COMPRESSED REPORT");
        m_engine.BeginPage();
        m_engine.SetItemFinished(0);
        // BeginPage has already opened the first logical page, so NewPage runs only from the
        // second on. The origin is read after the turn, because it belongs to the half being drawn
        // now.
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                m_engine.NewPage();
            origins.push_back(m_engine.PageOrigin());
            m_engine.SetPosition(600, 3000);
            m_engine.ClearLine();
            m_engine.AppendText(("page " + std::to_string(page)).c_str());
            m_engine.PrintLine(0, kAlignLeft, 600, 4000, 1);
        }
        // The item is marked finished only after the last logical page, so both page turns of a
        // three-page report fall inside an unfinished item.
        m_engine.SetItemFinished(1);
        m_engine.EndPage();
        m_engine.EndDocument();
        return origins;
    }

    // The pages of the latest recorded document, or an empty list when none was recorded, so that
    // a size check fails instead of back() being called on an empty list.
    std::vector<RecordedPage> Sheets() const
    {
        auto documents = m_printer->documents();
        return documents.empty() ? std::vector<RecordedPage>() : documents.back().m_pages;
    }

    std::shared_ptr<RecordingPrinter> m_printer;
    PrintTarget m_target;
    CPrintComp m_engine { 1 };
};

// Three logical pages need two sheets: pages 1 and 2 share the first, page 3 has the second to
// itself.
TEST_F(CompressedStyle, ThreePagesGoOnTwoSheetsTheThirdAloneOnTheLeft)
{
    const auto origins = Print(3);
    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(showsText(sheets[0], "page 1"));
    EXPECT_TRUE(showsText(sheets[0], "page 2"));
    EXPECT_TRUE(showsText(sheets[1], "page 3"));
    const double width = sheets[0].m_size.width();
    // Origins are compared as shares of the sheet's width, with two pixels of tolerance turned
    // into the same unit. The halves start at 0.0225 and 0.4905, so they lie 0.468 of the width
    // apart.
    ASSERT_EQ(origins.size(), 3u);
    // Within the pixels the truncations of the sheet's layout take.
    EXPECT_NEAR(origins[0].x / width, 0.0225, 2.0 / width);
    EXPECT_NEAR(origins[1].x / width, 0.4905, 2.0 / width);
    EXPECT_EQ(origins[2].x, origins[0].x);
    // Both texts are printed at the same page position, 600, so their distance on the sheet must
    // equal the distance between the two origins. A difference would mean that the scale changed
    // between the halves.
    EXPECT_EQ(textXOf(sheets[0], "page 2") - textXOf(sheets[0], "page 1"), origins[1].x - origins[0].x)
        << "only the origin differs between the halves";
    EXPECT_EQ(textXOf(sheets[1], "page 3"), textXOf(sheets[0], "page 1"));
}

TEST_F(CompressedStyle, HeaderAndFooterComeOncePerSheetAcrossItsWidth)
{
    Print(3);
    const auto sheets = Sheets();
    ASSERT_EQ(sheets.size(), 2u);
    for (const auto& sheet : sheets) {
        // The first sheet carries two logical pages, so a header drawn once per logical page would
        // be counted twice here.
        const auto count = std::count_if(sheet.m_calls.begin(), sheet.m_calls.end(),
            [](const std::string& call) { return call.find("\"COMPRESSED REPORT\"") != std::string::npos; });
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(showsText(sheet, "Signature  :"));
        // The date field is right-aligned at the doubled right margin: in the sheet's right half.
        EXPECT_GT(textXOf(sheet, "Date  :  _____________________________"), sheet.m_size.width() / 2);
    }
    EXPECT_FALSE(showsText(sheets[0], "Page")) << "the compressed style shows no page count";
}

TEST_F(CompressedStyle, TextIsHalfTheNormalSize)
{
    // Two engines hold a document open on the same printer at once, one normal and one compressed,
    // with the same font request, so only the style can make their line heights differ.
    CPrintUser normal(1);
    normal.SetJob(&m_target);
    ASSERT_EQ(normal.BeginDocument("normal"), 1);
    normal.CreateReportFont(0, "ARIAL", 0, 10, 400, 0, 0, 1.0);
    ASSERT_EQ(m_engine.BeginDocument("compressed"), 1);
    m_engine.CreateReportFont(0, "ARIAL", 0, 10, 400, 0, 0, 1.0);
    const int normalHeight = normal.GetLineHeight(0);
    const int compressedHeight = m_engine.GetLineHeight(0);
    // The tolerance is a twentieth of the normal height: a normal line of 100 units accepts 45 to
    // 55 for the compressed one.
    EXPECT_NEAR(compressedHeight, normalHeight / 2, normalHeight / 20)
        << "line heights are in page units of a full-height page";
    // Nothing was drawn, so both documents are abandoned rather than ended.
    normal.AbortDocument();
    m_engine.AbortDocument();
}

// The light style: the title page alone on its sheet, then columns of items, the left half of a
// sheet and then its right half, and on to the next sheet's left half.
TEST(LightStyle, TheTitlePageIsAloneAndItemColumnsFillLeftThenRightHalves)
{
    const auto printer = installStylesRecorder();
    PrintTarget target;
    target.m_printerName = "Styles Recorder";
    CPrintLight engine(1, 1);
    engine.SetJob(&target);
    ASSERT_EQ(engine.BeginDocument("light"), 1);
    for (int slot : { 0, 2 })
        engine.CreateReportFont(slot, "ARIAL", 0, 10, 400, 0, 0, 1.0);
    engine.SetPageHeaderFooter(1, 1);
    engine.SetReportTitle("LIGHT REPORT");
    auto show = [&](const std::string& text) {
        engine.SetPosition(600, 3000);
        engine.ClearLine();
        engine.AppendText(text.c_str());
        engine.PrintLine(0, kAlignLeft, 600, 4000, 1);
    };
    engine.BeginPage();
    show("title page");
    engine.EndPage();
    // The title page flag is cleared between EndPage and the next BeginPage, so the items start on
    // a sheet of their own.
    engine.Sheet()->SetTitlePage(0);
    engine.BeginPage();
    engine.ScaleForItems();
    // Items 1 and 2 fill the halves of the second sheet and item 3 opens the third, which together
    // with the title page makes three sheets. Each item is counted after it is shown and before
    // the next NewPage.
    for (int item = 1; item <= 3; ++item) {
        if (item > 1)
            engine.NewPage();
        show("item " + std::to_string(item));
        engine.Sheet()->CountLightItem();
    }
    engine.EndPage();
    engine.EndDocument();
    // Uninstalling comes before the checks because a failed ASSERT leaves the test at once and
    // would keep the recorder installed for later tests.
    PrintSpooler::instance().uninstall(kStylesRecorder);
    const auto documents = printer->documents();
    ASSERT_EQ(documents.size(), 1u);
    const auto& sheets = documents[0].m_pages;
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_TRUE(showsText(sheets[0], "title page"));
    EXPECT_TRUE(showsText(sheets[0], "LIGHT REPORT"));
    EXPECT_FALSE(showsText(sheets[0], "item 1"));
    const int half = sheets[1].m_size.width() / 2;
    // textXOf gives -1 for a missing text, which would pass a "less than half" check; for item 1
    // and item 3 this comparison therefore shows the side, not the presence.
    EXPECT_LT(textXOf(sheets[1], "item 1"), half);
    EXPECT_GT(textXOf(sheets[1], "item 2"), half);
    EXPECT_TRUE(showsText(sheets[1], "LIGHT REPORT")) << "the first sheet of items has the header";
    EXPECT_LT(textXOf(sheets[2], "item 3"), half) << "a new sheet starts in its left half";
    EXPECT_FALSE(showsText(sheets[2], "LIGHT REPORT"));
}

// The base engine prints on the printer the system profile names as "name,driver,port".
TEST(ProfilePrinter, TheBaseEnginePrintsOnTheProfilesDefaultPrinter)
{
    const auto printer = installStylesRecorder();
    // The first call, with no buffer, only reports the length needed, terminator included; the
    // second fills a string of that length. The name is kept so that the user's default can be put
    // back at the end.
    DWORD size = 0;
    GetDefaultPrinterW(nullptr, &size);
    std::u16string before(size, u'\0');
    GetDefaultPrinterW(before.data(), &size);
    ASSERT_TRUE(SetDefaultPrinterW(kStylesRecorder));
    {
        // No SetJob is called, so the engine has only the default printer to go by. The inner
        // scope destroys it before that default is restored.
        CPrint engine;
        ASSERT_EQ(engine.BeginDocument("profile"), 1);
        engine.BeginPage();
        engine.ClearLine();
        engine.AppendText("on the default printer");
        engine.PrintLine(0, kAlignLeft, 0, 0, 1);
        engine.EndPage();
        engine.EndDocument();
    }
    SetDefaultPrinterW(before.c_str());
    PrintSpooler::instance().uninstall(kStylesRecorder);
    const auto documents = printer->documents();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(showsText(documents[0].m_pages.at(0), "on the default printer"));
}

} // namespace
} // namespace qvtp
