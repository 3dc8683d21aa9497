// A run of Duve on the simulated platform, as a user and the acquisition pages drive it: Start
// tapped and tapped again to stop, a slot's new time given to the running acquisition, the
// request for a new document, the switch that takes part in a run, and the cable setup written
// into the measured fibre.

#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CModeManager.h"
#include "app/Duve/frame/CXQvtButtonBar.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/mainwin/CMainWin.h"
#include "app/Duve/tests/FrameTest.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "app/SetupModel/CFiberAutoIncrement.h"
#include "app/SetupModel/CSerializableMultipleSetupCable.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupSwitch.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Bstr.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace input = duve::testing;
using frame_testing::pumpUntil;

std::string text(IFiber* fiber, HRESULT (IFiber::*get)(BSTR*))
{
    Bstr value;
    (fiber->*get)(value.put());
    return toUtf8(value.get());
}

class Run : public frame_testing::FrameTest {
protected:
    static void SetUpTestSuite()
    {
        registerSwitchingServers();
        // The status bar that says what became of a run.
        duve::testing::registerBuiltServers({"ReraQvtStatusBar", "Rera3DCtrl", "ReraBattery"});
    }
    void SetUp() override
    {
        FrameTest::SetUp();
        // The default module beside a single-mode and a multimode switch.
        writePlatform("module slot=1\n"
                      "switch serial=OSW42 channels=4 fibre-code=5\n"
                      "switch serial=OSW43 channels=4 fibre-code=1\n");
    }
    void tapStart() { tapSideButton(side_bar::kStart); }
    // The instrument is acquiring the trace the frame shows as current.
    bool acquiring() const { return m_frame->IsMeasuring() && m_frame->GetDataManager().GetCurrentTraceInfo(); }
    // Every slot measured without the automatic search for its longest time, so that a run goes
    // on until it is stopped.
    void measureLongest()
    {
        CAcquisitionSettings& settings = *m_frame->GetCurrentSettings();
        for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot) {
            ASSERT_GT(settings.GetTimeCount(slot), 1);
            settings.SetRangeIndex(slot, 0);
            settings.SetPulseIndex(slot, 0);
            settings.SetTimeIndex(slot, settings.GetTimeCount(slot) - 1);
        }
    }
    LONG instrumentTime()
    {
        ComPtr<instrument_orca::IAcquisitionConfig> config;
        EXPECT_EQ(m_frame->GetInstrument()->QueryInterface(instrument_orca::IAcquisitionConfig::iid, config.putVoid()),
            S_OK);
        LONG time = -1;
        if (config)
            config->get_Time(&time);
        return time;
    }
};

// Stopped while the instrument acquires, the run ends at once: the instrument is idle, Start is
// back in its first state and no trace without samples is left behind.
TEST_F(Run, StartTappedAgainDuringTheAcquisitionEndsTheRunCleanly)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    measureLongest();
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return acquiring(); }));
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    input::pumpQueued();
    EXPECT_TRUE(instrumentIdle());
    EXPECT_EQ(m_frame->GetButtonBar()->GetState(side_bar::kStart), 0);
    EXPECT_FALSE(m_frame->IsAcquiring());
    CTraceStoreManager& data = m_frame->GetDataManager();
    for (int d = 0; d < data.GetDataInfoCount(); ++d) {
        const CTraceStoreInfo* document = data.GetDataInfo(d);
        for (int f = 0; f < document->GetFiberCount(); ++f) {
            const CFiberInfo* fiber = document->GetFiberInfo(f);
            ASSERT_GT(fiber->GetTraceCount(), 0) << "document " << d << ", fibre " << f;
            for (int t = 0; t < fiber->GetTraceCount(); ++t) {
                ComPtr<ISinglePulseTrace> trace;
                ASSERT_EQ(fiber->GetTraceInfo(t)->GetTrace()->QueryInterface(ISinglePulseTrace::iid, trace.putVoid()),
                    S_OK);
                LONG samples = 0;
                trace->get_NumberOfSamples(&samples);
                EXPECT_GT(samples, 0) << "document " << d << ", fibre " << f << ", trace " << t;
            }
        }
    }
}

// A quick double tap on Start: the first tap starts the run (the connector check first), the
// second stops it. Nothing is measured or kept, the status bar says the run was stopped, the graph
// shows its help again, and the side bar is as the taps found it, each button drawn as it takes
// taps or not.
TEST_F(Run, ADoubleTapOnStartStartsTheRunAndStopsIt)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    ASSERT_NE(m_frame->GetAcquisitionSetup().GetFirstConnectorCheck(), 0) << "the default checks the connector";
    const auto enabledButtons = [this] {
        std::string enabled;
        for (int button = side_bar::kRealTime; button < side_bar::kCount; ++button)
            enabled += ::IsWindowEnabled(sideButton(button)) ? '1' : '0';
        return enabled;
    };
    const std::string before = enabledButtons();
    EXPECT_EQ(before.substr(side_bar::kOpen - side_bar::kRealTime), "10010111") << "nothing open, idle";
    const HWND start = sideButton(side_bar::kStart);
    RECT face{};
    ::GetClientRect(start, &face);
    input::doubleTap(start, POINT{face.right / 2, face.bottom / 2});
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); })) << "Start did nothing";
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    input::pumpQueued();

    EXPECT_TRUE(instrumentIdle());
    EXPECT_EQ(m_boxes, std::vector<std::string>{}) << "a stop asks nothing";
    EXPECT_EQ(m_frame->GetStatusText().str(), "Acquisition stopped.");
    EXPECT_EQ(m_frame->GetDataManager().GetDataInfoCount(), 0) << "the stopped run keeps a document";
    EXPECT_EQ(m_frame->GetMainView()->GetTitle().str(), m_frame->LoadText(IDS_HELP_INSTRUMENT).str());
    EXPECT_EQ(m_frame->GetButtonBar()->GetState(side_bar::kStart), 0);
    EXPECT_GT(faceShare(side_bar::kStart, frame_testing::kReadyFace), 0.3) << "Start ready again";
    EXPECT_EQ(enabledButtons(), before);
    for (int button = side_bar::kRealTime; button < side_bar::kCount; ++button) {
        // An enabled face writes its caption in black, a disabled one in grey.
        EXPECT_EQ(faceShare(button, qRgb(0, 0, 0)) > 0.002, ::IsWindowEnabled(sideButton(button)) != FALSE)
            << "button " << button << " drawn";
    }
}

// The acquisition pages send the slot whose choices changed: the instrument takes the new time
// only for the slot it is measuring, and a slot the settings do not have changes nothing.
TEST_F(Run, ANewTimeReachesTheInstrumentOnlyForTheSlotBeingMeasured)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    measureLongest();
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return acquiring(); }));
    CAcquisitionSettings& settings = *m_frame->GetCurrentSettings();
    const LONG current = settings.GetCurrentSlot();
    ASSERT_GE(current, 0);
    ASSERT_GE(settings.GetSlotCount(), 2);
    const LONG other = current == 0 ? 1 : 0;
    const LONG longest = settings.GetTime(current);
    ASSERT_EQ(instrumentTime(), longest);
    const struct {
        const char* name;
        LONG slot;
        bool reachesInstrument;
    } cases[] = {
        {"another slot", other, false},
        {"a slot the settings do not have", 99, false},
        {"a negative slot", -3, false},
        {"the slot being measured", current, true},
    };
    for (const auto& c : cases) {
        if (c.slot >= 0 && c.slot < settings.GetSlotCount())
            settings.SetTimeIndex(c.slot, 0);
        m_frame->SendMessage(CMainWin::kApplySlotSettingsMessage, static_cast<WPARAM>(c.slot), 1);
        EXPECT_EQ(instrumentTime(), c.reachesInstrument ? settings.GetTime(current) : longest) << c.name;
    }
    EXPECT_LT(settings.GetTime(current), longest);
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
}

// Before a live acquisition the instrument takes the wavelength, range and pulse of the current
// slot, whichever slot that is.
TEST_F(Run, TheLiveSettingsAreThoseOfTheCurrentSlot)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CAcquisitionSettings& settings = *m_frame->GetCurrentSettings();
    ASSERT_GE(settings.GetSlotCount(), 2);
    ComPtr<instrument_orca::IAcquisitionConfig> config;
    ASSERT_EQ(m_frame->GetInstrument()->QueryInterface(instrument_orca::IAcquisitionConfig::iid, config.putVoid()), S_OK);
    for (LONG slot = settings.GetSlotCount() - 1; slot >= 0; --slot) {
        settings.SetCurrentSlot(slot);
        settings.SetRangeIndex(slot, 0);
        settings.SetPulseIndex(slot, 0);
        m_frame->ApplyLiveAcquisitionSettings();
        double wavelength = 0;
        double range = 0;
        double pulse = 0;
        config->get_Wavelength(&wavelength);
        config->get_Range(&range);
        config->get_Pulse(&pulse);
        EXPECT_DOUBLE_EQ(wavelength, settings.GetWavelength(slot)) << "slot " << slot;
        EXPECT_DOUBLE_EQ(range, settings.GetRange(slot)) << "slot " << slot;
        EXPECT_DOUBLE_EQ(pulse, settings.GetPulse(slot)) << "slot " << slot;
    }
}

// In template mode a live trace is taken as the reference's first trace was, whatever slot the
// settings have current.
TEST_F(Run, TheLiveSettingsInTemplateModeAreThoseOfTheReferencesFirstTrace)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    CTraceStoreManager& data = m_frame->GetDataManager();
    data.SelectFiber(0, 0);
    auto first = object_calls::Require<IAcquisitionSettings>(data.FindSelectedFiber()->GetTraceInfo(0)->GetTrace());
    double expected[3] = {};
    first->get_Wavelength(&expected[0]);
    first->get_Range(&expected[1]);
    first->get_Pulse(&expected[2]);
    CAcquisitionSettings& settings = *m_frame->GetCurrentSettings();
    const LONG last = settings.GetSlotCount() - 1;
    ASSERT_GT(last, 0);
    settings.SetCurrentSlot(last);
    settings.SetRangeIndex(last, 0);
    settings.SetPulseIndex(last, 0);
    ASSERT_NE(settings.GetWavelength(last), expected[0]);
    m_frame->GetModeManager().SetApplicationModeValue(CModeManager::kTemplate);
    m_frame->ApplyLiveAcquisitionSettings();
    ComPtr<instrument_orca::IAcquisitionConfig> config;
    ASSERT_EQ(m_frame->GetInstrument()->QueryInterface(instrument_orca::IAcquisitionConfig::iid, config.putVoid()), S_OK);
    double applied[3] = {};
    config->get_Wavelength(&applied[0]);
    config->get_Range(&applied[1]);
    config->get_Pulse(&applied[2]);
    EXPECT_DOUBLE_EQ(applied[0], expected[0]);
    EXPECT_DOUBLE_EQ(applied[1], expected[1]);
    EXPECT_DOUBLE_EQ(applied[2], expected[2]);
}

// A request for a new document keeps a current document that holds no fibre yet, and adds one
// after a measured fibre.
TEST_F(Run, ANewDocumentIsAddedOnlyWhenTheCurrentOneHoldsAFibre)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CTraceStoreManager& data = m_frame->GetDataManager();
    const auto request = [this] {
        m_frame->PostMessage(CMainWin::kNewDocumentRequestMessage, 0, 0);
        input::pumpQueued();
    };
    request();
    ASSERT_EQ(data.GetDataInfoCount(), 1);
    request();
    EXPECT_EQ(data.GetDataInfoCount(), 1) << "the empty document is kept";
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    ASSERT_GT(data.GetCurrentDataInfo()->GetFiberCount(), 0);
    const int measured = data.GetDataInfoCount();
    request();
    ASSERT_EQ(data.GetDataInfoCount(), measured + 1);
    EXPECT_EQ(data.GetCurrentDataInfo()->GetFiberCount(), 0);
    request();
    EXPECT_EQ(data.GetDataInfoCount(), measured + 1);
}

// The switch takes part in a run outside the template mode when its fibre code and the
// settings' go together: both single-mode (FiberB 0, FiberA 5) or both multimode (FiberC 1,
// FiberD 2).
TEST_F(Run, TheSwitchTakesPartOnlyWithSettingsOfItsFibreKind)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CSrzSetupSwitch& switches = *m_frame->SwitchSetupRecord();
    CSrzSetupSwitch::Entry single;
    single.name = "OSW42";
    single.outputPorts = 4;
    CSrzSetupSwitch::Entry multimode = single;
    multimode.name = "OSW43";
    CSrzSetupSwitch::Entry none;
    none.name = "None";
    switches.SetSwitches({none, single, multimode});
    CAcquisitionSettings& settings = *m_frame->GetCurrentSettings();
    const struct {
        const char* switchName;
        LONG settingsCode;
        int applicationMode;
        bool active;
    } cases[] = {
        {"OSW42", 0, CModeManager::kNormal, true},
        {"OSW42", 5, CModeManager::kNormal, true},
        {"OSW42", 1, CModeManager::kNormal, false},
        {"OSW43", 2, CModeManager::kNormal, true},
        {"OSW43", 1, CModeManager::kNormal, true},
        {"OSW43", 0, CModeManager::kNormal, false},
        {"OSW43", 3, CModeManager::kNormal, false},
        {"OSW42", 0, CModeManager::kTemplate, false},
        {"None", 0, CModeManager::kNormal, false},
    };
    const LONG savedCode = settings.GetFiberCodeInUse();
    for (const auto& c : cases) {
        BOOL found = FALSE;
        switches.SelectSwitch(c.switchName, found);
        settings.SetFiberCodeInUse(c.settingsCode);
        m_frame->GetModeManager().SetApplicationModeValue(c.applicationMode);
        EXPECT_EQ(m_frame->IsSwitchSequenceActive(), c.active)
            << c.switchName << " with fibre code " << c.settingsCode << " in mode " << c.applicationMode;
    }
    m_frame->GetModeManager().SetApplicationModeValue(CModeManager::kNormal);
    settings.SetFiberCodeInUse(savedCode);
}

// The measured fibre carries the current cable's names and ends, and its traces the cable's job
// data and comment.
TEST_F(Run, TheMeasuredFibreIsDocumentedFromTheCurrentCable)
{
    ASSERT_NO_FATAL_FAILURE(startFrame());
    CSerializableSetupCable& cable = m_frame->CableSetups().GetCurrentCable();
    cable.GetInfo().m_cableId = "C-17";
    cable.GetInfo().m_locationA = "Quarry";
    cable.GetInfo().m_locationB = "Harbour";
    cable.GetInfo().m_cableMaker = "Maker";
    cable.GetInfo().m_fiberType = "G.652";
    cable.GetJobComments().m_jobId = "Job 9";
    cable.GetJobComments().m_contractor = "Contractor";
    cable.GetJobComments().m_customer = "Customer";
    cable.GetJobComments().m_reason = "Repair";
    cable.GetJobComments().m_operatorA = "Ann";
    cable.GetJobComments().m_operatorB = "Bo";
    cable.GetJobComments().m_comments = "After the storm";
    // The automatic name shown in the title puts the default word in place of the placeholder.
    CFiberAutoIncrement(cable).BuildFileName(false);
    const CString fiberName = cable.GetFiber().GetFiberName();
    // The default name's marker became the program's word when the window was made.
    EXPECT_EQ(std::string(fiberName), "Fiber0001");
    tapStart();
    ASSERT_TRUE(pumpUntil([this] { return m_frame->IsMeasuring(); }));
    ASSERT_TRUE(pumpUntil([this] { return idle(); }));
    CFiberInfo* record = m_frame->GetDataManager().GetCurrentFiberInfo();
    ASSERT_TRUE(record);
    IFiber* fiber = record->GetFiber();
    EXPECT_EQ(text(fiber, &IFiber::get_Identifier), fiberName.GetString());
    EXPECT_EQ(text(fiber, &IFiber::get_Cable), "C-17");
    EXPECT_EQ(text(fiber, &IFiber::get_LocationA), "Quarry");
    EXPECT_EQ(text(fiber, &IFiber::get_LocationB), "Harbour");
    EXPECT_EQ(text(fiber, &IFiber::get_CableManufacturer), "Maker");
    EXPECT_EQ(text(fiber, &IFiber::get_Type), "G.652");
    ASSERT_GT(record->GetTraceCount(), 0);
    for (int t = 0; t < record->GetTraceCount(); ++t) {
        ITrace* trace = record->GetTraceInfo(t)->GetTrace();
        ComPtr<IJobInformation> job;
        ASSERT_EQ(trace->get_JobInformation(job.put()), S_OK);
        ASSERT_TRUE(job) << "trace " << t;
        using J = IJobInformation;
        const auto jobText = [&job](HRESULT (J::*get)(BSTR*)) {
            Bstr value;
            (job.get()->*get)(value.put());
            return toUtf8(value.get());
        };
        EXPECT_EQ(jobText(&J::get_Identifier), "Job 9");
        EXPECT_EQ(jobText(&J::get_CompanyName), "Contractor");
        EXPECT_EQ(jobText(&J::get_CustomerName), "Customer");
        EXPECT_EQ(jobText(&J::get_MaintenanceReason), "Repair");
        EXPECT_EQ(jobText(&J::get_UserNameA), "Ann");
        EXPECT_EQ(jobText(&J::get_UserNameB), "Bo");
        Bstr comment;
        trace->get_Comment(comment.put());
        EXPECT_EQ(toUtf8(comment.get()), "After the storm");
    }
}

} // namespace
