// The wavelength kept open by a bidirectional open, chosen by the user: one "%.0f nm" entry per
// wavelength, the first chosen unless the user picks another in the list; without a Cancel
// button, Escape keeps the last choice.

#include "ModalScript.h"

#include "app/Duve/dialogs/CChooseLambdaDlg.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace dialogs_test;

std::vector<std::string> comboEntries(HWND dialog)
{
    HWND combo = ::GetDlgItem(dialog, IDC_CHOOSE_LAMBDA_LIST);
    std::vector<std::string> out;
    const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char16_t text[64] = {};
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        out.emplace_back(text, text + std::char_traits<char16_t>::length(text));
    }
    return out;
}

// The list opened by a tap, moved down by the keyboard and closed on the entry.
Step pickNext()
{
    return [](HWND dialog) {
        duve::testing::tap(::GetDlgItem(dialog, IDC_CHOOSE_LAMBDA_LIST));
        duve::testing::pressKey(VK_DOWN);
        duve::testing::pressKey(VK_RETURN);
    };
}

Step pressEscape()
{
    return [](HWND) { duve::testing::pressKey(VK_ESCAPE); };
}

struct LambdaCase {
    std::vector<double> nanometres;
    std::vector<Step> input;
    INT_PTR result;
    std::vector<std::string> shown;
    int index;
};

std::vector<LambdaCase> lambdaCases()
{
    return {
        {{1310.0, 1550.0}, {tapControl(IDOK)}, IDOK, {"1310 nm", "1550 nm"}, 0},
        {{1310.4}, {tapControl(IDOK)}, IDOK, {"1310 nm"}, 0},
        {{1310.0, 1550.0, 1625.0}, {pickNext(), tapControl(IDOK)}, IDOK, {"1310 nm", "1550 nm", "1625 nm"}, 1},
        {{1310.0, 1550.0}, {pickNext(), pressEscape()}, IDCANCEL, {"1310 nm", "1550 nm"}, 1},
        {{}, {tapControl(IDOK)}, IDOK, {}, 0},
    };
}

class ChooseLambda : public ::testing::TestWithParam<int> { };

TEST_P(ChooseLambda, EachWavelengthIsOfferedAndTheChosenIndexReported)
{
    const LambdaCase given = lambdaCases()[static_cast<std::size_t>(GetParam())];
    CChooseLambdaDlg dialog(nullptr);
    dialog.SetWavelengths(&given.nanometres);
    dialog.SetWavelengths(nullptr);
    std::vector<std::string> shown;
    std::vector<Step> steps{[&shown](HWND open) { shown = comboEntries(open); }};
    steps.insert(steps.end(), given.input.begin(), given.input.end());
    EXPECT_EQ(runModal(dialog, steps), given.result);
    EXPECT_EQ(shown, given.shown);
    EXPECT_EQ(dialog.GetSelectedIndex(), given.index);
}

INSTANTIATE_TEST_SUITE_P(Wavelengths, ChooseLambda, ::testing::Range(0, 5));

} // namespace
