// The open dialog on the display (xdotool on Xvfb, as the touch screen gives input) over a folder
// of more files than its list shows: the list dragged by its bar to its far end, a file of a later
// column tapped, then Open. The dialog returns that file, one the first page did not show.

#include "platform/com/Bstr.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/FileDialogApi.h"
#include "platform/testing/TestFiles.h"
#include "platform/uitesting/DialogSteps.h"
#include "platform/uitesting/DisplayInput.h"
#include "platform/uitesting/ListViewRows.h"
#include "platform/win/WinApi.h"
#include "platform/win/WindowScrollBars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace display = duve::testing::display;
namespace fs = std::filesystem;
using duve::testing::listViewCount;
using duve::testing::listViewText;

// With the one subfolder the test adds, the list holds 151 entries. The number must stay well
// above what one page shows, or there is nothing to drag to.
constexpr int kTraces = 150;

RECT itemRect(HWND list, int item, int part)
{
    RECT rect{};
    // LVM_GETITEMRECT reads the wanted part from the left field, then overwrites the whole
    // rectangle with the answer.
    rect.left = part;
    ::SendMessageW(list, LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
}

// The items the list shows whole, in their order.
std::vector<int> shownItems(HWND list)
{
    RECT client{};
    ::GetClientRect(list, &client);
    std::vector<int> items;
    for (int item = 0; item < listViewCount(list); ++item) {
        const RECT rect = itemRect(list, item, LVIR_BOUNDS);
        // An item cut off by any edge is left out, so a column only half in view counts neither as
        // shown nor as something to tap.
        if (rect.left >= client.left && rect.right <= client.right && rect.top >= client.top && rect.bottom <= client.bottom)
            items.push_back(item);
    }
    return items;
}

// Starting at -1 searches from the first item; the result is -1 when nothing is selected.
int selectedItem(HWND list) { return static_cast<int>(::SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED)); }

TEST(OpenDialogOnDisplay, AFileBeyondTheFirstPageIsReturnedAfterTheListIsDraggedByItsBar)
{
    if (!duve::testing::onXDisplay())
        GTEST_SKIP() << "needs an X display";
    duve::testing::ScratchFolder folder("open-dialog-display");
    fs::create_directory(folder.file("Route A"));
    for (int i = 1; i <= kTraces; ++i) {
        char name[32];
        // The zero padding makes the order by name the order by number: trace-002 comes before
        // trace-010.
        std::snprintf(name, sizeof name, "trace-%03d.sor", i);
        std::ofstream(folder.file(name)) << "x";
    }
    // The dialog structure only points at this text, so it must live until GetOpenFileNameW
    // returns.
    const std::u16string folderText = utf8ToUtf16(folder.path().string());
    char16_t picked[512] = {};
    OPENFILENAMEW ofn;
    ofn.lpstrFile = picked;
    ofn.nMaxFile = 512;
    ofn.lpstrInitialDir = folderText.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;

    // The steps below fill these three while the dialog is open, and the checks read them after it
    // has closed.
    std::vector<std::u16string> firstPage;
    std::u16string tapped;
    int target = -1;
    const auto listOf = [](HWND dialog) { return ::GetDlgItem(::GetDlgItem(dialog, lst2), kShellListId); };
    // The thumb starts at the bar's left end, just past its arrow; it is dragged to the right end.
    const auto dragBarToItsEnd = [&](HWND dialog) {
        const HWND list = listOf(dialog);
        // Noted before the drag, since afterwards the list shows other items.
        for (int item : shownItems(list))
            firstPage.push_back(listViewText(list, item));
        const HWND bar = win::windowScrollBar(list, SB_HORZ);
        if (!bar || !::IsWindowVisible(bar))
            return false;
        RECT track{};
        ::GetClientRect(bar, &track);
        const int arrow = ::GetSystemMetrics(SM_CXHSCROLL);
        const int middle = track.bottom / 2;
        // The drag is longer than the thumb's free way as long as the thumb is over 4 pixels long.
        // On a 300 pixel bar with 16 pixel arrows and a 60 pixel thumb, the finger goes 264 pixels
        // and the thumb can go 208.
        return display::drag(bar, POINT{arrow + 4, middle}, POINT{track.right - arrow, middle}, 4);
    };
    const auto atItsEnd = [&](HWND dialog) {
        const HWND list = listOf(dialog);
        const auto shown = shownItems(list);
        // The last index is 150 of 151 entries. The capture must be gone too, or the next tap
        // would come while the bar still holds the mouse.
        return !shown.empty() && shown.back() == listViewCount(list) - 1 && !::GetCapture();
    };
    // The first file of the rightmost column the list shows.
    const auto tapALaterColumn = [&](HWND dialog) {
        const HWND list = listOf(dialog);
        const auto shown = shownItems(list);
        // Needs a non-empty list, which the step before has waited for. The last shown item lies
        // in the rightmost column, so the search for its left edge finds at least that item.
        const LONG rightmost = itemRect(list, shown.back(), LVIR_BOUNDS).left;
        target = *std::find_if(shown.begin(), shown.end(),
            [&](int item) { return itemRect(list, item, LVIR_BOUNDS).left == rightmost; });
        tapped = listViewText(list, target);
        const RECT label = itemRect(list, target, LVIR_LABEL);
        return display::tap(list, POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    };
    // Set up before GetOpenFileNameW, which does not return until the dialog closes. Each step
    // pairs an action with the condition that shows it took effect.
    display::DialogSteps steps(WC_DIALOGW, u"Open",
        {{"every trace listed", [](HWND) { return true; },
             [&](HWND dialog) { return listViewCount(listOf(dialog)) == kTraces + 1; }},
            {"the list at its end, the bar let go", dragBarToItsEnd, atItsEnd},
            {"the tapped file selected", tapALaterColumn, [&](HWND dialog) { return selectedItem(listOf(dialog)) == target; }},
            {"Open closed the dialog", [](HWND dialog) { return display::tap(::GetDlgItem(dialog, IDOK)); },
                [](HWND dialog) { return !::IsWindowVisible(dialog); }}});
    ASSERT_TRUE(GetOpenFileNameW(&ofn)) << steps.failure();
    EXPECT_EQ(steps.failure(), "");
    ASSERT_FALSE(firstPage.empty());
    // Without this, a list that showed everything at once would prove nothing about scrolling.
    ASSERT_LT(firstPage.size(), static_cast<std::size_t>(kTraces)) << "the list shows less than the folder holds";
    EXPECT_EQ(std::find(firstPage.begin(), firstPage.end(), tapped), firstPage.end()) << "a file of a later page";
    EXPECT_EQ(fs::path(utf16ToUtf8(picked)), folder.path() / utf16ToUtf8(tapped));
    // The subfolder is an entry of the list as well, so the result is checked to be a file.
    EXPECT_TRUE(fs::is_regular_file(utf16ToUtf8(picked)));
}

} // namespace
