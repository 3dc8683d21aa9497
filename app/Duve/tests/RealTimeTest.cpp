// The real-time button as the user meets it, in one process with the frame on the simulated
// platform and real taps: the live graph refreshed until the button is tapped again, the live
// document kept unsaved and replaced by the next live one, Start usable afterwards, and Start
// pressed during the live acquisition.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/tests/FrameTest.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/testing/TestPaths.h"
#include "platform/uitesting/ProgramRuns.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/Capture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using frame_testing::kReadyFace;
using frame_testing::kRunningFace;
using frame_testing::pumpUntil;
using frame_testing::k40Kilometres;
using frame_testing::k80Kilometres;

class RealTime : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite() { registerMeasuringServers(); }

    // Duve's main window on the default module, initialised, with the range that real time needs
    // chosen on the acquisition page's knob: 40 km, beyond the default 25 km link.
    void start()
    {
        ASSERT_NO_FATAL_FAILURE(showFrame());
        ASSERT_TRUE(pumpUntil([this] {
            return m_frame->GetSourcePage() && acquisitionPage() && acquisitionPage()->IsWindowVisible();
        }));
        EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kRealTime))) << "no range chosen yet";
        ASSERT_NO_FATAL_FAILURE(tapDistanceLabel(k40Kilometres));
        ASSERT_TRUE(::IsWindowEnabled(button(side_bar::kRealTime)));
    }
    CXQvtButtonBar& bar() { return *m_frame->GetButtonBar(); }
    HWND button(int index) { return sideButton(index); }
    void tapButton(int index) { tapSideButton(index); }
    // Neither a measurement nor a live acquisition runs.
    bool nothingRuns() const { return idle() && !m_frame->IsRealTimeRunning(); }
    CTraceStoreManager& data() { return m_frame->GetDataManager(); }
    ITrace* currentTrace()
    {
        const CTraceInfo* record = data().GetCurrentTraceInfo();
        return record ? record->GetTrace() : nullptr;
    }
    // Pumps until the module has refreshed the live trace `count` times; each refresh is a new
    // trace object, held here so that no two of them can share an address.
    bool waitForLiveRefreshes(std::size_t count)
    {
        return pumpUntil(
            [&] {
                ITrace* trace = currentTrace();
                if (trace && CMainWin::IsLiveTrace(trace)
                    && std::none_of(m_seen.begin(), m_seen.end(), [trace](const ComPtr<ITrace>& seen) {
                           return seen.get() == trace;
                       }))
                    m_seen.emplace_back(trace);
                return m_seen.size() >= count;
            });
    }
    double rangeOf(ITrace* trace)
    {
        ComPtr<IAcquisitionSettings> settings;
        double range = 0.0;
        if (trace && SUCCEEDED(trace->QueryInterface(IAcquisitionSettings::iid, settings.putVoid())))
            settings->get_Range(&range);
        return range;
    }
    LONG samplesOf(ITrace* trace)
    {
        ComPtr<ISinglePulseTrace> pulse;
        LONG samples = 0;
        if (trace && SUCCEEDED(trace->QueryInterface(ISinglePulseTrace::iid, pulse.putVoid())))
            pulse->get_NumberOfSamples(&samples);
        return samples;
    }
    bool anyFileSaved() const
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder / "data", ignored)) {
            if (entry.is_regular_file())
                return true;
        }
        return false;
    }

    std::vector<ComPtr<ITrace>> m_seen;
};

TEST_F(RealTime, TheGraphFollowsTheLiveTraceUntilTheButtonIsTappedAgain)
{
    ASSERT_NO_FATAL_FAILURE(start());
    EXPECT_GT(faceShare(side_bar::kRealTime, kReadyFace), 0.5) << "ready";
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(m_frame->IsRealTimeRunning());
    ASSERT_TRUE(waitForLiveRefreshes(3)) << "the live trace refreshed " << m_seen.size() << " times";
    EXPECT_EQ(bar().GetState(side_bar::kRealTime), 1) << "\"Stop Real Time\" shown";
    EXPECT_GT(faceShare(side_bar::kRealTime, kRunningFace), 0.5) << "running";
    EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kOpen)));
    EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kSetup)));
    EXPECT_TRUE(::IsWindowEnabled(button(side_bar::kStart))) << "Start ends the live acquisition";
    EXPECT_EQ(m_frame->GetGraphWnd()->GetEngine()->GetCurveCount(), 1) << "one live curve, replaced at each refresh";
    EXPECT_NEAR(rangeOf(currentTrace()), 40000.0, 1.0);
    const auto shot = input::buildDir() / "duve-real-time.png";
    ASSERT_TRUE(captureWindowToPng(m_window, shot.string()));
    const QImage live(QString::fromStdString(shot.string()));
    // The curve across the plot, left of the data view.
    EXPECT_GT(input::countColour(live, QRect(130, 60, 500, 250), qRgb(0, 0, 0)), 300) << shot;

    // Another distance on the knob reaches the running acquisition.
    ASSERT_NO_FATAL_FAILURE(tapDistanceLabel(k80Kilometres));
    ASSERT_TRUE(pumpUntil([this] { return std::abs(rangeOf(currentTrace()) - 80000.0) < 1.0; }))
        << "the live trace's range stayed " << rangeOf(currentTrace());
    EXPECT_TRUE(m_frame->IsRealTimeRunning());

    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(pumpUntil([this] { return nothingRuns(); }));
    EXPECT_TRUE(instrumentIdle());
    EXPECT_EQ(bar().GetState(side_bar::kRealTime), 0);
    EXPECT_GT(faceShare(side_bar::kRealTime, kReadyFace), 0.5) << "stopped";
    EXPECT_TRUE(::IsWindowEnabled(button(side_bar::kOpen)));
    EXPECT_TRUE(::IsWindowEnabled(button(side_bar::kRealTime)));
    ASSERT_EQ(data().GetDataInfoCount(), 1) << "the live document stays";
    EXPECT_TRUE(CMainWin::IsLiveTrace(currentTrace()));
    EXPECT_GT(samplesOf(currentTrace()), 0);
    EXPECT_FALSE(anyFileSaved()) << "nothing saved from a live acquisition";

    // Start works again; during its measurement real time is greyed and a tap on it does nothing.
    tapButton(side_bar::kStart);
    ASSERT_TRUE(m_frame->IsMeasuring());
    EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kRealTime)));
    tapButton(side_bar::kRealTime);
    EXPECT_FALSE(m_frame->IsRealTimeRunning());
    ASSERT_TRUE(pumpUntil([this] { return nothingRuns(); }));
    EXPECT_FALSE(CMainWin::IsLiveTrace(currentTrace()));
    EXPECT_TRUE(anyFileSaved()) << "the measurement is saved as usual";
}

// Start during the live acquisition ends it; the measurement then replaces the live trace in its
// document and is saved as any measurement.
TEST_F(RealTime, StartDuringTheLiveAcquisitionMeasuresIntoItsDocument)
{
    ASSERT_NO_FATAL_FAILURE(start());
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(waitForLiveRefreshes(1));
    tapButton(side_bar::kStart);
    EXPECT_EQ(bar().GetState(side_bar::kStart), 1);
    ASSERT_TRUE(pumpUntil([this] { return !m_frame->IsRealTimeRunning(); }));
    EXPECT_EQ(bar().GetState(side_bar::kRealTime), 0);
    EXPECT_FALSE(::IsWindowEnabled(button(side_bar::kRealTime))) << "held by the measurement";
    ASSERT_TRUE(pumpUntil([this] { return nothingRuns(); }));
    ASSERT_EQ(data().GetDataInfoCount(), 1) << "the measurement went into the live document";
    const CFiberInfo* fiber = data().GetCurrentFiberInfo();
    ASSERT_NE(fiber, nullptr);
    for (int t = 0; t < fiber->GetTraceCount(); ++t)
        EXPECT_FALSE(CMainWin::IsLiveTrace(fiber->GetTraceInfo(t)->GetTrace())) << "trace " << t;
    EXPECT_FALSE(m_frame->GetSavedFiles().empty());
    EXPECT_EQ(bar().GetState(side_bar::kStart), 0);
    EXPECT_TRUE(::IsWindowEnabled(button(side_bar::kRealTime)));
}

// The live document left by a stopped live acquisition is never saved: the next live start
// closes it rather than piling up another.
TEST_F(RealTime, ANewLiveAcquisitionReplacesTheLastLiveDocument)
{
    ASSERT_NO_FATAL_FAILURE(start());
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(waitForLiveRefreshes(1));
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(pumpUntil([this] { return nothingRuns(); }));
    ASSERT_EQ(data().GetDataInfoCount(), 1);
    // Held, so that no later trace can take its place in memory.
    const ComPtr<ITrace> last(currentTrace());
    ASSERT_TRUE(last);
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(m_frame->IsRealTimeRunning());
    ASSERT_TRUE(waitForLiveRefreshes(m_seen.size() + 1));
    EXPECT_EQ(data().GetDataInfoCount(), 1);
    EXPECT_NE(currentTrace(), last.get()) << "the new live document's trace";
    EXPECT_TRUE(m_boxes.empty()) << "nothing to ask about: a live trace is not offered for saving";
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(pumpUntil([this] { return nothingRuns(); }));
}

// Exit during the live acquisition: the window goes and the module stops measuring.
TEST_F(RealTime, ExitDuringTheLiveAcquisitionStopsTheModule)
{
    ASSERT_NO_FATAL_FAILURE(start());
    tapButton(side_bar::kRealTime);
    ASSERT_TRUE(waitForLiveRefreshes(1));
    const ComPtr<IUnknown> instrument = m_frame->GetInstrument();
    ASSERT_TRUE(::IsWindowEnabled(button(side_bar::kExit)));
    tapButton(side_bar::kExit);
    ASSERT_TRUE(pumpUntil([this] { return !::IsWindow(m_window); }));
    ComPtr<instrument_orca::IStatus> status;
    ASSERT_EQ(instrument->QueryInterface(instrument_orca::IStatus::iid, status.putVoid()), S_OK);
    EAcquisitionState state = Duve;
    status->get_AcquisitionState(&state);
    EXPECT_EQ(state, Idle);
}

} // namespace
