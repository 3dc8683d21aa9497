// The instrument's initialisation reaching the main window: deferred until the frame is
// activated, acted on once, and in a frame without acquisition records (the bidirectional one)
// loading none of them.

#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/Duve/tests/FrameTest.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

// As the bidirectional frame: it has no acquisition, acquisition-specific or switch record.
class FrameWithoutAcquisitionRecords : public CMainWinEnhancedToolBar {
public:
    int created = 0;
    CSrzSetupAcquisitionSpecific* CreateAcquisitionSetup() override
    {
        ++created;
        return nullptr;
    }
    CSrzSetupSwitch* CreateSwitchSetup() override
    {
        ++created;
        return nullptr;
    }
};

class InitDoneTest : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    // The frame as Duve starts it without an instrument, shown when `activate`.
    template <class Frame = CMainWinEnhancedToolBar>
    Frame* create(bool activate)
    {
        Frame* frame = createFrame<Frame>("SLOT:1 NOSHELL");
        if (frame && activate)
            frame->ActivateFrame(SW_SHOW);
        return frame;
    }
};

TEST_F(InitDoneTest, BeforeActivationItIsOnlyMarkedPending)
{
    auto* frame = create(false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->OnInitDone(0, 0), 0);
    EXPECT_TRUE(frame->IsInitDonePending());
    EXPECT_EQ(frame->AcquisitionSetupRecord(), nullptr);
}

TEST_F(InitDoneTest, AfterActivationTheRecordsAreMadeOnceAndLoadedWithDefaults)
{
    auto* frame = create(true);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->OnInitDone(0, 0), 1);
    EXPECT_NE(frame->AcquisitionSetupRecord(), nullptr);
    EXPECT_NE(frame->AcquisitionSpecificRecord(), nullptr);
    EXPECT_NE(frame->SwitchSetupRecord(), nullptr);
    auto* acquisition = frame->AcquisitionSetupRecord();
    EXPECT_EQ(frame->OnInitDone(0, 0), 1) << "a second report changes nothing";
    EXPECT_EQ(frame->AcquisitionSetupRecord(), acquisition);
}

TEST_F(InitDoneTest, AFrameWithoutAcquisitionRecordsLoadsNone)
{
    auto* frame = create<FrameWithoutAcquisitionRecords>(true);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->OnInitDone(0, 0), 1);
    EXPECT_EQ(frame->created, 2) << "each record was asked for once";
    EXPECT_EQ(frame->AcquisitionSetupRecord(), nullptr);
    EXPECT_EQ(frame->AcquisitionSpecificRecord(), nullptr);
    EXPECT_EQ(frame->SwitchSetupRecord(), nullptr);
}

TEST_F(InitDoneTest, WithoutAnInstrumentNoMultimodeCodes)
{
    auto* frame = create(true);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->HasMultimodeFiberCodes());
}

} // namespace
