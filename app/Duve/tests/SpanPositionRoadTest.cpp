// The span page's "Update Span Position..." after a measurement, answered as a user answers it:
// "Yes" gives the next acquisitions the measured trace's span, "No" leaves the setup as it was.
// The setup dialog opened and closed with OK afterwards writes what the program then holds.

#include "EditRoadSupport.h"

#include "app/SetupModel/CSrzSetupAcquisition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace edit_road;

constexpr int kUpdateSpanPosition = 2724;
constexpr int kSetupButton = 9008;
const QPoint kSpanTab(48, 443);

// The span end events' positions (m) of the traces of a saved file.
std::vector<double> spanEnds(const std::filesystem::path& file)
{
    std::vector<double> ends;
    for (const ComPtr<ITrace>& trace : SavedTraces(file)) {
        ComPtr<IEventCollection> table;
        ComPtr<IPhysicalEvent> end;
        double position = 0.0;
        if (trace && SUCCEEDED(trace->get_EventTable(table.put())) && table
            && SUCCEEDED(table->get_SpanEndEvent(end.put())) && end && SUCCEEDED(end->get_Position(&position)))
            ends.push_back(position);
    }
    return ends;
}

class SpanPositionRoad : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterServers(); }
};

TEST_F(SpanPositionRoad, YesGivesTheNextAcquisitionsTheMeasuredSpan)
{
    const struct {
        const char* name;
        int answer;
        bool taken;
    } cases[] = {{"yes", 1, true}, {"no", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSrzSetupAcquisition written;
        bool loaded = false;
        std::vector<double> ends;
        RunMeasured(std::string("span-") + c.name,
            At("click", kSpanTab) + " wait control:" + std::to_string(kUpdateSpanPosition) + " wait control:"
                + std::to_string(c.answer) + " wait control:" + std::to_string(kSetupButton) + " wait control:1 wait",
            [&](const std::filesystem::path& data) {
                // The configuration folder lies beside the data folder.
                const auto configuration = data.parent_path().parent_path() / "config" / "DUVE";
                loaded = written.Load((configuration / "SetupAcquisition.cfg").string().c_str());
                ends = spanEnds(data / SavedFileName());
            });
        ASSERT_TRUE(loaded) << "the setup was written";
        ASSERT_FALSE(ends.empty());
        if (!c.taken) {
            EXPECT_EQ(written.m_spanEndFromFiberEnd, 1);
            EXPECT_EQ(written.m_spanEnd, 0.0);
            continue;
        }
        EXPECT_EQ(written.m_spanEndFromFiberEnd, 0) << "the end is measured from the span start";
        EXPECT_EQ(written.m_spanStart, 0.0) << "the launch event";
        // The span end as shown, to the distance resolution (0.1 m).
        EXPECT_TRUE(std::any_of(ends.begin(), ends.end(), [&](double end) { return std::abs(end - written.m_spanEnd) < 0.1; }))
            << written.m_spanEnd;
    }
}

} // namespace
