// The instrument's initialisation reaching the main window: deferred until the frame is
// activated, acted on once, and in a frame without acquisition records (the bidirectional one)
// loading none of them.

#include "app/Duve/frame/DuveResource.h"
#include "app/Duve/frame/ProgramCommandLine.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "platform/controls/DialogApi.h"
#include "platform/testing/BuiltServers.h"

#include <gtest/gtest.h>

namespace {

int answerBox(HWND, std::u16string_view, std::u16string_view, UINT)
{
    return IDOK;
}

// As the bidirectional frame: it has no acquisition, acquisition-specific or switch record.
class FrameWithoutAcquisitionRecords : public CMainWin {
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

class InitDoneTest : public testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "HiveFile" }); }
    void SetUp() override { SetMessageBoxHook(answerBox); }
    void TearDown() override
    {
        if (m_frame && IsWindow(m_window))
            m_frame->DestroyWindow();
        SetMessageBoxHook(nullptr);
    }
    CMainWin* create(CMainWin* frame, bool activate)
    {
        ProgramCommandLine() = "SLOT:1 NOSHELL";
        m_frame = frame;
        if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW))
            return m_frame = nullptr;
        m_window = frame->m_hWnd;
        if (activate)
            frame->ActivateFrame(SW_SHOW);
        return frame;
    }

    CMainWin* m_frame = nullptr;
    HWND m_window = nullptr;
};

TEST_F(InitDoneTest, BeforeActivationItIsOnlyMarkedPending)
{
    auto* frame = create(new CMainWin, false);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->OnInitDone(0, 0), 0);
    EXPECT_TRUE(frame->IsInitDonePending());
    EXPECT_EQ(frame->AcquisitionSetupRecord(), nullptr);
}

TEST_F(InitDoneTest, AfterActivationTheRecordsAreMadeOnceAndLoadedWithDefaults)
{
    auto* frame = create(new CMainWin, true);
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
    auto* frame = new FrameWithoutAcquisitionRecords;
    ASSERT_TRUE(create(frame, true));
    EXPECT_EQ(frame->OnInitDone(0, 0), 1);
    EXPECT_EQ(frame->created, 2) << "each record was asked for once";
    EXPECT_EQ(frame->AcquisitionSetupRecord(), nullptr);
    EXPECT_EQ(frame->AcquisitionSpecificRecord(), nullptr);
    EXPECT_EQ(frame->SwitchSetupRecord(), nullptr);
}

TEST_F(InitDoneTest, WithoutAnInstrumentNoMultimodeCodes)
{
    auto* frame = create(new CMainWin, true);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(frame->HasMultimodeFiberCodes());
}

} // namespace
