// Another maker's file with a launch cable opened on Duve's command line: its event table shows
// each event at the file's location and the cumulative losses its report prints, worked out from
// the file's own losses with the event-table setup's defaults.

#include "app/Duve/display/CDataViewDuve.h"
#include "app/Duve/frame/DuveCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/results/CDuveEventGrid.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/Duve/tests/OtherMakersFiles.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

class OtherMakersScreen : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers(
            {"HiveFile", "TraceStore", "TraceTranscoder", "SorCodec", "EventSolver", "LegacySolver"});
    }
};

TEST_F(OtherMakersScreen, TheEventTableShowsTheFilesLocationsAndCumulativeLosses)
{
    const auto truth = other_makers::LaunchCableFile(m_folder);
    showFrame(DuveCommandLine::Join({truth.m_file.string(), "SLOT:1", "NOSHELL"}));
    ASSERT_TRUE(m_frame);
    auto* view = dynamic_cast<CDataViewDuve*>(m_frame->GetDataView());
    ASSERT_TRUE(view && view->GetEventPage());
    CDuveEventGrid* grid = view->GetEventPage()->GetGrid();
    ASSERT_TRUE(grid);
    ASSERT_TRUE(frame_testing::pumpUntil([&] { return grid->GetRowCount() > 3; })) << "the file's events listed";
    // Row 0 heads the columns: type, number, location (km), loss, reflectance, attenuation,
    // cumulative loss; the numbered rows are the events.
    struct Row {
        double m_location;
        double m_cumulative;
    };
    std::vector<Row> events;
    for (int row = 1; row < grid->GetRowCount(); ++row) {
        CString number, location, cumulative;
        grid->GetCell(1, row, &number, nullptr, nullptr);
        grid->GetCell(2, row, &location, nullptr, nullptr);
        grid->GetCell(6, row, &cumulative, nullptr, nullptr);
        if (std::regex_search(std::string(number.GetString()), std::regex("^\\s*[0-9]+\\s*$")))
            events.push_back({std::stod(location.GetString()) * 1000.0, std::stod(cumulative.GetString())});
    }
    const auto cumulative = other_makers::CumulativeLosses(truth);
    ASSERT_EQ(events.size(), truth.m_events.size());
    for (std::size_t k = 0; k < events.size(); ++k) {
        SCOPED_TRACE("event " + std::to_string(k + 1));
        EXPECT_NEAR(events[k].m_location, truth.m_events[k].m_location, 0.051) << "location";
        EXPECT_NEAR(events[k].m_cumulative, cumulative[k], 0.0015) << "cumulative loss";
    }
}

} // namespace
