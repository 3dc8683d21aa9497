// The retest choice by touch: the radios choose by status or the highlighted result, the boxes
// count only by status, "Start" writes the choice into the record and Cancel leaves it alone.

#include "ModalScript.h"

#include "app/Duve/dialogs/CDlgRetestChannels.h"
#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "platform/controls/DialogApi.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>

namespace {

using namespace dialogs_test;

// Runs the modal dialog from scripted taps in two table-driven suites and one single test. The
// first suite compares the record once the dialog has ended; the second reads the radios, boxes
// and Start while the window is still up. Both fill a record from a Choice, turn each control id
// into a step and pass the steps to runModal in order. Each row of the first suite ends with the
// tap that closes the dialog, while the second suite adds its own Cancel after reading the state.
struct Choice {
    SHORT by;
    LONG pass, warning, fail;
    bool operator==(const Choice&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Choice. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Choice& c, std::ostream* out)
{
    *out << "by " << c.by << " pass " << c.pass << " warning " << c.warning << " fail " << c.fail;
}

CSrzRetestChannels recordOf(const Choice& c)
{
    CSrzRetestChannels record;
    // The two tuples are matched by position alone. The three flags of Choice share one type, so a
    // swapped pair would still compile and the tables would check the wrong box.
    std::tie(record.m_retestBy, record.m_retestPass, record.m_retestWarning, record.m_retestFail) =
        std::tuple(c.by, c.pass, c.warning, c.fail);
    return record;
}

Choice choiceOf(const CSrzRetestChannels& record)
{
    // Aggregate initialisation follows the declaration order of Choice, which makes this the exact
    // reverse of recordOf; a field added to one belongs in the other too.
    return {record.m_retestBy, record.m_retestPass, record.m_retestWarning, record.m_retestFail};
}

struct StartCase {
    const char* name;
    Choice before;
    std::vector<int> taps;
    INT_PTR result;
    Choice after;
};

class RetestChannelsStart : public ::testing::TestWithParam<StartCase> { };

TEST_P(RetestChannelsStart, StartWritesTheTappedChoiceAndCancelKeepsTheRecord)
{
    const StartCase& given = GetParam();
    // Declared before the dialog that gets its address, so it outlives the dialog and can still be
    // read after the run.
    CSrzRetestChannels record = recordOf(given.before);
    CDlgRetestChannels dialog(&record, nullptr);
    std::vector<Step> steps;
    for (const int id : given.taps)
        steps.push_back(tapControl(id));
    EXPECT_EQ(runModal(dialog, steps), given.result);
    EXPECT_EQ(choiceOf(record), given.after);
}

// In FailOnly the record starts as 0, 1, 1, 1; the taps untick pass and warning, and Start writes
// 0, 0, 0, 1. NothingTicked unticks its only box, so the tap on Start has no effect and the added
// Cancel gives the result.
INSTANTIATE_TEST_SUITE_P(Choices, RetestChannelsStart,
    ::testing::Values(StartCase{"DefaultsStarted", {0, 1, 1, 1}, {IDC_RETEST_START}, IDOK, {0, 1, 1, 1}},
        StartCase{"FailOnly", {0, 1, 1, 1}, {IDC_RETEST_PASS, IDC_RETEST_WARNING, IDC_RETEST_START}, IDOK, {0, 0, 0, 1}},
        StartCase{"WarningTickedAgain", {0, 0, 0, 1}, {IDC_RETEST_WARNING, IDC_RETEST_START}, IDOK, {0, 0, 1, 1}},
        // The boxes are kept as they are, though the highlighted item decides.
        StartCase{"Highlighted", {0, 1, 0, 1}, {IDC_RETEST_HIGHLIGHTED, IDC_RETEST_START}, IDOK, {1, 1, 0, 1}},
        StartCase{"BackToStatus", {1, 0, 1, 0}, {IDC_RETEST_BY_STATUS, IDC_RETEST_START}, IDOK, {0, 0, 1, 0}},
        StartCase{"CancelAfterChanges", {0, 1, 1, 1}, {IDC_RETEST_HIGHLIGHTED, IDC_RETEST_PASS, IDCANCEL}, IDCANCEL,
            {0, 1, 1, 1}},
        // A disabled box and a disabled Start do nothing.
        StartCase{"BoxOfTheHighlightedMode", {1, 1, 1, 1}, {IDC_RETEST_FAIL, IDC_RETEST_START}, IDOK, {1, 1, 1, 1}},
        StartCase{"NothingTicked", {0, 1, 0, 0}, {IDC_RETEST_PASS, IDC_RETEST_START, IDCANCEL}, IDCANCEL, {0, 1, 0, 0}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct StateCase {
    const char* name;
    Choice before;
    std::vector<int> taps;
    bool byStatus;
    bool boxesEnabled;
    bool startEnabled;
};

class RetestChannelsState : public ::testing::TestWithParam<StateCase> { };

TEST_P(RetestChannelsState, TheBoxesAndStartFollowTheRadiosAndTheBoxes)
{
    const StateCase& given = GetParam();
    CSrzRetestChannels record = recordOf(given.before);
    CDlgRetestChannels dialog(&record, nullptr);
    std::vector<Step> steps;
    for (const int id : given.taps)
        steps.push_back(tapControl(id));
    bool byStatus = false, highlighted = false, startEnabled = false;
    // A count rather than a flag, so that one or two enabled boxes match neither expected value, 3
    // or 0.
    int boxesEnabled = 0;
    // Runs after the row's taps and before the closing Cancel, because the controls can only be
    // asked while the window exists.
    steps.push_back([&](HWND shown) {
        byStatus = ::IsDlgButtonChecked(shown, IDC_RETEST_BY_STATUS) == BST_CHECKED;
        highlighted = ::IsDlgButtonChecked(shown, IDC_RETEST_HIGHLIGHTED) == BST_CHECKED;
        for (const int id : {IDC_RETEST_PASS, IDC_RETEST_WARNING, IDC_RETEST_FAIL})
            boxesEnabled += ::IsWindowEnabled(::GetDlgItem(shown, id)) ? 1 : 0;
        startEnabled = ::IsWindowEnabled(::GetDlgItem(shown, IDC_RETEST_START));
    });
    steps.push_back(tapControl(IDCANCEL));
    EXPECT_EQ(runModal(dialog, steps), IDCANCEL);
    EXPECT_EQ(byStatus, given.byStatus);
    // Together with the check above, this proves that exactly one of the two radios is checked.
    EXPECT_NE(highlighted, given.byStatus) << "one radio only";
    EXPECT_EQ(boxesEnabled, given.boxesEnabled ? 3 : 0);
    EXPECT_EQ(startEnabled, given.startEnabled);
}

// LastBoxUnticked taps the only ticked box, which leaves three enabled boxes and a disabled Start.
// HighlightedTapped starts with no box ticked, yet Start becomes enabled, since the boxes do not
// count in that mode.
INSTANTIATE_TEST_SUITE_P(States, RetestChannelsState,
    ::testing::Values(StateCase{"ByStatusFromTheRecord", {0, 1, 1, 1}, {}, true, true, true},
        StateCase{"HighlightedFromTheRecord", {1, 0, 0, 0}, {}, false, false, true},
        StateCase{"NoBoxTickedByStatus", {0, 0, 0, 0}, {}, true, true, false},
        StateCase{"LastBoxUnticked", {0, 0, 1, 0}, {IDC_RETEST_WARNING}, true, true, false},
        StateCase{"BoxTickedAgain", {0, 0, 0, 0}, {IDC_RETEST_FAIL}, true, true, true},
        StateCase{"HighlightedTapped", {0, 0, 0, 0}, {IDC_RETEST_HIGHLIGHTED}, false, false, true},
        StateCase{"ByStatusTappedWithNoBox", {1, 0, 0, 0}, {IDC_RETEST_BY_STATUS}, true, true, false}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Without a record the dialog offers its defaults and keeps nothing.
TEST(RetestChannelsWithoutRecord, StartsByStatusAndEndsWithStart)
{
    CDlgRetestChannels dialog(nullptr, nullptr);
    bool byStatus = false;
    // The radio is read in the first step, since the next tap moves the choice to the highlighted
    // result.
    EXPECT_EQ(runModal(dialog, {[&](HWND shown) {
        byStatus = ::IsDlgButtonChecked(shown, IDC_RETEST_BY_STATUS) == BST_CHECKED;
    }, tapControl(IDC_RETEST_HIGHLIGHTED), tapControl(IDC_RETEST_START)}), IDOK);
    EXPECT_TRUE(byStatus);
}

} // namespace
