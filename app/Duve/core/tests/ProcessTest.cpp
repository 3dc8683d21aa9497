// The acquisition processes against instruments that record what they are asked: the step
// protocol of the process manager, the expert and novice measurements with and without a switch,
// the light sources, the first-connector check and the plans the builders make.

#include "FakeInstruments.h"
#include "ProcessTestWindows.h"

#include "app/Duve/core/CProcessDuve1Khz.h"
#include "app/Duve/core/CProcessDuve2Khz.h"
#include "app/Duve/core/CProcessDuveCW.h"
#include "app/Duve/core/CProcessDuveExpert.h"
#include "app/Duve/core/CProcessDuveNovice.h"
#include "app/Duve/core/CProcessDuveTestFirstConn.h"
#include "app/Duve/core/CProcessDuveVFL1Hz.h"
#include "app/Duve/core/CProcessDuveVFLCW.h"
#include "app/Duve/core/CProcessManager.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/MeasurementPlanning.h"
#include "app/SetupModel/CAcquisitionSettings.h"
#include "platform/devices/OpticalSwitch.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using namespace duve_core_testing;
using namespace process_messages;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The downcast is unchecked, so the argument must really be an std::ostringstream. Callers build a
// temporary, stream into it and pass the result on. The temporary lives until the end of the full
// expression, and str() copies the text out before then.
std::string line(const std::ostream& text) { return static_cast<const std::ostringstream&>(text).str(); }

// The owner of every kind of process, writing what it hears into the journal.
class Owner : public CProcessDuveExpertReceiver, public CProcessDuveNoviceReceiver, public CProcessTestFirstConnReceiver,
              public CProcessDuve1KhzReceiver, public CProcessDuveVFLCWReceiver {
public:
    // Keeps a reference, not a copy, so the journal has to outlive the owner.
    explicit Owner(std::vector<std::string>& journal) : m_journal(journal) { }

    void OnProcessStarting() override { note("owner starting"); }
    void OnChannelSelected(int channel) override { note(line(std::ostringstream() << "owner channel " << channel)); }
    // The wavelength arrives in metres and is noted in nanometres, so 1310e-9 reads as "owner
    // wavelength 1310 on 1". The stream's default six significant digits hide any rounding left by
    // the multiplication.
    void OnWavelengthStarting(double wavelength, int channel) override
    {
        note(line(std::ostringstream() << "owner wavelength " << wavelength * 1e9 << " on " << channel));
    }
    void OnAutoSettingsStarted() override { note("owner search"); }
    void OnWavelengthMeasured(double wavelength) override
    {
        note(line(std::ostringstream() << "owner measured " << wavelength * 1e9));
    }
    void OnAfterWavelength() override { note("owner after"); }
    void OnLastWavelength() override { note("owner last"); }
    void OnChannelMeasured(int channel) override { note(line(std::ostringstream() << "owner channel done " << channel)); }
    int OnAcquisitionCompleted(int, int) override
    {
        note("owner completed");
        return 1;
    }
    // Only the pulse is scaled, from seconds to nanoseconds. A range of 40000, a pulse of 1e-6 and
    // a time of 30 give "owner found 40000 1000 30".
    int OnAutoSettingsCompleted(double range, double pulse, double time) override
    {
        note(line(std::ostringstream() << "owner found " << range << " " << pulse * 1e9 << " " << time));
        return 1;
    }
    int OnLiveFiberDetected(int, int) override
    {
        note("owner live fibre");
        return 1;
    }
    void OnFirstConnectorCheckStarting(int channel) override
    {
        note(line(std::ostringstream() << "owner check " << channel));
    }
    void OnChannelsExhausted() override { note("owner exhausted"); }
    void OnFirstConnectorCheckPass(int channel) override { note(line(std::ostringstream() << "owner pass " << channel)); }
    void OnFirstConnectorCheckFailed(int channel) override
    {
        note(line(std::ostringstream() << "owner fail " << channel));
    }
    int OnLaserEnableChanged(bool on) override
    {
        note(on ? "owner laser on" : "owner laser off");
        return 0;
    }
    int OnVflEnableChanged(bool on) override
    {
        note(on ? "owner locator on" : "owner locator off");
        return 0;
    }

private:
    // Owner, switch and instruments write into the same vector, so the order of entries shows how
    // their calls interleave.
    void note(const std::string& text) { m_journal.push_back(text); }
    std::vector<std::string>& m_journal;
};

// A switch that records its moves.
class FakeSwitch : public ObjectRoot, public IOpticalSwitchDevice {
public:
    using Interfaces = InterfaceList<IOpticalSwitchDevice, Entry<IOpticalSwitch, IOpticalSwitchDevice>>;
    static constexpr bool kKeepsServerLoaded = false;
    // Must be set before a process gets the switch, because note() dereferences it without a
    // check.
    std::vector<std::string>* journal = nullptr;

    // A BOOL streams as a plain integer, so the value the process passes to enable the switch
    // shows up as "switch enable -1".
    HRESULT put_Enabled(BOOL enabled) override { return note(line(std::ostringstream() << "switch enable " << enabled)); }
    HRESULT get_Enabled(BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Position(LONG channel) override { return note(line(std::ostringstream() << "switch to " << channel)); }
    HRESULT get_Position(LONG*) override { return E_NOTIMPL; }
    HRESULT get_ChannelCount(LONG*) override { return E_NOTIMPL; }
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_SerialNumber(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Busy(BOOL*) override { return E_NOTIMPL; }
    HRESULT Home() override { return E_NOTIMPL; }
    HRESULT get_InputCount(LONG*) override { return E_NOTIMPL; }
    HRESULT get_Input(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Input(LONG) override { return E_NOTIMPL; }
    // The one getter that answers. It reports the same code that twoWavelengths() gives both plan
    // entries, so the fibre on the switch agrees with the plan.
    HRESULT get_FiberCode(LONG* code) override
    {
        *code = FiberA;
        return S_OK;
    }

private:
    // Reports success for each recorded move, so a process goes on to its next step after enabling
    // or positioning the switch.
    HRESULT note(const std::string& text)
    {
        journal->push_back(text);
        return S_OK;
    }
};

// Drives a process through the real CProcessManager. The manager reports to m_window, while the
// instrument, the owner and the error presenter all write to m_journal. A test starts a process,
// waits for an entry, answers by calling the process's On... method as the instrument would, and
// finally compares the journal.
class Processes : public ::testing::Test {
protected:
    // If the manager's window cannot be created, the assertion ends the set-up here and the test
    // body is not run.
    void SetUp() override
    {
        ASSERT_TRUE(m_manager.Create(nullptr, "test", WS_CHILD, CRect(), &m_window, 0));
        // Failures become journal entries beginning with "error ", so a test can check them like
        // any other step and an unexpected one breaks an exact comparison.
        m_manager.SetErrorPresenter([this](const ComError& error) { m_journal.push_back("error " + std::string(error.what())); });
        m_instrument = ComObject<FakeMeasuringInstrument>::make();
        m_instrument->journal = &m_journal;
        // The first entries, 1300 and 5e-9, are what a searched wavelength starts from, hence
        // "Settings_2 1.55e-06 1300 5e-09 5" ahead of a search in the expected journals.
        m_instrument->arrays["ValidRanges"] = {1300.0, 2500.0};
        m_instrument->arrays["ValidPulses"] = {5e-9, 10e-9};
    }
    // Position 0 replaces whatever the manager held, so a second call within a test drops the
    // earlier process and pointers to it must not be used afterwards. The process has to be fully
    // configured before this call, since starting it may already talk to the instrument.
    void start(CBaseProcess* process)
    {
        m_manager.AddProcess(process, 0);
        m_manager.SelectFirstProcess();
        m_manager.StartCurrentProcess();
    }
    // Pumps messages until the exact entry is present. An entry that was already there satisfies
    // it at once, so waiting for a second "StartAcquisition" takes a count instead.
    bool journalHas(const std::string& entry)
    {
        return pumpUntil([&] { return std::find(m_journal.begin(), m_journal.end(), entry) != m_journal.end(); });
    }
    // Waits for the manager's report to its parent window. Reports are counted over the whole
    // test, not per process.
    bool done() { return pumpUntil([&] { return m_window.count(kProcessDone) > 0; }); }
    // The journal from the first entry that starts with `prefix`.
    std::vector<std::string> from(const std::string& prefix) const
    {
        auto at = std::find_if(m_journal.begin(), m_journal.end(), [&](const std::string& e) { return e.starts_with(prefix); });
        return {at, m_journal.end()};
    }
    // Entry 0 is fixed: 1310 nm with range 2500, a 10 ns pulse and time 15. Entry 1 is automatic:
    // 1550 nm with zero range, pulse and time, which the process has to find through a search.
    // Tests that want two fixed entries overwrite the automatic flags and ranges.
    void twoWavelengths(CMeasurementPlan& plan)
    {
        plan.Resize(2);
        plan.count = 2;
        plan.wavelengths = {1310e-9, 1550e-9};
        plan.ranges = {2500.0, 0.0};
        plan.pulses = {10e-9, 0.0};
        plan.fiberCodes = {FiberA, FiberA};
        plan.automatic = {0, 1};
        plan.times = {15, 0};
    }

    ReportWindow m_window;
    CProcessManager m_manager;
    std::vector<std::string> m_journal;
    // Declared after m_journal because it binds to that vector on construction. Members are
    // destroyed in reverse order, so the journal is still there when the owner goes.
    Owner m_owner{m_journal};
    ComPtr<ComObject<FakeMeasuringInstrument>> m_instrument;
};

// With zero steps there is nothing to wait for, yet the end must still be reported or the parent
// would wait for good.
TEST_F(Processes, AProcessWithoutStepsIsDoneAtOnce)
{
    start(new ScriptedProcess("empty", 0, m_journal));
    EXPECT_TRUE(done());
}

// Position 0 empties the list before adding, and a position equal to the count appends. Any other
// position leaves the list alone, so after "a" at 0 and "b" at 1, asking for 7 keeps the count at
// 2.
TEST_F(Processes, ReplacingTheListDestroysThePreviousProcessesAndTheLastStaysCurrentPastTheEnd)
{
    m_manager.AddProcess(new ScriptedProcess("a", 1, m_journal), 0);
    m_manager.AddProcess(new ScriptedProcess("b", 1, m_journal), 1);
    m_manager.AddProcess(new ScriptedProcess("c", 1, m_journal), 7); // neither append nor replace
    EXPECT_EQ(m_manager.GetProcessCount(), 2);
    auto* only = new ScriptedProcess("only", 1, m_journal);
    m_manager.AddProcess(only, 0);
    EXPECT_EQ(m_manager.GetProcessCount(), 1);
    EXPECT_EQ(m_manager.SelectFirstProcess(), 1);
    // Zero means there is no next process. The selection does not move past the end, so the
    // current process remains the last one.
    EXPECT_EQ(m_manager.SelectNextProcess(), 0);
    EXPECT_EQ(m_manager.GetCurrentProcess(), only);
    m_manager.RemoveAllProcesses();
    EXPECT_EQ(m_manager.SelectFirstProcess(), 0);
}

// The fixed entry goes straight from its settings to the acquisition in mode 0. The automatic one
// first sends the shortest listed range and pulse, runs the search, then sends what the search
// found and acquires in mode 1. Without a switch, the channel is reported as -1 throughout.
TEST_F(Processes, ExpertMeasuresAFixedAndASearchedWavelengthInOrder)
{
    auto* process = new CProcessDuveExpert;
    twoWavelengths(process->m_plan);
    // Sent separately as "put_EndOfFiberDefinition 5" before the search. The 5 that ends each
    // Settings_2 entry is the fibre code: the novice run sends an end-of-fibre value of 0 and its
    // Settings_2 entries still end in 5.
    process->m_plan.endOfFiberDefinition = 5.0;
    // Makes the owner hear "owner after" behind each measured wavelength, the last included. The
    // switch test leaves it unset and gets "owner last" once per channel instead.
    process->m_bAfterWavelength = 1;
    process->m_spInstrument = identityOf(m_instrument.get());
    process->m_pOwner = &m_owner;
    start(process);
    // The process advances through posted messages, so the test has to wait until the acquisition
    // has started before it plays the instrument's completion.
    ASSERT_TRUE(journalHas("StartAcquisition"));
    process->OnAcquisitionCompleted(0, 0);
    ASSERT_TRUE(journalHas("StartAutoSettings"));
    // The found range of 40000 is not in ValidRanges, and it is still sent on unchanged. The time
    // of 30 reaches the owner, but no put_Time follows the search.
    process->OnAutoSettingsCompleted(40000.0, 1e-6, 30.0);
    ASSERT_TRUE(pumpUntil([&] { return std::count(m_journal.begin(), m_journal.end(), "StartAcquisition") == 2; }));
    process->OnAcquisitionCompleted(0, 0);
    ASSERT_TRUE(done());
    EXPECT_THAT(m_journal,
        ElementsAre("owner starting", "owner wavelength 1310 on -1", "put_HighResolution 0", "Settings_2 1.31e-06 2500 1e-08 5",
            "put_Time 15", "put_Mode 0", "StartAcquisition", "owner completed", "owner measured 1310", "owner after",
            "owner wavelength 1550 on -1", "ValidRanges 1.55e-06", "ValidPulses 1.55e-06 1300", "put_HighResolution 0",
            "put_EndOfFiberDefinition 5", "Settings_2 1.55e-06 1300 5e-09 5", "put_Time 0", "StartAutoSettings",
            "owner search", "owner found 40000 1000 30", "put_HighResolution 0", "Settings_2 1.55e-06 40000 1e-06 5",
            "put_Mode 1", "StartAcquisition", "owner completed", "owner measured 1550", "owner after",
            "owner channel done -1"));
    // The search's range and pulse went into the plan; its time did not.
    EXPECT_EQ(process->m_plan.ranges[1], 40000.0);
    EXPECT_EQ(process->m_plan.times[1], 0);
}

// Each channel begins with enabling and moving the switch and the owner's channel notice. The
// whole run then repeats, "owner starting" included, before the process moves to the next channel.
TEST_F(Processes, ExpertOnTwoSwitchChannelsRepeatsTheWavelengthsOnEach)
{
    auto device = ComObject<FakeSwitch>::make();
    device->journal = &m_journal;
    auto* process = new CProcessDuveExpert;
    twoWavelengths(process->m_plan);
    // Both entries become fixed, so the test only has to answer acquisitions and never a search.
    process->m_plan.automatic = {0, 0};
    process->m_plan.ranges = {2500.0, 2500.0};
    process->m_spInstrument = identityOf(m_instrument.get());
    process->m_pOwner = &m_owner;
    process->m_bSwitchUsed = 1;
    process->m_spDevice = static_cast<IOpticalSwitchDevice*>(device.get());
    process->m_channels = {1, 2};
    m_instrument->journal = nullptr; // the owner's and the switch's words only
    start(process);
    // Two wavelengths on two channels make four acquisitions. With the instrument's journal off
    // there is no "StartAcquisition" to wait for, so each round waits for one more wavelength
    // notice: the first needs one entry, the fourth needs four.
    for (int completed = 0; completed < 4; ++completed) {
        ASSERT_TRUE(pumpUntil([&] {
            return std::count_if(m_journal.begin(), m_journal.end(),
                       [](const std::string& e) { return e.starts_with("owner wavelength"); })
                > completed;
        }));
        process->OnAcquisitionCompleted(0, 0);
    }
    ASSERT_TRUE(done());
    const std::vector<std::string> channel1{"owner starting", "owner wavelength 1310 on 1", "owner completed",
        "owner measured 1310", "owner wavelength 1550 on 1", "owner completed", "owner measured 1550", "owner last",
        "owner channel done 1"};
    std::vector<std::string> expected{"switch enable -1", "switch to 1", "owner channel 1"};
    expected.insert(expected.end(), channel1.begin(), channel1.end());
    expected.insert(expected.end(), {"switch enable -1", "switch to 2", "owner channel 2"});
    // Derives channel 2's entries from channel 1's. "owner wavelength 1310 on 1" ends in " 1" and
    // contains " on ", so its last digit becomes 2. "owner channel done 1" lacks the separate word
    // "on" and is replaced by name. The rest, such as "owner measured 1310", carry no channel and
    // are copied as they are.
    for (std::string entry : channel1)
        expected.push_back(entry.ends_with(" 1") && entry.find(" on ") != std::string::npos
                ? entry.substr(0, entry.size() - 1) + "2"
                : entry == "owner channel done 1" ? "owner channel done 2" : entry);
    EXPECT_THAT(m_journal, ElementsAreArray(expected));
}

// Once a live fibre has been detected, a late completion must not reach the owner or move the run
// on to the second wavelength.
TEST_F(Processes, ACompletionAfterALiveFibreDoesNotAdvance)
{
    auto* process = new CProcessDuveExpert;
    twoWavelengths(process->m_plan);
    process->m_spInstrument = identityOf(m_instrument.get());
    process->m_pOwner = &m_owner;
    start(process);
    ASSERT_TRUE(journalHas("StartAcquisition"));
    process->OnLiveFiberDetected(0, 0);
    process->OnAcquisitionCompleted(0, 0);
    // Handles whatever is already queued, so a step wrongly posted by the completion would show in
    // the journal before the checks below.
    pumpQueued();
    EXPECT_EQ(m_journal.back(), "owner live fibre");
    EXPECT_EQ(m_window.count(kProcessDone), 0u);
}

// No owner is set, so the journal holds the instrument's entries alone. It stops at put_Mode 0
// without a "StartAcquisition", because the instrument still reports an acquisition under way.
TEST_F(Processes, AnOlderInstrumentGetsTheSettingsWithoutFibreCodeAndARunningAcquisitionIsAwaited)
{
    auto older = ComObject<FakeOlderInstrument>::make();
    older->journal = &m_journal;
    older->numbers["AcquisitionState"] = Duve;
    auto* process = new CProcessDuveExpert;
    twoWavelengths(process->m_plan);
    // The count limits the run, not the length of the vectors: the second entry stays in the plan
    // but is not measured.
    process->m_plan.count = 1;
    process->m_spInstrument = identityOf(older.get());
    start(process);
    ASSERT_TRUE(journalHas("put_Mode 0"));
    EXPECT_THAT(m_journal, ElementsAre("Settings 1.31e-06 2500 1e-08", "put_Time 15", "put_Mode 0"));
}

// Differs from the expert run in several ways: the searched entry is acquired in mode 0, no "owner
// measured" follows the completion, and the time is sent after the search.
TEST_F(Processes, NoviceMeasuresASearchedSlotForTheDefaultTimeAndNeverInHighResolution)
{
    auto* process = new CProcessDuveNovice;
    twoWavelengths(process->m_plan);
    process->m_plan.count = 2;
    process->m_nDefaultTime = 20;
    process->m_spInstrument = identityOf(m_instrument.get());
    process->m_pOwner = &m_owner;
    start(process);
    ASSERT_TRUE(journalHas("StartAcquisition"));
    process->OnAcquisitionCompleted(0, 0);
    ASSERT_TRUE(journalHas("StartAutoSettings"));
    // The search's time of 3 is dropped in favour of m_nDefaultTime: the owner hears "owner found
    // 40000 1000 20" and the instrument gets put_Time 20.
    process->OnAutoSettingsCompleted(40000.0, 1e-6, 3.0);
    ASSERT_TRUE(pumpUntil([&] { return std::count(m_journal.begin(), m_journal.end(), "StartAcquisition") == 2; }));
    process->OnAcquisitionCompleted(0, 0);
    ASSERT_TRUE(done());
    EXPECT_THAT(from("owner wavelength 1550"),
        ElementsAre("owner wavelength 1550 on -1", "ValidRanges 1.55e-06", "ValidPulses 1.55e-06 1300",
            "Settings_2 1.55e-06 1300 5e-09 5", "put_EndOfFiberDefinition 0", "StartAutoSettings", "owner search",
            "owner found 40000 1000 20", "put_HighResolution 0", "Settings_2 1.55e-06 40000 1e-06 5", "put_Mode 0",
            "put_Time 20", "StartAcquisition", "owner completed"));
    // A fixed slot receives its settings twice: on its start and to acquire.
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "Settings_2 1.31e-06 2500 1e-08 5"), 2);
}

// A failed check on channel 5 does not stop the run, as channel 7 is still checked. The owner gets
// the channel numbers from m_channels, not their positions, and "owner exhausted" comes once,
// after the last result.
TEST_F(Processes, TheFirstConnectorIsCheckedOnEachChannelThenTheChannelsAreExhaustedOnce)
{
    m_instrument->numbers["AcquisitionState"] = Duve; // a running acquisition is stopped first
    auto* process = new CProcessDuveTestFirstConn;
    process->m_dWavelength = 1625e-9;
    process->m_nFiberCode = FiberA;
    process->m_spInstrument = identityOf(m_instrument.get());
    process->m_pOwner = &m_owner;
    process->m_bSwitchUsed = 1;
    // No switch device is given to this process. The channel changes are seen only through the
    // owner's notices.
    process->m_bNoHardware = 1;
    process->m_channels = {3, 5, 7};
    start(process);
    // Waits for exactly as many checks as rounds so far, so a result is given only after its own
    // check has started and a check started too early would not go unnoticed.
    for (int checks = 1; checks <= 3; ++checks) {
        ASSERT_TRUE(pumpUntil([&] { return std::count(m_journal.begin(), m_journal.end(), "StartFirstConnectorCheck") == checks; }));
        if (checks == 2)
            process->OnFirstConnectorCheckFailed(0, 0);
        else
            process->OnFirstConnectorCheckPass(0, 0);
    }
    ASSERT_TRUE(done());
    std::vector<std::string> owner;
    std::copy_if(m_journal.begin(), m_journal.end(), std::back_inserter(owner), [](const std::string& e) { return e.starts_with("owner"); });
    EXPECT_THAT(owner, ElementsAre("owner channel 3", "owner check 3", "owner pass 3", "owner channel 5", "owner check 5",
                           "owner fail 5", "owner channel 7", "owner check 7", "owner pass 7", "owner exhausted"));
    // Starting from the first "Stop" shows that settings are sent after the running acquisition
    // was stopped. They use the shortest listed range and pulse at 1625 nm.
    EXPECT_THAT(from("Stop"), ::testing::Contains("Settings_2 1.625e-06 1300 5e-09 5"));
}

// Neither result may reach the owner or end the process after the live fibre, so the last entry
// stays the live-fibre notice and no end is reported.
TEST_F(Processes, TheFirstConnectorResultsAreIgnoredAfterALiveFibre)
{
    auto* process = new CProcessDuveTestFirstConn;
    process->m_spInstrument = identityOf(m_instrument.get());
    process->m_pOwner = &m_owner;
    start(process);
    ASSERT_TRUE(journalHas("StartFirstConnectorCheck"));
    process->OnLiveFiberDetected(0, 0);
    process->OnFirstConnectorCheckPass(0, 0);
    process->OnFirstConnectorCheckFailed(0, 0);
    pumpQueued();
    EXPECT_EQ(m_journal.back(), "owner live fibre");
    EXPECT_EQ(m_window.count(kProcessDone), 0u);
}

// Adds a laser and a visual fault locator that write into the same journal as the base fixture.
// The source processes send all their settings within start(), so these tests compare the journal
// without pumping first.
class SourceProcesses : public Processes {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here or
        // the manager would have no window.
        Processes::SetUp();
        m_laser = ComObject<FakeLaserInstrument>::make();
        m_laser->journal = &m_journal;
        m_locator = ComObject<FakeLocatorInstrument>::make();
        m_locator->journal = &m_journal;
    }
    ComPtr<ComObject<FakeLaserInstrument>> m_laser;
    ComPtr<ComObject<FakeLocatorInstrument>> m_locator;
};

// No on-time is set here, and the instrument is sent 3.888e+06 seconds: 45 days of 86400 seconds
// each. The source stays on until told otherwise, so only the notice that it is off ends the
// process.
TEST_F(SourceProcesses, TheOneKilohertzLaserSwitchesModulationOnFirstAndAZeroOnTimeLastsFortyFiveDays)
{
    auto* process = new CProcessDuve1Khz;
    process->m_spInstrument = identityOf(m_laser.get());
    process->m_dWavelength = 1310e-9;
    process->m_bBlink = 1;
    process->m_pOwner = &m_owner;
    start(process);
    EXPECT_THAT(m_journal, ElementsAre("put_Modulation -1", "put_ModulationValue 1000", "put_BlinkModulation -1",
                               "put_BlinkModulationValue 1", "put_SourceOnTime 3.888e+06", "put_Wavelength 1.31e-06",
                               "put_Enable -1"));
    process->OnLaserEnableChanged(true);
    pumpQueued();
    EXPECT_EQ(m_window.count(kProcessDone), 0u) << "switching on does not end the process";
    process->OnLaserEnableChanged(false);
    EXPECT_TRUE(done());
    EXPECT_THAT(from("owner"), ElementsAre("owner laser on", "owner laser off"));
}

// Here the frequency of 2000 goes out before the modulation is switched on, the reverse of the 1
// kHz process. Without blinking, only BlinkModulation 0 is sent and no blink value. The wavelength
// was left unset and is passed on as 0.
TEST_F(SourceProcesses, TheTwoKilohertzLaserSetsItsFrequencyBeforeSwitchingModulationOn)
{
    auto* process = new CProcessDuve2Khz;
    process->m_spInstrument = identityOf(m_laser.get());
    process->m_dOnTime = 600.0;
    start(process);
    EXPECT_THAT(m_journal, ElementsAre("put_ModulationValue 2000", "put_Modulation -1", "put_BlinkModulation 0",
                               "put_SourceOnTime 600", "put_Wavelength 0", "put_Enable -1"));
}

// This process sends put_Enable 0 before anything else, which the modulated ones do not, and
// enables the laser again as its last step.
TEST_F(SourceProcesses, TheContinuousLaserIsSwitchedOffBeforeItChanges)
{
    auto* process = new CProcessDuveCW;
    process->m_spInstrument = identityOf(m_laser.get());
    process->m_dOnTime = 60.0;
    process->m_dWavelength = 1550e-9;
    start(process);
    EXPECT_THAT(m_journal, ElementsAre("put_Enable 0", "put_Modulation 0", "put_BlinkModulation 0", "put_SourceOnTime 60",
                               "put_Wavelength 1.55e-06", "put_Enable -1"));
}

TEST_F(SourceProcesses, TheLocatorsBlinkAtOneHertzOrShineAndEndWhenSwitchedOff)
{
    auto* blinking = new CProcessDuveVFL1Hz;
    blinking->m_spInstrument = identityOf(m_locator.get());
    start(blinking);
    EXPECT_THAT(m_journal, ElementsAre("put_VflOnTime 3.888e+06", "put_ModulationValue 1", "put_Modulation -1", "put_Enable -1"));
    // Cleared so that the exact comparison below sees the steady locator's entries alone.
    m_journal.clear();
    auto* steady = new CProcessDuveVFLCW;
    steady->m_spInstrument = identityOf(m_locator.get());
    steady->m_pOwner = &m_owner;
    start(steady);
    EXPECT_THAT(m_journal, ElementsAre("put_VflOnTime 3.888e+06", "put_Modulation 0", "put_Enable -1"));
    steady->OnVflEnableChanged(false);
    // The blinking process was replaced without being switched off, so the end reported here comes
    // from the steady one.
    EXPECT_TRUE(done());
}

// The locator instrument has no laser to offer, so the process must fail instead of running on.
// The single journal entry is the presented error: no setting reached the instrument.
TEST_F(SourceProcesses, ALaserProcessOnAnInstrumentWithoutALaserFailsAndIsShown)
{
    auto* process = new CProcessDuveCW;
    process->m_spInstrument = identityOf(m_locator.get());
    start(process);
    ASSERT_TRUE(pumpUntil([&] { return m_window.count(kProcessFailed) > 0; }));
    EXPECT_EQ(m_journal.size(), 1u);
    EXPECT_TRUE(m_journal.front().starts_with("error 0x80004003")) << m_journal.front();
}

struct SnapCase {
    double range;
    double expected;
};

class RangeSnap : public ::testing::TestWithParam<SnapCase> { };

// With 1300, 2500 and 5000 listed, 2500.4 lies within 0.5 of 2500 and takes it, while 2500.7 is
// too far above and moves up to 5000. Below the list, 1000 gives 1300; above it, 9000 gives the
// last entry, 5000. Exact comparison works because the result is a value from the list.
TEST_P(RangeSnap, TakesTheListedRangeWithinHalfAMetreOrTheNextOneAbove)
{
    EXPECT_EQ(measurement_planning::SnapRangeToList(GetParam().range, {1300.0, 2500.0, 5000.0}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, RangeSnap,
    ::testing::Values(SnapCase{2500.7, 5000.0}, SnapCase{2500.4, 2500.0}, SnapCase{2499.6, 2500.0},
        SnapCase{1000.0, 1300.0}, SnapCase{9000.0, 5000.0}, SnapCase{1299.5, 1300.0}, SnapCase{1800.0, 2500.0}));

// FiberA goes with FiberB and FiberC with FiberD, but not across the two pairs. FiberE is not
// compatible even with itself, so equal codes alone do not make a match.
TEST(FiberCodes, SingleModeAndMultimodeCodesGoTogether)
{
    using measurement_planning::AreFiberCodesCompatible;
    EXPECT_TRUE(AreFiberCodesCompatible(FiberA, FiberB));
    EXPECT_TRUE(AreFiberCodesCompatible(FiberC, FiberD));
    EXPECT_FALSE(AreFiberCodesCompatible(FiberC, FiberA));
    EXPECT_FALSE(AreFiberCodesCompatible(FiberE, FiberE));
    // The flag is 1 only when the first argument is 0 and the second is not. It is normalised, so
    // a second argument of 2 still gives 1.
    EXPECT_EQ(measurement_planning::LastWavelengthFlag(0, 1), 1);
    EXPECT_EQ(measurement_planning::LastWavelengthFlag(0, 2), 1);
    EXPECT_EQ(measurement_planning::LastWavelengthFlag(0, 0), 0);
    EXPECT_EQ(measurement_planning::LastWavelengthFlag(1, 1), 0);
}

class RetestPlan : public ::testing::Test {
protected:
    // Registers the trace store's COM server once for the suite. Without it, createInstance()
    // could not make the traces below.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"TraceStore"}); }
    // Builds a trace with a fixed range of 5000 and a 30 ns pulse. The code is used only when
    // withSection is true; otherwise the trace carries no section and the argument has no effect.
    // The checks are EXPECT, since GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    static ComPtr<ITrace> trace(double wavelength, LONG duration, bool withSection, EFiberCode code)
    {
        ComPtr<ISinglePulseTrace> created;
        EXPECT_EQ(createInstance(CLSID_SinglePulseTrace, created), S_OK);
        auto settings = created.as<IAcquisitionSettings>();
        settings->put_Wavelength(wavelength);
        settings->put_Duration(duration);
        settings->put_Range(5000.0);
        settings->put_Pulse(30e-9);
        ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
        created->get_PhysicalFiberCharacteristics(sections.put());
        // Empties a collection the new trace may already have, so that a trace made without a
        // section really has none.
        if (sections)
            sections->Clear();
        if (withSection) {
            ComPtr<IPhysicalFiberSectionCharacteristics> section;
            EXPECT_EQ(createInstance(CLSID_PhysicalFiberSectionCharacteristics, section), S_OK);
            section.as<IPhysicalFiberSectionCharacteristics2>()->put_FiberCode(code);
            // A trace without a collection gets a new one, which must be attached to the trace or
            // the section added below would not belong to it.
            if (!sections) {
                EXPECT_EQ(createInstance(CLSID_PhysicalFiberSectionCharacteristicsCollection, sections), S_OK);
                created->put_PhysicalFiberCharacteristics(sections.get());
            }
            sections->Add(section.get());
        }
        return created.as<ITrace>();
    }
};

// The first trace's section says FiberD, which wins over the FiberA passed in. The second has no
// section, so it takes FiberA; the FiberB given to trace() never reaches it. The switch channel
// comes from the fibre info, not from the traces.
TEST_F(RetestPlan, ATraceThatDoesNotSayItsFibreCodeIsMeasuredWithTheModulesCode)
{
    CTraceStoreManager retest;
    retest.AddTrace(trace(1310e-9, 10, true, FiberD).get());
    retest.AddTrace(trace(1550e-9, 20, false, FiberB).get());
    retest.GetCurrentFiberInfo()->m_nSwitchChannel = 6;
    CMeasurementPlan plan;
    std::vector<LONG> channels;
    measurement_planning::FromRetest(plan, channels, retest, FiberA);
    // Stops here on a wrong count, because the indexing below would otherwise read past the
    // vectors.
    ASSERT_EQ(plan.count, 2);
    EXPECT_EQ(plan.fiberCodes[0], FiberD);
    EXPECT_EQ(plan.fiberCodes[1], FiberA);
    EXPECT_EQ(plan.times[1], 20);
    EXPECT_EQ(plan.wavelengths[1], 1550e-9);
    EXPECT_EQ(plan.automatic[1], 0);
    EXPECT_EQ(channels, std::vector<LONG>{6});
}

// A template run measures the reference's traces again with their own settings: a wavelength the
// module lacks is skipped, the range is the module's limit of it, the fibre code is the section's
// or else that of the module that took the trace, and one high-resolution trace makes the plan
// high-resolution.
TEST_F(RetestPlan, ATemplatePlanRepeatsTheReferencesSupportedTraces)
{
    CTraceStoreManager data;
    auto withSection = trace(1310e-9, 10, true, FiberD);
    auto unsupported = trace(1490e-9, 30, false, FiberB);
    auto fromModule = trace(1550e-9, 20, false, FiberB);
    ComPtr<IModuleInformation> module;
    ASSERT_EQ(createInstance(CLSID_ModuleOrcaInformation, module), S_OK);
    module->put_FiberCode(FiberA);
    // This trace has no section, so its module's FiberA is the code the plan must end up with.
    fromModule->put_ModuleInformation(module.get());
    fromModule.as<IAcquisitionSettings>()->put_HighResolution(VARIANT_TRUE);
    for (const auto& t : {withSection, unsupported, fromModule})
        data.AddTrace(t.get());
    // The first function tells whether the module supports a wavelength and rejects 1490 nm. The
    // second limits the range: the traces' 5000 becomes 4000, which cannot be mistaken for a range
    // copied unchanged.
    const measurement_planning::TemplateModule moduleLimits{
        [](double wavelength) { return wavelength != 1490e-9; }, [](double range) { return range - 1000.0; }};
    CMeasurementPlan plan;
    measurement_planning::FromTemplate(plan, *data.GetCurrentFiberInfo(), moduleLimits, 4.5);
    ASSERT_EQ(plan.count, 2);
    EXPECT_EQ(plan.wavelengths, (std::vector<double>{1310e-9, 1550e-9}));
    EXPECT_EQ(plan.fiberCodes, (std::vector<LONG>{FiberD, FiberA}));
    EXPECT_EQ(plan.times, (std::vector<USHORT>{10, 20}));
    EXPECT_EQ(plan.ranges, (std::vector<double>{4000.0, 4000.0}));
    EXPECT_EQ(plan.pulses[1], 30e-9);
    EXPECT_EQ(plan.automatic, (std::vector<int>{0, 0}));
    EXPECT_EQ(plan.highResolution, 1);
    EXPECT_EQ(plan.endOfFiberDefinition, 4.5);
}

// The wavelengths a run measures are the slots ticked on, whichever they are.
TEST(EnabledWavelengths, CountsTheSlotsTickedOn)
{
    auto module = std::make_shared<InstrumentProfile>();
    module->wavelengths = {{1310e-9, 0, 0}, {1550e-9, 0, 0}, {1625e-9, 0, 0}};
    module->ranges = {1300, 5000};
    module->pulses = {10e-9, 100e-9};
    const struct {
        std::vector<LONG> ticked;
        int expected;
    } cases[] = {{{}, 0}, {{1}, 1}, {{0, 2}, 2}, {{0, 1, 2}, 3}, {{2, 2}, 1}};
    // Each case starts from new settings. The defaults are set first and every slot is then
    // cleared, so only the listed slots count. Slot 2 ticked twice still counts as one.
    for (const auto& c : cases) {
        CAcquisitionSettings settings("", 0, module);
        settings.SetDefaultsFromInstrument();
        for (LONG slot = 0; slot < settings.GetSlotCount(); ++slot)
            settings.SetSlotEnabled(slot, 0);
        for (const LONG slot : c.ticked)
            settings.SetSlotEnabled(slot, 1);
        EXPECT_EQ(measurement_planning::CountEnabledSlots(settings), c.expected) << c.ticked.size() << " ticked";
    }
}

// A new range, pulse and time reach every entry of the plan, or only the one entry named; no
// entry, or one past the plan's end, leaves the plan as it was.
TEST(SlotChoice, GoesIntoEveryEntryOrTheOneNamed)
{
    const struct {
        const char* name;
        bool everyEntry;
        int entry;
        std::vector<bool> changed;
    } cases[] = {
        {"every entry", true, -1, {true, true, true}},
        {"one entry", false, 1, {false, true, false}},
        {"no entry", false, -1, {false, false, false}},
        {"an entry past the plan", false, 7, {false, false, false}},
    };
    for (const auto& c : cases) {
        CMeasurementPlan plan;
        plan.count = 3;
        plan.Resize(3);
        // With everyEntry set, the entry number is ignored, so -1 is accepted there. Without it,
        // -1 and 7 both fall outside the three entries and nothing may be written.
        measurement_planning::WriteSlotChoice(plan, c.entry, 5000.0, 100e-9, 90, c.everyEntry);
        for (std::size_t e = 0; e < 3; ++e) {
            EXPECT_EQ(plan.ranges[e] == 5000.0, c.changed[e]) << c.name << ", entry " << e;
            EXPECT_EQ(plan.pulses[e] == 100e-9, c.changed[e]) << c.name << ", entry " << e;
            EXPECT_EQ(plan.times[e] == 90, c.changed[e]) << c.name << ", entry " << e;
        }
    }
}

// A slot's wavelength finds its entry, within the precision of a wavelength kept in metres.
TEST(SlotChoice, FindsThePlanEntryOfAWavelength)
{
    CMeasurementPlan plan;
    plan.count = 2;
    plan.Resize(2);
    plan.wavelengths = {1310e-9, 1550e-9};
    EXPECT_EQ(measurement_planning::FindPlanEntry(plan, 1550e-9), 1);
    // This lies 1e-14 metres from 1310e-9 and still finds entry 0, whereas 1625 nm matches neither
    // entry and gives -1.
    EXPECT_EQ(measurement_planning::FindPlanEntry(plan, 1.30999999e-6), 0);
    EXPECT_EQ(measurement_planning::FindPlanEntry(plan, 1625e-9), -1);
}

// A run's repeat: one run for a single measurement or when forced, else by the repeat kind with
// the delay in minutes; a mode or kind without a rule keeps the sequence manager's values.
TEST(SequenceRepeat, ComesFromTheSequenceModeAndTheRepeatKind)
{
    // Neither value is produced by any rule in the table, so a result of 5 and 7 can only mean
    // that the existing values were kept.
    const measurement_planning::SequenceRepeat kept{5, 7};
    const struct {
        const char* name;
        bool single;
        int mode;
        int kind;
        int count;
        int delay;
    } cases[] = {
        {"until stopped, every 1 h 30", false, 0, 1, 0, 90},
        {"three times", false, 0, 2, 3, 90},
        {"once", false, 0, 0, 1, 0},
        {"a single measurement", false, 1, 2, 1, 0},
        {"forced single", true, 0, 1, 1, 0},
        {"an unknown repeat kind", false, 0, 3, 5, 7},
        {"an unknown sequence mode", false, 2, 1, 5, 7},
    };
    for (const auto& c : cases) {
        // Each case gets a count of 3 and a delay of 1 hour 30 minutes, which is 1 * 60 + 30 = 90
        // minutes. Repeating until stopped is expressed as a count of 0. A single run has no
        // delay, and the forced flag wins even over a kind that would repeat without end.
        const auto repeat = measurement_planning::RepeatOfSequence(c.single, c.mode, c.kind, 3, 1, 30, kept);
        EXPECT_EQ(repeat.count, c.count) << c.name;
        EXPECT_EQ(repeat.delayMinutes, c.delay) << c.name;
    }
}

} // namespace
