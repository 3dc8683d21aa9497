// The acquisition page over a module: an empty wavelength list leaves the fibre values disabled,
// and an end-of-fibre threshold not above the splice-loss threshold stops OK with its message.

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "instrument/InstrumentOrca/InstrumentInterfaces.h"

#include "platform/com/SafeArrayValue.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;
using setup_testing::TapControl;

namespace io = instrument_orca;

namespace {

// A ready module of the given wavelengths, single-mode, without fibre codes per wavelength.
class ModuleInstrument : public setup_testing::StandInInstrument, public io::IModuleInfo, public io::IAcquisitionConfig {
public:
    using Interfaces = InterfaceList<IInstrument, IMonoModuleInstrument, io::IModuleInfo, io::IAcquisitionConfig>;

    // A getter answering E_NOTIMPL marks something the page has to manage without in these tests.
    // The others write the value and return S_OK through the comma operator.
    HRESULT get_Name(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_Type(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_ModelNumber(LONG* value) override { return *value = 155, S_OK; }
    HRESULT get_ManufacturingDate(DATE*) override { return E_NOTIMPL; }
    HRESULT get_AnalogPcbNumber(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_PcbRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_HardwareRevision(BSTR*) override { return E_NOTIMPL; }
    HRESULT get_FiberCode(EFiberCode* value) override { return *value = static_cast<EFiberCode>(0), S_OK; }

    // The member is read at the time of the call, so a test must set its wavelengths before the
    // page asks for them, that is before open.
    HRESULT get_Wavelengths(SAFEARRAY** out) override { return doubles(m_wavelengths, out); }
    // These two ranges are what the customize dialog's default button has to bring back in the
    // last test.
    HRESULT get_Ranges(SAFEARRAY** out) override { return doubles({ 1300, 5000 }, out); }
    HRESULT get_Pulses(SAFEARRAY** out) override { return doubles({ 10e-9 }, out); }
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

    std::vector<double> m_wavelengths;

private:
    // Makes a new array for each call; detach gives up ownership, since the caller of such a
    // getter frees the array it receives.
    static HRESULT doubles(std::vector<double> values, SAFEARRAY** out)
    {
        *out = SafeArrayValue::fromSpan<double>(values).detach();
        return S_OK;
    }
};

class AcquisitionPage : public testing::Test {
protected:
    // Registered once for the whole suite, before the first sheet is opened.
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({ "EventSolver" }); }

    // The module is made ready here but has no wavelengths yet. Its serial "M1" is the front part
    // of the file name the first test looks for, M1SetupAcquisition.cfg.
    AcquisitionPage() : m_records(m_folder.folder())
    {
        m_instrument = ComObject<ModuleInstrument>::make();
        m_instrument->m_state = InstrumentReady;
        m_instrument->m_serial = "M1";
    }
    // Kept out of the constructor so that a test can first change the module and the caller's
    // records the sheet is opened over.
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder(), CPropertySheetSetup::Normal,
            static_cast<IInstrument*>(m_instrument.get()));
    }
    HWND control(int id)
    {
        // The page is brought to the front first, so that the visibility checks and taps meet a
        // shown page. The name must be spelled as the sheet reports it, which the first test
        // checks.
        m_opened->showPage("Acqisition");
        return m_opened->pageControl(id);
    }

    // The order of these members matters: the records are built from the folder, and the sheet
    // comes last so that it is destroyed first, while the records and the module it was opened
    // over still exist.
    ScratchFolder m_folder;
    CallerRecords m_records;
    ComPtr<ComObject<ModuleInstrument>> m_instrument;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(AcquisitionPage, AModuleWithoutWavelengthsLeavesTheFibreValuesDisabled)
{
    open();
    ASSERT_EQ(m_opened->pageNames(),
        (std::vector<std::string>{ "General", "Mode", "Acqisition", "Switch", "Cable", "EventTable", "Acceptance" }));
    for (int id : { IDC_WAVELENGTH_ENTRY, IDC_IOR, IDC_RBS, IDC_FIBER_DEFAULT })
        EXPECT_FALSE(::IsWindowEnabled(control(id))) << id;
    // The tap lands on a disabled button and must change nothing; OK must still close the setup
    // normally and write the acquisition file.
    m_opened->tapPageControl(IDC_FIBER_DEFAULT);
    m_opened->tapDialogButton(IDOK);
    EXPECT_TRUE(m_folder.files().count("M1SetupAcquisition.cfg"));
}

TEST_F(AcquisitionPage, AnEndOfFibreThresholdNotAboveTheSpliceLossStopsOk)
{
    m_instrument->m_wavelengths = { 1310e-9, 1550e-9 };
    // Equal thresholds are the edge case: the end-of-fibre value has to be strictly above the
    // splice loss, so 0.5 against 0.5 is refused.
    m_records.acquisition.m_spliceLossThreshold = 0.5;
    m_records.acquisition.m_endOfFiberThreshold = 0.5;
    open();
    EXPECT_TRUE(::IsWindowEnabled(control(IDC_IOR)));
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_opened->questions,
        std::vector<std::string>{ CSetupPage::LoadText(IDS_END_OF_FIBER_ORDER).GetString() });
    // The refusal must come before anything is saved: no file is written, and the dialog stays
    // open for the user to correct the value.
    EXPECT_TRUE(m_folder.files().empty());
    EXPECT_TRUE(::IsWindowVisible(m_opened->dialog().GetSafeHwnd()));
}

TEST_F(AcquisitionPage, TheThresholdDefaultsTakeTheSingleModeEndOfFibre)
{
    m_instrument->m_wavelengths = { 1550e-9 };
    // Starts away from the expected 5.0, so that the check proves the default button set it.
    m_records.acquisition.m_endOfFiberThreshold = 9.0;
    open();
    EXPECT_FALSE(::IsWindowVisible(control(IDC_WAVELENGTH_ENTRY))) << "one wavelength is shown as text";
    m_opened->tapPageControl(IDC_THRESHOLD_DEFAULT);
    m_opened->tapDialogButton(IDOK);
    // The caller's record is read only after OK, which carries the page's values into it.
    EXPECT_EQ(m_records.acquisition.m_endOfFiberThreshold, 5.0);
}

// The lists the user edits in "Customize Settings..." replace the container's, and the time list
// keeps the closest time not above the one chosen before.
TEST_F(AcquisitionPage, CustomizedRangesAndTimesReplaceTheContainersLists)
{
    m_instrument->m_wavelengths = { 1310e-9, 1550e-9 };
    auto profile = std::make_shared<InstrumentProfile>();
    profile->wavelengths = { { 1310e-9, 0, 0 }, { 1550e-9, 0, 0 } };
    // Differs from the module's own 1300 and 5000, so that a list left unreplaced would show at
    // the end.
    profile->ranges = { 2000 };
    auto settings = std::make_unique<CAcquisitionSettings>(m_folder.folder() + "settings.cfg", 0, profile);
    settings->SetDefaultsFromInstrument();
    ASSERT_EQ(settings->GetSlotCount(), 2);
    // The container takes ownership here and the local pointer is empty afterwards, which is why
    // the settings are fetched from the container again below.
    m_records.container.AddSettings(std::move(settings));
    m_records.container.SetTimes({ 20, 75 });
    // Index 1 of the times 20 and 75 is 75 s, a time the module's default list does not have.
    m_records.acquisition.m_autoRangeTimeIndex = 1;
    open();
    const HWND customize = control(IDC_CUSTOMIZE_SETTINGS);
    // The tap is real input, so the button must be on screen before it is aimed at.
    ASSERT_TRUE(::IsWindowVisible(customize));
    // Both lists back to what the module offers, then OK.
    setup_testing::tapIntoModal(customize,
        { TapControl(IDC_CUSTOM_RANGE_DEFAULT), TapControl(IDC_CUSTOM_TIME_DEFAULT), TapControl(IDOK) });
    const HWND times = m_opened->pageControl(IDC_AUTO_TIME);
    EXPECT_EQ(::SendMessage(times, CB_GETCOUNT, 0, 0), 7);
    // In the new list 60 s and 90 s are both 15 s away from 75 s. The one not above it wins, at
    // index 3.
    EXPECT_EQ(::SendMessage(times, CB_GETCURSEL, 0, 0), 3) << "60 s, the closest not above 75 s";
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_records.container.GetTimes(), (std::vector<LONG>{ 15, 30, 45, 60, 90, 120, 180 }));
    CAcquisitionSettings* kept = m_records.container.GetSettings(0);
    ASSERT_NE(kept, nullptr);
    // The default ranges must reach each wavelength's slot, not just the current one.
    for (LONG slot = 0; slot < kept->GetSlotCount(); ++slot)
        EXPECT_EQ(kept->GetSlot(slot)->ranges, (std::vector<double>{ 1300, 5000 })) << slot;
    EXPECT_EQ(m_records.acquisition.m_autoRangeTimeIndex, 3);
}

} // namespace
