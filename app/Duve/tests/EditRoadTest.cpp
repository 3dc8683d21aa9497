// Editing a measured trace's events as a user does: Duve started headless on the simulated
// platform, Start pressed, and after the measurement the event table's Change... and Insert...
// panels used with real input. Each state's screenshot is kept in the build folder.

#include "app/SetupModel/CDataStorageDuve.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// What a run leaves: its last screen and the document as Save wrote it.
struct Outcome {
    QImage shot;
    ComPtr<ITraceStore> saved;
};

class EditRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({ "HiveFile", "InstrumentOrca", "ModuleOrca", "ModuleOrcaD", "ModuleBusServer",
            "LegacySolver", "EventSolver", "TraceStore", "TraceTranscoder", "SorCodec" });
    }

    // Measures (Duve saves the measurement under the cable's automatic name), replays the input
    // after the measurement and returns the screenshot and the saved document.
    static Outcome run(const std::string& name, const std::string& input)
    {
        const std::filesystem::path folder = duve::testing::makeScratchFolder("duve-edit");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "ConfigPath", (folder / "config").string() + "/");
        registry::writeString(HKEY_LOCAL_MACHINE, "Software\\Rera\\shell\\1.0\\", "DataPath", (folder / "data").string() + "/");
        const auto configuration = folder / "config" / "DUVE";
        const auto data = folder / "data" / "DUVE";
        std::filesystem::create_directories(configuration);
        std::filesystem::create_directories(data);
        // Save writes again without the browser.
        CDataStorageDuve storage((data.string() + "/").c_str());
        storage.Reload((configuration / "DuveSto.cfg").string().c_str(), "", "");
        storage.m_confirmOnSave = 0;
        EXPECT_TRUE(storage.SaveFile());
        CSerializableMultipleSetupCable cables;
        cables.ResetToDefault();
        const auto file = data / std::string(CFiberAutoIncrement(cables.GetCurrentCable()).BuildFileName(true));
        const auto screenshot = duve::testing::buildDir() / ("duve-edit-" + name + ".png");
        std::filesystem::remove(screenshot);
        const int status = duve::testing::runProgram("Duve",
            { "NOSHELL", "/URL:0.0.0.1", "--input", QString::fromStdString("click:740,540 wait " + input), "--screenshot",
                QString::fromStdString(screenshot.string()), "--exit" },
            300000);
        EXPECT_EQ(status, 0);
        Outcome result{QImage(QString::fromStdString(screenshot.string())), {}};
        ComPtr<ITraceTranscoder> converter;
        EXPECT_EQ(createInstance(CLSID_TraceTranscoder, converter), S_OK);
        if (converter)
            EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), result.saved.put()), S_OK) << file;
        if (std::getenv("EDIT_KEEP")) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
                std::printf("kept %s\n", entry.path().c_str());
        } else {
            std::filesystem::remove_all(folder);
        }
        return result;
    }
};

// The saved document's traces of its first fibre, and a trace's physical events.
std::vector<ComPtr<ITrace>> tracesOf(ITraceStore* document)
{
    std::vector<ComPtr<ITrace>> result;
    ComPtr<IFiberCollection> fibers;
    ComPtr<IFiber> fiber;
    ComPtr<ITraceCollection> traces;
    if (!document || FAILED(document->get_Fibers(fibers.put())) || FAILED(fibers->get_Item(0, fiber.put()))
        || FAILED(fiber->get_Traces(traces.put())))
        return result;
    LONG count = 0;
    traces->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<ITrace> trace;
        traces->get_Item(i, trace.put());
        result.push_back(trace);
    }
    return result;
}

struct Event {
    double position;
    EEventType type;
    LONG status;
};

std::vector<Event> eventsOf(ITrace* trace)
{
    std::vector<Event> events;
    ComPtr<IEventCollection> table;
    trace->get_EventTable(table.put());
    LONG count = 0;
    if (table)
        table->get_Count(&count);
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        table->get_Item(i, item.put());
        ComPtr<IPhysicalEvent> physical;
        if (FAILED(item->QueryInterface(IPhysicalEvent::iid, physical.putVoid())))
            continue;
        Event event{};
        physical->get_Position(&event.position);
        physical->get_Type(&event.type);
        physical->get_Status(&event.status);
        events.push_back(event);
    }
    return events;
}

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

bool near(double metres, double expected, double tolerance) { return std::abs(metres - expected) <= tolerance; }

// The simulated link's third event and where the drag of marker A takes it (m).
constexpr double kThirdEvent = 8253.7;
constexpr double kDraggedLow = 8600.0;
constexpr double kDraggedHigh = 9400.0;
const QPoint kSave(740, 218);
// Save over the measurement Duve saved by itself: the overwrite question answered Yes.
const std::string kSaveOver = at("click", kSave) + " wait control:6 wait";

// The third event's panel opened from the table, marker A dragged along the trace and OK pressed:
// a changed event moves to A, an inserted one (given the reflective type in the type dialog)
// appears there beside the event it was inserted at. The table is back; its first row takes marker
// A off the ticks; Save writes what the table shows.
TEST_F(EditRoad, AnEventChangedOrInsertedAtMarkerAShowsWhereAWasDraggedAndIsSaved)
{
    const std::string drag = at("press", {kThirdEventColumn, 200}) + " move:232,200 " + at("move", {kDraggedColumn, 200})
        + " release wait ";
    struct Case {
        const char* name;
        QPoint button;
        std::string beforeOk;
        bool inserted;
    };
    const Case cases[] = {
        {"change", kChange, "", false},
        {"insert", kInsert, at("click", kTypeButton) + " wait control:1905 wait ", true},
    };
    for (const auto& c : cases) {
        const Outcome result = run(c.name,
            at("click", kThirdEventRow) + " wait " + at("click", c.button) + " wait " + drag + c.beforeOk
                + at("click", kPanelOk) + " wait " + at("click", kFirstEventRow) + " wait " + kSaveOver);
        ASSERT_FALSE(result.shot.isNull()) << c.name;
        const auto ticks = tickColumns(result.shot);
        EXPECT_TRUE(hasTickNear(ticks, kDraggedColumn)) << c.name << ": an event where A was dragged";
        EXPECT_EQ(hasTickNear(ticks, kThirdEventColumn), c.inserted) << c.name;
        EXPECT_GT(duve::testing::countColour(result.shot, QRect(108, 400, 430, 140), kSelection), 500)
            << c.name << ": the table is back with a selected row";

        // The edited trace in the file: the event where A was dragged, the third one kept only
        // beside an inserted event, which is the user's and reflective.
        bool edited = false;
        for (const auto& trace : tracesOf(result.saved.get())) {
            const auto events = eventsOf(trace.get());
            const auto dragged = std::find_if(events.begin(), events.end(),
                [](const Event& e) { return e.position > kDraggedLow && e.position < kDraggedHigh; });
            if (dragged == events.end())
                continue;
            edited = true;
            const bool third = std::any_of(
                events.begin(), events.end(), [](const Event& e) { return near(e.position, kThirdEvent, 50.0); });
            EXPECT_EQ(third, c.inserted) << c.name;
            if (c.inserted) {
                EXPECT_EQ(dragged->type, Reflection) << c.name;
                EXPECT_NE(dragged->status & AddedByUser, 0) << c.name;
            }
        }
        EXPECT_TRUE(edited) << c.name << ": the saved file has the edited event";
    }
}

// The trace's settings opened from its information tab, its IOR raised from 1.468325 to 1.568325
// on the keyboard and OK pressed: every distance of the trace shrinks by the ratio of the two, as
// the fibre's end shows, and the graph draws the trace again at its new length.
TEST_F(EditRoad, ARaisedIorMovesTheTracesDistancesByTheRatioOfTheIors)
{
    // The simulated link's 25 km fibre as measured at the default IOR (m).
    constexpr double kEndAtDefaultIor = 24998.4;
    constexpr double kDefaultIor = 1.468325;
    constexpr double kNewIor = 1.568325;
    const QPoint kTraceInfoTab(48, 520);
    const QPoint kEditSettings(532, 548);
    const Outcome result = run("ior", at("click", kTraceInfoTab) + " wait " + at("click", kEditSettings)
            + " wait key:Home key:Right key:Right key:Delete key:5 wait control:2661 wait " + kSaveOver);
    ASSERT_FALSE(result.shot.isNull());
    bool changed = false;
    for (const auto& trace : tracesOf(result.saved.get())) {
        ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
        ComPtr<IPhysicalFiberSectionCharacteristics> section;
        double ior = 0.0;
        if (FAILED(trace->get_PhysicalFiberCharacteristics(sections.put())) || FAILED(sections->get_Item(0, section.put()))
            || FAILED(section->get_Ior(&ior)) || !near(ior, kNewIor, 1e-6))
            continue;
        changed = true;
        const auto events = eventsOf(trace.get());
        ASSERT_FALSE(events.empty());
        EXPECT_NEAR(events.back().position, kEndAtDefaultIor * kDefaultIor / kNewIor, 3.0) << "the fibre's end";
    }
    EXPECT_TRUE(changed) << "the saved file has the trace with the new IOR";
    EXPECT_EQ(tickColumns(result.shot).size(), 5u) << "the trace's events are marked again";
}

} // namespace
