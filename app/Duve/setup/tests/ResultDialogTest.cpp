// The pass/warning/fail dialog: the verdict lines per wavelength, one tab per wavelength with
// exceeded values, the all-pass heading, and the row texts of each kind of value.

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/results/CDuveResultTable.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/tests/ResultFixtures.h"
#include "app/Duve/setup/CThresholdFailWarnPass.h"
#include "app/Duve/setup/CThresholdFailWarnPassGrid.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using setup_testing::WindowText;

// Checks the verdict dialog from its input to its visible lines, tabs and grid cells. Fixture
// tests call dialog() to make an empty one, fill it with AddItem or SetWavelength, and only then
// call open() to create the window. The items carry a ready verdict as state: 2 fails, 1 warns and
// 0 passes. The parameterized tests call MakeRow without a window, and the last test lets a result
// table work out the verdict from a trace.
CDuveResultItem item(int state, int kind, double value, double threshold, const char* label = "3")
{
    CDuveResultItem made;
    made.state = state;
    made.kind = kind;
    made.value = value;
    made.threshold = threshold;
    made.label = label;
    return made;
}

class ResultDialog : public testing::Test {
protected:
    // The window has to be destroyed while the C++ object still exists. The handle is checked
    // because a test may have built the dialog without creating its window.
    ~ResultDialog() override
    {
        if (m_dialog && m_dialog->GetSafeHwnd())
            m_dialog->DestroyWindow();
    }
    // Replaces the dialog held so far, so a reference from an earlier call is no longer valid.
    CThresholdFailWarnPass& dialog(bool showPass = true)
    {
        m_dialog = std::make_unique<CThresholdFailWarnPass>(m_unit, m_general, showPass, nullptr);
        return *m_dialog;
    }
    void open()
    {
        ASSERT_TRUE(m_dialog->Create(IDD_THRESHOLD_RESULT, nullptr));
        // IsWindowVisible reports a child as hidden while its parent is hidden, so shown() means
        // nothing until the dialog itself is on screen.
        m_dialog->ShowWindow(SW_SHOW);
        duve::testing::pumpQueued();
    }
    bool shown(int id) { return ::IsWindowVisible(::GetDlgItem(m_dialog->GetSafeHwnd(), id)) != FALSE; }
    std::string text(int id) { return WindowText(::GetDlgItem(m_dialog->GetSafeHwnd(), id)); }

    CDistanceUnit m_unit;
    CSrzSetupGeneral m_general;
    std::unique_ptr<CThresholdFailWarnPass> m_dialog;
};

TEST_F(ResultDialog, NothingExceededShowsTheAllPassHeadingAlone)
{
    // A wavelength set without any item counts as passed. With nothing else in the dialog the
    // heading and icon say so, and even the pass line stays hidden.
    dialog().SetWavelength(0, 1550);
    open();
    EXPECT_FALSE(shown(IDC_FAIL_LABEL));
    EXPECT_FALSE(shown(IDC_WARNING_LABEL));
    EXPECT_FALSE(shown(IDC_PASS_LABEL));
    EXPECT_TRUE(shown(IDC_PASS_ICON));
    EXPECT_FALSE(::IsWindowVisible(m_dialog->GetSheet().GetSafeHwnd()));
    EXPECT_EQ(text(IDC_THRESHOLD_HEADING), "All events of the fiber under test are below the predefined thresholds.");
    EXPECT_EQ(m_dialog->GetSheet().GetPageCount(), 0);
}

TEST_F(ResultDialog, AFailingWavelengthGetsATabAndThePassingOneItsLine)
{
    auto& made = dialog();
    made.AddItem(0, 1310, item(2, CDuveResultItem::SpliceLoss, 0.52, 0.3));
    made.SetWavelength(1, 1550);
    open();
    EXPECT_EQ(text(IDC_FAIL_LIST), "1310 nm");
    EXPECT_EQ(text(IDC_PASS_LIST), "1550 nm");
    EXPECT_TRUE(shown(IDC_FAIL_LABEL));
    EXPECT_FALSE(shown(IDC_WARNING_LABEL));
    EXPECT_TRUE(shown(IDC_PASS_LABEL));
    ASSERT_EQ(m_dialog->GetSheet().GetPageCount(), 1);
    auto* page = dynamic_cast<CThresholdFailWarnPassGrid*>(m_dialog->GetSheet().GetPage(0));
    ASSERT_NE(page, nullptr);
    // The header row and the one failed splice.
    EXPECT_EQ(page->GetGrid().GetRowCount(), 2);
}

TEST_F(ResultDialog, WithoutShowPassThePassLineIsHidden)
{
    // The same data as in the test above; only showPass differs, so the missing pass line can come
    // from nothing else.
    auto& made = dialog(false);
    made.AddItem(0, 1310, item(2, CDuveResultItem::SpliceLoss, 0.52, 0.3));
    made.SetWavelength(1, 1550);
    open();
    EXPECT_TRUE(shown(IDC_FAIL_LABEL));
    EXPECT_FALSE(shown(IDC_PASS_LABEL));
}

TEST_F(ResultDialog, AWavelengthWithAFailAndAWarningIsOnBothLinesWithBothRows)
{
    auto& made = dialog();
    // All three items go to the same index and wavelength, so they share one grid, while the
    // wavelength is named on both the fail and the warning line.
    made.AddItem(0, 1550, item(2, CDuveResultItem::SpanLoss, 12.0, 10.0));
    made.AddItem(0, 1550, item(1, CDuveResultItem::Reflectance, -38.0, -40.0));
    made.AddItem(0, 1550, item(0, CDuveResultItem::SpliceLoss, 0.1, 0.3));
    open();
    EXPECT_EQ(text(IDC_FAIL_LIST), "1550 nm");
    EXPECT_EQ(text(IDC_WARNING_LIST), "1550 nm");
    EXPECT_FALSE(shown(IDC_PASS_LABEL)) << "no wavelength without rows";
    auto* page = dynamic_cast<CThresholdFailWarnPassGrid*>(m_dialog->GetSheet().GetPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetGrid().GetRowCount(), 3) << "the header and two rows; status 0 adds none";
    CString cell;
    // Row 0 is the header, so row 1 is the span loss. It covers the whole span and reads "Total"
    // in place of the label "3" that item() gave it.
    page->GetGrid().GetCell(1, 1, &cell, nullptr, nullptr);
    EXPECT_EQ(cell, "Total");
    page->GetGrid().GetCell(2, 2, &cell, nullptr, nullptr);
    EXPECT_EQ(cell, "Reflectance");
}

TEST_F(ResultDialog, TheHiddenLinesMoveTheRestUp)
{
    auto& made = dialog();
    made.AddItem(0, 1550, item(1, CDuveResultItem::SpliceLoss, 0.2, 0.1));
    open();
    // GetWindowRect also works for a hidden window, so the hidden fail label still tells where its
    // line was. Both rectangles are in screen coordinates and can be compared directly.
    RECT warning{};
    RECT fail{};
    ::GetWindowRect(::GetDlgItem(m_dialog->GetSafeHwnd(), IDC_WARNING_LABEL), &warning);
    ::GetWindowRect(::GetDlgItem(m_dialog->GetSafeHwnd(), IDC_FAIL_LABEL), &fail);
    EXPECT_EQ(warning.top, fail.top) << "the warning line took the place of the missing fail line";
}

struct RowCase {
    const char* name;
    int kind;
    const char* unitSystem;
    double value;
    const char* measurement;
    const char* event;
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const RowCase& row, std::ostream* out) { *out << row.name; }

class RowTexts : public testing::TestWithParam<RowCase> { };

TEST_P(RowTexts, CarryTheUnitAndTheDecimalsOfTheirKind)
{
    const auto& row = GetParam();
    CDistanceUnit unit;
    unit.SetSystem(row.unitSystem);
    CSrzSetupGeneral general;
    // Three different counts, so a kind formatted with another kind's decimals fails: loss gives
    // 0.250, distance 12.35 and attenuation 0.2100.
    general.SetLossDecimals(3);
    general.SetDistanceDecimals(2);
    general.SetAttenuationDecimals(4);
    const auto made = CThresholdFailWarnPass::MakeRow(item(2, row.kind, row.value, row.value, "7"), unit, general);
    EXPECT_EQ(made.measurement, row.measurement);
    EXPECT_EQ(made.event, row.event);
}

// Lengths are given in metres: 12345.0 is 12.345 km and rounds to 12.35, and 16093.44 divided by
// 1609.344 is 10.00 miles. Each name becomes part of a test name, so it must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, RowTexts,
    testing::Values(RowCase{ "SpliceLoss", CDuveResultItem::SpliceLoss, "Kilometers", 0.25, "0.250 dB", "7" },
        RowCase{ "Attenuation", CDuveResultItem::SectionAttenuation, "Kilometers", 0.21, "0.2100 dB/km", "7" },
        RowCase{ "SpanLengthInKilometres", CDuveResultItem::SpanLength, "Kilometers", 12345.0, "12.35 km", "Total" },
        RowCase{ "SpanLengthInMiles", CDuveResultItem::SpanLength, "Miles", 16093.44, "10.00 mi", "Total" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace


namespace {

using S = CSerializableSetupAcceptance;

// The wavelength comes from the trace's acquisition settings and the row from the table's verdict.
TEST(ResultDialogOverATable, AFailingReflectanceOfA1550Trace)
{
    results_test::RegisterDataModel();
    CSerializableSetupAcceptance acceptance;
    // Turns off the whole range of tests first, so that the reflectance test switched on below is
    // the only one that can fail.
    for (int test = S::SpliceLossTest; test <= S::SpanLengthTest; ++test)
        acceptance.Set(static_cast<S::Setting>(test), 0);
    acceptance.Set(S::ReflectanceTest, 1);
    acceptance.Set(S::FailActive, 1);
    acceptance.Set(S::WarningActive, 0);
    // All eight slots get the same limit, so the verdict does not depend on which slot the trace's
    // wavelength uses.
    for (int slot = 0; slot < 8; ++slot)
        acceptance.GetFailThreshold(slot).m_reflectance = -40.0;
    CSerializableSetupEventTable eventTable;
    CSrzSetupGeneral general;
    CDistanceUnit unit;
    CEventRowFormatter formatter{ &acceptance, &general, &unit };
    // Only the middle event has a reflectance. Its -30.0 lies above the limit of -40.0, which
    // gives exactly one failure; the NAN values stand for events without a measurement.
    auto trace = results_test::MakeTrace({ { NegativeSplice, SpanStart, 0.0, NAN, NAN },
        { Reflection, 0, 1000.0, 0.1, -30.0 }, { Reflection, SpanEnd | EndOfFiber, 2000.0, NAN, NAN } });
    CDuveResultTable table(&acceptance, &formatter, trace.get(), &eventTable, &unit, &general);
    // Checked before the dialog is built, so that a wrong verdict of the table is not taken for a
    // fault of the dialog.
    ASSERT_EQ(table.GetFailCount(0), 1);
    CThresholdFailWarnPass dialog(trace.get(), table, unit, general, true, nullptr);
    ASSERT_TRUE(dialog.Create(IDD_THRESHOLD_RESULT, nullptr));
    EXPECT_EQ(dialog.FailList(), "1550 nm");
    EXPECT_EQ(dialog.GetSheet().GetPageCount(), 1);
    // This dialog is a local outside the fixture, so its window is destroyed here, before the
    // object goes out of scope.
    dialog.DestroyWindow();
}

} // namespace
