// A pair's day in Duve's bidirectional mode, under the shell on a display of its own, every tap
// given from outside (xdotool): a 5 km link measured from each end, both files picked in the open
// browsers of the bidirectional open dialog, the pair printed before it is saved, closed and saved
// through the question's Save As into the data folder, opened again as a bidirectional file, saved
// again from the side bar and printed. Each report (Duve's two, and the saved file's through
// trace-print and legacy-print) is read back against the link and the analysis of the two files:
// its table holds each of the link's events where the link has them with the loss each direction's
// analysis finds, more than one of its rows on its first page, its summary the link's length, and
// its graph runs over the link.

#include "app/Duve/files/FileBrowsersResource.h"
#include "app/Duve/tests/DayRoad.h"
#include "app/SheetPress/tests/ReportLink.h"
#include "app/SheetPress/tests/ReportReadBack.h"
#include "app/SheetPress/tests/ReportTruth.h"
#include "platform/uitesting/ProgramRuns.h"
#include "platform/simulation/LinkFile.h"
#include "platform/simulation/LinkVariants.h"

#include <regex>
#include <set>
#include <tuple>

#include <sys/wait.h>

namespace {

using namespace day_road;

// The title of the pair's table in each engine's report (their columns are of one width).
constexpr const char* kDuveTable = "Events table";
constexpr const char* kLegacyTable = "Events Table";
// The pair table's columns read: location, mean loss, the loss from each end.
constexpr std::size_t kLocation = 1;
constexpr std::size_t kMeanLoss = 4;
constexpr std::size_t kLossAB = 6;
constexpr std::size_t kLossBA = 7;

std::set<std::string> filesIn(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

std::string fixed(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The link's losses where it has them, in metres from its start, and its length.
struct LinkTruth {
    std::vector<LinkEvent> losses;
    double length = 0.0;
};

LinkTruth truthOf(const simulation::Link& link)
{
    LinkTruth truth;
    for (const auto& element : link.elements) {
        if (element.kind == simulation::ElementKind::Section)
            truth.length += element.length;
        else if (truth.length > 0.0 && element.kind != simulation::ElementKind::End)
            truth.losses.push_back({truth.length, element.loss, false});
    }
    return truth;
}

// The loss the analysis of a file finds at a place (m), from the event nearest to it.
double analysedLoss(const nlohmann::json& read, double position)
{
    double loss = NAN;
    double nearest = 1e9;
    for (const auto& event : read["traces"][0]["events"]) {
        if (event.value("type", "") == "Section" || !event["position_m"].is_number() || !event["loss_db"].is_number())
            continue;
        const double away = std::fabs(event["position_m"].get<double>() - position);
        if (away < nearest) {
            nearest = away;
            loss = event["loss_db"].get<double>();
        }
    }
    return nearest < 30.0 ? loss : NAN;
}

class BidirDay : public DayRoadSteps {
protected:
    // The pair's report as the bidirectional mode prints it, to PDF; both directions measured.
    static void SetUpTestSuite()
    {
        startTheDay([](const fs::path& configuration) {
            shp::CPrintData options((configuration.string() + "/").c_str(), "OTDRPRINTBIDIR.CFG");
            options.Setup().m_strPrinterName = "Print to PDF";
            for (int section : {1, 2, 3, 5, 6, 7})
                options.AddPrintContentItem({section, 1});
            options.SaveData();
        });
        fs::create_directories(traces());
        s_link = simulation::parseLink(report_test::kReportLink);
        measure(s_link, "ab");
        measure(simulation::reversedLink(s_link, -50.0), "ba");
    }

    // The link measured from one end by the instrument alone, into the data folder.
    static void measure(const simulation::Link& link, const std::string& name)
    {
        const fs::path linkFile = s_scratch / (name + ".link");
        simulation::saveLinkFile(linkFile, link);
        duve::testing::ChildProgram acquire("trace-acquire",
            {"--link", linkFile.string(), "--wavelength", "1550", "--range", "10000", "--pulse", "100", "--time", "2",
                "--out", (traces() / (name + ".trc")).string()});
        while (acquire.nextLine(2min) != "(no answer)") { }
        const int status = acquire.finish();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "trace-acquire " << name;
    }

    // What the open browser in front shows of the file picked: its preview's fields.
    std::string preview()
    {
        std::string text;
        for (const LONG_PTR id : {IDC_OPEN_FORMAT, IDC_OPEN_WAVELENGTH, IDC_OPEN_DATE}) {
            const WindowFacts* field = shownWithId(look(), id);
            text += (field ? ScreenWindows::text(field->text) : std::string()) + "|";
        }
        return text;
    }

    // The n-th file (from 1) of the folder the open browser a button of the open dialog opens on,
    // picked, and the browser's OK. Files are told apart by their preview (its date holds the time to the second).
    void pickThrough(LONG_PTR button, int nth, const std::string& file)
    {
        const WindowFacts* select = controlInFront(button);
        ASSERT_TRUE(select) << "no open dialog:\n"
                            << shown();
        tap(*select);
        ASSERT_TRUE(controlInFront(IDC_OPEN_LIST)) << "no open browser:\n"
                                                   << shown();
        const std::string none = preview();
        std::set<std::string> seen;
        const auto reached = [&](const std::string& text) {
            if (text != none)
                seen.insert(text);
            return int(seen.size()) == nth;
        };
        ASSERT_NO_FATAL_FAILURE(walkOpenBrowser([this] { return preview(); }, reached, file));
        tapInFront("OK", IDOK);
        ASSERT_TRUE(controlInFront(button)) << "the open dialog is not back:\n"
                                            << shown();
    }

    // The frame's title once it names the pair, as saved or not.
    void expectTitled(bool saved)
    {
        const std::string wanted = "DUVE Bidirectional - ab.bdr (1550 nm)" + std::string(saved ? "" : "*");
        EXPECT_TRUE(waitUntil([&] { return title(look()) == wanted; }, 120s)) << title(m_screen) << "\n"
                                                                              << shown();
    }

    // The Save As in front: its Path shows a folder (the field's text is drawn) and OK takes taps;
    // a tap on the row its tree has chosen (the folder, or the file of that name in it) keeps both
    // so. Then OK. Where the file goes tells which folder it was.
    void saveThroughSaveAs()
    {
        const WindowFacts* list = controlInFront(IDC_SAVE_LIST);
        ASSERT_TRUE(list) << "no Save As:\n"
                          << shown();
        const RECT area = list->screenRect;
        const auto pathShown = [this] {
            const WindowFacts* field = shownWithId(look(), IDC_SAVE_PATH);
            // Inside the field's frame.
            const RECT r = field ? field->screenRect : RECT{};
            const QRect inside(r.left + 3, r.top + 3, r.right - r.left - 6, r.bottom - r.top - 6);
            return field && duve::testing::darkPixels(screenshot(), inside, 100) > 20;
        };
        EXPECT_TRUE(waitUntil(pathShown, 30s)) << "the Path is empty";
        EXPECT_TRUE(controlInFront(IDOK, 10s)) << "OK is greyed:\n"
                                               << shown();
        const auto chosen = chosenRow(screenshot(), area);
        ASSERT_TRUE(chosen) << "no row of the tree is chosen";
        const WindowFacts* tree = controlInFront(IDC_SAVE_LIST);
        ASSERT_TRUE(tree) << shown();
        ASSERT_NO_FATAL_FAILURE(tapAt(*tree, *chosen));
        EXPECT_TRUE(waitUntil([&] { return pathShown() && controlInFront(IDOK, 1s); }, 60s))
            << "the Path and OK once the tree's row was tapped:\n"
            << shown();
        keepPicture("bidir-save-as");
        tapInFront("OK", IDOK);
    }

    // Print tapped with the pair open: the print configuration comes (no question first) and its
    // Print writes one report, read back.
    fs::path print(const std::string& name)
    {
        const std::set<std::string> before = filesIn(reports());
        tapSideButton(side_bar::kPrint);
        tapInFront("Print", kPrintNow);
        fs::path pdf;
        EXPECT_TRUE(waitUntil([&] {
            for (const std::string& file : filesIn(reports()))
                if (!before.contains(file) && file.ends_with(".pdf")
                    && duve::testing::readWholeText(reports() / file).find("%%EOF") != std::string::npos)
                    pdf = reports() / file;
            return !pdf.empty();
        })) << "no report printed:\n"
            << shown();
        if (pdf.empty())
            return {};
        const fs::path kept = duve::testing::buildDir() / ("bidir-day-" + name + ".pdf");
        fs::copy_file(pdf, kept, fs::copy_options::overwrite_existing);
        return kept;
    }

    // The pair's report against the link and the two files' analyses.
    void expectThePairsReport(const fs::path& pdf, const std::string& table)
    {
        SCOPED_TRACE(pdf.filename().string());
        const auto words = report_test::ReadWords(pdf);
        if (words.empty())
            GTEST_SKIP() << "poppler's tools are not installed";
        const LinkTruth truth = truthOf(s_link);
        const double kilometres = truth.length / 1000.0;
        const auto axes = report_test::ReadDistanceAxes(words);
        ASSERT_EQ(axes.size(), 1u) << "the pair's graph";
        const auto& labels = axes.front();
        const double step = labels[1] - labels[0];
        EXPECT_LE(std::fabs(labels.front()), step) << "the graph from " << labels.front() << " km";
        EXPECT_LE(std::fabs(labels.back() - kilometres), step)
            << "the graph to " << labels.back() << " km for a " << kilometres << " km link";

        // The span's length in its summary: "Span length" in the report engine's, "Link Length"
        // in the legacy library's.
        const std::string text = outputOf("pdftotext -layout '" + pdf.string() + "' - 2>/dev/null");
        std::smatch span;
        ASSERT_TRUE(std::regex_search(text, span, std::regex(R"((Span length|Link Length) +: ([0-9.]+) km)"))) << text;
        EXPECT_NEAR(std::stod(span[2].str()), kilometres, 0.01) << "the span's length";

        const auto rows = report_test::ReadTable(words, report_test::ReadPages(pdf, s_scratch), table, report_test::PairTableWidths());
        EXPECT_GT(report_test::RowsOnFirstPage(rows), 1) << rows.size() << " rows";
        const nlohmann::json fromA = analysed(traces() / "ab.trc");
        const nlohmann::json fromB = analysed(traces() / "ba.trc");
        ASSERT_TRUE(fromA.contains("traces") && fromB.contains("traces"));
        for (const LinkEvent& event : truth.losses) {
            SCOPED_TRACE(std::to_string(event.position) + " m");
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const report_test::Row& r) {
                char* end = nullptr;
                const double at = std::strtod(r[kLocation].m_text.c_str(), &end);
                return end != r[kLocation].m_text.c_str() && !r[kLossAB].m_text.empty()
                    && std::fabs(at * 1000.0 - event.position) < 20.0;
            });
            ASSERT_NE(row, rows.end()) << "no row at the link's event";
            const double lossAB = analysedLoss(fromA, event.position);
            const double lossBA = analysedLoss(fromB, truth.length - event.position);
            ASSERT_TRUE(std::isfinite(lossAB) && std::isfinite(lossBA)) << "the analyses find the event";
            EXPECT_EQ((*row)[kLossAB].m_text, fixed(lossAB)) << "as the A->B trace's analysis";
            EXPECT_EQ((*row)[kLossBA].m_text, fixed(lossBA)) << "as the B->A trace's analysis";
            EXPECT_NEAR(std::stod((*row)[kMeanLoss].m_text), (lossAB + lossBA) / 2.0, 0.0015) << "their mean";
            EXPECT_NEAR(std::stod((*row)[kMeanLoss].m_text), event.loss, 0.1) << "as the link";
        }
    }

    inline static simulation::Link s_link;
};

TEST_F(BidirDay, APairMadeFromBothEndsIsPrintedSavedThroughTheBrowserOpenedAgainAndPrinted)
{
    ASSERT_NO_FATAL_FAILURE(startDuve(DuveUnderShell::Mode::Bidirectional));
    ASSERT_TRUE(waitUntil([&] { return titled(look(), "Bidirectional"); }, 120s)) << title(m_screen);
    // Registered with the shell while it still builds its window: it takes taps once its loop
    // answers.
    DWORD_PTR answer = 0;
    const WindowFacts* main = frame(look());
    ASSERT_TRUE(main && SendMessageTimeoutW(main->handle, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &answer))
        << "Duve does not answer";

    // The pair from both ends' files, each picked in its open browser.
    tapSideButton(side_bar::kOpen);
    ASSERT_NO_FATAL_FAILURE(pickThrough(IDC_BIDIR_AB_SELECT, 1, "ab.trc"));
    ASSERT_NO_FATAL_FAILURE(pickThrough(IDC_BIDIR_BA_SELECT, 2, "ba.trc"));
    tapInFront("OK", IDOK);
    ASSERT_NO_FATAL_FAILURE(expectTitled(false));
    keepPicture("bidir-pair");

    // Printed before it is saved, as it is.
    const fs::path unsaved = print("unsaved");
    ASSERT_FALSE(unsaved.empty());
    ASSERT_NO_FATAL_FAILURE(expectThePairsReport(unsaved, kDuveTable));

    // Close asks about the unsaved pair; Yes saves it through Save As into the data folder.
    tapSideButton(side_bar::kClose);
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return inFront(screen, "Unsaved data. Would you like to save"); }))
        << shown();
    tapInFront("Yes");
    ASSERT_NO_FATAL_FAILURE(saveThroughSaveAs());
    const fs::path saved = traces() / "ab.bdr";
    EXPECT_TRUE(waitUntil([&] { return fs::exists(saved) && title(look()) == "DUVE Bidirectional"; }, 120s))
        << "the pair was not saved and closed: " << title(m_screen) << "\n"
        << shown();
    EXPECT_NE(outputOf("'" + (duve::testing::binDir() / "tree-dump").string() + "' '" + saved.string() + "'").find("BidirectionalFiber0"),
        std::string::npos)
        << "the file holds the pair";

    // Opened again as a bidirectional file, saved again from the side bar over itself.
    tapSideButton(side_bar::kOpen);
    const WindowFacts* existing = controlInFront(IDC_BIDIR_EXISTING);
    ASSERT_TRUE(existing) << shown();
    tap(*existing);
    ASSERT_NO_FATAL_FAILURE(pickThrough(IDC_BIDIR_FILE_SELECT, 1, "ab.bdr"));
    tapInFront("OK", IDOK);
    ASSERT_NO_FATAL_FAILURE(expectTitled(true));
    const auto savedAt = fs::last_write_time(saved);
    tapSideButton(side_bar::kSave);
    ASSERT_NO_FATAL_FAILURE(saveThroughSaveAs());
    ASSERT_TRUE(waitFor([](const ScreenWindows& screen) { return inFront(screen, "The file \"ab.bdr\" already exists."); }))
        << shown();
    tapInFront("Yes");
    EXPECT_TRUE(waitUntil([&] { return fs::last_write_time(saved) != savedAt; }, 120s)) << "not saved again:\n"
                                                                                        << shown();
    ASSERT_NO_FATAL_FAILURE(expectTitled(true));

    // The saved pair printed by Duve and by both print tools from its file.
    const fs::path reopened = print("saved");
    ASSERT_FALSE(reopened.empty());
    ASSERT_NO_FATAL_FAILURE(expectThePairsReport(reopened, kDuveTable));
    for (const auto& [tool, table] : {std::pair{"trace-print", kDuveTable}, std::pair{"legacy-print", kLegacyTable}}) {
        const fs::path pdf = duve::testing::buildDir() / ("bidir-day-" + std::string(tool) + ".pdf");
        fs::remove(pdf);
        outputOf("'" + (duve::testing::binDir() / tool).string() + "' '" + saved.string() + "' --out '" + pdf.string()
            + "' 2>/dev/null");
        ASSERT_TRUE(fs::exists(pdf)) << tool;
        ASSERT_NO_FATAL_FAILURE(expectThePairsReport(pdf, table));
    }
    EXPECT_EQ(s_duve->takeSanitizerReports(), "");
}

} // namespace
