// Start as a user presses it on the simulated platform: on the source tab it lights the module's
// laser and a second press puts it out; in the automatic variant every enabled wavelength is
// measured; through an optical switch the channel chosen in the channel dialog is the one measured; a cancelled choice, or a switch plan whose channels name
// none of the switch's, starts nothing.

#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/dialogs/CDialogSelectChannel.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CSourceMainPage.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/testing/RealInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace input = duve::testing;
using frame_testing::pumpUntil;
using setup_testing::ModalStep;
using setup_testing::TapControl;

class Starts : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerSwitchingServers(); }
    void SetUp() override
    {
        FrameTest::SetUp();
        writePlatform(frame_testing::kSwitchPlatform);
    }
    void pressStart() { tapSideButton(side_bar::kStart); }
    void showSourceTab()
    {
        CXCustomTab& tabs = m_frame->GetMainView()->GetSheet().GetTabCtrl();
        RECT item{};
        ::SendMessageW(tabs.GetSafeHwnd(), TCM_GETITEMRECT, m_frame->GetMainView()->GetSourceTab(),
            reinterpret_cast<LPARAM>(&item));
        input::tap(tabs.GetSafeHwnd(), POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
        input::pumpQueued();
    }
    bool laserOn()
    {
        ComPtr<instrument_orca::ILaser> laser;
        VARIANT_BOOL on = VARIANT_FALSE;
        ComPtr<IUnknown> instrument = m_frame->GetInstrument();
        if (FAILED(instrument->QueryInterface(instrument_orca::ILaser::iid, laser.putVoid())))
            return false;
        return SUCCEEDED(laser->get_Enable(&on)) && on != VARIANT_FALSE;
    }
    // Start tapped, and the channel dialog it opens given `steps`.
    void pressStartInto(std::vector<ModalStep> steps)
    {
        setup_testing::tapIntoModal(sideButton(side_bar::kStart), std::move(steps));
    }
};

TEST_F(Starts, OnTheSourceTabStartLightsTheLaserAndASecondPressPutsItOut)
{
    startFrame();
    showSourceTab();
    ASSERT_EQ(m_frame->GetMainView()->GetSelectedPageKind(), CMainView::kSourcePage);
    ASSERT_GT(m_frame->GetSourcePage()->GetSettings()->GetWavelengthCount(), 0);
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return laserOn(); }));
    EXPECT_FALSE(m_frame->GetSourcePage()->IsPositionEnabled(CSourceMainPage::kCw)) << "no choice while it runs";
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return !laserOn() && idle(); }));
    EXPECT_TRUE(m_frame->GetSourcePage()->IsPositionEnabled(CSourceMainPage::k2kHz));
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 0) << "a source run measures nothing";
}

TEST_F(Starts, TheChannelChosenInTheDialogIsTheOneMeasured)
{
    writeSwitchPlan(1, {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 1}});
    startFrame();
    // Channels 1, 3 and 4 are offered; two taps on the list's down arrow choose 4.
    const auto down = [](HWND dialog) {
        input::tap(::GetDlgItem(::GetDlgItem(dialog, IDC_CHANNEL_LIST), CBigList::kDownButtonId));
    };
    pressStartInto({down, down, TapControl(IDOK)});
    EXPECT_EQ(m_frame->GetChannelList(), std::vector<LONG>{4});
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    EXPECT_EQ(switchPosition(), 4);
    EXPECT_FALSE(m_frame->GetSavedFiles().empty());
}

TEST_F(Starts, TheAutomaticVariantMeasuresEveryEnabledWavelength)
{
    startFrame();
    m_frame->GetModeManager().SetVariant(CModeManager::kAutomatic);
    pressStart();
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    ASSERT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 1);
    EXPECT_EQ(m_frame->GetDataManager().GetCurrentFiberInfo()->GetTraceCount(), 2);
    EXPECT_TRUE(m_frame->GetChannelList().empty());
}

struct RefusedCase {
    const char* name;
    std::vector<CSrzSetupSwitch::Channel> channels;
    std::vector<int> taps;
};

class StartsRefused : public Starts, public testing::WithParamInterface<RefusedCase> { };

TEST_P(StartsRefused, NothingIsMeasured)
{
    writeSwitchPlan(1, GetParam().channels);
    startFrame();
    bool okEnabled = true;
    std::vector<ModalStep> steps{[&okEnabled](HWND dialog) { okEnabled = setup_testing::ControlEnabled(dialog, IDOK); }};
    for (int id : GetParam().taps)
        steps.push_back(TapControl(id));
    pressStartInto(steps);
    EXPECT_TRUE(idle());
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 0);
    EXPECT_TRUE(m_frame->GetSavedFiles().empty());
    if (GetParam().channels.front().name == "x") {
        EXPECT_FALSE(okEnabled) << "no channel to choose";
    }
}

INSTANTIATE_TEST_SUITE_P(Choices, StartsRefused,
    testing::Values(RefusedCase{"Cancelled", {{"1", 1}, {"2", 1}}, {IDCANCEL}},
        // OK cannot be pressed: only Cancel ends the dialog.
        RefusedCase{"NoChannel", {{"x", 1}}, {IDOK, IDCANCEL}}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

} // namespace
