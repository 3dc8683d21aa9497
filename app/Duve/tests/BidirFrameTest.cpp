// The bidirectional frame over its data: the title and the side bar follow the current pair,
// and its file commands never write the normal mode's setup files.

#include "analysis/EventSolver/tests/FieldLinkSupport.h"
#include "app/Duve/core/CBidirDataManager.h"
#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainWinBidir.h"
#include "app/Duve/mainwin/CMainWinEnhancedToolBar.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "platform/simulation/LinkVariants.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/ModalLoops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using simulation::Link;
using simulation::LinkElement;

ComPtr<IFiber> fiberOf(ISinglePulseTrace* trace)
{
    auto fiber = event_solver_test::create<IFiber>(CLSID_Fiber);
    auto traces = event_solver_test::create<ITraceCollection>(CLSID_TraceCollection);
    traces->Add(ComPtr<ISinglePulseTrace>(trace).as<ITrace>().get());
    fiber->put_Traces(traces.get());
    return fiber;
}

class BidirFrame : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        duve::testing::registerBuiltServers({"HiveFile", "TraceStore", "EventSolver", "LegacySolver"});
        Link link;
        link.elements = {LinkElement::connector(0.3, -55.0), LinkElement::section(6000.0, NAN, 0.2, -81.0),
            LinkElement::splice(0.25), LinkElement::section(7000.0, NAN, 0.2, -81.0), LinkElement::end(-14.0)};
        const auto acquisition = event_solver_test::fieldAcquisition(1550e-9);
        s_ab = event_solver_test::analysedTrace(link, acquisition).detach();
        s_ba = event_solver_test::analysedTrace(simulation::reversedLink(link, -50.0), acquisition).detach();
    }
    static void TearDownTestSuite()
    {
        s_ab->Release();
        s_ba->Release();
    }
    // The frame shown as the bidirectional program starts it.
    template <class Frame>
    Frame* create()
    {
        Frame* frame = createFrame<Frame>("SLOT:1 NOSHELL BIDIR");
        if (frame)
            frame->ActivateFrame(SW_SHOW);
        return frame;
    }
    void buildPair(CMainWinBidir& frame)
    {
        ASSERT_TRUE(frame.BidirData().BuildBidirectional(fiberOf(s_ab).get(), fiberOf(s_ba).get(), "D:\\meas\\link.trc"));
    }
    bool enabled(int button) const
    {
        CWnd* control = m_frame->GetButton(button);
        return control && control->IsWindowEnabled();
    }

    static ISinglePulseTrace* s_ab;
    static ISinglePulseTrace* s_ba;
};

ISinglePulseTrace* BidirFrame::s_ab = nullptr;
ISinglePulseTrace* BidirFrame::s_ba = nullptr;

// Save, Print and Close need a pair with its merged event table; the title names the pair's file
// and its A->B wavelength, and marks it modified.
TEST_F(BidirFrame, TheTitleAndTheFileButtonsFollowTheCurrentPair)
{
    enum class Data { None, Pair, PairWithoutTable };
    const struct {
        Data data;
        const char* title;
        bool filesEnabled;
    } cases[] = {
        {Data::None, "DUVE Bidirectional", false},
        {Data::Pair, "DUVE Bidirectional - link.bdr (1550 nm)*", true},
        {Data::PairWithoutTable, "DUVE Bidirectional - link.bdr (1550 nm)*", false},
    };
    for (const auto& c : cases) {
        auto* frame = create<CMainWinBidir>();
        ASSERT_TRUE(frame);
        if (c.data != Data::None)
            buildPair(*frame);
        if (c.data == Data::PairWithoutTable)
            frame->BidirData().GetCurrentBidirEntry()->trace->put_EventTable(nullptr);
        frame->UpdateDataViews(0);
        frame->ApplyUserRights();
        EXPECT_EQ(std::string(frame->GetWindowText()), c.title) << static_cast<int>(c.data);
        for (int button : {side_bar::kSave, side_bar::kPrint, side_bar::kClose})
            EXPECT_EQ(enabled(button), c.filesEnabled) << static_cast<int>(c.data) << " button " << button;
        frame->DestroyWindow();
        m_frame = nullptr;
    }
}

// The bidirectional frame shows its own program icon; the normal frame sets none.
TEST_F(BidirFrame, OnlyTheBidirectionalFrameSetsItsBigIcon)
{
    for (const bool bidirectional : {false, true}) {
        CMainWin* frame = bidirectional ? static_cast<CMainWin*>(create<CMainWinBidir>()) : create<CMainWinEnhancedToolBar>();
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->SendMessage(WM_GETICON, ICON_BIG, 0) != 0, bidirectional) << bidirectional;
        frame->DestroyWindow();
        m_frame = nullptr;
    }
}

// A pressed side button whose faces were given no texts (Open, Save) keeps its caption.
TEST_F(BidirFrame, ASideButtonKeepsItsCaptionThroughItsPress)
{
    auto* frame = create<CMainWinBidir>();
    ASSERT_TRUE(frame);
    CXQvtButtonBar* bar = frame->GetButtonBar();
    ASSERT_TRUE(bar);
    for (int button : {side_bar::kOpen, side_bar::kSave}) {
        const std::string caption(frame->GetButton(button)->GetWindowText());
        ASSERT_FALSE(caption.empty()) << button;
        for (int state : {1, 0}) {
            bar->SetState(button, state);
            EXPECT_EQ(std::string(frame->GetButton(button)->GetWindowText()), caption) << button << " state " << state;
        }
    }
}

// A save that renamed the document tells the frame, whose title then names the new file.
TEST_F(BidirFrame, TheRenameMessageOfASaveRenamesTheTitle)
{
    auto* frame = create<CMainWinBidir>();
    ASSERT_TRUE(frame);
    buildPair(*frame);
    frame->UpdateDataViews(0);
    frame->BidirData().GetCurrentDataInfo()->m_strPath = "D:\\meas\\east.bdr";
    EXPECT_EQ(frame->SendMessage(CMainWin::kFileSavedMessage, 0, 0), 1);
    EXPECT_EQ(std::string(frame->GetWindowText()).rfind("DUVE Bidirectional - east.bdr (1550 nm)", 0), 0u)
        << std::string(frame->GetWindowText());
}

// Closing keeps the normal frame's cable numbering in its file; the bidirectional frame never
// writes that file nor the normal mode's record.
TEST_F(BidirFrame, ClosingWritesNoSetupFileOfTheNormalMode)
{
    const fs::path configuration = m_folder / "config" / "DUVE";
    const struct {
        bool bidirectional;
        bool cableFileWritten;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        fs::remove_all(configuration);
        CMainWin* frame = c.bidirectional ? static_cast<CMainWin*>(create<CMainWinBidir>()) : create<CMainWinEnhancedToolBar>();
        ASSERT_TRUE(frame);
        frame->CloseFiles();
        frame->DestroyWindow();
        m_frame = nullptr;
        EXPECT_EQ(fs::exists(configuration / "SetupCable.cfg"), c.cableFileWritten) << c.bidirectional;
        EXPECT_FALSE(fs::exists(configuration / "SetupMode.cfg")) << c.bidirectional;
    }
}

// How many windows came up over the frame while `action` ran; the user closes each with Escape.
int windowsShownDuring(HWND frame, const std::function<void()>& action)
{
    static HWND s_frame = nullptr;
    static int s_shown = 0;
    static HWND s_last = nullptr;
    s_frame = frame;
    s_shown = 0;
    s_last = nullptr;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, [](HWND, UINT, UINT_PTR, DWORD) {
        if (::GetQueueStatus(QS_POSTMESSAGE | QS_INPUT) != 0)
            return;
        HWND top = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND window, LPARAM found) -> BOOL {
            if (window == s_frame || !::IsWindowVisible(window) || !::IsWindowEnabled(window))
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }, reinterpret_cast<LPARAM>(&top));
        if (!top)
            return;
        if (top != s_last)
            ++s_shown;
        s_last = top;
        duve::testing::pressKey(VK_ESCAPE);
    });
    const win::ExpectedModalLoops answered;
    action();
    ::KillTimer(nullptr, timer);
    return s_shown;
}

// The pair's pass/fail dialog comes up at every evaluation when a threshold kind is on, a test is
// on and the result is one the setup shows; never for a pair without its merged event table.
TEST_F(BidirFrame, ThePairsPassFailDialogFollowsTheAcceptanceSetup)
{
    using Setting = CSerializableSetupAcceptance::Setting;
    const struct {
        const char* name;
        LONG fail;
        LONG warning;
        LONG show;
        bool testsOn;
        bool eventTable;
        int dialogs;
    } cases[] = {
        {"no threshold kind on", 0, 0, 1, true, true, 0},
        {"fail thresholds on", 1, 0, 1, true, true, 1},
        {"warning thresholds on", 0, 1, 1, true, true, 1},
        {"no result shown", 1, 1, 0, true, true, 0},
        {"no test on", 1, 1, 1, false, true, 0},
        {"no merged event table", 1, 1, 1, true, false, 0},
    };
    for (const auto& c : cases) {
        auto* frame = create<CMainWinBidir>();
        ASSERT_TRUE(frame);
        buildPair(*frame);
        if (!c.eventTable)
            frame->BidirData().GetCurrentBidirEntry()->trace->put_EventTable(nullptr);
        CSerializableSetupAcceptance& acceptance = *frame->AcceptanceSetupRecord();
        acceptance.Set(Setting::FailActive, c.fail);
        acceptance.Set(Setting::WarningActive, c.warning);
        for (const Setting show : {Setting::ShowOnPass, Setting::ShowOnWarning, Setting::ShowOnFail})
            acceptance.Set(show, c.show);
        for (int test = Setting::SpliceLossTest; test <= Setting::SpanLengthTest; ++test)
            acceptance.Set(static_cast<Setting>(test), c.testsOn ? 1 : 0);
        for (int evaluation = 1; evaluation <= 2; ++evaluation)
            EXPECT_EQ(windowsShownDuring(m_window, [frame] { frame->ShowPairPassFail(); }), c.dialogs)
                << c.name << ", evaluation " << evaluation;
        frame->DestroyWindow();
        m_frame = nullptr;
    }
}

// The pair handed over is the one judged, whichever pair is current.
TEST_F(BidirFrame, ThePassFailOfAPairJudgesThatPair)
{
    using Setting = CSerializableSetupAcceptance::Setting;
    auto* frame = create<CMainWinBidir>();
    ASSERT_TRUE(frame);
    buildPair(*frame);
    CBidirInfo* judged = frame->BidirData().GetCurrentBidirInfo();
    buildPair(*frame);
    CBidirInfo* current = frame->BidirData().GetCurrentBidirInfo();
    ASSERT_TRUE(judged && current);
    ASSERT_NE(judged, current);
    // The current pair has nothing to judge.
    frame->BidirData().GetCurrentBidirEntry()->trace->put_EventTable(nullptr);
    CSerializableSetupAcceptance& acceptance = *frame->AcceptanceSetupRecord();
    acceptance.Set(Setting::FailActive, 1);
    for (const Setting show : {Setting::ShowOnPass, Setting::ShowOnWarning, Setting::ShowOnFail})
        acceptance.Set(show, 1);
    for (int test = Setting::SpliceLossTest; test <= Setting::SpanLengthTest; ++test)
        acceptance.Set(static_cast<Setting>(test), 1);
    EXPECT_EQ(windowsShownDuring(m_window, [&] { frame->ShowPassFailResult(judged); }), 1);
    EXPECT_EQ(windowsShownDuring(m_window, [&] { frame->ShowPassFailResult(current); }), 0);
    EXPECT_EQ(windowsShownDuring(m_window, [&] { frame->ShowPassFailResult(nullptr); }), 0);
}

// After the setup dialog changed the acceptance setup, the current pair is evaluated again even
// when its result was shown before, and its mark is cleared.
TEST_F(BidirFrame, AnAcceptanceChangeEvaluatesTheCurrentPairAgain)
{
    using Setting = CSerializableSetupAcceptance::Setting;
    auto* frame = create<CMainWinBidir>();
    ASSERT_TRUE(frame);
    buildPair(*frame);
    CSerializableSetupAcceptance& acceptance = *frame->AcceptanceSetupRecord();
    acceptance.Set(Setting::FailActive, 1);
    for (const Setting show : {Setting::ShowOnPass, Setting::ShowOnWarning, Setting::ShowOnFail})
        acceptance.Set(show, 1);
    CBidirInfo* pair = frame->BidirData().GetCurrentBidirInfo();
    ASSERT_TRUE(pair);
    pair->m_bReevaluate = 0;
    EXPECT_EQ(windowsShownDuring(m_window, [frame] { frame->ReevaluatePassFail(); }), 1);
    EXPECT_EQ(pair->m_bReevaluate, 0);
}

} // namespace
