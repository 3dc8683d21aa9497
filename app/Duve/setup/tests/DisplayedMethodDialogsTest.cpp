// The general page's "Measurement Method Displayed" and "Set Resolution" dialogs as a user answers
// them: boxes and buttons tapped, keys pressed, and what OK or Cancel leaves in the general record.

#include "app/Duve/dialogs/tests/ModalScript.h"
#include "app/Duve/setup/CDlgMeasurementMethod.h"
#include "app/Duve/setup/CDlgSetResolution.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using dialogs_test::controlText;
using dialogs_test::runModal;
using dialogs_test::Step;
using dialogs_test::tapControl;

// The OK of the edit's box about a value out of its bounds.
constexpr int kBoxOk = 1001;

Step key(int virtualKey)
{
    return [virtualKey](HWND) { duve::testing::pressKey(virtualKey); };
}

TEST(MeasurementMethodDialog, EachGroupKeepsOneBoxAndOkWritesItsCode)
{
    struct Case {
        const char* name;
        LONG loss, attenuation;
        std::vector<int> taps;
        int closing;
        LONG lossAfter, attenuationAfter;
    };
    const Case cases[] = {
        {"the only checked box tapped stays checked", 0, 1, {IDC_LOSS_FOUR_POINT, IDC_ATTENUATION_TWO_POINT}, IDOK, 0, 1},
        {"second boxes added", 0, 1, {IDC_LOSS_LSA, IDC_ATTENUATION_LSA}, IDOK, 2, 2},
        {"first boxes taken off", 2, 2, {IDC_LOSS_FOUR_POINT, IDC_ATTENUATION_LSA}, IDOK, 1, 1},
        {"second boxes taken off", 2, 2, {IDC_LOSS_LSA, IDC_ATTENUATION_TWO_POINT}, IDOK, 0, 0},
        {"cancelled", 1, 1, {IDC_LOSS_FOUR_POINT, IDC_ATTENUATION_LSA}, IDCANCEL, 1, 1},
        // A code naming no box checks nothing; a group left so keeps its code.
        {"unknown codes", 7, 9, {IDC_LOSS_LSA}, IDOK, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSrzSetupGeneral general;
        general.SetLossMethods(c.loss);
        general.SetAttenuationMethods(c.attenuation);
        CDlgMeasurementMethod dialog(&general, nullptr);
        std::vector<Step> steps;
        for (const int id : c.taps)
            steps.push_back(tapControl(id));
        steps.push_back(tapControl(c.closing));
        EXPECT_EQ(runModal(dialog, steps), c.closing);
        EXPECT_EQ(general.GetLossMethods(), c.lossAfter);
        EXPECT_EQ(general.GetAttenuationMethods(), c.attenuationAfter);
    }
}

// Span loss, reflectance, section attenuation, span length, span ORL.
std::array<LONG, 5> decimalsOf(const CSrzSetupGeneral& general)
{
    return {general.GetLossDecimals(), general.GetReflectanceDecimals(), general.GetAttenuationDecimals(),
        general.GetDistanceDecimals(), general.GetOrlDecimals()};
}

TEST(ResolutionDialog, TheChosenItemsDecimalsChangeWithinOneToFour)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::array<LONG, 5> after;
        const char* example;
    };
    // The record's values: 3, 1, 3, 4, 2. The list has the focus first; Tab twice reaches the edit.
    std::vector<Case> cases;
    cases.push_back({"span loss raised twice, the second time beyond 4",
        {tapControl(IDC_RESOLUTION_UP), tapControl(IDC_RESOLUTION_UP)}, {4, 1, 3, 4, 2}, "0.0001"});
    cases.push_back({"reflectance lowered at 1", {key(VK_DOWN), tapControl(IDC_RESOLUTION_DOWN)}, {3, 1, 3, 4, 2}, "0.1"});
    cases.push_back({"span ORL lowered", {key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), key(VK_DOWN), tapControl(IDC_RESOLUTION_DOWN)}, {3, 1, 3, 4, 1}, "0.1"});
    cases.push_back({"section attenuation typed",
        {key(VK_DOWN), key(VK_DOWN), key(VK_TAB), key(VK_TAB), [](HWND) { duve::testing::typeText(u"2"); }, key(VK_TAB)},
        {3, 1, 2, 4, 2}, "0.01"});
    // The edit says why in its own box, closed with its OK.
    cases.push_back({"a typed 7 not taken",
        {key(VK_TAB), key(VK_TAB), [](HWND) { duve::testing::typeText(u"7"); }, key(VK_TAB), tapControl(kBoxOk)}, {3, 1, 3, 4, 2}, "0.001"});
    // A field emptied on the keypad is not taken either: the value stays.
    std::vector<Step> emptied{key(VK_DOWN), key(VK_DOWN)};
    for (Step& step : dialogs_test::typeOnKeypad(IDC_RESOLUTION, ""))
        emptied.push_back(std::move(step));
    cases.push_back({"section attenuation emptied on the keypad", emptied, {3, 1, 3, 4, 2}, "0.001"});
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSrzSetupGeneral general;
        general.SetLossDecimals(3);
        general.SetReflectanceDecimals(1);
        general.SetAttenuationDecimals(3);
        general.SetDistanceDecimals(4);
        general.SetOrlDecimals(2);
        CDlgSetResolution dialog(&general, nullptr);
        std::string example;
        c.steps.push_back([&example](HWND shown) { example = controlText(shown, IDC_RESOLUTION_EXAMPLE); });
        c.steps.push_back(tapControl(IDOK));
        EXPECT_EQ(runModal(dialog, c.steps), IDOK);
        EXPECT_EQ(decimalsOf(general), c.after);
        EXPECT_EQ(example, c.example);
    }
}

TEST(ResolutionDialog, CancelKeepsTheRecord)
{
    CSrzSetupGeneral general;
    const auto before = decimalsOf(general);
    CDlgSetResolution dialog(&general, nullptr);
    EXPECT_EQ(runModal(dialog, {tapControl(IDC_RESOLUTION_UP), tapControl(IDC_RESOLUTION_DOWN),
        tapControl(IDC_RESOLUTION_DOWN), tapControl(IDCANCEL)}), IDCANCEL);
    EXPECT_EQ(decimalsOf(general), before);
}

TEST(ResolutionDialog, TheExampleEndsInTheLastShownDigit)
{
    const std::pair<int, const char*> cases[] = {{1, "0.1"}, {2, "0.01"}, {3, "0.001"}, {4, "0.0001"}};
    for (const auto& [decimals, example] : cases)
        EXPECT_EQ(CDlgSetResolution::ExampleOf(decimals).str(), example);
}

// Both opened from the general page: their answers reach the caller's record with the sheet's OK,
// and not with its Cancel.
TEST(GeneralPageDialogs, TheirAnswersAreTheSheetsToKeep)
{
    for (const int closing : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(closing);
        setup_testing::ScratchFolder folder;
        setup_testing::CallerRecords records(folder.folder());
        records.general.SetLossMethods(0);
        records.general.SetLossDecimals(3);
        {
            setup_testing::OpenedSheet opened(records, folder.folder());
            setup_testing::tapIntoModal(opened.pageControl(IDC_MEASUREMENT_METHOD),
                {setup_testing::TapControl(IDC_LOSS_LSA), setup_testing::TapControl(IDOK)});
            setup_testing::tapIntoModal(opened.pageControl(IDC_RESOLUTION_CONFIGURE),
                {setup_testing::TapControl(IDC_RESOLUTION_DOWN), setup_testing::TapControl(IDOK)});
            opened.tapDialogButton(closing);
        }
        EXPECT_EQ(records.general.GetLossMethods(), closing == IDOK ? 2 : 0);
        EXPECT_EQ(records.general.GetLossDecimals(), closing == IDOK ? 2 : 3);
    }
}

} // namespace
