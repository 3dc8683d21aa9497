// The thresholds page: values keep the precision the edits do not show, the order rules between
// the fail and the warning column, the defaults, and a threshold typed on the keypad reaching the
// records the pass/fail verdict reads.

#include "app/Duve/setup/CSetupAcceptance.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/uitesting/RealInput.h"
#include "ruro/Ruro/KeyboardType.h"

#include <gtest/gtest.h>

using setup_testing::CallerRecords;
using setup_testing::OpenedSheet;
using setup_testing::ScratchFolder;

namespace {

// Control numbers of the edits. A warning edit lies 7 above the fail edit of the same threshold:
// splice 2440 and 2447, attenuation 2443 and 2450, ORL 2445 and 2452.
constexpr int kFailAttenuation = 2443;
constexpr int kWarningAttenuation = 2450;
constexpr int kFailSplice = 2440;
constexpr int kWarningSplice = 2447;
constexpr int kFailOrl = 2445;
constexpr int kWarningOrl = 2452;
constexpr int kFailSpanLength = 2446;

std::string textOf(HWND window)
{
    char16_t text[64] = {};
    ::GetWindowTextW(window, text, 64);
    return utf16ToUtf8(text);
}

class Thresholds : public testing::Test {
protected:
    Thresholds() : m_records(m_folder.folder())
    {
        // Three decimals make a stored 412.3 show as "0.412". Both columns are made active because
        // an inactive one has its edits disabled and could not be typed into.
        m_records.general.SetAttenuationDecimals(3);
        m_records.acceptance.Set(CSerializableSetupAcceptance::FailActive, 1);
        m_records.acceptance.Set(CSerializableSetupAcceptance::WarningActive, 1);
    }
    void open()
    {
        m_opened = std::make_unique<OpenedSheet>(m_records, m_folder.folder());
        m_opened->showPage("Acceptance");
    }
    HWND edit(int id) { return m_opened->pageControl(id); }
    // This and warning() refer straight into the caller's records. The sheet edits a working copy,
    // so tests set values before open() and read results only after OK or Apply.
    CSerializableSetupAcceptanceThreshold& fail(int slot) { return m_records.acceptance.GetFailThreshold(slot); }
    CSerializableSetupAcceptanceThreshold& warning(int slot) { return m_records.acceptance.GetWarningThreshold(slot); }

    // Declaration order matters: the records are built from the folder, and the sheet, declared
    // last, is destroyed before the records it was opened over.
    ScratchFolder m_folder;
    CallerRecords m_records;
    std::unique_ptr<OpenedSheet> m_opened;
};

TEST_F(Thresholds, AnUntouchedValueKeepsTheDecimalsItDoesNotShow)
{
    fail(0).m_sectionAttenuation = 412.3;
    warning(0).m_sectionAttenuation = 412.3;
    open();
    EXPECT_EQ(textOf(edit(kFailAttenuation)), "0.412");
    m_opened->tapDialogButton(IDOK);
    // The edit shows a thousandth of the stored value, so reading "0.412" back would store 412.0.
    // The comparison is exact because an untouched value must not go through the text at all.
    EXPECT_EQ(fail(0).m_sectionAttenuation, 412.3);
    EXPECT_EQ(warning(0).m_sectionAttenuation, 412.3);
}

TEST_F(Thresholds, ATypedValueIsStored)
{
    fail(0).m_sectionAttenuation = 412.3;
    // Well below the fail value before and after typing, so the order rule has no reason to change
    // it.
    warning(0).m_sectionAttenuation = 300.0;
    open();
    setup_testing::typeOnKeypad(edit(kFailAttenuation), "0.413");
    EXPECT_EQ(textOf(edit(kFailAttenuation)), "0.413");
    m_opened->tapDialogButton(IDOK);
    EXPECT_DOUBLE_EQ(fail(0).m_sectionAttenuation, 413.0);
    EXPECT_EQ(warning(0).m_sectionAttenuation, 300.0);
}

// Typed with keys, without an on-screen keypad: the threshold erased, then another field tapped.
TEST_F(Thresholds, AnEmptiedThresholdReadsZeroOnceItLosesTheFocus)
{
    const FixedKeyboardType keys(kNoKeyboard);
    fail(0).m_sectionAttenuation = 412.3;
    warning(0).m_sectionAttenuation = 300.0;
    open();
    duve::testing::tap(edit(kFailAttenuation));
    duve::testing::pumpQueued();
    // The caret goes to the end so that Backspace reaches every character. Eight presses are more
    // than the five in "0.412", and the surplus does nothing in an empty edit.
    duve::testing::pressKey(VK_END);
    for (int i = 0; i < 8; ++i)
        duve::testing::pressKey(VK_BACK);
    duve::testing::pumpQueued();
    EXPECT_EQ(textOf(edit(kFailAttenuation)), "") << "erased";
    duve::testing::tap(edit(kFailSplice));
    duve::testing::pumpQueued();
    EXPECT_EQ(textOf(edit(kFailAttenuation)), "0.000") << "a zero, written with the page's decimals";
}

struct OrderCase {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    // Picks the threshold under test, so one test body serves both splice loss and ORL.
    double CSerializableSetupAcceptanceThreshold::*value;
    double fail;
    double warning;
    int decimals;
    int changedEdit;
    const char* shown;
};

// Googletest finds this by the argument's type, so it has to stay in the namespace of OrderCase.
// Without it a failure would print the bytes of the structure.
void PrintTo(const OrderCase& order, std::ostream* out) { *out << order.name; }

class OrderRules : public Thresholds, public testing::WithParamInterface<OrderCase> { };

TEST_P(OrderRules, TheBrokenOrderIsMendedWhenTheWavelengthShows)
{
    const auto& order = GetParam();
    fail(0).*order.value = order.fail;
    warning(0).*order.value = order.warning;
    // Both settings are made because the case may look at a loss or at an ORL.
    m_records.general.SetLossDecimals(order.decimals);
    m_records.general.SetOrlDecimals(order.decimals);
    open();
    EXPECT_EQ(textOf(edit(order.changedEdit)), order.shown);
}

// For splice loss the warning may not exceed the fail value: with 0.5 and 0.8 the warning drops to
// 0.500. For ORL the fail value may not exceed the warning: with 30 and 20 the fail value drops to
// 20.00. The last case is already in order and stays as it is.
INSTANTIATE_TEST_SUITE_P(Rows, OrderRules,
    testing::Values(OrderCase{ "WarningSpliceAboveFail", &CSerializableSetupAcceptanceThreshold::m_spliceLoss, 0.5,
                        0.8, 3, kWarningSplice, "0.500" },
        OrderCase{ "FailOrlAboveWarning", &CSerializableSetupAcceptanceThreshold::m_spanOrl, 30, 20, 2, kFailOrl,
            "20.00" },
        OrderCase{ "OrderKept", &CSerializableSetupAcceptanceThreshold::m_spliceLoss, 0.8, 0.5, 3, kWarningSplice,
            "0.500" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Thresholds, LeavingAFailEditAfterTypingPullsTheWarningDown)
{
    fail(0).m_spliceLoss = 1.0;
    warning(0).m_spliceLoss = 0.8;
    m_records.general.SetLossDecimals(3);
    open();
    // The new fail value 0.3 falls below the warning of 0.8, which has to follow it down as soon
    // as the edit is left, before OK is tapped.
    setup_testing::typeOnKeypad(edit(kFailSplice), "0.3");
    EXPECT_EQ(textOf(edit(kWarningSplice)), "0.300");
    m_opened->tapDialogButton(IDOK);
    EXPECT_DOUBLE_EQ(fail(0).m_spliceLoss, 0.3);
    EXPECT_DOUBLE_EQ(warning(0).m_spliceLoss, 0.3);
    // Loaded from the file, to show that OK saved the value as well as updating the record in
    // memory.
    CSerializableSetupAcceptance written;
    ASSERT_TRUE(written.Load(m_folder.folder() + "SetupAcceptance.cfg"));
    EXPECT_DOUBLE_EQ(written.GetFailThreshold(0).m_spliceLoss, 0.3);
}

TEST_F(Thresholds, AStoredWavelengthOutsideTheListOpensOnTheFirst)
{
    m_records.acceptance.Set(CSerializableSetupAcceptance::ShownWavelength, 10);
    fail(0).m_spanLoss = 12.0;
    open();
    auto* page = dynamic_cast<CSetupAcceptance*>(m_opened->sheet().GetSetupPage(4));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetShownWavelength(), 0);
    // This is the fail edit for span loss. Showing the 12.0 put into slot 0 proves that the edits
    // were filled from the first wavelength, beyond the index being corrected.
    EXPECT_EQ(textOf(edit(2444)), "12.000");
}

TEST_F(Thresholds, UncheckingFailDisablesTheFailColumnAndKeepsItsValues)
{
    open();
    m_opened->tapPageControl(IDC_FAIL_COLUMN);
    // These seven numbers are the whole fail column.
    for (int id = 2440; id <= 2446; ++id)
        EXPECT_FALSE(::IsWindowEnabled(edit(id))) << id;
    EXPECT_EQ(m_records.acceptance.Get(CSerializableSetupAcceptance::FailActive), 1) << "a working copy until OK";
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(m_records.acceptance.Get(CSerializableSetupAcceptance::FailActive), 0);
}

TEST_F(Thresholds, DefaultsAnsweredNoChangeNothingAndYesKeepTheSwitches)
{
    fail(4).m_spliceLoss = 2.0;
    m_records.acceptance.Set(CSerializableSetupAcceptance::ShowOnFail, 1);
    open();
    // The answer must be in place before the tap, because the defaults button asks its question at
    // once. Apply then writes the working copy and leaves the sheet open for the second half,
    // where Yes brings 2.0 down to the default of 0.5.
    m_opened->answers = { IDNO };
    m_opened->tapPageControl(IDC_THRESHOLD_DEFAULTS);
    m_opened->tapDialogButton(IDC_APPLY);
    EXPECT_EQ(fail(4).m_spliceLoss, 2.0);
    m_opened->answers = { IDYES };
    m_opened->tapPageControl(IDC_THRESHOLD_DEFAULTS);
    m_opened->tapDialogButton(IDOK);
    EXPECT_EQ(fail(4).m_spliceLoss, 0.5);
    EXPECT_EQ(m_records.acceptance.Get(CSerializableSetupAcceptance::ShowOnFail), 1);
}

TEST_F(Thresholds, SpanLengthsShowInTheDisplayUnit)
{
    // Lengths are stored in metres: 1609.344 is one mile and 3218.688 two. Distance unit 1 selects
    // miles, so the fail edit reads "1.000".
    fail(0).m_spanLength = 1609.344;
    warning(0).m_spanLength = 3218.688;
    m_records.general.SetDistanceUnit(1);
    m_records.general.SetDistanceDecimals(3);
    open();
    EXPECT_EQ(textOf(edit(kFailSpanLength)), "1.000");
    EXPECT_EQ(textOf(m_opened->pageControl(IDC_LENGTH_UNIT_FAIL)), "mi");
}

} // namespace
