// "Customize Settings" of the acquisition setup: its lists' order and texts, the range editor's
// limits, and the dialog used with real input (its fibre-type choice, its Default buttons).

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/CDlgCustomAcq.h"
#include "app/Duve/setup/CustomAcquisitionLists.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/Duve/setup/tests/SetupTestSupport.h"

#include "platform/framework/CButton.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace custom_acquisition;
using setup_testing::ControlEnabled;
using setup_testing::ModalStep;
using setup_testing::TapControl;

TEST(CustomAcquisitionLists, RangesAndTimesAreKeptInAscendingOrder)
{
    EXPECT_EQ(Sorted({2000.0, 500.0, 10000.0}), (std::vector<double>{500.0, 2000.0, 10000.0}));
    // Sorting does not merge values: the two 15.0 entries both stay, and so do 30.0 and 30.000001.
    EXPECT_EQ(Sorted({30.0, 15.0, 30.000001, 15.0}), (std::vector<double>{15.0, 15.0, 30.0, 30.000001}));
    EXPECT_EQ(Sorted({}), std::vector<double>{});
    // The match has a small tolerance, so 2000.000001 counts as 2000.0 and, being later, gives
    // index 2 instead of 1.
    EXPECT_EQ(IndexToSelect({500.0, 2000.0, 2000.000001}, 2000.0), 2) << "the last that matches";
    EXPECT_EQ(IndexToSelect({500.0, 2000.0}, 1234.0), 0) << "none matches: the first";
}

TEST(CustomAcquisitionLists, ARangeReadsInTheDisplayUnit)
{
    const CDistanceUnit kilometres("Kilometer");
    const CDistanceUnit miles("Miles");
    // The unit is held by reference to one of the two locals above, which outlive the table.
    const struct {
        const char* name;
        const CDistanceUnit& unit;
        double metres;
        const char* text;
    } cases[] = {
        {"kilometres", kilometres, 2000.0, "2.0"},
        {"a range under 50 m", kilometres, 20.0, "0.1"},
        {"160 km", kilometres, 160000.0, "160.0"},
        {"miles, without the factor", miles, 1609.344 * 5, "5.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RangeText(c.metres, c.unit), c.text) << c.name;
}

TEST(CustomAcquisitionLists, TheRangeEditorAllowsTheNextTenthAboveTheModulesMinimum)
{
    const CDistanceUnit kilometres("Kilometer");
    // 500 m is exactly 0.5 km, yet the minimum moves on to 0.6, so the module's own limit cannot
    // be typed.
    EXPECT_NEAR(EditMinimum(500.0, kilometres), 0.6, 1e-9);
    EXPECT_NEAR(EditMaximum(160000.0, kilometres), 160.0, 1e-9);
    // 1250 m is 1.25 km, between two tenths: as a minimum it goes up to 1.3, as a maximum down to
    // 1.2.
    EXPECT_NEAR(EditMinimum(1250.0, kilometres), 1.3, 1e-9);
    EXPECT_NEAR(EditMaximum(1250.0, kilometres), 1.2, 1e-9);
}

// A window whose button opens the dialog, so that the dialog runs in its own loop as the
// acquisition page runs it.
struct Opener : CWnd {
    // In the initialiser the first "dialog" is the member and the second the parameter, so the
    // reference is bound to the caller's dialog.
    explicit Opener(CDlgCustomAcq& dialog) : dialog(dialog)
    {
        CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 80, nullptr, nullptr);
        // The last argument, 100, is the command id that WindowProc waits for.
        button.Create("Customize...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 150, 50), this, 100);
    }
    // The window is destroyed here, while the button member still exists, because the button is
    // its child.
    ~Opener() override { DestroyWindow(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // DoModal returns only when the dialog closes, so the button's command stays in progress
        // for as long as the steps run, and result is set before the message goes on to the base
        // class.
        if (message == WM_COMMAND && LOWORD(wParam) == 100)
            result = static_cast<int>(dialog.DoModal());
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Not owned: the dialog has to be declared before the Opener so that it outlives it.
    CDlgCustomAcq& dialog;
    CButton button;
    int result = 0;
};

// Returns the first column's text of each row from top to bottom, so the order can be compared as
// well as the content.
std::vector<std::string> listTexts(HWND dialog, int id)
{
    const HWND list = ::GetDlgItem(dialog, id);
    std::vector<std::string> texts;
    const int count = static_cast<int>(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        char16_t text[64] = {};
        LVITEMW item{};
        item.iSubItem = 0;
        item.pszText = reinterpret_cast<LPWSTR>(text);
        // The control cuts longer texts to this size, terminator included, so it must match the
        // buffer.
        item.cchTextMax = 64;
        ::SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        texts.push_back(utf16ToUtf8(text));
    }
    return texts;
}

TEST(CustomAcquisitionDialog, ListsReadInOrderAndDefaultPutsTheModulesValuesBack)
{
    const CDistanceUnit unit("Kilometer");
    CDlgCustomAcq dialog(nullptr, &unit);
    // Ranges and times are handed over out of order, so that the sorted lists seen in the dialog
    // come from the dialog itself.
    dialog.SetSelectedRanges({2000.0, 20.0, 10000.0, 500.0}, true, 0, 1);
    // The available values are the ones the Default buttons put back, so they differ from the
    // selected ones.
    dialog.SetAvailableRanges({1000.0, 40000.0}, 0);
    dialog.SetSelectedRanges({5000.0}, true, 1, 2);
    dialog.SetAvailableRanges({5000.0, 20000.0}, 1);
    dialog.SetRangeLimits(500.0, 160000.0, 0);
    dialog.SetSelectedTimes({60.0, 15.0});
    dialog.SetAvailableTimes({15.0, 30.0, 45.0, 60.0, 90.0, 120.0, 180.0});
    Opener opener(dialog);
    std::vector<std::string> ranges, times, combo;
    // The first step copies the lists before either Default button is tapped, and they are
    // compared after the dialog has closed.
    setup_testing::tapIntoModal(opener.button.m_hWnd,
        {[&](HWND d) {
             ranges = listTexts(d, IDC_CUSTOM_RANGES);
             times = listTexts(d, IDC_CUSTOM_TIMES);
             EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d, IDC_CUSTOM_FIBER_TYPE))) << "both fibre types have ranges";
             EXPECT_EQ(setup_testing::WindowText(::GetDlgItem(d, IDC_CUSTOM_RANGE_HEADER)), "Distance (km)");
         },
            TapControl(IDC_CUSTOM_TIME_DEFAULT), TapControl(IDC_CUSTOM_RANGE_DEFAULT),
            [&](HWND d) { EXPECT_EQ(listTexts(d, IDC_CUSTOM_RANGES), (std::vector<std::string>{"1.0", "40.0"})); },
            TapControl(IDOK)});
    EXPECT_EQ(opener.result, IDOK);
    // 20 m and 500 m show as 0.1 and 0.5, in ascending order of the metres behind them.
    EXPECT_EQ(ranges, (std::vector<std::string>{"0.1", "0.5", "2.0", "10.0"}));
    EXPECT_EQ(times, (std::vector<std::string>{"15", "60"}));
    std::vector<double> kept;
    // The same vector is used for each getter without being cleared, so the comparisons hold only
    // if a getter replaces its content.
    dialog.GetSelectedRanges(kept, 0);
    EXPECT_EQ(kept, (std::vector<double>{1000.0, 40000.0}));
    dialog.GetSelectedRanges(kept, 1);
    EXPECT_EQ(kept, (std::vector<double>{5000.0})) << "the other fibre type is left as it was";
    dialog.GetSelectedTimes(kept);
    EXPECT_EQ(kept, (std::vector<double>{15.0, 30.0, 45.0, 60.0, 90.0, 120.0, 180.0}));
}

TEST(CustomAcquisitionDialog, WithoutRangeEditingOnlyTheTimesCanChangeAndOneFibreTypeHidesTheChoice)
{
    const CDistanceUnit unit("Kilometer");
    CDlgCustomAcq dialog(nullptr, &unit);
    // The false turns range editing off. Ranges are given for fibre type 0 alone, so there is
    // nothing to choose between.
    dialog.SetSelectedRanges({2000.0}, false, 0, 1);
    dialog.SetAvailableRanges({1000.0}, 0);
    dialog.SetSelectedTimes({60.0});
    dialog.SetAvailableTimes({15.0, 30.0});
    Opener opener(dialog);
    setup_testing::tapIntoModal(opener.button.m_hWnd,
        {[](HWND d) {
             EXPECT_FALSE(ControlEnabled(d, IDC_CUSTOM_RANGE_EDIT));
             EXPECT_FALSE(ControlEnabled(d, IDC_CUSTOM_RANGE_DEFAULT));
             EXPECT_TRUE(ControlEnabled(d, IDC_CUSTOM_TIME_DEFAULT));
             EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(d, IDC_CUSTOM_FIBER_TYPE)));
         },
            TapControl(IDC_CUSTOM_RANGE_DEFAULT), TapControl(IDC_CUSTOM_TIME_DEFAULT), TapControl(IDOK)});
    std::vector<double> kept;
    dialog.GetSelectedRanges(kept, 0);
    // The tap on the disabled Default button had no effect: the range stays at 2000 instead of the
    // available 1000, while the times did change to the available ones.
    EXPECT_EQ(kept, std::vector<double>{2000.0});
    dialog.GetSelectedTimes(kept);
    EXPECT_EQ(kept, (std::vector<double>{15.0, 30.0}));
}

} // namespace
