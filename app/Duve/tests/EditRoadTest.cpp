// Editing a measured trace's events as a user does: Duve started headless on the simulated
// platform, Start pressed, and after the measurement the event table's Change... and Insert...
// panels used with real input. Each state's screenshot is kept in the build folder.

#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/ProgramRuns.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Start, the wait for the measurement, then the data view's tab strip scrolled once past the
// acquisition page, which stays in front, and its Event tab tapped.
const std::string kMeasureAndShowEvents = "click:740,540 wait click:48,561 wait click:48,408 wait ";

class EditRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }

    // Measures, replays the input after the measurement and returns the screenshot; `saved` sees
    // the data folder, where Save writes under the cable's automatic name without the browser.
    static QImage run(const std::string& name, const std::string& input,
        const std::function<void(const std::filesystem::path&)>& saved = {})
    {
        const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-edit");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
        const auto data = folder / "data" / "DUVE";
        const auto configuration = folder / "config" / "DUVE";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(configuration);
        CDataStorageDuve storage((data.string() + "/").c_str());
        storage.Reload((configuration / "DuveSto.cfg").string().c_str(), "", "");
        storage.m_confirmOnSave = 0;
        EXPECT_TRUE(storage.SaveFile());
        const auto screenshot = duve::testing::buildDir() / ("duve-edit-" + name + ".png");
        std::filesystem::remove(screenshot);
        const int status = duve::testing::runProgram("Duve",
            { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString(kMeasureAndShowEvents + input), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit" },
            300000);
        EXPECT_EQ(status, 0);
        if (saved)
            saved(data);
        std::filesystem::remove_all(folder);
        return QImage(QString::fromStdString(screenshot.string()));
    }
};

// Where the measured screen shows its plot (the main window's client, 800 x 600 headless).
constexpr int kPlotLeft = 41;
constexpr int kPlotRight = 673;
constexpr int kPlotTop = 42;
constexpr int kPlotBottom = 300;
// The event table's row of the third event, its Change... and Insert... buttons, the event
// dialog's type button and OK.
const QPoint kFirstEventRow(300, 415);
const QPoint kThirdEventRow(300, 511);
const QPoint kChange(617, 394);
const QPoint kInsert(617, 430);
const QPoint kTypeButton(374, 411);
const QPoint kPanelOk(473, 526);
// Marker A as the page puts it on the third event, and where the user drags it.
constexpr int kThirdEventColumn = 224;
constexpr int kDraggedColumn = 240;
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kSelection = qRgb(0, 0, 0x80);

std::string at(const char* action, QPoint point)
{
    return std::string(action) + ":" + std::to_string(point.x()) + "," + std::to_string(point.y());
}

// Columns with a short red segment in the plot's upper half: the event ticks.
std::vector<int> tickColumns(const QImage& shot)
{
    std::vector<int> columns;
    for (int x = kPlotLeft + 12; x <= kPlotRight; ++x) {
        const int red = duve::testing::countColour(shot, QRect(x, kPlotTop, 1, kPlotBottom - kPlotTop + 1), kRed);
        if (red >= 10 && red <= 60 && (columns.empty() || x > columns.back() + 1))
            columns.push_back(x);
    }
    return columns;
}

bool hasTickNear(const std::vector<int>& ticks, int column)
{
    return std::any_of(ticks.begin(), ticks.end(), [column](int x) { return std::abs(x - column) <= 3; });
}

// The third event's panel opened from the table, marker A dragged along the trace and OK pressed:
// a changed event moves to A, an inserted one (given the reflective type in the type dialog)
// appears there beside the event it was inserted at. The table is back; its first row takes marker
// A off the ticks.
TEST_F(EditRoad, AnEventChangedOrInsertedAtMarkerAShowsWhereAWasDragged)
{
    const std::string drag = at("press", {kThirdEventColumn, 200}) + " move:232,200 " + at("move", {kDraggedColumn, 200})
        + " release wait ";
    struct Case {
        const char* name;
        QPoint button;
        std::string beforeOk;
        bool thirdEventStays;
    };
    const Case cases[] = {
        {"change", kChange, "", false},
        {"insert", kInsert, at("click", kTypeButton) + " wait control:1905 wait ", true},
    };
    for (const auto& c : cases) {
        const QImage shot = run(c.name,
            at("click", kThirdEventRow) + " wait " + at("click", c.button) + " wait " + drag + c.beforeOk
                + at("click", kPanelOk) + " wait " + at("click", kFirstEventRow) + " wait");
        ASSERT_FALSE(shot.isNull()) << c.name;
        const auto ticks = tickColumns(shot);
        EXPECT_TRUE(hasTickNear(ticks, kDraggedColumn)) << c.name << ": an event where A was dragged";
        EXPECT_EQ(hasTickNear(ticks, kThirdEventColumn), c.thirdEventStays) << c.name;
        EXPECT_GT(duve::testing::countColour(shot, QRect(108, 400, 430, 140), kSelection), 500)
            << c.name << ": the table is back with a selected row";
    }
}

// The column where a trace of the colour falls at the fibre's end: the last one it reaches above
// the noise, below the zoom preview and inside the plot's frame.
int endColumn(const QImage& shot, QRgb colour)
{
    int last = -1;
    for (int x = kPlotLeft + 2; x <= kPlotRight - 3; ++x) {
        if (duve::testing::countColour(shot, QRect(x, 105, 1, 145), colour) > 0)
            last = x;
    }
    return last;
}

// The trace's settings opened from its information tab, its IOR raised from 1.468325 to 1.568325
// on the keyboard and OK pressed: the current trace (black) is drawn again shorter by the ratio of
// the two IORs than the other trace (silver), whose fibre end it shared.
TEST_F(EditRoad, ARaisedIorShortensTheTraceByTheRatioOfTheIors)
{
    constexpr double kRatio = 1.468325 / 1.568325;
    const QImage shot = run("ior",
        "click:48,520 wait click:532,548 wait key:Home key:Right key:Right key:Delete key:5 wait control:2661 wait");
    ASSERT_FALSE(shot.isNull());
    const int black = endColumn(shot, qRgb(0, 0, 0));
    const int silver = endColumn(shot, qRgb(0xC0, 0xC0, 0xC0));
    ASSERT_GT(black, kPlotLeft);
    ASSERT_GT(silver, kPlotLeft);
    EXPECT_NEAR(static_cast<double>(black - kPlotLeft) / (silver - kPlotLeft), kRatio, 0.015);
    EXPECT_EQ(tickColumns(shot).size(), 5u) << "the trace's events are marked again";
}

// The IOR of each trace's first fibre section in a file, read back as Duve would open it.
std::vector<double> savedIors(const std::filesystem::path& file)
{
    std::vector<double> iors;
    ComPtr<ITraceTranscoder> converter;
    EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
    ComPtr<ITraceStore> document;
    EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), S_OK) << file;
    ComPtr<IFiberCollection> fibers;
    ComPtr<IFiber> fiber;
    ComPtr<ITraceCollection> traces;
    LONG count = 0;
    if (!document || FAILED(document->get_Fibers(fibers.put())) || !fibers || FAILED(fibers->get_Item(0, fiber.put()))
        || !fiber || FAILED(fiber->get_Traces(traces.put())) || !traces || FAILED(traces->get_Count(&count)))
        return iors;
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
        ComPtr<IPhysicalFiberSectionCharacteristics> section;
        double ior = 0.0;
        if (SUCCEEDED(traces->get_Item(i, trace.put())) && trace
            && SUCCEEDED(trace->get_PhysicalFiberCharacteristics(sections.put())) && sections
            && SUCCEEDED(sections->get_Item(0, section.put())) && section && SUCCEEDED(section->get_Ior(&ior)))
            iors.push_back(ior);
    }
    return iors;
}

// The raised IOR, then Save on the side bar and Yes to writing over the file saved after the
// measurement: the file read back holds the IOR the screen shows, not the one measured.
TEST_F(EditRoad, SaveWritesTheRaisedIor)
{
    CSerializableMultipleSetupCable cables;
    cables.ResetToDefault();
    const std::string name(CFiberAutoIncrement(cables.GetCurrentCable()).BuildFileName(true));
    std::vector<double> iors;
    run("ior-saved",
        "click:48,520 wait click:532,548 wait key:Home key:Right key:Right key:Delete key:5 wait control:2661 wait "
        "click:740,218 wait control:6 wait",
        [&](const std::filesystem::path& data) { iors = savedIors(data / name); });
    ASSERT_EQ(iors.size(), 2u);
    const auto near = [&iors](double wanted) {
        return std::any_of(iors.begin(), iors.end(), [wanted](double ior) { return std::fabs(ior - wanted) < 1e-6; });
    };
    EXPECT_TRUE(near(1.568325));
    EXPECT_FALSE(near(1.468325));
}

} // namespace
