// The new-event dialog: one line per wavelength with new events, in trace order, closed by a tap.

#include "ModalScript.h"

#include "app/Duve/dialogs/CNewEventDetected.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

namespace {

using namespace dialogs_test;

std::vector<std::string> linesOf(HWND list)
{
    std::vector<std::string> lines;
    const auto count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // LB_GETTEXT takes no buffer size, so the array has to be large enough for the longest
        // line and its terminator.
        char16_t text[128] = {};
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(utf16ToUtf8(text));
    }
    return lines;
}

// Wavelengths and counts are paired by position, and a line needs a wavelength and a count that
// are both above zero. With 1310 and 1550 but the single count 5, only 1310 gets a line. When
// nothing is new the list is empty, yet the dialog still opens and OK closes it.
TEST(NewEventDialog, ListsOnlyWavelengthsWithNewEvents)
{
    const struct {
        const char* name;
        std::vector<int> wavelengths, counts;
        std::vector<std::string> lines;
    } cases[] = {
        {"three traces", {1310, 1550, 1625}, {0, 3, 1},
            {"  1550 nm: 3 new event(s) detected.", "  1625 nm: 1 new event(s) detected."}},
        {"a wavelength of 0", {0, 1550}, {4, 2}, {"  1550 nm: 2 new event(s) detected."}},
        {"fewer counts than wavelengths", {1310, 1550}, {5}, {"  1310 nm: 5 new event(s) detected."}},
        {"nothing new", {1310}, {0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CNewEventDetected dialog(c.wavelengths, c.counts, nullptr);
        std::vector<std::string> lines;
        std::string advice;
        // The list and the advice are read while the dialog is open, since its controls are gone
        // once runModal returns.
        const INT_PTR result = runModal(dialog, {[&](HWND window) {
                                                     lines = linesOf(::GetDlgItem(window, IDC_NEW_EVENT_LIST));
                                                     advice = controlText(window, IDC_NEW_EVENT_TEXT);
                                                 },
                                                    tapControl(IDOK)});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(lines, c.lines);
        // A search limited to position 0 is a test for the beginning of the text: it gives 0 on a
        // match and npos otherwise.
        EXPECT_EQ(advice.rfind("Scan the current event table", 0), 0u);
    }
}

} // namespace
