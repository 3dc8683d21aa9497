// The automatic acquisition page: its table of wavelengths ("---" while on Auto), "Reset DUVE
// Settings" putting every wavelength back on Auto, the last ticked wavelength that cannot be
// unticked, Template mode's reference traces, and the fibre-type list.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/results/tests/RecordingParent.h"
#include "app/Duve/setup/CAcquisitionPageHost.h"
#include "app/Duve/setup/CPropertyPageDuveAuto.h"
#include "app/Duve/setup/FiberTypeChoices.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "platform/controls/ControlConstants.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

namespace {

using results_test::RecordingParent;
using setup_testing::ScratchFolder;

// Answers the page's questions from public fields. A test sets templateMode, measuring or traces
// before open(), so that the page is created with those answers in place.
class StandInHost : public CAcquisitionPageHost {
public:
    bool IsTemplateMode() const override { return templateMode; }
    bool IsMeasuring() const override { return measuring; }
    bool IsBusy() const override { return false; }
    int GetPulseWidthDisplay() const override { return 0; }
    // The chosen row in the first test shows 45 s because of this index, although the slot's own
    // time index there is 0.
    LONG GetAutoTimeIndex() const override { return 2; }
    CDistanceUnit& GetDistanceUnit() override { return unit; }
    std::vector<TraceAcquisition> GetReferenceTraces() const override { return traces; }

    bool templateMode = false;
    bool measuring = false;
    CDistanceUnit unit;
    std::vector<TraceAcquisition> traces;
};

// Wavelengths are in metres, ranges in metres and pulses in seconds. The tests choose by index:
// range 1 is 5000, shown as "5.0000 km", and pulse 1 is 100e-9, shown as "100 ns".
InstrumentRef twoWavelengthModule(LONG model)
{
    auto profile = std::make_shared<InstrumentProfile>();
    profile->modelNumber = model;
    profile->wavelengths = { { 1310e-9, 0, 0 }, { 1550e-9, 0, 0 } };
    profile->ranges = { 1000, 5000, 20000 };
    profile->pulses = { 10e-9, 100e-9, 1e-6 };
    return profile;
}

class AutoPage : public testing::Test {
protected:
    // The container is built from the folder and the instrument, so both must be declared before
    // it. The parent is given the two messages that the page tests are concerned with.
    AutoPage()
        : m_instrument(twoWavelengthModule(160)), m_container(m_folder.folder() + "cont.cfg", m_instrument),
          m_parent({ WM_ACQUISITION_DISPLAY_MODE, WM_ACQUISITION_FIBER_TYPE })
    {
        m_container.SetDefaults();
        m_container.m_familyBits = 1;
        m_container.m_familyCount = 1;
        auto settings = std::make_unique<CAcquisitionSettings>(m_folder.folder() + "acq_0.cfg", 0, m_instrument);
        settings->SetDefaultsFromInstrument();
        m_container.AddSettings(std::move(settings));
        // Ownership has moved to the container, so the plain pointer is fetched back from it; the
        // local unique_ptr is empty after the move.
        m_settings = m_container.GetSettings(0);
        m_settings->SetTimes(&m_container.GetTimes());
    }
    // The page's window is destroyed before its parent's, while both C++ objects still exist. A
    // test that never opened the page has no m_page to destroy.
    ~AutoPage() override
    {
        if (m_page)
            m_page->DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Sets the three choices of one wavelength slot by their index; -1 stands for Auto. The tests
    // call it before open(), so the table is filled from these values.
    void choose(LONG slot, LONG range, LONG pulse, LONG time)
    {
        m_settings->SetRangeIndex(slot, range);
        m_settings->SetPulseIndex(slot, pulse);
        m_settings->SetTimeIndex(slot, time);
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The family selects
    // which of the container's settings the page works on; 0 is the one added by the constructor.
    void open(LONG family = 0)
    {
        ASSERT_TRUE(m_parent.create(700, 300));
        m_page = std::make_unique<CPropertyPageDuveAuto>(&m_parent, m_instrument, family, &m_container, m_host);
        ASSERT_TRUE(m_page->Create(IDD_ACQUISITION_AUTO, &m_parent));
        m_page->ShowWindow(SW_SHOW);
        // Lets the messages queued by creating and showing the window be handled before a test
        // looks at the table.
        duve::testing::pumpQueued();
    }
    CListCtrl& list() { return *static_cast<CListCtrl*>(CWnd::FromHandle(::GetDlgItem(m_page->GetSafeHwnd(), IDC_AUTO_WAVELENGTHS))); }
    HWND control(int id) { return ::GetDlgItem(m_page->GetSafeHwnd(), id); }
    // Reads one table row as displayed, column by column, through list view messages. The buffer
    // is cleared for every cell, so a cell without text gives an empty string; 63 characters and
    // the terminator fit.
    std::vector<std::string> row(int index)
    {
        HWND table = control(IDC_AUTO_WAVELENGTHS);
        std::vector<std::string> cells;
        for (int column = 0; column < 4; ++column) {
            char16_t text[64] = {};
            LVITEMW item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = 64;
            ::SendMessageW(table, LVM_GETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
            cells.push_back(utf16ToUtf8(text));
        }
        return cells;
    }
    int rowCount() { return static_cast<int>(::SendMessageW(control(IDC_AUTO_WAVELENGTHS), LVM_GETITEMCOUNT, 0, 0)); }
    bool ticked(int index)
    {
        const auto state = ::SendMessageW(control(IDC_AUTO_WAVELENGTHS), LVM_GETITEMSTATE, static_cast<WPARAM>(index),
            LVIS_STATEIMAGEMASK);
        // A list view with check boxes uses state image 1 for unticked and 2 for ticked, so the
        // masked state is compared with image 2.
        return static_cast<UINT>(state) == INDEXTOSTATEIMAGEMASK(2);
    }
    void tapTick(int index)
    {
        // LVM_GETITEMRECT takes the wanted part of the item in the rectangle's left field and then
        // overwrites the whole rectangle, so LVIR_BOUNDS must be put there before each call.
        RECT cell{ LVIR_BOUNDS, 0, 0, 0 };
        ::SendMessageW(control(IDC_AUTO_WAVELENGTHS), LVM_GETITEMRECT, static_cast<WPARAM>(index),
            reinterpret_cast<LPARAM>(&cell));
        // Eight pixels in from the row's left edge hits the tick box rather than the text; the
        // height is the row's middle, for example 28 for a row from 20 to 36.
        duve::testing::tap(control(IDC_AUTO_WAVELENGTHS), POINT{ cell.left + 8, (cell.top + cell.bottom) / 2 });
        duve::testing::pumpQueued();
    }

    // The order matters in both directions: the container needs the folder and the instrument at
    // construction, and the page, declared last, is destroyed before the parent, host and
    // container it was given.
    ScratchFolder m_folder;
    InstrumentRef m_instrument;
    CAcquisitionSettingsContainer m_container;
    CAcquisitionSettings* m_settings = nullptr;
    StandInHost m_host;
    RecordingParent m_parent;
    std::unique_ptr<CPropertyPageDuveAuto> m_page;
};

using Row = std::vector<std::string>;

TEST_F(AutoPage, AChosenWavelengthShowsItsChoicesAndOneOnAutoShowsDashes)
{
    choose(0, 1, 1, 0);
    open();
    ASSERT_EQ(rowCount(), 2);
    const auto first = row(0);
    EXPECT_EQ(first[0], "1310 nm");
    EXPECT_EQ(first[1], "5.0000 km");
    EXPECT_EQ(first[2], "100 ns");
    EXPECT_EQ(first[3], "45 s") << "the automatic time index of the acquisition setup";
    // The second slot was not chosen and so is still on Auto from its defaults: the wavelength is
    // named and the other three columns are dashes.
    EXPECT_EQ(row(1), (Row{ "1550 nm", "---", "---", "---" }));
}

TEST_F(AutoPage, AWavelengthWhoseTimeIsOnAutoStillShowsDashes)
{
    // Range and pulse are chosen and the time alone is -1; that is enough to turn all three
    // columns into dashes.
    choose(0, 1, 1, -1);
    open();
    EXPECT_EQ(row(0), (Row{ "1310 nm", "---", "---", "---" }));
}

TEST_F(AutoPage, ResetPutsEveryWavelengthOnAutoAndDisablesItself)
{
    // Both slots get different choices, so a reset that reached just the first or the current one
    // would be noticed.
    choose(0, 1, 1, 0);
    choose(1, 2, 0, 1);
    open();
    // The page was created directly on a plain parent, so the test makes the activation call
    // itself before checking the button.
    m_page->OnActivatePage();
    ASSERT_TRUE(::IsWindowEnabled(control(IDC_RESET_SETTINGS)));
    // Drops what opening and activating sent, so that front() below is the first message caused by
    // the reset.
    m_parent.sent.clear();
    duve::testing::tap(control(IDC_RESET_SETTINGS));
    duve::testing::pumpQueued();
    EXPECT_EQ(row(0), (Row{ "1310 nm", "---", "---", "---" }));
    EXPECT_EQ(row(1), (Row{ "1550 nm", "---", "---", "---" }));
    EXPECT_FALSE(::IsWindowEnabled(control(IDC_RESET_SETTINGS)));
    for (LONG slot = 0; slot < 2; ++slot) {
        // The dashes alone would not prove the reset, since one index on Auto can produce them;
        // each index of each slot is therefore checked.
        EXPECT_EQ(m_settings->GetRangeIndex(slot), -1);
        EXPECT_EQ(m_settings->GetPulseIndex(slot), -1);
        EXPECT_EQ(m_settings->GetTimeIndex(slot), -1);
    }
    ASSERT_FALSE(m_parent.sent.empty());
    EXPECT_EQ(m_parent.sent.front(), (results_test::Sent{ WM_ACQUISITION_DISPLAY_MODE, 17, 0 }));
}

TEST_F(AutoPage, TheLastTickedWavelengthCannotBeUnticked)
{
    open();
    ASSERT_TRUE(ticked(0));
    ASSERT_FALSE(ticked(1));
    // Slot 0 is the only one ticked, so this tap must change neither the tick nor the setting.
    tapTick(0);
    EXPECT_TRUE(ticked(0));
    EXPECT_EQ(m_settings->IsSlotEnabled(0), 1);
    // Once slot 1 is ticked as well, slot 0 is no longer the last one and the same tap on it
    // succeeds.
    tapTick(1);
    EXPECT_TRUE(ticked(1));
    EXPECT_EQ(m_settings->IsSlotEnabled(1), 1);
    tapTick(0);
    EXPECT_FALSE(ticked(0));
    EXPECT_EQ(m_settings->IsSlotEnabled(0), 0);
}

TEST_F(AutoPage, TemplateModeListsTheReferenceTracesTheModuleHoldsTickedAndDisabled)
{
    m_host.templateMode = true;
    // The module has 1310 and 1550 nm, so the 1625 nm trace gets no row and one row is left. Its
    // 15 s comes from the trace's own time.
    m_host.traces = { { 1310e-9, 5000, 100e-9, 15 }, { 1625e-9, 5000, 100e-9, 15 } };
    open();
    ASSERT_EQ(rowCount(), 1);
    EXPECT_EQ(row(0)[0], "1310 nm");
    EXPECT_EQ(row(0)[3], "15 s");
    EXPECT_TRUE(ticked(0));
    EXPECT_FALSE(::IsWindowEnabled(control(IDC_AUTO_WAVELENGTHS)));
}

TEST_F(AutoPage, AMeasurementKeepsTheListDisabled)
{
    // Template mode stays off here, so the measurement alone accounts for the disabled list.
    m_host.measuring = true;
    open();
    EXPECT_FALSE(::IsWindowEnabled(control(IDC_AUTO_WAVELENGTHS)));
}

TEST_F(AutoPage, WithoutSettingsOfItsFamilyEverythingIsOff)
{
    // The container holds settings for family 0 and none for this one, so the page has nothing to
    // work on.
    open(CAcquisitionSettings::Multimode);
    EXPECT_EQ(rowCount(), 0);
    // An explicit request to enable the controls and an activation must both leave them off while
    // there are no settings.
    m_page->EnableControls(true, true);
    m_page->OnActivatePage();
    for (const int id : { IDC_AUTO_WAVELENGTHS, IDC_RESET_SETTINGS, IDC_AUTO_FIBER_TYPE })
        EXPECT_FALSE(::IsWindowEnabled(control(id))) << id;
    // A tap and a direct reset must also get through without settings and leave the table empty.
    duve::testing::tap(control(IDC_AUTO_WAVELENGTHS));
    duve::testing::pumpQueued();
    m_page->ResetSelections();
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(AutoPage, AModuleWithoutWavelengthsShowsAnEmptyTable)
{
    // Unlike the test before, settings for this family do exist, but they have no slot. The page
    // has to cope with a count of zero rather than with absent settings.
    auto settings = std::make_unique<CAcquisitionSettings>(m_folder.folder() + "acq_1.cfg", 1, m_instrument);
    settings->SetDefaultsFromInstrument();
    ASSERT_EQ(settings->GetSlotCount(), 0) << "the module has no multimode wavelength";
    m_container.AddSettings(std::move(settings));
    open(CAcquisitionSettings::Multimode);
    EXPECT_EQ(rowCount(), 0);
    m_page->OnActivatePage();
    EXPECT_FALSE(::IsWindowEnabled(control(IDC_RESET_SETTINGS)));
    // Both controls are tapped and the reset is then called directly, so the path with zero slots
    // is run even if the button ignores the tap.
    duve::testing::tap(control(IDC_RESET_SETTINGS));
    duve::testing::tap(control(IDC_AUTO_WAVELENGTHS));
    duve::testing::pumpQueued();
    m_page->ResetSelections();
    EXPECT_EQ(rowCount(), 0);
}

TEST(AutoPageColumns, ThreeEqualColumnsAndTheRestForTheWavelength)
{
    // The four widths add up to the table's width: 62 + 3 * 46 = 200 and 76 + 3 * 58 = 250. The
    // first column takes what the equal ones leave, so no pixel is lost to rounding.
    EXPECT_EQ(CPropertyPageDuveAuto::ColumnWidths(200), (std::array<int, 4>{ 62, 46, 46, 46 }));
    EXPECT_EQ(CPropertyPageDuveAuto::ColumnWidths(250), (std::array<int, 4>{ 76, 58, 58, 58 }));
}

// familyBits is a bit mask. The cases together show bit 1 adding "SM", bit 2 the two "MM" entries
// and bit 4 "SM filtered"; 3 is 1 + 2, and 5 is 1 + 4.
struct FiberTypeCase {
    const char* name;
    LONG familyBits;
    std::vector<std::string> texts;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of the bytes of the struct.
void PrintTo(const FiberTypeCase& row, std::ostream* out) { *out << row.name; }

class FiberTypes : public testing::TestWithParam<FiberTypeCase> { };

// Compares the whole list, so the order of the choices counts as well as their texts.
TEST_P(FiberTypes, FollowTheModulesFamilies)
{
    std::vector<std::string> texts;
    for (const auto& choice : fiber_types::ChoicesFor(GetParam().familyBits))
        texts.push_back(choice.text.GetString());
    EXPECT_EQ(texts, GetParam().texts);
}

// The last argument names each test after its case. GoogleTest requires such names to be unique
// and made of letters and digits, which is why the names have no blanks.
INSTANTIATE_TEST_SUITE_P(Families, FiberTypes,
    testing::Values(FiberTypeCase{ "SingleAndMulti", 3, { "SM", "MM 50 \xC2\xB5m", "MM 62.5 \xC2\xB5m" } },
        FiberTypeCase{ "FilteredPort", 5, { "SM", "SM filtered" } }, FiberTypeCase{ "None", 0, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// From model 155 on, two families show the list, and one family shows it if the last argument is
// 2. With no instrument at all the model check does not hide it.
TEST(FiberTypeList, IsHiddenBeforeModel155AndShownFromItWithTwoFamilies)
{
    EXPECT_FALSE(fiber_types::IsShown(twoWavelengthModule(154), 2, 0));
    EXPECT_TRUE(fiber_types::IsShown(twoWavelengthModule(155), 2, 0));
    EXPECT_FALSE(fiber_types::IsShown(twoWavelengthModule(155), 1, 0));
    EXPECT_TRUE(fiber_types::IsShown(twoWavelengthModule(155), 1, 2));
    EXPECT_TRUE(fiber_types::IsShown(nullptr, 2, 0));
}

} // namespace
