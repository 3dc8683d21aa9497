/*
 * Turns the module's fibre families into list entries and maps a stored fibre code back to a
 * position in that list. ItemFor returns fixed positions, so it depends on the order in which
 * ChoicesFor appends its entries.
 */
#include "app/Duve/setup/FiberTypeChoices.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"

namespace fiber_types {

namespace {

constexpr LONG kFirstModelWithChoice = 155;

CString word(UINT id, const char* fallback)
{
    const CString text = CSetupPage::LoadText(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

} // namespace

std::vector<Choice> ChoicesFor(LONG familyBits)
{
    std::vector<Choice> choices;
    if (familyBits & 1)
        choices.push_back({ word(IDS_FIBER_SM, "SM"), 0, 0 });
    if (familyBits & 4)
        choices.push_back({ word(IDS_FIBER_SM_FILTERED, "SM filtered"), 2, 0 });
    if (familyBits & 2) {
        const CString multimode = word(IDS_FIBER_MM, "MM");
        // The two escapes are the UTF-8 bytes of the micro sign.
        choices.push_back({ multimode + " 50 \xC2\xB5m", 1, 1 });
        choices.push_back({ multimode + " 62.5 \xC2\xB5m", 1, 2 });
    }
    return choices;
}

int ItemFor(LONG fiberCode, LONG pageFamily, LONG familyCount)
{
    switch (fiberCode) {
    case 0:
    case 5: return pageFamily == 0 ? 0 : 1;
    // Singlemode and multimode together put 50 µm at 1 and 62.5 µm at 2; multimode alone puts them
    // at 0 and 1.
    case 1: return familyCount != 1 ? 1 : 0;
    case 2: return familyCount == 1 ? 1 : 2;
    default: return -1;
    }
}

bool IsShown(const InstrumentRef& instrument, LONG familyCount, LONG fiberCode)
{
    if (instrument && instrument->modelNumber < kFirstModelWithChoice)
        return false;
    // A single family still shows the list for codes other than 0 and 5, such as 1 and 2, the two
    // multimode core sizes.
    return familyCount > 1 || (fiberCode != 0 && fiberCode != 5);
}

} // namespace fiber_types
