// The first-connector check a measurement starts with, as a user meets it on the simulated
// platform: a good launch connector lets the measurement go on untouched; a bad one brings up
// "First Connector Check", whose buttons stop the test, continue it, or show the details first.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "platform/modulebus/SimulatedPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

using frame_testing::DialogTap;

// A launch connector as the span's, and a patch cord whose connector loses far too much.
constexpr const char* kGoodLink = "link helix=0\nconnector loss=0.3 reflectance=-55\n"
                                  "section length=5000 attenuation=0.2\nend reflectance=-14\n";
constexpr const char* kBadLink = "link helix=0\nsection length=10 attenuation=0.2\nconnector loss=8 reflectance=-30\n"
                                 "section length=5000 attenuation=0.2\nend reflectance=-14\n";

class FirstConnector : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // Duve on the default module measuring `link`, shown and initialised.
    void start(const char* link)
    {
        std::ofstream(m_folder / "launch.link") << link;
        writePlatform("module slot=1 fibre=launch.link\n");
        // The platform of this process takes the link of this test, not the one of the test before.
        modulebus::SimulatedPlatform::instance().configureFromEnvironment();
        ASSERT_NO_FATAL_FAILURE(startFrame());
        ASSERT_TRUE(m_frame->AcquisitionSetupRecord());
        ASSERT_NE(m_frame->AcquisitionSetupRecord()->GetFirstConnectorCheck(), 0) << "the setup's default checks";
    }
    int tracesMeasured()
    {
        CFiberInfo* fiber = m_frame->GetDataManager().GetCurrentFiberInfo();
        return fiber ? fiber->GetTraceCount() : 0;
    }
};

TEST_F(FirstConnector, AGoodLaunchConnectorLetsTheMeasurementGoOnWithoutAQuestion)
{
    ASSERT_NO_FATAL_FAILURE(start(kGoodLink));
    // A dialog that came up would be stopped: the measurement would then measure nothing.
    queueDialogTaps({{IDC_LOW_INJECTION_STOP}});
    ASSERT_NO_FATAL_FAILURE(measure());
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_EQ(tracesMeasured(), 2);
    EXPECT_FALSE(m_frame->GetSavedFiles().empty());
    // The fibre keeps the mark of a checked connector.
    EXPECT_EQ(m_frame->GetDataManager().GetCurrentFiberInfo()->GetFlag(), 1);
}

struct WarningCase {
    const char* name;
    std::vector<DialogTap> taps;
    std::vector<std::string> captions;
    int traces;
};

void PrintTo(const WarningCase& c, std::ostream* out)
{
    *out << c.name;
}

class LowInjection : public FirstConnector, public testing::WithParamInterface<WarningCase> { };

TEST_P(LowInjection, TheWarningsButtonsDecideWhetherTheTestGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(start(kBadLink));
    queueDialogTaps({GetParam().taps.begin(), GetParam().taps.end()});
    ASSERT_NO_FATAL_FAILURE(measure());
    EXPECT_EQ(m_dialogs, GetParam().captions);
    EXPECT_EQ(tracesMeasured(), GetParam().traces);
    EXPECT_EQ(m_frame->GetSavedFiles().empty(), GetParam().traces == 0);
    EXPECT_FALSE(m_frame->IsMeasuring());
}

INSTANTIATE_TEST_SUITE_P(Buttons, LowInjection,
    testing::Values(WarningCase{"StopTest", {{IDC_LOW_INJECTION_STOP}}, {"First Connector Check"}, 0},
        WarningCase{"ContinueTest", {{IDC_LOW_INJECTION_CONTINUE}}, {"First Connector Check"}, 2},
        // The details close back to the warning, which still decides.
        WarningCase{"MoreInfoThenStop", {{IDC_LOW_INJECTION_MORE}, {IDOK}, {IDC_LOW_INJECTION_STOP}},
            {"First Connector Check", "Low Injection Level Details", "First Connector Check"}, 0}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

} // namespace
