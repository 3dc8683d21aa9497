// Editing a measured trace's events as a user does: Duve started headless on the simulated
// platform, Start pressed, and after the measurement the event table's Change... and Insert...
// panels used with real input. Each state's screenshot is kept in the build folder.

#include "EditRoadSupport.h"

#include "app/Duve/tests/RoadSteps.h"
#include "platform/uitesting/ProgramRuns.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace edit_road;

class EditRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }
};

const QRgb kSelection = qRgb(0, 0, 0x80);

using road_steps::tickColumns;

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
    const std::string drag = DragMarkerA();
    struct Case {
        const char* name;
        QPoint button;
        std::string beforeOk;
        bool thirdEventStays;
    };
    const Case cases[] = {
        {"change", kChange, "", false},
        {"insert", kInsert, At("click", kTypeButton) + " wait control:1905 wait ", true},
    };
    for (const auto& c : cases) {
        const QImage shot = RunMeasured(c.name,
            At("click", kThirdEventRow) + " wait " + At("click", c.button) + " wait " + drag + c.beforeOk
                + At("click", kPanelOk) + " wait " + At("click", kFirstEventRow) + " wait");
        ASSERT_FALSE(shot.isNull()) << c.name;
        const auto ticks = tickColumns(shot);
        EXPECT_TRUE(hasTickNear(ticks, kDraggedColumn)) << c.name << ": an event where A was dragged";
        EXPECT_EQ(hasTickNear(ticks, kThirdEventColumn), c.thirdEventStays) << c.name;
        EXPECT_GT(duve::testing::countColour(shot, QRect(108, 400, 430, 140), kSelection), 500)
            << c.name << ": the table is back with a selected row";
    }
}

// The column where a trace of the colour falls at the fibre's end: the last one it reaches well
// above the noise, below the zoom preview and inside the plot's frame. The noise after the end
// stays under 10 dB (row 240) at the most; an averaging cut short by a loaded machine raises it
// towards that, so the band stops at 15 dB (row 200), under the traces' level at the end.
int endColumn(const QImage& shot, QRgb colour)
{
    int last = -1;
    for (int x = kPlotLeft + 2; x <= kPlotRight - 3; ++x) {
        if (duve::testing::countColour(shot, QRect(x, 105, 1, 95), colour) > 0)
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
    const QImage shot = RunMeasured("ior",
        "click:48,520 wait click:532,548 wait key:Home key:Right key:Right key:Delete key:5 wait control:2661 wait");
    ASSERT_FALSE(shot.isNull());
    const int black = endColumn(shot, qRgb(0, 0, 0));
    const int silver = endColumn(shot, qRgb(0xC0, 0xC0, 0xC0));
    ASSERT_GT(black, kPlotLeft);
    ASSERT_GT(silver, kPlotLeft);
    EXPECT_NEAR(static_cast<double>(black - kPlotLeft) / (silver - kPlotLeft), kRatio, 0.015);
    EXPECT_EQ(tickColumns(shot, 40).size(), 6u) << "the trace's events are marked again, its end included";
}

// The IOR of each trace's first fibre section in a file, read back as Duve would open it.
std::vector<double> savedIors(const std::filesystem::path& file)
{
    std::vector<double> iors;
    for (const ComPtr<ITrace>& trace : SavedTraces(file)) {
        ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
        ComPtr<IPhysicalFiberSectionCharacteristics> section;
        double ior = 0.0;
        if (trace && SUCCEEDED(trace->get_PhysicalFiberCharacteristics(sections.put())) && sections
            && SUCCEEDED(sections->get_Item(0, section.put())) && section && SUCCEEDED(section->get_Ior(&ior)))
            iors.push_back(ior);
    }
    return iors;
}

// The raised IOR, then Save on the side bar and Yes to writing over the file saved after the
// measurement: the file read back holds the IOR the screen shows, not the one measured.
TEST_F(EditRoad, SaveWritesTheRaisedIor)
{
    const std::string name = SavedFileName();
    std::vector<double> iors;
    RunMeasured("ior-saved",
        "click:48,520 wait click:532,548 wait key:Home key:Right key:Right key:Delete key:5 wait control:2661 wait "
        + At("click", kSave) + " wait " + kYes + " wait",
        [&](const std::filesystem::path& data) { iors = savedIors(data / name); });
    ASSERT_EQ(iors.size(), 2u);
    const auto near = [&iors](double wanted) {
        return std::any_of(iors.begin(), iors.end(), [wanted](double ior) { return std::fabs(ior - wanted) < 1e-6; });
    };
    EXPECT_TRUE(near(1.568325));
    EXPECT_FALSE(near(1.468325));
}

} // namespace
