// Which documents the result list gives a retest: by the traces' statuses or the highlighted row,
// each document once, only those measured through the switch.

#include "app/Duve/mainwin/RetestChoice.h"
#include "app/SetupModel/CSrzRetestChannels.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <vector>

namespace {

// Documents 0 to 2 with their rows: document 1 was opened from a file, not measured on the switch.
const std::vector<RetestRow> kRows{
    {0, -1, 0}, {0, 0, 1}, {0, 1, 2},
    {1, -1, 0}, {1, 0, 2},
    {2, -1, 0}, {2, 0, 3}, {2, 1, 0},
};
const std::set<int> kOnSwitch{0, 2};

struct ChoiceCase {
    const char* name;
    SHORT by;
    LONG pass, warning, fail;
    int selectedRow;
    std::vector<int> documents;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetestChoice : public testing::TestWithParam<ChoiceCase> { };

TEST_P(RetestChoice, TheChosenDocumentsInListOrder)
{
    const ChoiceCase& given = GetParam();
    CSrzRetestChannels choice;
    choice.m_retestBy = given.by;
    choice.m_retestPass = given.pass;
    choice.m_retestWarning = given.warning;
    choice.m_retestFail = given.fail;
    EXPECT_EQ(ChooseRetestDocuments(kRows, given.selectedRow, choice, [](int d) { return kOnSwitch.count(d) > 0; }),
        given.documents);
}

INSTANTIATE_TEST_SUITE_P(Choices, RetestChoice,
    testing::Values(ChoiceCase{"EveryStatus", 0, 1, 1, 1, -1, {0, 2}},
        // Document 0 has a passed and a failed trace: it counts once; document 1's failed trace
        // was not measured on the switch; the highlight does not matter.
        ChoiceCase{"FailOnly", 0, 0, 0, 1, 3, {0}},
        ChoiceCase{"WarningOnly", 0, 0, 1, 0, -1, {2}},
        ChoiceCase{"PassOnly", 0, 1, 0, 0, -1, {0}},
        ChoiceCase{"NoStatus", 0, 0, 0, 0, 1, {}},
        ChoiceCase{"HighlightedTraceRow", 1, 0, 0, 0, 6, {2}},
        ChoiceCase{"HighlightedDocumentRow", 1, 1, 1, 1, 0, {0}},
        ChoiceCase{"HighlightedNotOnTheSwitch", 1, 1, 1, 1, 4, {}},
        ChoiceCase{"NothingHighlighted", 1, 1, 1, 1, -1, {}},
        ChoiceCase{"HighlightPastTheList", 1, 1, 1, 1, 8, {}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

} // namespace
