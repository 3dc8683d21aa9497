// Duve in the bidirectional mode as a user uses it: two directions of one fibre, measured from
// each end and saved, are opened as a pair through the bidirectional open dialog; the graph and
// the pages show both directions; Save writes the pair's file and Save As one direction's file.

#include "analysis/EventSolver/tests/FieldLinkSupport.h"
#include "app/Duve/tests/RoadTaps.h"
#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SheetPress/CPrintData.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/simulation/LinkVariants.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using simulation::Link;
using simulation::LinkElement;

// A 13 km link with a splice between its sections, from its connector to its open end.
Link fixtureLink()
{
    Link link;
    link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(6000.0, NAN, 0.2, -81.0),
        LinkElement::splice(0.25), LinkElement::section(7000.0, NAN, 0.2, -81.0), LinkElement::end(-14.0)};
    return link;
}

// One direction's measurement at each wavelength, analysed as the instrument leaves it, in a file
// of its own.
void saveDirection(const Link& link, const fs::path& file, const std::vector<double>& wavelengths = {1550e-9})
{
    using event_solver_test::create;
    auto traces = create<ITraceCollection>(CLSID_TraceCollection);
    for (const double wavelength : wavelengths) {
        auto trace = event_solver_test::analysedTrace(link, event_solver_test::fieldAcquisition(wavelength));
        ASSERT_EQ(traces->Add(trace.as<ITrace>().get()), S_OK);
    }
    auto fiber = create<IFiber>(CLSID_Fiber);
    ASSERT_EQ(fiber->put_Traces(traces.get()), S_OK);
    auto fibers = create<IFiberCollection>(CLSID_FiberCollection);
    ASSERT_EQ(fibers->Add(fiber.get()), S_OK);
    auto document = create<ITraceStore>(CLSID_TraceStore);
    ASSERT_EQ(document->put_Fibers(fibers.get()), S_OK);
    ComPtr<ITraceTranscoder> converter;
    ASSERT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    ASSERT_EQ(converter->SaveToFile(document.get(), Bstr::fromUtf8(file.string()).get(), TraceStoreFormat, 1), S_OK);
}

class BidirRoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        duve::testing::registerBuiltServers(
            {"HiveFile", "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec"});
        m_folder = duve::testing::makeScratchFolder("duve-bidir");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath",
            (m_folder / "config").string() + "/");
        registry::writeString(
            HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (m_folder / "data").string() + "/");
        m_data = m_folder / "data" / "DUVE";
        fs::create_directories(m_folder / "config" / "DUVE");
        fs::create_directories(m_data);
        const Link link = fixtureLink();
        saveDirection(link, m_data / "ab");
        saveDirection(simulation::reversedLink(link, -50.0), m_data / "ba");
        saveDirection(link, m_data / "ab2", {1310e-9, 1550e-9});
        saveDirection(simulation::reversedLink(link, -50.0), m_data / "ba2", {1310e-9, 1550e-9});
    }
    // The save of the pair's own file without the browser, into the data folder.
    void saveWithoutBrowser()
    {
        CDataStorageDuve storage((m_data.string() + "/").c_str());
        storage.Reload((m_folder / "config" / "DUVE" / "BidirSto.cfg").string().c_str(), "", "");
        storage.m_confirmOnSave = 0;
        storage.SetFifthFolder((m_data.string() + "/").c_str());
        ASSERT_TRUE(storage.SaveFile());
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Duve's run with the input; its screen afterwards.
    QImage run(const std::string& input)
    {
        const auto shot = m_folder / "duve.png";
        QProcess duve;
        // The paths typed in the dialogs are the data folder's names.
        duve.setWorkingDirectory(QString::fromStdString(m_data.string()));
        duve.start(QString::fromStdString((duve::testing::binDir() / "Duve").string()),
            {"NOSHELL", "BIDIR", "--input", QString::fromStdString(input), "--screenshot",
                QString::fromStdString(shot.string()), "--exit"});
        EXPECT_TRUE(duve.waitForFinished(duve::testing::kHangLimitMs));
        EXPECT_EQ(duve.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(duve.exitCode(), 0) << duve.readAllStandardError().toStdString();
        return QImage(QString::fromStdString(shot.string()));
    }

    fs::path m_folder;
    fs::path m_data;
};

// The side bar's Open and Save, the main sheet's tabs and the result page's "Save As...", in
// client points of the main window; the dialogs' controls by their ids.
const std::string kOpen = road_taps::click(road_taps::kOpen);
const std::string kSave = road_taps::click(road_taps::kSave);
constexpr const char* kGraphTab = "click:63,19";
constexpr const char* kResultTab = "click:187,19";
// The pair through the bidirectional open dialog: each path typed on the keyboard its field
// opens (A->B field 1267, B->A field 1268), then OK.
const std::string kOpenPair = std::string(kOpen)
    + " wait control:1267 wait key:A key:B key:Return wait control:1268 wait key:B key:A key:Return wait control:1 wait";

// The graph's plot area and the B->A curve's colour.
const QRect kPlot(41, 40, 633, 260);
const QRgb kBlue = qRgb(0x00, 0x00, 0xFF);

ComPtr<ITraceStore> load(const fs::path& file)
{
    ComPtr<ITraceTranscoder> converter;
    EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    ComPtr<ITraceStore> document;
    EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), S_OK) << file;
    return document;
}

LONG pairCount(ITraceStore* document)
{
    ComPtr<IBidirectionalFiberCollection> pairs;
    LONG count = 0;
    if (SUCCEEDED(document->get_BidirectionalFibers(pairs.put())) && pairs)
        pairs->get_Count(&count);
    return count;
}

// The fibres of the document and the traces of each.
std::vector<LONG> traceCounts(ITraceStore* document)
{
    std::vector<LONG> counts;
    ComPtr<IFiberCollection> fibers;
    LONG count = 0;
    if (FAILED(document->get_Fibers(fibers.put())) || !fibers || FAILED(fibers->get_Count(&count)))
        return counts;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IFiber> fiber;
        ComPtr<ITraceCollection> traces;
        LONG traceCount = 0;
        if (SUCCEEDED(fibers->get_Item(i, fiber.put())) && SUCCEEDED(fiber->get_Traces(traces.put())) && traces)
            traces->get_Count(&traceCount);
        counts.push_back(traceCount);
    }
    return counts;
}

TEST_F(BidirRoad, APairOpenedFromTwoDirectionsIsShownAndSavedWithOneDirectionApart)
{
    // Save writes the pair's own file without the browser; "Save As..." asks, here for the A->B
    // direction (part radio 2367) under the name typed in its name field (1034).
    CDataStorageDuve storage((m_data.string() + "/").c_str());
    storage.Reload((m_folder / "config" / "DUVE" / "BidirSto.cfg").string().c_str(), "", "");
    storage.m_confirmOnSave = 0;
    storage.SetFifthFolder((m_data.string() + "/").c_str());
    ASSERT_TRUE(storage.SaveFile());
    const std::string input = kOpenPair + " " + kSave + " wait " + kResultTab + " wait control:2854 wait control:2367"
        + " wait control:1034 wait key:E key:A key:S key:T key:Return wait control:1 wait " + kGraphTab;
    const QImage shot = run(input);
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, kPlot, kBlue), 500) << "the B->A curve is on the graph";

    const auto pair = load(m_data / "ab.bdr");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pairCount(pair.get()), 1) << "the pair's file holds the pair";
    const auto east = load(m_data / "east.trc");
    ASSERT_TRUE(east);
    EXPECT_EQ(pairCount(east.get()), 0);
    EXPECT_EQ(traceCounts(east.get()), std::vector<LONG>{1}) << "one fibre with one trace";
    EXPECT_FALSE(fs::exists(m_folder / "config" / "DUVE" / "SetupCable.cfg"));
    EXPECT_FALSE(fs::exists(m_folder / "config" / "DUVE" / "SetupMode.cfg"));
}

// The A->B trace of the document's first pair, and what its graphic context holds of the view.
ComPtr<ITrace> firstPairTraceAB(ITraceStore* document)
{
    ComPtr<IBidirectionalFiberCollection> pairs;
    ComPtr<IBidirectionalFiber> pair;
    ComPtr<IBidirectionalTraceCollection> traces;
    ComPtr<IBidirectionalTrace> trace;
    ComPtr<ITrace> ab;
    if (SUCCEEDED(document->get_BidirectionalFibers(pairs.put())) && pairs && SUCCEEDED(pairs->get_Item(0, pair.put()))
        && pair && SUCCEEDED(pair->get_BidirectionalTraces(traces.put())) && traces
        && SUCCEEDED(traces->get_Item(0, trace.put())) && trace)
        trace->get_TraceAB(ab.put());
    return ab;
}

double wavelengthNm(ITrace* trace)
{
    double metres = 0.0;
    if (auto settings = ComPtr<ITrace>(trace).as<IAcquisitionSettings>())
        settings->get_Wavelength(&metres);
    return metres * 1e9;
}

// The end of the distance window the trace's graphic context keeps; -1 when it keeps none.
double keptWindowEnd(ITrace* trace)
{
    ComPtr<ISoftwareContext> context;
    double end = -1.0;
    if (SUCCEEDED(trace->get_SoftwareContext(context.put())) && context)
        if (auto graphic = context.as<IGraphicContext2>())
            graphic->get_ManualZoomXMax(&end);
    return end;
}

// Files of 1310 and 1550 nm in each direction: the user keeps 1550 nm (the second entry) open and
// says No to saving the 1310 nm pair. The frame closes with the pair open; the next start finds
// it again, prints it through this mode's own print options, and the print leaves the graph's
// window in the pair's A->B trace.
TEST_F(BidirRoad, TheChosenWavelengthStaysOpenComesBackAtTheNextStartAndPrintsAsShown)
{
    saveWithoutBrowser();
    const fs::path configuration = m_folder / "config" / "DUVE";
    const fs::path reports = m_folder / "reports";
    fs::create_directories(reports);
    registry::writeString(HKEY_CURRENT_USER, "Software\\DUVE\\Printing", "PdfFolder", reports.string());
    shp::CPrintData options((configuration.string() + "/").c_str(), "OTDRPRINTBIDIR.CFG");
    options.Setup().m_strPrinterName = "Print to PDF";
    for (int section : {1, 2, 3, 5, 6, 7, 8})
        options.AddPrintContentItem({section, 1});
    options.SaveData();

    const std::string open = std::string(kOpen) + " wait control:1267 wait key:A key:B key:2 key:Return wait control:1268"
        + " wait key:B key:A key:2 key:Return wait control:1 wait";
    // A box or dialog opened inside a click's handling is given a step of its own to come up.
    const std::string chooseSecond = "wait control:2699 wait key:Down key:Return wait control:1 wait";
    const std::string refuseSave = "wait button:No wait";
    QImage shot = run(open + " " + chooseSecond + " " + refuseSave + " " + kSave + " wait");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, kPlot, kBlue), 500) << "the pair is on the graph";
    EXPECT_FALSE(fs::exists(m_data / "ab2_1310.bdr")) << "the other wavelength was not saved";
    const auto saved = load(m_data / "ab2_1550.bdr");
    ASSERT_TRUE(saved);
    const auto ab = firstPairTraceAB(saved.get());
    ASSERT_TRUE(ab);
    EXPECT_NEAR(wavelengthNm(ab.get()), 1550.0, 0.5);
    ASSERT_TRUE(fs::exists(configuration / "BidirContextual.cfg")) << "the frame kept its working context";

    // The side bar's Print, then the configuration's "Print".
    shot = run("wait " + road_taps::click(road_taps::kPrint) + " wait control:2858 wait");
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(duve::testing::countColour(shot, kPlot, kBlue), 500) << "the pair came back";
    std::vector<fs::path> written;
    for (const auto& entry : fs::directory_iterator(reports))
        written.push_back(entry.path());
    EXPECT_EQ(written.size(), 1u) << "printed with the options of the bidirectional mode";
    EXPECT_FALSE(fs::exists(configuration / "OTDRPRINT.CFG"));
    const auto after = load(configuration / "BidirContextual.cfg_F_0");
    ASSERT_TRUE(after);
    const auto printed = firstPairTraceAB(after.get());
    ASSERT_TRUE(printed);
    EXPECT_NEAR(wavelengthNm(printed.get()), 1550.0, 0.5) << "the restored pair is the chosen one";
    // The graph shows the 13 km span and a little past its end, in kilometres.
    EXPECT_GT(keptWindowEnd(printed.get()), 13.0) << "the print wrote the graph's window";
    EXPECT_LT(keptWindowEnd(printed.get()), 15.0);
}

} // namespace
