// The light-source page as the user works it: the output, the wavelength, the selector, blinking
// and auto-off, over modules with and without a visual fault locator, and without any instrument
// or wavelength at all.

#include "app/Duve/setup/CSourceMainPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"

#include "platform/com/SafeArrayValue.h"
#include "platform/uitesting/RealInput.h"
#include "platform/win/VirtualKeys.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace io = instrument_orca;
namespace input = duve::testing;
using results_test::RecordingParent;
using setup_testing::ScratchFolder;

namespace {

// A ready module with its wavelengths and model number, without a fault locator.
class SourceModule : public setup_testing::StandInInstrument, public io::IModuleInfo, public io::IAcquisitionConfig {
public:
    using Interfaces = InterfaceList<IInstrument, IMonoModuleInstrument, io::IModuleInfo, io::IAcquisitionConfig>;

    // Of these two interfaces only the model number, the fibre code, the wavelengths and the mode
    // are answered. The other calls fail and leave their outputs untouched.
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Type(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ModelNumber(LONG* value) override { return *value = m_model, S_OK; }
    HRESULT get_ManufacturingDate(DATE*) override { return E_NOTIMPL; }
    HRESULT get_AnalogPcbNumber(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_PcbRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_HardwareRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_FiberCode(EFiberCode* value) override { return *value = static_cast<EFiberCode>(0), S_OK; }

    // Makes a new array on each call and gives it up to the caller, so later changes to
    // m_wavelengths do not reach an array already handed out.
    HRESULT get_Wavelengths(SAFEARRAY** out) override
    {
        *out = SafeArrayValue::fromSpan<double>(m_wavelengths).detach();
        return S_OK;
    }
    HRESULT get_Ranges(SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT get_Pulses(SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT ValidRanges(double, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT ValidPulses(double, double, SAFEARRAY**) override { return E_NOTIMPL; }
    HRESULT get_Wavelength(double*) override { return E_NOTIMPL; }
    HRESULT get_Range(double*) override { return E_NOTIMPL; }
    HRESULT get_Pulse(double*) override { return E_NOTIMPL; }
    HRESULT get_Time(LONG*) override { return E_NOTIMPL; }
    HRESULT put_Time(LONG) override { return E_NOTIMPL; }
    HRESULT get_NumberOfAverages(LONG*) override { return E_NOTIMPL; }
    HRESULT put_NumberOfAverages(LONG) override { return E_NOTIMPL; }
    HRESULT get_ConnectorLoss(double*) override { return E_NOTIMPL; }
    HRESULT put_ConnectorLoss(double) override { return E_NOTIMPL; }
    HRESULT get_Mode(EAcquisitionMode* value) override { return *value = static_cast<EAcquisitionMode>(0), S_OK; }
    HRESULT put_Mode(EAcquisitionMode) override { return E_NOTIMPL; }
    HRESULT Settings(double, double, double) override { return E_NOTIMPL; }

    // In metres. Left empty, it makes a module that reports success but offers no wavelength.
    std::vector<double> m_wavelengths;
    LONG m_model = 155;
};

// The same module with a visual fault locator.
class LocatorModule : public SourceModule, public io::IVfl {
public:
    using Interfaces =
        InterfaceList<IInstrument, IMonoModuleInstrument, io::IModuleInfo, io::IAcquisitionConfig, io::IVfl>;

    // Having this interface is the whole difference from SourceModule: its calls all fail, and the
    // page still has to show the locator's button.
    HRESULT get_Enable(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Enable(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_Modulation(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT put_Modulation(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT get_ModulationValue(double*) override { return E_NOTIMPL; }
    HRESULT put_ModulationValue(double) override { return E_NOTIMPL; }
};

class SourcePage : public testing::Test {
protected:
    // The page is a child of the frame and was given its address, so it has to go first.
    void TearDown() override
    {
        m_page.reset();
        m_frame.DestroyWindow();
    }
    // The page over `instrument` (none: null), made ready and shown as the main view shows it.
    void open(IUnknown* instrument)
    {
        ASSERT_TRUE(m_frame.create(700, 560));
        m_page = std::make_unique<CSourceMainPage>(&m_frame, instrument, m_folder.folder(), "M1");
        ASSERT_TRUE(m_page->Create(&m_frame));
        m_page->ShowWindow(SW_SHOW);
        // The page is filled from the instrument before it is activated, since activation shows
        // the current wavelength from what was filled in.
        m_page->RefreshFromInstrument();
        m_page->OnSetActive();
        input::pumpQueued();
    }
    template <class Module>
    ComPtr<ComObject<Module>> module(std::vector<double> wavelengths, LONG model = 155)
    {
        auto made = ComObject<Module>::make();
        made->m_state = InstrumentReady;
        made->m_wavelengths = std::move(wavelengths);
        made->m_model = model;
        return made;
    }
    HWND control(int id) const { return ::GetDlgItem(m_page->GetSafeHwnd(), id); }
    bool enabled(int id) const { return ::IsWindowEnabled(control(id)) != FALSE; }
    bool checked(int id) const { return ::IsDlgButtonChecked(m_page->GetSafeHwnd(), id) == BST_CHECKED; }
    void tap(int id)
    {
        input::tap(control(id));
        input::pumpQueued();
    }
    // A tap on the centre moves the selector on to the next enabled position and wraps round after
    // the last: CW, 1 kHz, 2 kHz, then CW again. Disabled positions are passed over.
    void tapKnob()
    {
        input::tap(m_page->GetSelector().GetSafeHwnd(), m_page->GetSelector().Centre());
        input::pumpQueued();
    }
    // A drop-down list opened by a touch, `steps` entries down (up when negative) taken with the keys.
    void choose(int id, int steps)
    {
        tap(id);
        // With 0 steps no arrow key is sent, and Return confirms the entry that was already
        // selected.
        for (int i = 0; i < std::abs(steps); ++i)
            input::pressKey(steps > 0 ? VK_DOWN : VK_UP);
        input::pressKey(VK_RETURN);
        input::pumpQueued();
    }
    // Positions are collected in index order, so the expected lists in the tests have to be
    // written in that order too.
    std::vector<int> enabledPositions() const
    {
        std::vector<int> positions;
        for (int i = 0; i < CSourceMainPage::kPositions; ++i)
            if (m_page->IsPositionEnabled(i))
                positions.push_back(i);
        return positions;
    }
    std::string selectedWavelength() const
    {
        return setup_testing::WindowText(control(IDC_SOURCE_WAVELENGTHS));
    }
    // Only for tests with an instrument: without one the page has no settings and GetSettings
    // returns null.
    CSourceSettings& settings() { return *m_page->GetSettings(); }

    ScratchFolder m_folder;
    // The frame is given the page-shown message to record, and the tests read it back from `sent`.
    RecordingParent m_frame{{CSourceMainPage::kPageShownMessage}};
    std::unique_ptr<CSourceMainPage> m_page;
};

TEST_F(SourcePage, WithoutAnInstrumentEveryControlIsDisabledAndTapsChangeNothing)
{
    open(nullptr);
    EXPECT_EQ(m_page->GetSettings(), nullptr);
    for (int id : {IDC_SOURCE_WAVELENGTH_RADIO, IDC_SOURCE_WAVELENGTHS, IDC_SOURCE_VFL, IDC_SOURCE_BLINK,
             IDC_SOURCE_AUTO_OFF})
        EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabledPositions().empty());
    // Taken before the taps, as the test is about no change and not about a particular position.
    const int selection = m_page->GetSelector().GetSelection();
    tapKnob();
    tap(IDC_SOURCE_BLINK);
    tap(IDC_SOURCE_VFL);
    // Called directly, because the main view may do so without an instrument; neither call may
    // fail or move the selector.
    m_page->EnableControls(false);
    m_page->FillFromInstrument();
    EXPECT_EQ(m_page->GetSelector().GetSelection(), selection);
    EXPECT_FALSE(checked(IDC_SOURCE_BLINK));
    // The frame still hears that the source page is the current one.
    ASSERT_FALSE(m_frame.sent.empty());
    EXPECT_EQ(m_frame.sent.back().wParam, static_cast<WPARAM>(CSourceMainPage::kSourceViewState));
}

TEST_F(SourcePage, AModuleWithoutWavelengthsOffersNoLaserChoice)
{
    auto instrument = module<SourceModule>({});
    open(static_cast<IInstrument*>(instrument.get()));
    EXPECT_EQ(settings().GetWavelengthCount(), 0);
    EXPECT_FALSE(enabled(IDC_SOURCE_WAVELENGTHS));
    EXPECT_FALSE(enabled(IDC_SOURCE_BLINK));
    EXPECT_TRUE(enabledPositions().empty());
    tapKnob();
    // 2 kHz is the initial modulation. With no position enabled, the tap has nowhere to move to.
    EXPECT_EQ(settings().GetLaserModulation(), CSourceSettings::Laser2kHz);
    EXPECT_TRUE(::IsWindowVisible(control(IDC_SOURCE_WAVELENGTH_LABEL))) << "no locator: the label stands";
    EXPECT_FALSE(::IsWindowVisible(control(IDC_SOURCE_VFL)));
}

TEST_F(SourcePage, At850NanometresAnOlderModuleHasNoContinuousWave)
{
    // 154 is one below the fixture's default model of 155, and only the lower one loses the
    // continuous wave at 850 nm.
    auto instrument = module<SourceModule>({850e-9, 1300e-9}, 154);
    open(static_cast<IInstrument*>(instrument.get()));
    // Stores a choice that this module does not offer at 850 nm. Filling the page has to correct
    // the stored setting to 2 kHz as well as the selector, or the two would disagree.
    settings().SetLaserModulation(CSourceSettings::LaserCw);
    m_page->FillFromInstrument();
    EXPECT_EQ(settings().GetLaserModulation(), CSourceSettings::Laser2kHz);
    EXPECT_EQ(enabledPositions(), (std::vector<int>{CSourceMainPage::k1kHz, CSourceMainPage::k2kHz}));
    EXPECT_EQ(m_page->GetSelector().GetSelection(), CSourceMainPage::k2kHz);

    // One entry down goes from 850 nm to 1300 nm, where the limit no longer applies and CW is
    // enabled again.
    choose(IDC_SOURCE_WAVELENGTHS, 1);
    EXPECT_EQ(selectedWavelength(), "1300 nm");
    EXPECT_EQ(settings().GetCurrentWavelengthIndex(), 1);
    EXPECT_EQ(enabledPositions(),
        (std::vector<int>{CSourceMainPage::kCw, CSourceMainPage::k1kHz, CSourceMainPage::k2kHz}));
    tapKnob(); // 2 kHz -> CW, now offered

    EXPECT_EQ(settings().GetLaserModulation(), CSourceSettings::LaserCw);
    EXPECT_FALSE(enabled(IDC_SOURCE_BLINK)) << "a continuous laser does not blink";
}

TEST_F(SourcePage, ABlinkingLaserIsNeverContinuous)
{
    auto instrument = module<SourceModule>({1310e-9, 1550e-9});
    open(static_cast<IInstrument*>(instrument.get()));
    tapKnob(); // 2 kHz -> CW
    ASSERT_EQ(settings().GetLaserModulation(), CSourceSettings::LaserCw);
    EXPECT_FALSE(enabled(IDC_SOURCE_BLINK));
    tapKnob(); // CW -> 1 kHz, which may blink
    ASSERT_EQ(settings().GetLaserModulation(), CSourceSettings::Laser1kHz);
    tap(IDC_SOURCE_BLINK);
    EXPECT_TRUE(settings().IsSecondOptionOn());
    EXPECT_FALSE(m_page->IsPositionEnabled(CSourceMainPage::kCw));
    // From 1 kHz the first tap gives 2 kHz. The second wraps round, finds CW disabled by blinking,
    // and lands on 1 kHz.
    tapKnob(); // 1 kHz -> 2 kHz
    tapKnob(); // 2 kHz -> 1 kHz: CW is passed over
    EXPECT_EQ(settings().GetLaserModulation(), CSourceSettings::Laser1kHz);
    // A continuous laser stored before blinking was chosen becomes 2 kHz.
    settings().SetLaserModulation(CSourceSettings::LaserCw);
    m_page->FillFromInstrument();
    EXPECT_EQ(settings().GetLaserModulation(), CSourceSettings::Laser2kHz);
    EXPECT_EQ(m_page->GetSelector().GetSelection(), CSourceMainPage::k2kHz);
}

struct LocatorCase {
    LONG storedModulation;
    int position;
};

// SourcePage is already a test fixture, so only the parameter interface is added here;
// TestWithParam would bring in a second testing::Test base.
class SourcePageLocator : public SourcePage, public testing::WithParamInterface<LocatorCase> { };

TEST_P(SourcePageLocator, ChoosingTheLocatorOffersOnlyCwAnd1Hz)
{
    auto instrument = module<LocatorModule>({1310e-9});
    open(static_cast<IInstrument*>(static_cast<SourceModule*>(instrument.get())));
    ASSERT_TRUE(::IsWindowVisible(control(IDC_SOURCE_VFL)));
    // Stored before the locator is chosen, because choosing it is what moves the selector to the
    // stored modulation: VflCw gives kCw and VflBlink1Hz gives k1Hz.
    settings().SetVflModulation(GetParam().storedModulation);
    tap(IDC_SOURCE_VFL);
    EXPECT_TRUE(settings().IsFirstOptionOn());
    EXPECT_FALSE(enabled(IDC_SOURCE_WAVELENGTHS));
    EXPECT_FALSE(enabled(IDC_SOURCE_BLINK));
    EXPECT_EQ(enabledPositions(), (std::vector<int>{CSourceMainPage::kCw, CSourceMainPage::k1Hz}));
    EXPECT_EQ(m_page->GetSelector().GetSelection(), GetParam().position);
    // Back to the laser: its positions return.
    tap(IDC_SOURCE_WAVELENGTH_RADIO);
    // The first option is the choice of the locator over the laser; it has to be cleared in the
    // settings, not only on the screen.
    EXPECT_FALSE(settings().IsFirstOptionOn());
    EXPECT_TRUE(enabled(IDC_SOURCE_WAVELENGTHS));
    EXPECT_FALSE(m_page->IsPositionEnabled(CSourceMainPage::k1Hz));
}

INSTANTIATE_TEST_SUITE_P(StoredModulation, SourcePageLocator,
    testing::Values(LocatorCase{CSourceSettings::VflCw, CSourceMainPage::kCw},
        LocatorCase{CSourceSettings::VflBlink1Hz, CSourceMainPage::k1Hz}));

// Steps are counted from the entry at index 3, with negative ones going up the list.
struct AutoOffCase {
    int steps;
    LONG seconds;
};

class SourcePageAutoOff : public SourcePage, public testing::WithParamInterface<AutoOffCase> { };

TEST_P(SourcePageAutoOff, TheChosenEntryStoresItsSeconds)
{
    auto instrument = module<SourceModule>({1310e-9});
    open(static_cast<IInstrument*>(instrument.get()));
    // Index 3 is the 1800-second entry. Going up from it, one step gives 1200, two give 600 and
    // three give 0, so the four cases cover indexes 0 to 3.
    settings().SetAutoOffChoice(3);
    // Brings the stored choice into the list, so that the steps start from index 3 and not from
    // what the list showed before.
    m_page->FillFromInstrument();
    choose(IDC_SOURCE_AUTO_OFF, GetParam().steps);
    EXPECT_EQ(settings().GetAutoOffTime(), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Entries, SourcePageAutoOff,
    testing::Values(AutoOffCase{-1, 1200}, AutoOffCase{-3, 0}, AutoOffCase{-2, 600}, AutoOffCase{0, 1800}));

TEST_F(SourcePage, ActivationShowsTheCurrentWavelength)
{
    auto instrument = module<SourceModule>({1310e-9, 1550e-9, 1625e-9});
    open(static_cast<IInstrument*>(instrument.get()));
    EXPECT_EQ(selectedWavelength(), "1310 nm");
    // Changed in the settings only, without telling the page. OnSetActive has to read the index
    // again: 2 is the third wavelength, 1625 nm.
    settings().SetCurrentWavelengthIndex(2);
    m_page->OnSetActive();
    EXPECT_EQ(selectedWavelength(), "1625 nm");
}

TEST_F(SourcePage, WhileTheSourceRunsNothingCanBeChosen)
{
    auto instrument = module<SourceModule>({1310e-9, 1550e-9});
    open(static_cast<IInstrument*>(instrument.get()));
    // The argument says whether the source is running, so true disables the choices and false
    // gives them back.
    m_page->EnableControls(true);
    EXPECT_TRUE(enabledPositions().empty());
    for (int id : {IDC_SOURCE_WAVELENGTHS, IDC_SOURCE_BLINK, IDC_SOURCE_AUTO_OFF})
        EXPECT_FALSE(enabled(id)) << id;
    // The tap must leave the stored modulation alone as well, since changing it would alter the
    // output in mid-run.
    tapKnob();
    EXPECT_EQ(settings().GetLaserModulation(), CSourceSettings::Laser2kHz);
    m_page->EnableControls(false);
    EXPECT_EQ(enabledPositions(),
        (std::vector<int>{CSourceMainPage::kCw, CSourceMainPage::k1kHz, CSourceMainPage::k2kHz}));
    EXPECT_TRUE(enabled(IDC_SOURCE_WAVELENGTHS));
}

TEST_F(SourcePage, TheSettingsFileIsTheModulesOwn)
{
    auto instrument = module<SourceModule>({1310e-9});
    open(static_cast<IInstrument*>(instrument.get()));
    // The page is destroyed first, so the folder is checked in the state a closed page leaves
    // behind.
    m_page.reset();
    // "M1" is the module name that open() passes to the page, and it becomes the prefix of the
    // file. The exact set also shows that no second file was made.
    EXPECT_EQ(m_folder.files(), (std::set<std::string>{"M1_SourceSettings.cfg"}));
    EXPECT_EQ(std::filesystem::file_size(m_folder.path() / "M1_SourceSettings.cfg"), 0u);
}

} // namespace
