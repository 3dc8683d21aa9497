// The monitor's display routines and event reactions on an instrument whose answers the tests
// choose: texts, number patterns, colours, the trace list and the error area.

#include "app/ModuleMonitor/MonitorEvents.h"
#include "app/ModuleMonitor/tests/FakeInstrument.h"
#include "instrument/InstrumentOrca/InstrumentInterfacesDispids.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace {

namespace ids = instrument_orca::dispid::IInstrumentOrcaDispatch;

// Each test gets a new fake instrument, display and reactions, so nothing carries over between
// tests. Tests either call the routines on m_functions directly or send an event through the sink
// with fire, and then read the captions, colours and lists left in m_display.
class MonitorRoutines : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_instrument = ComObject<FakeInstrument>::make();
        m_instrument->set(ids::AcquisitionTime, Variant(std::int32_t(30)));
        m_instrument->set(ids::Ior, Variant(1.23456));
        m_instrument->set(ids::OverwriteFile, Variant(true));
        m_instrument->set(ids::AcquisitionMode, Variant(std::int32_t(1)));
        m_instrument->set(ids::IsFirstConnectorCheckPass, Variant(true));
        m_instrument->set(ids::Helix, Variant(0.5));
        m_instrument->set(ids::Rbs, Variant(-79.44));
        m_instrument->set(ids::SaveFormat, Variant(std::int32_t(2)));
        // The fake answers in metres and seconds and the display does the scaling: 1550e-9 becomes
        // "1550 nm", 12345.6 becomes "12.346 km" and 1e-8 becomes "10 ns".
        m_instrument->set(ids::Wavelength, Variant(1550e-9));
        m_instrument->set(ids::Range, Variant(12345.6));
        m_instrument->set(ids::Pulse, Variant(1e-8));
        m_instrument->set(ids::FileName, Variant(u""));
        m_instrument->set(ids::EndOfFiberDefinition, Variant(3.0));
        m_instrument->set(ids::SpliceLossThreshold, Variant(0.05));
        m_instrument->set(ids::ReflectanceThreshold, Variant(-65.0));
        // Tests start without traces; those that need some call setTraces again before ShowAll or
        // the event.
        m_instrument->setTraces(0);
        m_functions = std::make_unique<MonitorFunctions>(m_display, static_cast<IDispatch*>(m_instrument.get()),
            static_cast<IInstrument*>(m_instrument.get()));
        // Delays are recorded instead of slept, so the tests run at once and can still check how
        // long a reaction would have paused.
        m_functions->wait = [this](int milliseconds) { m_waits.push_back(milliseconds); };
        m_sink = MonitorEventSink::create();
        connectMonitorReactions(*m_sink, *m_functions, nullptr);
    }

    // Fires one event at the window's reactions, its arguments in declared order.
    void fire(DISPID dispid, std::vector<Variant> arguments = {})
    {
        // Automation passes arguments last first, so they are turned round here: (2, 1.0) is sent
        // as {1.0, 2}. The VARIANTs are plain struct copies that borrow any string from
        // `arguments`, which outlives the Invoke call, so they must not be cleared here.
        std::vector<VARIANT> reversed;
        for (auto it = arguments.rbegin(); it != arguments.rend(); ++it)
            reversed.push_back(*it->get());
        // No argument is named, hence the null name list and the zero count.
        DISPPARAMS params {reversed.data(), nullptr, UINT(reversed.size()), 0};
        m_sink->Invoke(dispid, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    }

    const std::string& caption(const char* label) const { return m_display.label(label).caption; }
    const MonitorLabel& status() const { return m_display.label("lblAcqInfo"); }

    ComPtr<ComObject<FakeInstrument>> m_instrument;
    // Declared before m_functions, which keeps writing to this display, so that it is destroyed
    // after it.
    MonitorDisplay m_display;
    std::unique_ptr<MonitorFunctions> m_functions;
    ComPtr<MonitorEventSink> m_sink;
    // Milliseconds of each wait asked for, in the order of the requests.
    std::vector<int> m_waits;
};

TEST_F(MonitorRoutines, SettingsShowInTheirPatternsAndUnits)
{
    m_functions->RefreshSettings();
    EXPECT_EQ(caption("lblAcqMode"), "Acquisition");
    EXPECT_EQ(caption("lblDuration"), "30 s");
    EXPECT_EQ(caption("lblWavelength"), "1550 nm");
    // 12345.6 m is 12.3456 km, which three decimals round up to 12.346.
    EXPECT_EQ(caption("lblRange"), "12.346 km");
    EXPECT_EQ(caption("lblPulse"), "10 ns");
    EXPECT_EQ(caption("lblIor"), "1.2346");
    EXPECT_EQ(caption("lblRbs"), "-79.44 dB");
    EXPECT_EQ(caption("lblHelixFactor"), "0.50 %");
    EXPECT_EQ(caption("lblSpliceLossThreshold"), "0.050 dB");
    EXPECT_EQ(caption("lblReflectanceThreshold"), "-65.0 dB");
    EXPECT_EQ(caption("lblEndOfFiberThreshold"), "3.0 dB");
    EXPECT_EQ(caption("lblFormat"), "Bellcore");
    // The flag was set as a boolean true, which Automation stores as -1, the value that reads as
    // ON.
    EXPECT_EQ(caption("lblOverwrite"), "ON");
    EXPECT_FALSE(status().visible);
}

TEST_F(MonitorRoutines, UnknownCodesLeaveTheirTextAndOnlyMinusOneIsOn)
{
    // The first refresh puts known texts in the labels; without it an untouched label could not be
    // told from a cleared one.
    m_functions->RefreshSettings();
    m_instrument->set(ids::SaveFormat, Variant(std::int32_t(5)));
    m_instrument->set(ids::AcquisitionMode, Variant(std::int32_t(0)));
    // An integer 1 is not the Automation true value -1, so it counts as OFF although it is not
    // zero.
    m_instrument->set(ids::OverwriteFile, Variant(std::int32_t(1)));
    m_functions->RefreshSettings();
    EXPECT_EQ(caption("lblFormat"), "Bellcore");
    EXPECT_EQ(caption("lblAcqMode"), "Acquisition");
    EXPECT_EQ(caption("lblOverwrite"), "OFF");
}

TEST_F(MonitorRoutines, AnInstrumentWithoutTracesListsNothing)
{
    // A leftover entry shows that the list is emptied, not just left as it was.
    m_display.traces = {"old"};
    m_functions->ShowAll();
    EXPECT_TRUE(m_display.traces.empty());
    // The status is made visible by hand so that hiding it can be seen as an effect of
    // FillTraceList.
    m_display.label("lblAcqInfo").visible = true;
    m_functions->FillTraceList();
    EXPECT_TRUE(m_display.traces.empty());
    EXPECT_FALSE(status().visible);
}

TEST_F(MonitorRoutines, ThreeTracesAreListedInOrderAndTheFirstIsShown)
{
    m_instrument->setTraces(3);
    m_functions->ShowAll();
    EXPECT_EQ(m_display.traces, (std::vector<std::string> {"TRC1", "TRC2", "TRC3"}));
    // The selection counts from 0 while trace names and event arguments count from 1, so TRC1 is
    // selection 0.
    EXPECT_EQ(m_display.selected, 0);
    // The fake's answers depend on the trace: 1034 for the first and 2034 for the second, so a
    // value read from the wrong trace would show.
    EXPECT_EQ(caption("lblIorActive"), "1034.0000");
    EXPECT_EQ(caption("lblStepActive"), "1024.000 m");
    EXPECT_EQ(caption("lblDurationActive"), "1046 s");
}

TEST_F(MonitorRoutines, AValueOfAnotherTraceRedisplaysThatTraceFirst)
{
    m_instrument->setTraces(3);
    m_functions->ShowAll();
    // Reads are counted from here because ShowAll has already read this property for the first
    // trace.
    const int before = m_instrument->reads(34);
    // The event names trace 2 while trace 1 is shown. Its own value 1.0 differs from the 2040
    // expected below, which proves that the label is filled from the instrument.
    fire(32, {Variant(std::int32_t(2)), Variant(1.0)});
    EXPECT_EQ(m_display.selected, 1);
    EXPECT_EQ(caption("lblHelixFactorActive"), "2040.00 %");
    EXPECT_EQ(caption("lblIorActive"), "2034.0000");
    // Exactly one more read: the other trace is redisplayed once, not once per label.
    EXPECT_EQ(m_instrument->reads(34), before + 1);
    EXPECT_TRUE(m_display.errorText.empty());
}

TEST_F(MonitorRoutines, ATraceIndexTheListDoesNotHoldEndsInTheErrorArea)
{
    m_instrument->setTraces(2);
    m_functions->ShowAll();
    // With two traces, 3 lies just past the end and -1 below the start; 0 is a case of its own,
    // tested after the loop.
    for (LONG trace : {3, -1}) {
        // Cleared on each pass, otherwise the text left by index 3 would satisfy the check for -1.
        m_display.errorText.clear();
        fire(56, {Variant(std::int32_t(trace)), Variant(0.1)});
        EXPECT_NE(m_display.errorText.find("Description: Invalid property value\r\nNumber: 380\r\n"), std::string::npos)
            << trace;
        EXPECT_EQ(m_display.clientHeight, kErrorClientHeight);
    }
    // Index 0 clears the selection and shows what the instrument gives for it.
    m_display.errorText.clear();
    fire(56, {Variant(std::int32_t(0)), Variant(0.1)});
    EXPECT_EQ(m_display.selected, -1);
    EXPECT_EQ(caption("lblSpliceLossThresholdActive"), "1165.000 dB");
    EXPECT_TRUE(m_display.errorText.empty());
}

TEST_F(MonitorRoutines, AFailingReadShowsItsErrorAndKeepsWhatWasShown)
{
    // The error number is shown as a signed 32-bit value: 0xC0040468 is 3221488744, and less
    // 4294967296 that gives the -1073478552 expected below.
    m_instrument->fail(ids::Range, hresultOf(0xC0040468));
    fire(2);
    // The wavelength was written before the range was read, so it stays. The range label keeps the
    // empty text it had before the failure.
    EXPECT_EQ(caption("lblWavelength"), "1550 nm");
    EXPECT_EQ(caption("lblRange"), "");
    EXPECT_EQ(m_display.errorText,
        "Description: Data not available. You must load a trace or perform an acquisition.\r\nNumber: -1073478552\r\n"
        "Source: Rera.InstrumentOrca.InstrumentOrca.1\r\n");
    EXPECT_EQ(status().caption, "An error occured, see Error Details");
    EXPECT_EQ(status().colour, kDarkRed);
    EXPECT_TRUE(m_display.acknowledgeEnabled);
}

TEST_F(MonitorRoutines, TheCheckResultFollowsTheInstrumentNotTheEvent)
{
    // Only the boolean true passes, so an integer 1 must give "Fail".
    m_instrument->set(ids::IsFirstConnectorCheckPass, Variant(std::int32_t(1)));
    fire(4);
    EXPECT_EQ(caption("lblCheckConnector"), "Fail");
    EXPECT_EQ(m_display.label("lblCheckConnector").colour, kDarkRed);
    EXPECT_EQ(m_display.checkPicture, kRedCross);
    m_instrument->set(ids::IsFirstConnectorCheckPass, Variant(true));
    // The other result event follows with the flag now true. Each outcome agrees with the flag set
    // just before it.
    fire(3);
    EXPECT_EQ(caption("lblCheckConnector"), "Pass");
    EXPECT_EQ(m_display.label("lblCheckConnector").colour, kDarkGreen);
    EXPECT_EQ(m_display.checkPicture, kGreenTick);
    // The waits of both events together, in the order they were fired.
    EXPECT_EQ(m_waits, (std::vector<int> {1500, 2000}));
    // A check that starts removes the last result: the text is emptied and the picture goes back
    // to 0.
    fire(15);
    EXPECT_EQ(status().caption, "Check first connector in progress...  Please wait !");
    EXPECT_EQ(caption("lblCheckConnector"), "");
    EXPECT_EQ(m_display.checkPicture, 0);
}

// One event and the status label expected after it. The mode is what the instrument reports while
// the event is handled.
struct StatusStep {
    const char* name;
    DISPID event;
    LONG mode;
    const char* caption;
    MonitorColour colour;
    bool visible;
};

TEST_F(MonitorRoutines, EachStepShowsItsStatusTextAndColour)
{
    // The order of the rows matters, since they share one display and each starts from what the
    // row before left. Mode 2 therefore still shows the real time text, and the live fibre row
    // changes the text of a label that stays hidden.
    const StatusStep steps[] = {
        {"acquisition_started", 5, 1, "Acquisition in progress...  Please wait !", kBlack, true},
        {"real_time_started", 5, 4, "Real time acquisition in progress...", kBlack, true},
        {"auto_setting_mode_keeps_the_text", 5, 2, "Real time acquisition in progress...", kBlack, true},
        {"auto_settings_started", 14, 1, "Auto setting in progress...  Please wait !", kBlack, true},
        {"auto_settings_aborted", 12, 1, "Auto setting aborted", kDarkRed, true},
        {"configuration_changed", 16, 1, "Instrument configuration changed", kDarkRed, true},
        {"acquisition_completed_hides_it", 7, 1, "Instrument configuration changed", kDarkRed, false},
        {"live_fibre_while_hidden", 13, 1, "Live fiber detected", kDarkRed, false},
        {"init_done_hides_it", 2, 1, "Live fiber detected", kDarkRed, false},
    };
    for (const StatusStep& step : steps) {
        SCOPED_TRACE(step.name);
        // Set before the event because the reaction asks the instrument for its mode: event 5
        // gives one text for mode 1 and another for mode 4.
        m_instrument->set(ids::AcquisitionMode, Variant(std::int32_t(step.mode)));
        fire(step.event);
        EXPECT_EQ(status().caption, step.caption);
        EXPECT_EQ(status().colour, step.colour);
        EXPECT_EQ(status().visible, step.visible);
    }
}

TEST_F(MonitorRoutines, AnAcquisitionStartClearsTheResults)
{
    m_instrument->setTraces(2);
    m_functions->ShowAll();
    // Gives the path a value, so that its clearing by the event can be seen.
    m_display.DrawPath("/data/a.trc");
    fire(5);
    EXPECT_TRUE(m_display.traces.empty());
    EXPECT_EQ(caption("lblIorActive"), "");
    EXPECT_EQ(m_display.path, "");
}

TEST_F(MonitorRoutines, TwoErrorsKeepTheSecondAndOneAcknowledgeHidesAll)
{
    // Builds the arguments of the error event in declared order. The help file and the number 7
    // after it do not appear in the text shown.
    auto error = [](const char16_t* description) {
        return std::vector<Variant> {Variant(u"more"), Variant(u"Rera.InstrumentOrca"), Variant(std::int32_t(-5)),
            Variant(description), Variant(u"help.chm"), Variant(std::int32_t(7)), Variant(u"ILaser")};
    };
    fire(1, error(u"first"));
    fire(1, error(u"second"));
    // The whole text is compared, so the first error must have been replaced and not added to.
    EXPECT_EQ(m_display.errorText,
        "Description: second\r\nNumber: -5\r\nSource: Rera.InstrumentOrca\r\nInterface: ILaser\r\n"
        "Additional Information: more\r\n");
    EXPECT_EQ(m_display.clientHeight, kErrorClientHeight);
    m_functions->Acknowledge();
    EXPECT_EQ(m_display.errorText, "");
    EXPECT_EQ(m_display.clientHeight, kNormalClientHeight);
    EXPECT_FALSE(m_display.acknowledgeEnabled);
    EXPECT_FALSE(status().visible);
    // The colour goes back to black too, so a later ordinary status does not appear in the error
    // colour.
    EXPECT_EQ(status().colour, kBlack);
}

TEST_F(MonitorRoutines, EventsWithoutAReactionChangeNothing)
{
    m_functions->RefreshSettings();
    // A copy by value, which the events below cannot change.
    const MonitorDisplay before = m_display;
    for (DISPID unhandled : {6, 8, 9, 17, 18, 19, 20, 21, 22, 24, 25, 26, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48,
             49, 51, 52, 53})
        fire(unhandled, {Variant(true)});
    for (const MonitorLabelDesign& design : monitorLabels())
        EXPECT_EQ(m_display.label(design.name).caption, before.label(design.name).caption) << design.name;
    // The single read comes from the refresh at the top. Equal captions alone would not reveal an
    // event that read the same settings again.
    EXPECT_EQ(m_instrument->reads(ids::Ior), 1);
}

TEST_F(MonitorRoutines, AutoSettingResultsAfterTheirWait)
{
    // The instrument holds the same three results as the event carries.
    m_instrument->set(61, Variant(40000.0));
    m_instrument->set(62, Variant(1e-6));
    m_instrument->set(63, Variant(std::int32_t(15)));
    fire(11, {Variant(40000.0), Variant(1e-6), Variant(std::int32_t(15))});
    EXPECT_EQ(m_waits, (std::vector<int> {1500}));
    EXPECT_EQ(caption("lblRangeASet"), "40.000 km");
    // The two bytes are the micro sign in UTF-8. 1e-6 s is shown in microseconds, where the 1e-8 s
    // of the settings test is shown in nanoseconds.
    EXPECT_EQ(caption("lblPulseASet"), "1 \xC2\xB5s");
    EXPECT_EQ(caption("lblDurationASet"), "15 s");
}

TEST_F(MonitorRoutines, ALoadedFileIsDrawnAndItsTracesListed)
{
    m_instrument->setTraces(1);
    // The file name is set on the instrument as well as sent with the event, as after a real load.
    m_instrument->set(ids::FileName, Variant(u"/data/route 7.trc"));
    fire(34, {Variant(u"/data/route 7.trc")});
    EXPECT_EQ(m_display.path, "/data/route 7.trc");
    EXPECT_EQ(m_display.traces, (std::vector<std::string> {"TRC1"}));
}

TEST(MonitorDisplayColours, OnlyLabelsOfTheTagAreRecoloured)
{
    MonitorDisplay display;
    display.SetLabelsColor("CheckConnector", kDarkGreen);
    for (const MonitorLabelDesign& design : monitorLabels())
        EXPECT_EQ(display.label(design.name).colour, std::string(design.name) == "lblCheckConnector" ? kDarkGreen : kBlack)
            << design.name;
    // Despite its wording this is a tag like the others: the labels that carry it are recoloured
    // when it is asked for by name.
    display.SetLabelsColor("DoNotChangeColor", kDarkRed);
    EXPECT_EQ(display.label("lblIorName").colour, kDarkRed);
    EXPECT_EQ(display.label("lblSettings").colour, kDarkRed);
    EXPECT_EQ(display.label("lblIor").colour, kBlack);
}

TEST(MonitorNumbers, PatternsRoundHalvesAwayFromZero)
{
    EXPECT_EQ(formatNumber(1.23456, 4), "1.2346");
    // 2.5 lies exactly between two results and goes to 3, where rounding to even would give 2.
    EXPECT_EQ(formatNumber(2.5, 0), "3");
    // A negative value that rounds to zero loses its sign, so "-0.0" is never expected.
    EXPECT_EQ(formatNumber(-0.04, 1), "0.0");
    EXPECT_EQ(formatNumber(-1.25, 1), "-1.3");
}

} // namespace
