// Print jobs through the print application as the main program drives it: the states posted to
// its window, what reaches the printer in each report style, and the jobs that print nothing.

#include "ReportFixture.h"

#include "app/SheetPress/CPrintApp.h"
#include "app/SheetPress/ReportCalls.h"

#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <regex>
#include <condition_variable>
#include <mutex>

#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/win/GuiThread.h"
#include "platform/win/WinApi.h"

namespace shp_test {
namespace {

using namespace shp;

// Leaves every message to the default handling. The states are read from the queue by States(),
// not here, so this procedure needs no cases of its own.
LRESULT hostProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Holds a message-only window and a print application for one test. A test changes m_options
// first, then calls Print() and compares States() and the recorder's documents.
class PrintJobs : public ReportTest {
protected:
    // The base goes first: it installs the recording printer and puts its name into m_options,
    // which Print() later hands to the application.
    void SetUp() override
    {
        ReportTest::SetUp();
        GuiThread::ensureApplication();
        WNDCLASSW windowClass {};
        windowClass.lpfnWndProc = hostProcedure;
        windowClass.lpszClassName = u"SheetPressHost";
        // The result is not looked at, since SetUp registers the same class name again before each
        // test.
        RegisterClassW(&windowClass);
        // A child of HWND_MESSAGE is never shown and gets no broadcasts, so what reaches it is
        // mainly what the application posts.
        m_host = CreateWindowExW(0, u"SheetPressHost", u"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        // The second value selects the item; a 0 there leaves it in the list but unselected. Tests
        // that want another list flush this one first.
        for (int id : { 1, 3, 6 })
            m_options.AddPrintContentItem({ id, 1 });
        m_app = std::make_unique<CPrintApp>();
    }
    // The application goes before the window it posts to and before the base uninstalls the
    // printer it prints on.
    void TearDown() override
    {
        m_app.reset();
        DestroyWindow(m_host);
        ReportTest::TearDown();
    }

    // Drains the queue of the calling thread and returns the states posted to the host window
    // since the last call, oldest first. The message number itself is the state. Messages for
    // other windows are removed and dropped. It has to run on the thread that created the window,
    // because a queue belongs to its thread.
    std::vector<int> States()
    {
        std::vector<int> states;
        MSG message {};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (message.hwnd == m_host)
                states.push_back(int(message.message));
        return states;
    }

    // Registers, hands over the documents, prints one job and waits for it.
    void Print(const std::vector<ComPtr<ITraceStore>>& documents)
    {
        // Registration has to come before the documents: SetDuveGateway returns 0 on an
        // unregistered application. A failed ASSERT leaves this helper only, and the calling test
        // goes on.
        ASSERT_EQ(m_app->RegisterPrint(m_host, &m_options), 1);
        CDuveGateway gateway;
        int n = 0;
        // The documents are named by their place from 1, so the first is F1.trc and the second
        // F2.trc.
        for (const auto& document : documents)
            gateway.m_documents.emplace_back(document.get(), "F" + std::to_string(++n) + ".trc");
        ASSERT_EQ(m_app->SetDuveGateway(gateway), 1);
        m_app->QueueJob(1, 1, {});
        // After the join the job has posted its states and finished its pages, so the caller can
        // read both without racing the print thread.
        m_app->JoinPrintThread();
    }

    HWND m_host = nullptr;
    std::unique_ptr<CPrintApp> m_app;
};

// The whole sequence is compared, so a missing, extra or misplaced state fails. An empty document
// list gives the same sequence without the three PS_PRINTING.
TEST_F(PrintJobs, AJobPostsPrintingForEachPassThenAllPrintedThenReady)
{
    Print({ MeasuredDocument({ 1310e-9, 1550e-9 }) });
    EXPECT_EQ(States(), (std::vector<int> { PS_READY, PS_PRINTING, PS_PRINTING, PS_PRINTING, PS_ALL_DONE, PS_READY }));
    ASSERT_EQ(m_printer->documents().size(), 1u);
    // The pages are copied into a local vector, which stays valid whatever becomes of the value
    // documents() returned.
    const auto pages = m_printer->documents()[0].m_pages;
    // A lower bound, because a wavelength may need more than one page.
    ASSERT_GE(pages.size(), 2u) << "each wavelength starts a page";
    EXPECT_EQ(m_app->GetPrintState(), PS_READY);
}

// Prints one pair with the A->B and B->A printing switched on. The page count is a lower bound of
// three, one for the merged pair and one for each direction.
TEST_F(PrintJobs, ABidirectionalDocumentPrintsItsPairThenBothDirections)
{
    // The items of SetUp are flushed before the longer list goes in; otherwise 1, 3 and 6 would be
    // asked for twice.
    m_options.FlushList(1);
    for (int id : { 1, 3, 6, 4 })
        m_options.AddPrintContentItem({ id, 1 });
    m_options.SetPrintABBA(1);
    Print({ MeasuredBidirectionalDocument(1550e-9) });
    const auto states = States();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states[states.size() - 2], PS_ALL_DONE);
    ASSERT_EQ(m_printer->documents().size(), 1u);
    EXPECT_GE(m_printer->documents()[0].m_pages.size(), 3u) << "the merged pair, then the A->B and B->A pages";
}

// No documents is not an error: the job ends with PS_ALL_DONE, unlike a content list with nothing
// selected, which ends in PS_COMPOSE_FAILED. No PS_PRINTING is posted and the printer gets no
// document.
TEST_F(PrintJobs, AnEmptyDocumentListEndsAsPrintedWithNoPage)
{
    for (int style : { 0, 2 }) {
        m_options.Setup().m_nPrintMode = style;
        // Print() registers the application, and an application that is registered refuses another
        // registration, so each style gets a fresh one.
        m_app = std::make_unique<CPrintApp>();
        Print({});
        // The second style can be compared with the full list as well, because States() removed
        // the first style's messages.
        EXPECT_EQ(States(), (std::vector<int> { PS_READY, PS_ALL_DONE, PS_READY })) << style;
        EXPECT_TRUE(m_printer->documents().empty()) << style;
    }
}

// With zero copies the job still composes the report but hands the printer no document, and it
// ends as a success.
TEST_F(PrintJobs, NoCopiesRunsOnlyTheMeasuringPass)
{
    m_options.SetNbOfCopies(0);
    Print({ MeasuredDocument({ 1550e-9 }) });
    EXPECT_TRUE(m_printer->documents().empty());
    const auto states = States();
    // Guards the index below: size() is unsigned, and size() - 2 would wrap round for a shorter
    // list.
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], PS_ALL_DONE);
    EXPECT_EQ(states.back(), PS_READY);
}

// The one item in the list has the selection value 0, so there is something to list but nothing to
// compose. The application still returns to PS_READY and can take another job.
TEST_F(PrintJobs, AContentListWithNothingSelectedFailsTheCompositionAndPrintsNothing)
{
    m_options.FlushList(1);
    m_options.AddPrintContentItem({ 3, 0 });
    Print({ MeasuredDocument({ 1550e-9 }) });
    const auto states = States();
    // The failure is looked for anywhere in the list; its exact place among the other states is
    // not fixed by this test.
    EXPECT_NE(std::find(states.begin(), states.end(), PS_COMPOSE_FAILED), states.end());
    EXPECT_EQ(states.back(), PS_READY);
    EXPECT_TRUE(m_printer->documents().empty()) << "the spooler document is aborted";
}

// Walks one application through unregistered, registered and unregistered again. A call returns 1
// when accepted and 0 when refused, and each expectation builds on the state the calls before it
// left.
TEST_F(PrintJobs, CallsRefusedInTheirStates)
{
    CDuveGateway gateway;
    EXPECT_EQ(m_app->SetDuveGateway(gateway), 0) << "before registration";
    EXPECT_EQ(m_app->StopPrint(), 0) << "not registered";
    ASSERT_EQ(m_app->RegisterPrint(m_host, &m_options), 1);
    // A different set of options with another printer, to show that a second registration is
    // refused while the first one holds.
    CPrintData other;
    other.Setup().m_strPrinterName = "Elsewhere";
    EXPECT_EQ(m_app->RegisterPrint(m_host, &other), 0) << "registered already";
    EXPECT_EQ(m_app->StopPrint(), 0) << "nothing prints";
    EXPECT_EQ(m_app->SetPrintOption(6, 1), 1);
    EXPECT_EQ(m_app->GetPrintOption(2), 2);
    // From here on the options are refused again, as the documents were before registration.
    EXPECT_EQ(m_app->UnregisterPrint(), 1);
    EXPECT_EQ(m_app->SetPrintOption(1, 1), 0);
    EXPECT_EQ(m_app->GetPrintState(), PS_UNREGISTERED);
}

// The three items of id 1, kept apart by those of id 11, make three logical pages. Two go on a
// sheet, so the second sheet is half filled: 3 / 2 rounds up to 2.
TEST_F(PrintJobs, CompressedPagesGoTwoToASheetAndCountSheets)
{
    m_options.Setup().m_nPrintMode = 1;
    m_options.FlushList(1);
    for (int id : { 1, 11, 1, 11, 1 })
        m_options.AddPrintContentItem({ id, 1 });
    Print({ MeasuredDocument({ 1550e-9 }) });
    ASSERT_EQ(m_printer->documents().size(), 1u);
    const auto pages = m_printer->documents()[0].m_pages;
    EXPECT_EQ(pages.size(), 2u) << "three logical pages on two sheets";
    // Built by a lambda called on the spot so that the text can be const. The line break after
    // each call keeps the pattern from matching across two separate texts.
    const std::string all = [&] {
        std::string text;
        for (const auto& page : pages)
            for (const auto& call : page.m_calls)
                text += call + "\n";
        return text;
    }();
    EXPECT_FALSE(std::regex_search(all, std::regex("Page [0-9]+ / [0-9]+")))
        << "the compressed footer shows no page number";
}

// Nine traces at four a sheet need 9 / 4 rounded up, 3 sheets, and the cover makes 4. The total in
// the footer therefore counts the cover.
TEST_F(PrintJobs, MultiTraceSheetsWithACoverPage)
{
    m_options.Setup().m_nPrintMode = 2;
    m_options.Setup().m_bCoverPage = 1;
    m_options.Setup().m_nTracesPerSheet = 4;
    m_options.Setup().m_nMultiTraceContent = 1;
    std::vector<ComPtr<ITraceStore>> documents;
    // Nine documents with one wavelength each, which makes nine traces in the report.
    for (int i = 0; i < 9; ++i)
        documents.push_back(MeasuredDocument({ 1550e-9 }));
    Print(documents);
    ASSERT_EQ(m_printer->documents().size(), 1u);
    const auto pages = m_printer->documents()[0].m_pages;
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(Shows(pages[0], "by Fibre Works")) << "the cover names the contractor";
    // The page number is searched in the text of all sheets together, so the test does not fix
    // which sheet carries number 1.
    std::string all;
    for (const auto& page : pages)
        for (const auto& call : page.m_calls)
            all += call + "\n";
    EXPECT_NE(all.find("Page 1 / 4"), std::string::npos) << "nine traces at four a sheet and the cover";
    EXPECT_EQ(pages.size(), 4u);
}

// A multi-trace report whose first document is a pair takes its title and its cover from the
// pair's A->B fibre and trace.
TEST_F(PrintJobs, AMultiTraceReportOfAPairHasItsTitleAndCover)
{
    m_options.Setup().m_nPrintMode = 2;
    m_options.Setup().m_bCoverPage = 1;
    m_options.Setup().m_nTracesPerSheet = 4;
    m_options.SetAddToTitle(1);
    // The pair has to come first: the title and the cover are taken from the first document, and
    // the single trace behind it would supply them without touching the pair.
    Print({ MeasuredBidirectionalDocument(1550e-9), MeasuredDocument({ 1550e-9 }) });
    ASSERT_EQ(m_printer->documents().size(), 1u);
    const auto pages = m_printer->documents()[0].m_pages;
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(Shows(pages[0], "by Fibre Works")) << "the contractor of the A->B trace";
    for (const auto& page : pages)
        EXPECT_TRUE(Shows(page, "Fibre Works - DUVE report")) << "the title of every sheet";
}

// The distance labels under each graph of a recorded page, graph by graph: the whole numbers in
// the graphs' font on the row of a distance unit, in its column (half the sheet).
std::vector<std::vector<int>> DistanceLabels(const RecordedPage& page)
{
    // Matches a whole recorded text call and captures x, y and the text. Texts in another family,
    // such as Liberation Sans, do not match and so never count as labels.
    const std::regex text("text ([0-9.-]+),([0-9.-]+) \"([^\"]*)\" font=Liberation Serif/.*");
    struct Label {
        double m_x;
        double m_y;
        std::string m_text;
    };
    std::vector<Label> labels;
    for (const auto& call : page.m_calls) {
        std::smatch match;
        if (std::regex_match(call, match, text))
            labels.push_back({std::stod(match[1]), std::stod(match[2]), match[3]});
    }
    std::vector<std::vector<int>> graphs;
    // Each unit found gives one row, in the order the page recorded the units. On a page 800 wide,
    // a number more than 400 left of its unit belongs to the other column and is left out.
    for (const auto& unit : labels) {
        if (unit.m_text != "m" && unit.m_text != "km")
            continue;
        // The values are in metres, so "2" beside "km" becomes 2000. They keep the order in which
        // they were recorded, and callers take front() and back() as the two ends of the axis.
        std::vector<int> row;
        for (const auto& label : labels)
            if (std::fabs(label.m_y - unit.m_y) < 0.5 && label.m_x < unit.m_x
                && label.m_x > unit.m_x - page.m_size.width() / 2
                && std::regex_match(label.m_text, std::regex("[0-9]+")))
                row.push_back(std::stoi(label.m_text) * (unit.m_text == "km" ? 1000 : 1));
        graphs.push_back(row);
    }
    return graphs;
}

// The trace's graphic context asks for the zoom on its last physical event.
void SelectLastEvent(ITrace* trace)
{
    auto table = get(trace, &ITrace::get_EventTable);
    // The index counts all entries of the event table, also those that are not physical events. It
    // stays -1 if there is no physical event.
    LONG last = -1;
    for (LONG i = 0; i < shp::countOf(table); ++i)
        if (shp::itemOf(table, i).as<IPhysicalEvent>())
            last = i;
    auto context = get(trace, &ITrace::get_SoftwareContext).as<IGraphicContext2>();
    ASSERT_TRUE(context);
    put(context.get(), &IGraphicContext2::put_EventTableSelectedItemIndex, last);
}

// With the zoom on the selected event asked for, a single trace's block zooms onto it, and each
// direction of a pair keeps its own view (the pair's event table is not the direction's): the
// whole trace, some 2 km of samples a metre apart.
TEST_F(PrintJobs, AMultiTraceReportZoomsASingleTraceOnItsSelectedEventButNotAPairsDirections)
{
    m_options.Setup().m_nPrintMode = 2;
    m_options.Setup().m_nTracesPerSheet = 4;
    m_options.Setup().m_nMultiTraceContent = 1;
    // Both switches are set: the zoom itself, and the use of the selected event's zoom for it.
    m_options.SetZoom(1);
    m_options.SetUseZoomAndMarkersOfSelectedEvent(1);
    auto pair = MeasuredBidirectionalDocument(1550e-9);
    auto bidirectional = shp::itemOf(get(pair.get(), &ITraceStore::get_BidirectionalFibers), 0);
    auto directions = shp::itemOf(get(bidirectional.get(), &IBidirectionalFiber::get_BidirectionalTraces), 0);
    // The event is selected in both directions too, so that a missing zoom there cannot come from
    // a missing selection.
    SelectLastEvent(get(directions.get(), &IBidirectionalTrace::get_TraceAB).get());
    SelectLastEvent(get(directions.get(), &IBidirectionalTrace::get_TraceBA).get());
    auto single = MeasuredDocument({1550e-9});
    SelectLastEvent(
        shp::itemOf(get(shp::itemOf(get(single.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces), 0)
            .get());
    Print({pair, single});
    ASSERT_EQ(m_printer->documents().size(), 1u);
    // Three traces fit on a sheet of four, so all the graphs are expected on the first page.
    const auto graphs = DistanceLabels(m_printer->documents()[0].m_pages.at(0));
    ASSERT_EQ(graphs.size(), 3u) << "A->B, B->A, then the single trace";
    for (int direction = 0; direction < 2; ++direction) {
        ASSERT_GE(graphs[direction].size(), 2u);
        // Last label minus first: at least 1000 m for an unzoomed direction, against less than 200
        // m for the single trace below.
        EXPECT_GE(graphs[direction].back() - graphs[direction].front(), 1000) << "direction " << direction;
    }
    ASSERT_GE(graphs[2].size(), 2u);
    EXPECT_LT(graphs[2].back() - graphs[2].front(), 200) << "the single trace zoomed on its fibre end";
}

// Every sheet's footer names the maker of the brand the machine is installed under, in each
// report style; a brand it does not know leaves the line empty.
TEST_F(PrintJobs, TheFooterNamesTheMakerOfTheMachinesBrand)
{
    const char* const makers[] = {"Rera M. P. Devices Inc.", "Vitrea", "Strand Supply Works Inc."};
    // One value of OemId and the maker expected for it. m_maker points at an element of makers or
    // is null.
    struct Case {
        const char* m_oemId; // null: no value
        const char* m_maker; // null: none
    };
    // No value, "0" and a text that is not a number all give the first maker; the unknown number
    // "3" gives none.
    const Case cases[] = {
        {nullptr, makers[0]},
        {"0", makers[0]},
        {"1", makers[1]},
        {"2", makers[2]},
        {"3", nullptr},
        {"Vitrea", makers[0]},
    };
    for (const int style : {0, 1, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string("style ") + std::to_string(style) + ", OemId " + (c.m_oemId ? c.m_oemId : "absent"));
            // The absent case has to delete the value, because the last case of the previous style
            // has left one behind.
            if (c.m_oemId)
                registry::writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rera", "OemId", c.m_oemId);
            else
                registry::deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rera", "OemId");
            m_options.Setup().m_nPrintMode = style;
            m_app = std::make_unique<CPrintApp>();
            // The recorder is shared by all the jobs of this test and keeps their documents, so
            // the count has to grow by one and back() is the newest.
            const auto before = m_printer->documents().size();
            Print({MeasuredDocument({1550e-9})});
            ASSERT_EQ(m_printer->documents().size(), before + 1);
            const auto pages = m_printer->documents().back().m_pages;
            ASSERT_FALSE(pages.empty());
            for (std::size_t i = 0; i < pages.size(); ++i) {
                // The maker is compared by address, not by text, which works because the cases
                // point into makers. A literal written straight into the table could compare
                // unequal. For a null maker all three names must be missing.
                for (const char* maker : makers)
                    EXPECT_EQ(Shows(pages[i], maker), c.m_maker == maker) << "sheet " << i + 1 << ": " << maker;
            }
        }
    }
    // The last case leaves a value in the registry, which would carry over into later tests.
    registry::deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Rera", "OemId");
}

// The light report's sheets carry the signature bitmap only as the cover's logo, never under
// their footers, where it would be cut by the page's edge.
TEST_F(PrintJobs, TheLightSheetsDrawNoLogoUnderTheirFooters)
{
    // The folder is removed when the test ends, which is after the job, as Print() waits for it.
    QTemporaryDir folder;
    const QString logo = folder.filePath(QStringLiteral("logo.bmp"));
    QImage picture(100, 40, QImage::Format_Mono);
    picture.fill(0);
    ASSERT_TRUE(picture.save(logo, "BMP"));
    m_options.Setup().m_nPrintMode = 2;
    m_options.Setup().m_bCoverPage = 1;
    m_options.SetSignatureFile(1, CString(logo.toUtf8().constData()));
    Print({ MeasuredDocument({ 1310e-9, 1550e-9 }) });
    ASSERT_EQ(m_printer->documents().size(), 1u);
    const auto pages = m_printer->documents()[0].m_pages;
    ASSERT_GE(pages.size(), 2u);
    // Counts the pictures drawn on a page; a picture is recorded as a call starting with "image ".
    const auto images = [](const RecordedPage& page) {
        return std::count_if(page.m_calls.begin(), page.m_calls.end(), [](const std::string& call) { return call.starts_with("image "); });
    };
    EXPECT_EQ(images(pages[0]), 1) << "the cover's logo alone";
    // Starts after the cover, at the first sheet with traces.
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(images(pages[i]), 0) << "sheet " << i + 1;
}

// The report language chooses the fonts' character set; the large scripts get 8/10 of the height.
TEST_F(PrintJobs, JapaneseAndKoreanReportsPrintTheirTextsSmaller)
{
    // Prints one report in the language and returns the recorded font of its "Job ID" text, from
    // "font=" to the end of the call. It returns an empty text if the first page has no such
    // label, which fails the comparisons.
    const auto heightOf = [&](int language) {
        m_app = std::make_unique<CPrintApp>();
        m_app->SetLanguage(language);
        Print({ MeasuredDocument({ 1550e-9 }) });
        // The three jobs go to the same recorder, so the newest document is the last one.
        const auto pages = m_printer->documents().back().m_pages;
        for (const auto& call : pages.at(0).m_calls)
            if (call.find("\"Job ID\"") != std::string::npos)
                return call.substr(call.find("font="));
        return std::string();
    };
    const std::string english = heightOf(0x409);
    const std::string japanese = heightOf(0x411);
    const std::string korean = heightOf(0x412);
    // The middle number is the height: 9 in English, and 9 * 8 / 10 = 7.2, cut to 7, for Japanese
    // and Korean.
    EXPECT_EQ(english, "font=Liberation Sans/9/400 color=#000000");
    EXPECT_EQ(japanese, "font=Liberation Sans/7/400 color=#000000");
    EXPECT_EQ(korean, japanese);
}

// The logo of the cover page is the signature bitmap at its size on the screen (96 dots an inch)
// stretched to the printer's resolution; a logo that is not there leaves the cover without one.
TEST_F(PrintJobs, TheCoverLogoIsTheSignatureBitmapScaledFromTheScreen)
{
    QTemporaryDir folder;
    const QString logo = folder.filePath(QStringLiteral("logo.bmp"));
    QImage picture(100, 40, QImage::Format_Mono);
    picture.fill(0);
    ASSERT_TRUE(picture.save(logo, "BMP"));
    // m_image is the size of the drawn picture as recorded, or null where no picture may appear.
    struct Case {
        const char* m_what;
        int m_dpi;
        int m_use;
        QString m_path;
        const char* m_image;
    };
    // The bitmap is 100 by 40 pixels. At 600 dpi that is 100 * 600 / 96 = 625 by 40 * 600 / 96 =
    // 250. At 100 dpi it is 104.17 by 41.67, with the fractions dropped.
    const Case cases[] = {
        { "600 dpi printer", 600, 1, logo, "625x250" },
        { "100 dpi printer", 100, 1, logo, "104x41" },
        { "not asked for", 600, 0, logo, nullptr },
        { "asked for without a path", 600, 1, QString(), nullptr },
        { "a file that is not there", 600, 1, folder.filePath(QStringLiteral("gone.bmp")), nullptr },
    };
    for (const auto& c : cases) {
        PageFormat format;
        format.m_dpi = c.m_dpi;
        format.m_margins = QMarginsF(5, 5, 5, 5);
        // A new recorder under the same name for each case, since the resolution belongs to its
        // format. It also starts with no documents, so one document is expected each time, and
        // TearDown removes it by name.
        m_printer = std::make_shared<RecordingPrinter>(QString(kRecorderName).toStdU16String(), format);
        PrintSpooler::instance().install(m_printer);
        m_options.Setup().m_nPrintMode = 2;
        m_options.Setup().m_bCoverPage = 1;
        m_options.SetSignatureFile(c.m_use, CString(c.m_path.toUtf8().constData()));
        m_app = std::make_unique<CPrintApp>();
        Print({ MeasuredDocument({ 1550e-9 }) });
        ASSERT_EQ(m_printer->documents().size(), 1u) << c.m_what;
        const auto cover = m_printer->documents()[0].m_pages.at(0);
        EXPECT_TRUE(Shows(cover, "by Fibre Works")) << c.m_what << ": the cover is printed";
        // The picture calls are gathered in one text so that a failed case can show what was
        // drawn.
        std::string images;
        for (const auto& call : cover.m_calls)
            if (call.starts_with("image "))
                images += call + "\n";
        // Without a bitmap the footer's signature is missing too: no picture at all.
        if (c.m_image)
            EXPECT_NE(images.find(std::string(" ") + c.m_image + " <- "), std::string::npos) << c.m_what << ":\n" << images;
        else
            EXPECT_EQ(images, "") << c.m_what;
    }
}

// A thermal roll printer whose spooler always shows a job printing, and tells when it is asked.
class BusyThermalPrinter : public RecordingPrinter {
public:
    using RecordingPrinter::RecordingPrinter;

    // Runs on the print thread while the test thread may be in WaitAsked(), so the count changes
    // under the lock and the waiter is woken. It is const, which is why the members it changes are
    // mutable.
    std::vector<PrintJob> jobs() const override
    {
        std::lock_guard lock(m_mutex);
        ++m_asked;
        m_changed.notify_all();
        PrintJob job;
        job.m_id = 1;
        job.m_status = JOB_STATUS_PRINTING;
        return { job };
    }
    // Blocks until the job list has been read once, and returns at once if that has already
    // happened. There is no time limit, so call it only after queueing a job that polls this
    // printer.
    void WaitAsked() const
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_asked > 0; });
    }
    int Asked() const
    {
        std::lock_guard lock(m_mutex);
        return m_asked;
    }

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    mutable int m_asked = 0;
};

// Sends the jobs to a thermal printer that never becomes idle. The recorder of the base stays
// installed, but the options no longer name it.
class ThermalJobs : public PrintJobs {
protected:
    void SetUp() override
    {
        PrintJobs::SetUp();
        PageFormat format;
        format.m_dpi = 100;
        m_thermal = std::make_shared<BusyThermalPrinter>(kThermalName, format);
        PrintSpooler::instance().install(m_thermal);
        // Has to follow the base SetUp, which writes the recorder's name into the same option.
        m_options.Setup().m_strPrinterName = QString::fromStdU16String(kThermalName).toUtf8().constData();
    }
    void TearDown() override
    {
        PrintSpooler::instance().uninstall(kThermalName);
        PrintJobs::TearDown();
    }

    // One name for installing, choosing and uninstalling the printer; the three have to agree.
    static constexpr const char16_t* kThermalName = u"LTP1245 driver from DDK";
    std::shared_ptr<BusyThermalPrinter> m_thermal;
};

TEST_F(ThermalJobs, TheWaitForAThermalJobIsBounded)
{
    m_app->SetThermalWait(3, std::chrono::milliseconds(1));
    // The printer stays busy for ever: the job ends all the same.
    Print({ MeasuredDocument({ 1550e-9 }) });
    // Three polls with two readings each make at most 6. Without the bound the job would never end
    // and Print() would not return.
    EXPECT_LE(m_thermal->Asked(), 2 * 3) << "three polls, each reading the job list for its size, then its jobs";
    EXPECT_EQ(m_app->GetPrintState(), PS_READY);
}

TEST_F(ThermalJobs, AStopEndsTheWaitWithoutWaitingForIt)
{
    // A million polls 5 ms apart would take 5000 seconds, so the test ends soon only if the stop
    // cuts the wait short.
    m_app->SetThermalWait(1000000, std::chrono::milliseconds(5));
    ASSERT_EQ(m_app->RegisterPrint(m_host, &m_options), 1);
    CDuveGateway gateway;
    gateway.m_documents.emplace_back(MeasuredDocument({ 1550e-9 }).get(), "F1.trc");
    ASSERT_EQ(m_app->SetDuveGateway(gateway), 1);
    // Queued by hand instead of through Print(), which would join the print thread before the stop
    // could be given.
    m_app->QueueJob(1, 1, {});
    // Makes sure the job has reached the wait for the printer; a stop given earlier would test
    // something else.
    m_thermal->WaitAsked();
    EXPECT_EQ(m_app->SetDuveGateway(gateway), 0) << "refused while printing";
    EXPECT_EQ(m_app->StopPrint(), 1);
    m_app->JoinPrintThread();
    EXPECT_EQ(m_app->GetPrintState(), PS_READY);
}

// Examples: 9 traces at 4 give 3 sheets, and 4 with the cover; 8 at 8 fill exactly one; no traces
// leave the cover alone. Zero traces per sheet must not divide by zero, and 5 traces then give 2
// sheets.
TEST(MultiTrace, SheetCountRoundsUpAndAddsTheCover)
{
    struct Case {
        int m_traces;
        int m_perSheet;
        bool m_cover;
        int m_sheets;
    };
    const Case cases[] = { { 9, 4, true, 4 }, { 8, 8, false, 1 }, { 0, 4, true, 1 }, { 7, 6, false, 2 }, { 5, 0, false, 2 } };
    for (const auto& c : cases)
        EXPECT_EQ(MultiTraceSheets(c.m_traces, c.m_perSheet, c.m_cover), c.m_sheets) << c.m_traces << "/" << c.m_perSheet;
}

} // namespace
} // namespace shp_test
