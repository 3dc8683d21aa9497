// The advanced acquisition page's window, given real input: a tap on the pulse selector changes
// the current wavelength's pulse only, skips the pulses the module refuses with the chosen range
// and, past the last, lands on Auto for range, pulse and time; a tapped wavelength row becomes
// the selectors' wavelength; the last ticked wavelength stays ticked; the settings file follows.

#include "app/Duve/controls/CXSelButton.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/Duve/setup/CAcquisitionPageHost.h"
#include "app/Duve/setup/CPropertyPageDuveAdvanced.h"
#include "app/Duve/setup/CPropertyPageDuveAuto.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "platform/controls/ControlConstants.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

using results_test::RecordingParent;
using setup_testing::ScratchFolder;

constexpr double nanosecond = 1e-9;

// Stands in for the main window: it gives the page fixed answers and records what the page
// reports. Tests set elapsed and running directly to imitate a measurement.
class RecordingHost : public CAcquisitionPageHost {
public:
    bool IsTemplateMode() const override { return false; }
    bool IsMeasuring() const override { return false; }
    bool IsBusy() const override { return false; }
    int GetPulseWidthDisplay() const override { return 0; }
    LONG GetAutoTimeIndex() const override { return 2; }
    CDistanceUnit& GetDistanceUnit() override { return unit; }
    std::vector<TraceAcquisition> GetReferenceTraces() const override { return {}; }
    // Each call is kept in order, repeats included, because the tests compare the whole sequence.
    void AcquisitionChanged(LONG slot, bool timeOnly) override { changes.emplace_back(slot, timeOnly); }
    LONG GetElapsedSeconds() const override { return elapsed; }
    bool IsAcquisitionRunning() const override { return running; }

    CDistanceUnit unit;
    std::vector<std::pair<LONG, bool>> changes;
    LONG elapsed = -1;
    bool running = false;
};

// Without fibre codes both wavelengths share one list of ranges and one of pulses, so an index
// means the same value in either slot.
InstrumentRef module(LONG model)
{
    auto profile = std::make_shared<InstrumentProfile>();
    profile->modelNumber = model;
    profile->wavelengths = { { 1310e-9, 0, 0 }, { 1550e-9, 0, 0 } };
    profile->ranges = { 1000, 5000, 20000 };
    profile->pulses = { 10 * nanosecond, 100 * nanosecond, 1000 * nanosecond };
    return profile;
}

// The short range takes no 1 µs pulse; the long ranges no 10 ns pulse.
std::vector<double> shortRangePulses(double, double range)
{
    // 100 ns is accepted at each range, so it is the first valid pulse when a longer range refuses
    // 10 ns.
    if (range <= 1000)
        return { 10 * nanosecond, 100 * nanosecond };
    return { 100 * nanosecond, 1000 * nanosecond };
}

class AdvancedPage : public testing::Test {
protected:
    AdvancedPage()
        : m_container(m_folder.folder() + "cont.cfg", m_instrument), m_parent({ WM_ACQUISITION_DISPLAY_MODE })
    {
        m_container.SetDefaults();
        m_container.m_familyBits = 1;
        m_container.m_familyCount = 1;
    }
    // The page window is destroyed before its parent, since destroying a parent window takes its
    // children with it. A test may already have reset the page, hence the check.
    ~AdvancedPage() override
    {
        if (m_page)
            m_page->DestroyWindow();
        m_parent.DestroyWindow();
    }
    // The page makes the family's settings; the choices go into them before its window opens.
    void make()
    {
        m_page = std::make_unique<CPropertyPageDuveAdvanced>(&m_parent, m_instrument, 0, &m_container, m_host,
            settingsPath(), shortRangePulses);
        // Fetched anew for each page made, so a test that makes several pages works on the
        // settings of the current one.
        m_settings = m_page->GetSettings();
        ASSERT_NE(m_settings, nullptr);
    }
    void open()
    {
        // The parent window must exist before the page can be created as its child. The queue is
        // then emptied so that the page has settled before real input is aimed at it.
        ASSERT_TRUE(m_parent.create(700, 300));
        ASSERT_TRUE(m_page->Create(IDD_ACQUISITION_ADVANCED, &m_parent));
        m_page->ShowWindow(SW_SHOW);
        duve::testing::pumpQueued();
    }
    CString settingsPath() const
    {
        // The page and the test that reads the saved file back both take the path from here, so
        // they cannot drift apart.
        return CPropertyPageDuveAdvanced::SettingsPath(m_folder.folder(), "ORCA-1", 0);
    }
    // These are indices from 0 with -1 for Auto, while a selector's GetSelection counts from 1
    // with 0 for Auto: time index 3 shows as selection 4.
    void choose(LONG slot, LONG range, LONG pulse, LONG time)
    {
        m_settings->SetRangeIndex(slot, range);
        m_settings->SetPulseIndex(slot, pulse);
        m_settings->SetTimeIndex(slot, time);
    }
    CXSelButton& selector(CPropertyPageDuveAdvanced::Selector which) { return *m_page->GetSelector(which); }
    // A tap in the centre moves the selector on by one accepted position. The queue is emptied
    // afterwards so that the page has handled the change before a test looks at it.
    void tapKnob(CPropertyPageDuveAdvanced::Selector which)
    {
        duve::testing::tap(selector(which).GetSafeHwnd(), selector(which).Centre());
        duve::testing::pumpQueued();
    }
    HWND control(int id) { return ::GetDlgItem(m_page->GetSafeHwnd(), id); }
    void tapRow(int row, bool onTick)
    {
        // LVM_GETITEMRECT reads which rectangle is wanted from the left member of the structure it
        // then fills, so LVIR_BOUNDS has to be put there first.
        RECT cell{ LVIR_BOUNDS, 0, 0, 0 };
        ::SendMessageW(control(IDC_ADVANCED_WAVELENGTHS), LVM_GETITEMRECT, static_cast<WPARAM>(row),
            reinterpret_cast<LPARAM>(&cell));
        // Eight pixels in from the left edge hits the tick box. The other point lies right of the
        // row's middle, so it selects the row without touching the tick.
        const LONG x = onTick ? cell.left + 8 : (cell.left + cell.right) / 2 + 10;
        duve::testing::tap(control(IDC_ADVANCED_WAVELENGTHS), POINT{ x, (cell.top + cell.bottom) / 2 });
        duve::testing::pumpQueued();
    }

    ScratchFolder m_folder;
    // Declared before the container, whose constructor is given it. Tests that assign another
    // profile do so before the page is made, as the page receives it then.
    InstrumentRef m_instrument = module(160);
    CAcquisitionSettingsContainer m_container;
    RecordingHost m_host;
    RecordingParent m_parent;
    std::unique_ptr<CPropertyPageDuveAdvanced> m_page;
    CAcquisitionSettings* m_settings = nullptr;
};

// A module text that cannot stand in a file name never reaches another folder.
TEST_F(AdvancedPage, TheSettingsFileIsNamedAfterTheModuleAndTheFamily)
{
    // The family number follows the extension directly, so family 1 ends in cfg1. The empty text
    // and "../up" both become ".", as ModuleFilePart gives for such texts, and the path stays in
    // /cfg/.
    const struct {
        const char* module;
        const char* path;
    } cases[] = {
        { "ORCA-1", "/cfg/ORCA-1_AcqSettings.cfg1" },
        { "", "/cfg/._AcqSettings.cfg1" },
        { "../up", "/cfg/._AcqSettings.cfg1" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPropertyPageDuveAdvanced::SettingsPath("/cfg/", c.module, 1), c.path) << c.module;
}

TEST_F(AdvancedPage, TheTimesARunningAcquisitionHasPassedAreClosedButTheLongest)
{
    const std::vector<LONG> times{ 15, 30, 45, 60, 90, 120, 180 };
    // The result has one flag for each time but the last, which is never closed: seven times give
    // six flags and a single time gives none. A time equal to the elapsed seconds counts as
    // passed, so at 45 the 45 s entry is closed. At 500 all six are closed and only the longest
    // remains.
    const struct {
        std::vector<LONG> times;
        LONG elapsed;
        std::vector<bool> open;
    } cases[] = {
        { times, 50, { false, false, false, true, true, true } },
        { times, 0, { true, true, true, true, true, true } },
        { times, 45, { false, false, false, true, true, true } },
        { times, 500, { false, false, false, false, false, false } },
        { { 60 }, 100, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CPropertyPageDuveAdvanced::TimesNotPassed(c.times, c.elapsed), c.open) << c.elapsed;
}

// During a 60-second acquisition that has run 50 seconds, a tap on 30 s is refused, on 90 s taken.
TEST_F(AdvancedPage, DuringAnAcquisitionTheTimesItHasPassedCannotBeTapped)
{
    make();
    // Time index 3 is the 60 s entry, which the selector shows as position 4.
    choose(0, 0, 0, 3);
    choose(1, 0, 0, 3);
    open();
    CXSelButton& time = selector(CPropertyPageDuveAdvanced::Time);
    ASSERT_EQ(time.GetSelection(), 4);
    m_host.elapsed = 50;
    // Changing the recorder's number does not reach the page by itself; selecting the wavelength
    // again makes it read the elapsed time.
    m_page->SelectWavelength(0);
    EXPECT_EQ(time.GetSelection(), 4) << "the running time stays chosen";
    // Taps the label of one position, rather than the centre, and returns what is selected
    // afterwards, so that a refused tap shows as an unchanged selection.
    const auto tapTime = [&](int position) {
        duve::testing::tap(time.GetSafeHwnd(), time.LabelCentre(position));
        duve::testing::pumpQueued();
        return time.GetSelection();
    };
    EXPECT_EQ(tapTime(2), 4) << "30 s has passed";
    EXPECT_EQ(tapTime(5), 5) << "90 s is still to come";
    EXPECT_EQ(m_settings->GetTimeIndex(0), 4);
    // The host still reports 50 seconds, so it is the end of the measurement that must reopen the
    // passed times.
    m_page->MeasurementEnds();
    EXPECT_EQ(tapTime(1), 1) << "every time again after the measurement";
}

TEST_F(AdvancedPage, ATapOnThePulseSelectorChangesTheCurrentWavelengthsPulseOnly)
{
    make();
    // Both wavelengths start on 10 ns at 1 km, where 100 ns is the next accepted pulse.
    choose(0, 0, 0, 0);
    choose(1, 0, 0, 0);
    open();
    ASSERT_EQ(selector(CPropertyPageDuveAdvanced::Pulse).GetSelection(), 1);
    tapKnob(CPropertyPageDuveAdvanced::Pulse);
    EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Pulse).GetSelection(), 2);
    EXPECT_EQ(m_settings->GetPulseIndex(0), 1);
    EXPECT_EQ(m_settings->GetPulseIndex(1), 0) << "the other wavelength keeps its pulse";
    // Exactly one report, for slot 0; false says that more than the time was changed.
    EXPECT_EQ(m_host.changes, (std::vector<std::pair<LONG, bool>>{ { 0, false } }));
    // A second settings object reads the file back, which proves that the change was written to
    // disk and not just held by the page.
    CAcquisitionSettings saved(settingsPath(), 0, m_instrument);
    ASSERT_TRUE(saved.LoadWithDefaults());
    EXPECT_EQ(saved.GetPulseIndex(0), 1);
}

TEST_F(AdvancedPage, APulseTheRangeRefusesIsSkippedAndPastTheLastComesAuto)
{
    make();
    // Starts on 100 ns, the last pulse accepted at 1 km. The next tap passes over the refused 1
    // us, runs off the end and lands on Auto, which takes range and time with it.
    choose(0, 0, 1, 0);
    open();
    EXPECT_EQ(m_settings->GetPulseIndex(0), 1);
    tapKnob(CPropertyPageDuveAdvanced::Pulse);
    EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Pulse).GetSelection(), 0) << "1 us is refused at 1 km";
    EXPECT_EQ(m_settings->GetRangeIndex(0), -1);
    EXPECT_EQ(m_settings->GetPulseIndex(0), -1);
    EXPECT_EQ(m_settings->GetTimeIndex(0), -1);
    for (const auto which : { CPropertyPageDuveAdvanced::Distance, CPropertyPageDuveAdvanced::Time })
        EXPECT_EQ(selector(which).GetSelection(), 0);
}

// Auto chosen while the module measures: each ticked wavelength is told to the main window, which
// applies its settings to the acquisition, then the chosen one as for any change.
TEST_F(AdvancedPage, AutoChosenWhileTheModuleMeasuresIsToldForEveryTickedWavelength)
{
    // With both wavelengths ticked while running, slots 0 and 1 are reported and then slot 0 again
    // as the chosen one, so its repeat is expected. With no acquisition running, the chosen one is
    // reported alone.
    const struct {
        bool running;
        bool secondTicked;
        std::vector<std::pair<LONG, bool>> changes;
    } cases[] = {
        {true, true, {{0, false}, {1, false}, {0, false}}},
        {true, false, {{0, false}, {0, false}}},
        {false, true, {{0, false}}},
    };
    for (const auto& c : cases) {
        make();
        choose(0, 0, 1, 0);
        // The ticks are set between make and open, so that the page's window already shows them
        // when it is created.
        m_settings->SetSlotEnabled(0, 1);
        m_settings->SetSlotEnabled(1, c.secondTicked ? 1 : 0);
        open();
        // Cleared after opening, so that anything reported while the page was being set up does
        // not count.
        m_host.changes.clear();
        m_host.running = c.running;
        tapKnob(CPropertyPageDuveAdvanced::Pulse);
        EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Pulse).GetSelection(), 0) << "past the last pulse: Auto";
        EXPECT_EQ(m_host.changes, c.changes) << c.running << c.secondTicked;
        // Window, page object and parent are taken down in this order so that the next row can
        // make and open everything again.
        m_page->DestroyWindow();
        m_page.reset();
        m_parent.DestroyWindow();
    }
}

// The check box is offered exactly when the module answers for high-resolution acquisition, also
// once a measurement has ended.
TEST_F(AdvancedPage, HighResolutionIsOfferedOnlyByAModuleThatMeasuresIt)
{
    for (const bool offered : {false, true}) {
        // A copy of the usual profile with one flag set, so that nothing else can account for the
        // difference between the two passes.
        auto profile = std::make_shared<InstrumentProfile>(*module(160));
        profile->hasHighResolution = offered;
        m_instrument = profile;
        make();
        open();
        // IsWindowEnabled returns a BOOL in which any nonzero value means enabled, so it is turned
        // into a bool before the comparison.
        EXPECT_EQ(::IsWindowEnabled(control(IDC_HIGH_RESOLUTION)) != FALSE, offered);
        m_page->MeasurementStarts();
        EXPECT_FALSE(::IsWindowEnabled(control(IDC_HIGH_RESOLUTION)));
        // The end of the measurement must bring back what the module offers, not simply enable the
        // box.
        m_page->MeasurementEnds();
        EXPECT_EQ(::IsWindowEnabled(control(IDC_HIGH_RESOLUTION)) != FALSE, offered) << "after the measurement";
        m_page->DestroyWindow();
        m_page.reset();
        m_parent.DestroyWindow();
    }
}

TEST_F(AdvancedPage, ALongerRangeReplacesAPulseItRefuses)
{
    make();
    choose(0, 0, 0, 0);
    open();
    // One tap moves the distance from 1 km to 5 km, where the chosen 10 ns is no longer accepted.
    tapKnob(CPropertyPageDuveAdvanced::Distance);
    EXPECT_EQ(m_settings->GetRangeIndex(0), 1);
    EXPECT_EQ(m_settings->GetPulseIndex(0), 1) << "10 ns is refused at 5 km: the first accepted pulse";
    EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Pulse).GetSelection(), 2);
}

TEST_F(AdvancedPage, ATappedRowBecomesTheSelectorsWavelength)
{
    make();
    choose(0, 0, 0, 0);
    // Differs from slot 0 in each value. Indices 2, 2 and 1 must appear as selections 3, 3 and 2
    // once the row is tapped.
    choose(1, 2, 2, 1);
    open();
    EXPECT_EQ(setup_testing::WindowText(control(IDC_SELECTOR_TITLE)), "Settings for 1310 nm");
    tapRow(1, false);
    EXPECT_EQ(m_settings->GetCurrentSlot(), 1);
    EXPECT_EQ(setup_testing::WindowText(control(IDC_SELECTOR_TITLE)), "Settings for 1550 nm");
    EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Distance).GetSelection(), 3);
    EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Pulse).GetSelection(), 3);
    EXPECT_EQ(selector(CPropertyPageDuveAdvanced::Time).GetSelection(), 2);
}

TEST_F(AdvancedPage, TheLastTickedWavelengthStaysTicked)
{
    make();
    m_settings->SetSlotEnabled(0, 1);
    m_settings->SetSlotEnabled(1, 0);
    open();
    // Slot 0 is the only ticked one, so this tap is refused. After the second row is ticked, the
    // same tap on the first row is accepted.
    tapRow(0, true);
    EXPECT_EQ(m_settings->IsSlotEnabled(0), 1);
    tapRow(1, true);
    EXPECT_EQ(m_settings->IsSlotEnabled(1), 1);
    tapRow(0, true);
    EXPECT_EQ(m_settings->IsSlotEnabled(0), 0);
}

TEST_F(AdvancedPage, ActivationAsksForTheAdvancedDisplay)
{
    make();
    open();
    // Messages sent while the page was opening are dropped, so that the first one found comes from
    // the activation.
    m_parent.sent.clear();
    m_page->OnActivatePage();
    // Must stop the test when nothing was sent, because front on an empty vector is undefined.
    ASSERT_FALSE(m_parent.sent.empty());
    EXPECT_EQ(m_parent.sent.front(), (results_test::Sent{ WM_ACQUISITION_DISPLAY_MODE, 3, 0 }));
}

TEST_F(AdvancedPage, WithoutInstrumentTheControlsAreOff)
{
    m_instrument = nullptr;
    // The page is made directly here, because make requires settings to exist and this case is
    // about a page with no instrument.
    m_page = std::make_unique<CPropertyPageDuveAdvanced>(&m_parent, m_instrument, 0, &m_container, m_host,
        settingsPath(), shortRangePulses);
    open();
    for (const int id : { IDC_ADVANCED_WAVELENGTHS, IDC_PULSE_SELECTOR, IDC_APPLY_TO_ALL })
        EXPECT_FALSE(::IsWindowEnabled(control(id))) << id;
}

} // namespace
